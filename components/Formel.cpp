/*
 * Translates a formula text into a postfix program once and then evaluates it for changing input
 * values. Setze runs the parser class Leser, which fills the program, measures the stack depth it
 * needs and records the first error with its position. Wert then runs the program on a stack of
 * that size, without growing it, and rounds results to 15 digits. FormelFehlerText turns errors
 * from either phase into a message. Setze must come before Wert, and the value array must cover
 * the input count given to it.
 */
#include "Formel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "Sprache.h"

// Removes binary residue so that equal decimal results compare equal: three times 0.1 gives the
// same value as a typed 0.3. Zero and non-finite values pass through unchanged.
long double Runde15(long double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  // Whole numbers of up to 15 digits are their own rounding, and common.
  if (std::fabs(x) < 1e15L && x == std::trunc(x)) return x;
  // Through a decimal text of 15 significant digits and back, as the number
  // texts of the formula always went; <charconv> knows no locale.
  char text[64];
  // One digit before the point and 14 after it make the 15; 1/3 becomes 3.33333333333333e-01.
  const auto geschrieben = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 14);
  if (geschrieben.ec != std::errc()) return x;
  long double y = 0;
  const auto gelesen = std::from_chars(text, geschrieben.ptr, y);
  return gelesen.ec == std::errc() ? y : x;  // rounding up past the largest value keeps it
}

namespace {
using Art = TFormelFehlerArt;

// The order is tied to the table ops in Name, which is indexed by the same position.
const char* const kFunktionen[] = {"SIN", "COS", "ABS", "LOG", "INT"};

bool Leerzeichen(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Ziffer(char16_t c) { return c >= '0' && c <= '9'; }
// Capitals are enough because the constructor of Leser has already converted a to z. Umlauts are
// not letters here and are reported as invalid characters.
bool Buchstabe(char16_t c) { return c >= 'A' && c <= 'Z'; }
}  // namespace

// Recursive descent over the text in capitals; writes the program in
// postfix order. Every nesting (parenthesis, function, exponent) counts
// against kMaxTiefe before it recurses, so no text can exhaust the stack.
class TFormel::Leser {
 public:
  // Converts only a to z, one unit for one unit, so positions in t_ stay positions in the user's
  // text. A full Unicode conversion could change the length, as with ß.
  Leser(const QString& text, int eingaenge, std::vector<Schritt>& programm)
      : eingaenge_(eingaenge), programm_(programm) {
    t_.reserve(size_t(text.size()));
    for (QChar q : text) {
      char16_t c = q.unicode();
      if (c >= 'a' && c <= 'z') c = char16_t(c - 'a' + 'A');
      t_.push_back(c);
    }
    n_ = int(t_.size());
    fehler.Eingaenge = eingaenge;
  }

  // An empty or blank text is valid and yields the constant 0. Otherwise one expression must use
  // up the whole text.
  bool Lies() {
    Leer();
    if (pos_ == n_) {
      Zahl(0);
      return true;
    }
    if (!Ausdruck(0)) return false;
    Leer();
    if (pos_ < n_) return Unerwartet();
    return true;
  }

  TFormelFehler fehler;
  int maxStapel = 0;

 private:
  // Returns false so that a failing rule can return the call directly. Callers stop at once on
  // false, which keeps the first error. Positions count from 1.
  bool Fehler(Art art, int stelle, const QString& wort = QString()) {
    fehler.Art = art;
    fehler.Stelle = stelle;
    fehler.Wort = wort;
    return false;
  }

  void Leer() {
    while (pos_ < n_ && Leerzeichen(t_[size_t(pos_)])) ++pos_;
  }
  // The 0 at the end belongs to no character class, so loops testing Jetzt stop there without a
  // check of their own.
  char16_t Jetzt() const { return pos_ < n_ ? t_[size_t(pos_)] : char16_t(0); }
  QString Stueck(int von, int bis) const {
    return QString::fromUtf16(t_.data() + von, bis - von);
  }

  // Follows the stack height the program will have when it runs: a number or input adds one, a
  // binary operator takes two and leaves one, signs and functions replace the top. 2+3*4 is
  // written as 2 3 4 * + and needs 3 places.
  void Schreibe(Op op, long double zahl = 0, int eingang = 0) {
    switch (op) {
      case Op::Zahl:
      case Op::Eingang: ++stapel_; break;
      case Op::Plus2:
      case Op::Minus2:
      case Op::Mal:
      case Op::Durch:
      case Op::Hoch: --stapel_; break;
      default: break;
    }
    if (stapel_ > maxStapel) maxStapel = stapel_;
    programm_.push_back({op, uint8_t(eingang), zahl});
  }
  void Zahl(long double z) { Schreibe(Op::Zahl, z); }

