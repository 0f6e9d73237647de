#include "NumberText.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <locale.h>  // newlocale
#include <stdlib.h>  // strtold_l

namespace {
QChar g_separator;

// The decimal digits of |v| as the class library's float-to-text conversion
// takes them: 18 significant digits (correctly rounded), with `exp10` the
// power of ten of the first digit (|v| = d.ddd... x 10^exp10).
struct Decimal {
  std::string digits;  // 18 digits, or empty for zero
  int exp10 = 0;
};

Decimal ToDecimal(long double v) {
  Decimal d;
  v = std::fabs(v);
  if (v == 0) return d;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 17);
  *r.ptr = '\0';  // to_chars does not end the text, and atoi reads to the end
  const char* e = std::find(buf, r.ptr, 'e');
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.exp10 = std::atoi(e + 1);
  return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero (the
// class library's second rounding step); a carry adds a leading "1". With
// `keep` 0 or less only a carry into a new first digit can remain.
void RoundTo(Decimal& d, int keep) {
  if (d.digits.empty() || keep >= int(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  bool up = d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
  if (i >= 0) {
    ++d.digits[size_t(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exp10;
  }
}

QString Special(long double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}
}  // namespace

QString FloatToStrGeneral(long double value, int precision, int expDigits, QChar sep) {
  if (!std::isfinite(value)) return Special(value);
  precision = std::clamp(precision, 1, 18);
  expDigits = std::clamp(expDigits, 0, 4);
  Decimal d = ToDecimal(value);
  RoundTo(d, precision);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) return QStringLiteral("0");
  const int n = int(d.digits.size());
  const int e = d.exp10;  // the number has e + 1 integer digits when e >= 0
  QString out;
  if (value < 0) out += '-';
  if (e + 1 <= precision && e >= -4) {
    // Fixed notation: at most `precision` integer digits and at least 0.0001.
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) out += i < n ? QChar(d.digits[size_t(i)]) : QChar('0');
      if (n > e + 1) out += sep + QString::fromLatin1(d.digits.data() + e + 1, n - e - 1);
    } else {
      out += '0';
      out += sep;
      out += QString(-e - 1, QChar('0'));
      out += QString::fromLatin1(d.digits.data(), n);
    }
  } else {
    // Scientific notation: "E", a "-" only for negative exponents, at least
    // `expDigits` exponent digits.
    out += QChar(d.digits[0]);
    if (n > 1) out += sep + QString::fromLatin1(d.digits.data() + 1, n - 1);
    out += 'E';
    if (e < 0) out += '-';
    out += QString::number(std::abs(e)).rightJustified(expDigits, '0');
  }
  return out;
}

QString FloatToStrFixed(long double value, int decimals, QChar sep) {
  if (!std::isfinite(value)) return Special(value);
  decimals = std::clamp(decimals, 0, 18);
  Decimal d = ToDecimal(value);
  // Digits kept: those before the point and `decimals` after it, at most 18.
  RoundTo(d, d.exp10 + 1 + decimals);
  auto digit = [&](int power) {  // the digit of 10^power
    int i = d.exp10 - power;
    return i >= 0 && i < int(d.digits.size()) ? QChar(d.digits[size_t(i)]) : QChar('0');
  };
  QString out;
  if (value < 0) out += '-';  // also when the value rounds to 0 ("-0.0", as Str writes it)
  for (int p = std::max(d.digits.empty() ? 0 : d.exp10, 0); p >= 0; --p) out += digit(p);
  if (decimals > 0) {
    out += sep;
    for (int p = -1; p >= -decimals; --p) out += digit(p);
  }
  return out;
}

QString FloatToStrExponent(long double value, int precision, int expDigits, QChar sep) {
  if (!std::isfinite(value)) return Special(value);
  precision = std::clamp(precision, 1, 18);
  expDigits = std::clamp(expDigits, 0, 4);
  Decimal d = ToDecimal(value);
  RoundTo(d, precision);
  // Zero has no digits; a carry may have left one digit too many.
  d.digits.resize(size_t(precision), '0');
  QString out;
  if (value < 0) out += '-';
  out += QChar(d.digits[0]);
  if (precision > 1) out += sep + QString::fromLatin1(d.digits.data() + 1, precision - 1);
  out += 'E';
  out += d.exp10 < 0 ? '-' : '+';
  out += QString::number(std::abs(d.exp10)).rightJustified(expDigits, '0');
  return out;
}

bool TextToFloat(const QString& text, long double& value) {
  QByteArray t = text.trimmed().toLatin1();
  if (t.isEmpty()) return false;
  // The form is checked here, so the conversion below sees only plain decimal numbers.
  int i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  int mant = 0;
  while (i < t.size() && std::isdigit((unsigned char)t[i])) ++i, ++mant;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit((unsigned char)t[i])) ++i, ++mant;
  }
  if (mant == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    int j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    int ed = 0;
    while (j < t.size() && std::isdigit((unsigned char)t[j])) ++j, ++ed;
    if (ed == 0) return false;
    i = j;
  }
  if (i != t.size()) return false;
  // strtold in a "C" locale object: never the process locale. Out of range it
  // gives infinity above and the nearest denormal or 0 below, as the FPU does.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  value = strtold_l(t.constData(), nullptr, c);
  return true;
}

QChar DecimalSeparator() {
  if (!g_separator.isNull()) return g_separator;
  QString dp = QLocale::system().decimalPoint();
  return dp.isEmpty() ? QChar('.') : dp.at(0);
}

void SetDecimalSeparator(QChar sep) { g_separator = sep; }
