#pragma once
#include <QChar>
#include <QString>

// Number texts that never depend on the C locale or the system locale.

// General format with `precision` significant digits: fixed notation while the
// value has at most `precision` integer digits and is at least 0.00001 in
// size, scientific otherwise ("1.5E+0012" with at least `expDigits` exponent
// digits); trailing zeros are dropped. The separator is `sep`.
QString FloatToStrGeneral(long double value, int precision, int expDigits, QChar sep = '.');
// Fixed notation with `decimals` digits after the separator `sep`.
QString FloatToStrFixed(long double value, int decimals, QChar sep);
// Parses a number written with "."; false when the text is not a number.
bool TextToFloat(const QString& text, long double& value);

// The system decimal separator, from one injectable service.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar sep);  // a null QChar goes back to the system's
