#pragma once
#include <QChar>
#include <QString>

// Number texts that never depend on the C locale or the system locale.

// The class library's general format with `precision` (1 to 18) significant
// digits: the value is taken to 18 digits and then rounded half away from
// zero; fixed notation while it has at most `precision` integer digits and is
// at least 0.0001 in size, scientific otherwise ("1.5E0012", "1E-0006": "E", a
// "-" only for a negative exponent, at least `expDigits` (0 to 4) exponent
// digits); trailing zeros are dropped; "NAN", "INF", "-INF". The separator is
// `sep`. WertToStr is FloatToStrGeneral(v, 8, 4), the plain float-to-text of
// the class library FloatToStrGeneral(v, 15, 0, DecimalSeparator()).
QString FloatToStrGeneral(long double value, int precision, int expDigits, QChar sep = '.');
// Fixed notation with `decimals` (0 to 18) digits after the separator `sep`,
// rounded as above; every integer digit is written; a negative value keeps its
// "-" when it rounds to 0 ("-0.0").
QString FloatToStrFixed(long double value, int decimals, QChar sep);
// The class library's exponent format: "-d.dddE+dddd" with `precision` (1 to
// 18) significant digits, rounded as above, "E", the exponent's sign always
// and at least `expDigits` (0 to 4) exponent digits; "NAN", "INF", "-INF".
QString FloatToStrExponent(long double value, int precision, int expDigits, QChar sep = '.');
// Parses a number written with "."; false when the text is not a number.
bool TextToFloat(const QString& text, long double& value);

// The system decimal separator, from one injectable service.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar sep);  // a null QChar goes back to the system's