  // Something stands where only an operator, ")" or the end may follow.
  bool Unerwartet() {
    const char16_t c = Jetzt();
    // Only reached from the top level, since Schliesse consumes the ")" of an open parenthesis.
    // "2)" is reported at position 2.
    if (c == ')') return Fehler(Art::KlammerOhneAuf, pos_ + 1);
    if (Ziffer(c) || Buchstabe(c) || c == '.' || c == '(') return Fehler(Art::OperatorFehlt, pos_ + 1);
    return Fehler(Art::Zeichen, pos_ + 1, ZeichenAn(pos_));
  }

  // The character at p, both halves when it lies beyond 16 bits.
  QString ZeichenAn(int p) const {
    // Cutting a surrogate pair in half would put an unreadable character into the message.
    const bool paar = QChar::isHighSurrogate(t_[size_t(p)]) && p + 1 < n_ && QChar::isLowSurrogate(t_[size_t(p + 1)]);
    return Stueck(p, p + (paar ? 2 : 1));
  }

  // "+" and "-" share one rank, as "*" and "/" do above them; each rank
  // groups from the left: 10-2+3 is 11 and 8/2*2 is 8.
  bool Ausdruck(int tiefe) {
    // The operator is written after its right operand, and at once, which gives the grouping from
    // the left: 10-2+3 becomes 10 2 - 3 +.
    if (!Term(tiefe)) return false;
    for (;;) {
      Leer();
      const char16_t c = Jetzt();
      if (c != '+' && c != '-') return true;
      ++pos_;
      if (!Term(tiefe)) return false;
      Schreibe(c == '+' ? Op::Plus2 : Op::Minus2);
    }
  }

  bool Term(int tiefe) {
    if (!Vorzeichen(tiefe)) return false;
    for (;;) {
      Leer();
      const char16_t c = Jetzt();
      if (c != '*' && c != '/') return true;
      ++pos_;
      if (!Vorzeichen(tiefe)) return false;
      Schreibe(c == '*' ? Op::Mal : Op::Durch);
    }
  }

  // Any number of signs before a power; a loop, so that long runs of signs
  // cost no stack.
  bool Vorzeichen(int tiefe) {
    // The sign is written after the power, so it applies to the whole of it: -2^2 is -4. An even
    // number of minus signs cancels out and writes nothing.
    bool minus = false;
    for (;;) {
      Leer();
      const char16_t c = Jetzt();
      if (c == '-')
        minus = !minus;
      else if (c != '+')
        break;
      ++pos_;
    }
    if (!Potenz(tiefe)) return false;
    if (minus) Schreibe(Op::Minus);
    return true;
  }

  // The exponent goes back through Vorzeichen, so it may carry a sign: 2^-3^2 is 2^-9. Each "^" in
  // a chain adds one level, because the right side is parsed by recursion.
  bool Potenz(int tiefe) {
    if (!Operand(tiefe)) return false;
    Leer();
    if (Jetzt() != '^') return true;
    if (tiefe >= kMaxTiefe) return Fehler(Art::ZuTief, pos_ + 1);
    ++pos_;
    // The exponent takes the further "^": 2^3^2 is 2^9.
    if (!Vorzeichen(tiefe + 1)) return false;
    Schreibe(Op::Hoch);
    return true;
  }

  // From the "(" at `auf` on, after its contents: the ")" must follow.
  bool Schliesse(int auf) {
    // At the end of the text the error points to the "(" left open, not to the end: "(1+2" is
    // reported at position 1.
    Leer();
    if (pos_ >= n_) return Fehler(Art::KlammerZuFehlt, auf + 1);
    if (Jetzt() != ')') return Unerwartet();
    ++pos_;
    return true;
  }

  // Also parses the argument of a function, so functions count as nesting without a check of their
  // own.
  bool Klammer(int tiefe) {
    const int auf = pos_;
    if (tiefe >= kMaxTiefe) return Fehler(Art::ZuTief, auf + 1);
    ++pos_;
    return Ausdruck(tiefe + 1) && Schliesse(auf);
  }

  bool Operand(int tiefe) {
    Leer();
    if (pos_ >= n_) return Fehler(Art::OperandFehlt, pos_ + 1);
    const char16_t c = Jetzt();
    if (Ziffer(c) || c == '.') return Nummer();
    if (c == '(') return Klammer(tiefe);
    if (Buchstabe(c)) return Name(tiefe);
    if (c == ')' || c == '*' || c == '/' || c == '^') return Fehler(Art::OperandFehlt, pos_ + 1);
    return Fehler(Art::Zeichen, pos_ + 1, ZeichenAn(pos_));
  }

