#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// What is wrong with a formula. The kinds up to OperatorFehlt are found when
// the text is read, the last four when it is computed with the values of a pass.
enum class TFormelFehlerArt : uint8_t {
  Keiner,
  ZuLang,
  ZuTief,
  Zeichen,          // a character the formula language does not know
  Zahl,             // a number beyond the range of a value
  Name,             // neither a function nor an input
  Eingang,          // an input the component does not have
  KlammerAufFehlt,  // a function name without its "("
  KlammerZuFehlt,   // a "(" without its ")"
  KlammerOhneAuf,   // a ")" without its "("
  OperandFehlt,
  OperatorFehlt,
  DivisionDurchNull,
  Logarithmus,  // of a number not above 0
  Exponent,     // a negative base with a fractional exponent
  Ueberlauf,
};

struct TFormelFehler {
  TFormelFehlerArt Art = TFormelFehlerArt::Keiner;
  int Stelle = 0;  // character position in the text from 1; 0 when it has none
  QString Wort;    // the name or character concerned
  int Eingaenge = 0;
  explicit operator bool() const { return Art != TFormelFehlerArt::Keiner; }
};

// The error as a sentence in the current language.
QString FormelFehlerText(const TFormelFehler& fehler);

// A formula of the formula component: read once, computed in every pass
// without allocating. Names are E0 .. E15 for the inputs and the functions
// SIN, COS (radians), ABS, LOG (base 10) and INT (toward zero), in capitals or
// not; numbers are written with "." and an optional exponent ("1E+3").
// Precedence from the top: numbers, inputs, functions and parentheses; "^"
// (right to left, its exponent may carry signs: 2^-1); signs; "*" and "/";
// "+" and "-"; each pair of the same rank left to right. Every value and
// every intermediate result is rounded to 15 significant digits.
class TFormel {
 public:
  static constexpr int kMaxLaenge = 4096;  // characters
  static constexpr int kMaxTiefe = 100;    // nested parentheses, functions and powers

  // Reads `text` for the inputs E0 .. E(eingaenge - 1). A text that is empty
  // or only blanks is the formula 0. False, with Fehler() telling why, when
  // the text is no formula; Wert then gives 0.
  bool Setze(const QString& text, int eingaenge);
  const TFormelFehler& Fehler() const { return fehler_; }

  // The value for the input values werte[0 .. eingaenge - 1]. Any error on
  // the way makes it 0; `art` then tells which.
  long double Wert(const long double* werte, TFormelFehlerArt* art = nullptr);

 private:
  enum class Op : uint8_t { Zahl, Eingang, Minus, Plus2, Minus2, Mal, Durch, Hoch, Sin, Cos, Abs, Log, Int };
  struct Schritt {
    Op op;
    uint8_t eingang;
    long double zahl;
  };
  class Leser;

  std::vector<Schritt> programm_;
  std::vector<long double> stapel_;
  TFormelFehler fehler_;
};

// Rounded to 15 significant digits, as every value of a formula is.
long double Runde15(long double x);
