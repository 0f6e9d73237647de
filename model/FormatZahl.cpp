#include "FormatZahl.h"

#include <algorithm>
#include <cmath>

#include "NumberText.h"

namespace {
// The converter keeps at most 18 decimals; a field wider than a short string
// can only come from a damaged setting.
constexpr int kMaxNachKomma = 18;
constexpr int kMaxBreite = 255;

QString Ueberlauf(QChar vorzeichen, int n) { return vorzeichen + QString(n, QChar('>')); }
// A value that is no number fills the field with dashes rather than digits.
QString KeineZahl(int n) { return QChar(' ') + QString(n, QChar('-')); }

QString Fest(bool noZero, int vk, int nk, double v) {
  const int w = nk == 0 ? vk + 1 : vk + nk + 2;
  if (std::isnan(v)) return KeineZahl(w - 1);
  if (std::isinf(v)) return Ueberlauf(v < 0 ? '-' : ' ', w - 1);
  QString s = FloatToStrFixed(v, nk, '.').rightJustified(w, ' ');
  if (v < 0 && s.size() > w) return Ueberlauf('-', w - 1);
  // A positive value needs the first column free.
  if (v > 0 && (s.size() > w || s[0] != ' ')) return Ueberlauf(' ', w - 1);
  int minus = s.indexOf('-', 1);
  if (minus >= 1) {
    s[minus] = ' ';
    s[0] = '-';
  }
  for (int i = 1; i < s.size(); ++i) {
    if (s[i] != ' ') continue;
    if (!noZero) {
      s[i] = '0';
    } else {
      // Moves the sign along to just before the first digit.
      s[i] = s[i - 1];
      s[i - 1] = ' ';
    }
  }
  s.replace('.', ',');
  return s;
}

QString Gleitend(int n, double v) {
  if (std::isnan(v)) return KeineZahl(n + 1);
  const QChar vorzeichen = v > 0 ? ' ' : '-';
  if (std::isinf(v) || v > 1e12 || v < -1e12) return Ueberlauf(vorzeichen, n + 1);
  const QString s = FloatToStrFixed(v, n, '.');
  const bool negativ = s.startsWith('-');
  const int e = int(s.size()) - n - 1 - (negativ ? 1 : 0);  // digits before the point
  const int d = n - e;                                        // decimals kept
  if (d < 0) return Ueberlauf(vorzeichen, n + 1);
  const int start = negativ ? 1 : 0;
  QString t = negativ ? QStringLiteral("-") : QStringLiteral(" ");
  t += s.mid(start, e);
  // Cut, not rounded again.
  if (d > 0) t += ',' + s.mid(start + e + 1, d);
  if (!t.contains(',')) t += ' ';
  return t;
}
}  // namespace

QString FormatZahl(TFormatOptions Format, int VorKomma, int NachKomma, double Value) {
  QString result;
  if (Format.Has(TFormatOption::Expo)) result = FloatToStrGeneral(Value, 15, 0, DecimalSeparator());
  if (Format.Has(TFormatOption::Fixed))
    result = Fest(Format.Has(TFormatOption::NoZero), std::clamp(VorKomma, 0, kMaxBreite),
                  std::clamp(NachKomma, 0, kMaxNachKomma), Value);
  else if (Format.Has(TFormatOption::Float))
    result = Gleitend(std::clamp(VorKomma, 0, kMaxNachKomma), Value);
  return result;
}

namespace {
bool IstZiffer(QChar c) { return c >= '0' && c <= '9'; }
bool GehoertZurZahl(QChar c) { return IstZiffer(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e'; }

// The length of the longest leading part of t that is a number: digits, an
// optional point with digits, an optional exponent with at least one digit.
int ZahlLaenge(const QString& t) {
  int i = 0;
  while (i < t.size() && IstZiffer(t[i])) ++i;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IstZiffer(t[i])) ++i;
  }
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    int j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    int k = j;
    while (k < t.size() && IstZiffer(t[k])) ++k;
    if (k > j) i = k;
  }
  return i;
}
}  // namespace

long double ZahlAusText(const QString& Text) {
  if (Text.isEmpty()) return 0;
  QString t = Text;
  t.replace(',', '.');
  int erste = 0;
  while (erste < t.size() && !IstZiffer(t[erste])) ++erste;
  if (erste == t.size()) return 0;
  int ende = erste;
  while (ende < t.size() && GehoertZurZahl(t[ende])) ++ende;
  const QString teil = t.mid(erste, ende - erste);
  long double v = 0;
  if (!TextToFloat(teil.left(ZahlLaenge(teil)), v)) v = 0;
  if (erste > 0 && t[erste - 1] == '-') v = -v;
  return v;
}