  bool Name(int tiefe) {
    const int anfang = pos_;
    while (pos_ < n_ && Buchstabe(t_[size_t(pos_)])) ++pos_;
    const QString wort = Stueck(anfang, pos_);
    // The digit must follow the E directly: "E 1" is an unknown name. The E in 2E3 does not get
    // here, because Nummer reads it as an exponent.
    if (wort == QLatin1String("E") && Ziffer(Jetzt())) {
      const int ziffern = pos_;
      while (pos_ < n_ && Ziffer(t_[size_t(pos_)])) ++pos_;
      const QString nummer = Stueck(ziffern, pos_);
      bool ok = false;
      const int i = nummer.toInt(&ok);
      // At most two digits and no leading zero, so E05 and E100 are refused. The accepted index
      // fits the uint8_t of a step and stays below the input count, which lets Wert index the
      // values unchecked.
      if (!ok || nummer.size() > 2 || (nummer.size() > 1 && nummer[0] == '0') || i >= eingaenge_)
        return Fehler(Art::Eingang, anfang + 1, wort + nummer);
      Schreibe(Op::Eingang, 0, i);
      return true;
    }
    for (int f = 0; f < int(std::size(kFunktionen)); ++f) {
      if (wort != QLatin1String(kFunktionen[f])) continue;
      Leer();
      if (Jetzt() != '(') return Fehler(Art::KlammerAufFehlt, anfang + 1, wort);
      if (!Klammer(tiefe)) return false;
      static constexpr Op ops[] = {Op::Sin, Op::Cos, Op::Abs, Op::Log, Op::Int};
      // Written after the argument, so LOG(100) becomes 100 followed by the function.
      Schreibe(ops[f]);
      return true;
    }
    while (pos_ < n_ && (Buchstabe(t_[size_t(pos_)]) || Ziffer(t_[size_t(pos_)]))) ++pos_;
    // Digits after the letters are taken along so that the message shows the whole word, such as
    // TAN2.
    return Fehler(Art::Name, anfang + 1, Stueck(anfang, pos_));
  }

  bool Nummer() {
    const int anfang = pos_;
    // The decimal power of the first digit that is not 0, to tell a number
    // too large from one too small when the conversion refuses it.
    int ganz = 0, nullenNachPunkt = 0;
    bool ziffer = false, nichtNull = false;
    while (Ziffer(Jetzt())) {
      ziffer = true;
      if (Jetzt() != '0') nichtNull = true;
      if (nichtNull) ++ganz;
      ++pos_;
    }
    if (Jetzt() == '.') {
      ++pos_;
      while (Ziffer(Jetzt())) {
        ziffer = true;
        if (Jetzt() != '0') nichtNull = true;
        if (!nichtNull) ++nullenNachPunkt;
        ++pos_;
      }
    }
    // A point without a digit on either side is no number; "5." and ".5" both are.
    if (!ziffer) return Fehler(Art::Zeichen, anfang + 1, QStringLiteral("."));
    long exponent = 0;
    if (Jetzt() == 'E') {
      // Looks ahead with p and moves pos_ only when a digit follows. In "2E" the number ends at 2,
      // and the E is then reported as a missing operator.
      int p = pos_ + 1;
      bool negativ = false;
      if (p < n_ && (t_[size_t(p)] == '+' || t_[size_t(p)] == '-')) negativ = t_[size_t(p++)] == '-';
      if (p < n_ && Ziffer(t_[size_t(p)])) {
        while (p < n_ && Ziffer(t_[size_t(p)])) {
          // The cap keeps the exponent from overflowing however many digits are typed; beyond it
          // only the rough size matters.
          if (exponent < 1000000) exponent = exponent * 10 + (t_[size_t(p)] - '0');
          ++p;
        }
        if (negativ) exponent = -exponent;
        pos_ = p;
      }
    }
    std::string ascii;
    ascii.reserve(size_t(pos_ - anfang));
    // The cast loses nothing, since the loops above let through only digits, the point, E and a
    // sign.
    for (int i = anfang; i < pos_; ++i) ascii.push_back(char(t_[size_t(i)]));
    long double wert = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), wert);
    if (r.ec == std::errc::result_out_of_range) {
      // 123 has ganz 3 and so power 2; 0.004 has two zeros after the point and so power -3. With
      // the exponent added, 1E99999 comes out positive and is refused, while 1E-99999 comes out
      // negative and becomes 0.
      const long stelle = (ganz > 0 ? ganz - 1 : -(nullenNachPunkt + 1)) + exponent;
      if (stelle > 0) return Fehler(Art::Zahl, anfang + 1, Stueck(anfang, pos_));
      wert = 0;  // below the smallest value
    } else if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) {
      return Fehler(Art::Zahl, anfang + 1, Stueck(anfang, pos_));
    }
    // Rounded already here, so Wert can push constants without further work.
    Zahl(Runde15(wert));
    return true;
  }

  std::u16string t_;
  int n_ = 0;
  int pos_ = 0;
  int eingaenge_;
  int stapel_ = 0;
  std::vector<Schritt>& programm_;
};

