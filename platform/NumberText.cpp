#include "NumberText.h"

#include <QLocale>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {
QChar g_separator;

// Digits and decimal exponent of |v| rounded to `precision` significant digits.
void Digits(long double v, int precision, char* digits, int& exp10) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, precision - 1);
  *r.ptr = 0;
  // buf: d.ddddde[+-]xx
  int n = 0;
  for (char* p = buf; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits[n++] = *p;
  digits[n] = 0;
  exp10 = std::atoi(std::strchr(buf, 'e') + 1);
}
}  // namespace

QString FloatToStrGeneral(long double value, int precision, int expDigits, QChar sep) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (value == 0) return QStringLiteral("0");
  QString out;
  if (value < 0) out += '-';
  char digits[64];
  int e;
  Digits(std::fabs(value), precision, digits, e);
  int n = int(std::strlen(digits));
  while (n > 1 && digits[n - 1] == '0') digits[--n] = 0;
  if (e < precision && std::fabs(value) >= 0.00001L) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) out += i < n ? QChar(digits[i]) : QChar('0');
      if (n > e + 1) {
        out += sep;
        out += QString::fromLatin1(digits + e + 1);
      }
    } else {
      out += '0';
      out += sep;
      for (int i = 0; i < -e - 1; ++i) out += '0';
      out += QString::fromLatin1(digits);
    }
  } else {
    out += QChar(digits[0]);
    if (n > 1) {
      out += sep;
      out += QString::fromLatin1(digits + 1);
    }
    out += e < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    out += QString::number(std::abs(e)).rightJustified(expDigits, '0');
  }
  return out;
}

QString FloatToStrFixed(long double value, int decimals, QChar sep) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  QString s = QString::fromLatin1(buf, int(r.ptr - buf));
  s.replace('.', sep);
  return s;
}

bool TextToFloat(const QString& text, long double& value) {
  QByteArray t = text.trimmed().toLatin1();
  if (t.isEmpty()) return false;
  // The form is checked here; from_chars never looks at the locale.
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
  const char* first = t.constData() + (t[0] == '+' ? 1 : 0);
  long double v = 0;
  auto r = std::from_chars(first, t.constData() + t.size(), v);
  if (r.ec == std::errc::result_out_of_range) v = (t[0] == '-') ? -HUGE_VALL : HUGE_VALL;
  else if (r.ec != std::errc()) return false;
  value = v;
  return true;
}

QChar DecimalSeparator() {
  if (!g_separator.isNull()) return g_separator;
  QString dp = QLocale::system().decimalPoint();
  return dp.isEmpty() ? QChar('.') : dp.at(0);
}

void SetDecimalSeparator(QChar sep) { g_separator = sep; }