// Replaces the former formula completely, even on failure: a partly written program is cleared and
// the error is kept for Wert. The stack gets at least one place.
bool TFormel::Setze(const QString& text, int eingaenge) {
  programm_.clear();
  stapel_.assign(1, 0.0L);
  if (text.size() > kMaxLaenge) {
    fehler_ = {TFormelFehlerArt::ZuLang, 0, QString(), eingaenge};
    return false;
  }
  Leser leser(text, eingaenge, programm_);
  const bool ok = leser.Lies();
  fehler_ = leser.fehler;
  if (!ok) programm_.clear();
  stapel_.assign(size_t(std::max(leser.maxStapel, 1)), 0.0L);
  return ok;
}

// Returns 0 on every failure and reports the kind through art, which may be null. The stack is a
// member used as scratch space, so two calls on the same object must not overlap.
long double TFormel::Wert(const long double* werte, TFormelFehlerArt* art) {
  auto fehler = [art](TFormelFehlerArt a) {
    if (art) *art = a;
    return 0.0L;
  };
  if (fehler_) return fehler(fehler_.Art);
  // No formula has been set yet; this counts as 0 without an error.
  if (programm_.empty()) return fehler(Art::Keiner);
  long double* s = stapel_.data();
  int sp = 0;
  for (const Schritt& x : programm_) {
    // Cases ending in continue skip the check and rounding below, because a constant is already
    // rounded and a change of sign keeps a value rounded. Cases ending in break go through both.
    switch (x.op) {
      case Op::Zahl: s[sp++] = x.zahl; continue;
      case Op::Eingang: s[sp++] = werte[x.eingang]; break;
      case Op::Minus: s[sp - 1] = -s[sp - 1]; continue;
      case Op::Plus2:
      case Op::Minus2:
      case Op::Mal:
      case Op::Durch:
      case Op::Hoch: {
        // The right operand lies on top. The result replaces the left one in place through the
        // reference a.
        const long double b = s[--sp];
        long double& a = s[sp - 1];
        switch (x.op) {
          case Op::Plus2: a += b; break;
          case Op::Minus2: a -= b; break;
          case Op::Mal: a *= b; break;
          case Op::Durch:
            if (b == 0) return fehler(Art::DivisionDurchNull);
            a /= b;
            break;
          default:
            // 0 to any power is 0; a negative base needs a whole exponent.
            if (a == 0) break;
            // (-2)^3 gives -8, but (-8)^0.5 has no real result and is refused.
            if (a < 0 && b != std::trunc(b)) return fehler(Art::Exponent);
            a = std::pow(a, b);
            break;
        }
        break;
      }
      // Sine and cosine take their argument in radians.
      case Op::Sin: s[sp - 1] = std::sin(s[sp - 1]); break;
      case Op::Cos: s[sp - 1] = std::cos(s[sp - 1]); break;
      case Op::Abs: s[sp - 1] = std::fabs(s[sp - 1]); break;
      case Op::Log:
        // The logarithm is to base ten, so LOG(1000) is 3.
        if (!(s[sp - 1] > 0)) return fehler(Art::Logarithmus);
        s[sp - 1] = std::log10(s[sp - 1]);
        break;
      // Cuts towards zero: INT(-2.7) is -2, not -3.
      case Op::Int: s[sp - 1] = std::trunc(s[sp - 1]); break;
    }
    // Checked after each step, input values included, so an infinite intermediate result cannot
    // vanish in a later division. It comes before the rounding, which would let it pass.
    if (!std::isfinite(s[sp - 1])) return fehler(Art::Ueberlauf);
    s[sp - 1] = Runde15(s[sp - 1]);
  }
  if (art) *art = Art::Keiner;
  return s[0] == 0 ? 0.0L : s[0];  // no "-0"
}

// Errors found during evaluation have no position, so their texts name none.
QString FormelFehlerText(const TFormelFehler& f) {
  const QString stelle = QString::number(f.Stelle);
  switch (f.Art) {
    case Art::Keiner: return QString();
    case Art::ZuLang:
      return Tr(QStringLiteral("Die Formel ist länger als %1 Zeichen."),
                QStringLiteral("The formula is longer than %1 characters."))
          .arg(TFormel::kMaxLaenge);
    case Art::ZuTief:
      return Tr(QStringLiteral("Die Formel ist an Stelle %1 tiefer als %2 Ebenen verschachtelt."),
                QStringLiteral("The formula is nested deeper than %2 levels at position %1."))
          .arg(stelle)
          .arg(TFormel::kMaxTiefe);
    case Art::Zeichen: {
      // Word and position go into one arg call, which fills both places in a single pass. A "%"
      // typed by the user is therefore not taken for a placeholder.
      QString text = Tr(QStringLiteral("Unerlaubtes Zeichen „%1“ an Stelle %2."),
                        QStringLiteral("Invalid character '%1' at position %2."))
                         .arg(f.Wort, stelle);
      // A decimal comma is the likely cause: in "1,5" the number ends at 1 and the comma is
      // reported at position 2.
      if (f.Wort == QLatin1String(","))
        text += Tr(QStringLiteral(" Dezimalzeichen ist der Punkt."), QStringLiteral(" The decimal separator is the point."));
      return text;
    }
    case Art::Zahl:
      return Tr(QStringLiteral("Die Zahl „%1“ an Stelle %2 ist zu groß."),
                QStringLiteral("The number '%1' at position %2 is too large."))
          .arg(f.Wort, stelle);
    case Art::Name:
      return Tr(QStringLiteral("Unbekannter Name „%1“ an Stelle %2 (Funktionen: SIN, COS, ABS, LOG, INT)."),
                QStringLiteral("Unknown name '%1' at position %2 (functions: SIN, COS, ABS, LOG, INT)."))
          .arg(f.Wort, stelle);
    case Art::Eingang: {
      // Three inputs are shown as E0 ... E2, as counting starts at 0.
      const QString eingaenge = f.Eingaenge == 1 ? QStringLiteral("E0") : QStringLiteral("E0 ... E%1").arg(f.Eingaenge - 1);
      return Tr(QStringLiteral("Den Eingang „%1“ an Stelle %2 gibt es nicht (Eingänge %3)."),
                QStringLiteral("There is no input '%1' at position %2 (inputs %3)."))
          .arg(f.Wort, stelle, eingaenge);
    }
    case Art::KlammerAufFehlt:
      return Tr(QStringLiteral("Klammerfehler: nach „%1“ an Stelle %2 fehlt „(“."),
                QStringLiteral("Parenthesis error: '(' expected after '%1' at position %2."))
          .arg(f.Wort, stelle);
    case Art::KlammerZuFehlt:
      return Tr(QStringLiteral("Klammerfehler: zur „(“ an Stelle %1 fehlt „)“."),
                QStringLiteral("Parenthesis error: the '(' at position %1 has no ')'."))
          .arg(stelle);
    case Art::KlammerOhneAuf:
      return Tr(QStringLiteral("Klammerfehler: zur „)“ an Stelle %1 fehlt „(“."),
                QStringLiteral("Parenthesis error: the ')' at position %1 has no '('."))
          .arg(stelle);
    case Art::OperandFehlt:
      return Tr(QStringLiteral("An Stelle %1 fehlt eine Zahl, ein Eingang, eine Funktion oder „(“."),
                QStringLiteral("Number, input, function or '(' expected at position %1."))
          .arg(stelle);
    case Art::OperatorFehlt:
      return Tr(QStringLiteral("An Stelle %1 fehlt ein Rechenzeichen (+ - * / ^)."),
                QStringLiteral("Operator (+ - * / ^) expected at position %1."))
          .arg(stelle);
    case Art::DivisionDurchNull: return Tr(QStringLiteral("Division durch Null."), QStringLiteral("Division by zero."));
    case Art::Logarithmus:
      return Tr(QStringLiteral("Logarithmus einer Zahl, die nicht größer als 0 ist."),
                QStringLiteral("Logarithm of a number that is not above 0."));
    case Art::Exponent:
      return Tr(QStringLiteral("Negative Basis mit gebrochenem Exponenten."),
                QStringLiteral("Negative base with a fractional exponent."));
    case Art::Ueberlauf: return Tr(QStringLiteral("Überlauf: das Ergebnis ist zu groß."), QStringLiteral("Overflow: the result is too large."));
  }
  return QString();
}
