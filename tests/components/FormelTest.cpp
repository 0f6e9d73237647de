/*
 * Tests the formula reader and calculator TFormel from text to number. Setze reads a text for a
 * given number of inputs, and Wert then computes it from an array of input values, reporting the
 * kind of error through an optional pointer. Most tests are tables run through Rechne, which does
 * both steps on a fresh object; others keep one TFormel to see what carries over between calls.
 * The language tests change the global Sprache, which selects the wording of the error texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Formel.h"
#include "Sprache.h"

namespace {
using Art = TFormelFehlerArt;

// Value and error kind travel together, because a 0 alone could be a proper result or the sign of
// an error.
struct Ergebnis {
  long double wert;
  Art art;
};

// The formula read for as many inputs as values are given (or `eingaenge`),
// then computed once.
Ergebnis Rechne(const std::string& formel, std::vector<long double> werte = {}, int eingaenge = -1) {
  TFormel f;
  // The input count is taken before the resize below, otherwise every formula would be read for 16
  // inputs. The return value is not needed: for a refused text, Wert reports the same error kind.
  f.Setze(QString::fromStdString(formel), eingaenge < 0 ? int(werte.size()) : eingaenge);
  // Pads with zeros up to 16 values, the largest number of inputs used here, so the array is long
  // enough for any input a formula names.
  werte.resize(16, 0.0L);
  Ergebnis e{};
  e.wert = f.Wert(werte.data(), &e.art);
  return e;
}

struct Fall {
  std::string formel;
  std::vector<long double> werte;
  long double erwartet;
};

// Rows that look alike pin down rank and grouping: "2^3^2" is 2^9 = 512, not 64, and "8/2*2" is 8,
// not 2. INT cuts towards zero, so INT(2.7)-INT(0-2.7) is 2+2 = 4, where rounding down would give
// 5.
TEST(Formel, Values) {
  const Fall faelle[] = {
      {"", {}, 0},
      {"   ", {}, 0},
      {"42", {}, 42},
      {"E0*2+1", {3}, 7},
      {"(E0+1)*2", {3}, 8},
      {"e0 * 2 + 1", {3}, 7},
      {"2^-1", {}, 0.5},
      {"(0-2)^3", {}, -8},
      {"(0-2)^0", {}, 1},
      {"(0-2)^-2", {}, 0.25},
      {"0^2+1", {}, 1},
      {"0^-1+1", {}, 1},  // a base of 0 gives 0 whatever the exponent
      {"2^3^2", {}, 512},
      {"2^3*2", {}, 16},
      {"2*3^2", {}, 18},
      {"-2^2", {}, -4},
      {"LOG(100)", {}, 2},
      {"log(1000)", {}, 3},
      {"INT(2.7)-INT(0-2.7)", {}, 4},
      {"ABS(0-3)", {}, 3},
      {"SIN(0)+COS(0)", {}, 1},
      {"SIN (0)", {}, 0},
      {"ABS(SIN(E0))", {-1.5707963267948966L}, 1},
      {"2-3-4", {}, -5},
      {"-E0+E1+E2", {-5, 3, 1}, 9},
      {"1E+3+1", {}, 1001},
      {"1e3", {}, 1000},
      {"2.5E-1*4", {}, 1},
      {".5+5.", {}, 5.5},
      {"2*-3", {}, -6},
      {"2--3", {}, 5},
      {"2+-3", {}, -1},
      {"--+-2", {}, -2},
      {"((((7))))", {}, 7},
      // "+" with "-" and "*" with "/" share a rank and group from the left.
      {"E0-E1+E2", {5, -2, 1}, 8},
      {"E0+E1+E2", {5, -2, 1}, 4},
      {"10-2+3", {}, 11},
      {"8/2*2", {}, 8},
      {"E0-E1+E2", {10, 2, 3}, 11},
      {"2*3/4*5", {}, 7.5},
      {"24/2/3*2", {}, 8},
      {"1-2-3+4", {}, 0},
      {"1+2*3-4/2", {}, 5},
      {"2*3+4*5", {}, 26},
      // A negative input after each operator is one value.
      {"1+E0", {-2}, -1},
      {"1-E0", {-2}, 3},
      {"3*E0", {-2}, -6},
      {"3/E0", {-2}, -1.5},
      {"3^E0", {-2}, 1.0L / 9},
      {"E0^2", {-3}, 9},
      {"-E0", {-3}, 3},
      {"E0-E1", {-1, -2}, 1},
      // Signs: a minus binds below "^", at the start and after "(" alike.
      {"-2^2", {}, -4},
      {"(-2)^2", {}, 4},
      {"2*(-3+1)", {}, -4},
      {"-(2+3)*2", {}, -10},
      {"(-E0)^2", {3}, 9},
      {"-E0^2", {3}, -9},
      {"5--2", {}, 7},
      {"5+-2", {}, 3},
      {"5-+2", {}, 3},
      {"5*--2", {}, 10},
      {"2^3^2", {}, 512},
      {"2^-2^2", {}, 0.0625},  // 2^(-(2^2))
      {"(2^3)^2", {}, 64},
      {"((1+2)*(3-(4-5)))/2", {}, 6},
      {"COS(0)+ABS(-2)+INT(-2.5)+LOG(10)+SIN(0)", {}, 2},
      {"2*E0^2", {-3}, 18},  // a negative input is one value: (-3)^2
      {"E0^3", {-2}, -8},
      {"1E-5000", {}, 0},
  };
  for (const Fall& f : faelle) {
    const Ergebnis e = Rechne(f.formel, f.werte);
    EXPECT_EQ(e.art, Art::Keiner) << f.formel;
    // Needs a tolerance because results carry 15 digits while some expected values do not: 3^-2
    // yields 0.111111111111111, but the row holds 1.0L / 9.
    EXPECT_NEAR(double(e.wert), double(f.erwartet), 1e-14) << f.formel;
  }
}

// E1 never matches inside E10 .. E15.
TEST(Formel, TwoDigitInputs) {
  std::vector<long double> werte(16);
  // Input i is worth 100 * i, so a mixed-up index shows in the sum. E1 is then set to 1, which
  // makes E10+E1 equal 1000+1.
  for (int i = 0; i < 16; ++i) werte[size_t(i)] = 100 * i;
  werte[1] = 1;
  EXPECT_EQ(Rechne("E10+E1", werte, 12).wert, 1001);
  EXPECT_EQ(Rechne("E15-E1+E0", werte).wert, 1499);
  EXPECT_EQ(Rechne("E12-E11+E10", werte).wert, 1100);
}

// Every value and every intermediate result keeps 15 significant digits.
TEST(Formel, EveryStepRoundsTo15Digits) {
  EXPECT_EQ(Rechne("1/3").wert, 0.333333333333333L);
  // Shows that the quotient is rounded before the multiplication: 3 * 0.333333333333333 is
  // 0.999999999999999, whereas full precision would round back to 1.
  EXPECT_EQ(Rechne("(1/3)*3").wert, 0.999999999999999L);
  EXPECT_EQ(Rechne("E0", {2.0L / 3}).wert, 0.666666666666667L);
  EXPECT_EQ(Rechne("1.23456789012345678").wert, 1.23456789012346L);
  // Digits count from the first significant one: nine before the point leave six after it, and the
  // sign does not count.
  EXPECT_EQ(Runde15(-123456789.0123456789L), -123456789.012346L);
  EXPECT_EQ(Runde15(0), 0);
}

// An error anywhere voids the whole result: "(1/0)+5" gives 0, not 5. A negative base needs a
// whole exponent, so -8 to the power of 1/3 is an error too, and inputs that are NaN or infinite
// count as overflow.
TEST(Formel, ComputingErrorsGiveZero) {
  const struct {
    std::string formel;
    std::vector<long double> werte;
    Art art;
  } faelle[] = {
      {"(1/0)+5", {}, Art::DivisionDurchNull},
      {"E0/E1", {1, 0}, Art::DivisionDurchNull},
      {"1/(2-2)", {}, Art::DivisionDurchNull},
      {"LOG(0)", {}, Art::Logarithmus},
      {"LOG(0-1)", {}, Art::Logarithmus},
      {"(0-2)^0.5", {}, Art::Exponent},
      {"E0^E1", {-8, 1.0L / 3}, Art::Exponent},
      {"10^5000", {}, Art::Ueberlauf},
      {"1E4000*1E4000", {}, Art::Ueberlauf},
      {"(0-10)^99999", {}, Art::Ueberlauf},  // no loop over the exponent
      {"E0+1", {NAN}, Art::Ueberlauf},
      {"E0", {INFINITY}, Art::Ueberlauf},
  };
  for (const auto& f : faelle) {
    const Ergebnis e = Rechne(f.formel, f.werte);
    EXPECT_EQ(e.art, f.art) << f.formel;
    EXPECT_EQ(e.wert, 0.0L) << f.formel;
  }
  // Once the values allow it, the same formula computes again.
  TFormel f;
  // Setze is called once and Wert twice, which shows that an error belongs to one computation and
  // does not stick to the formula.
  ASSERT_TRUE(f.Setze("E0/E1", 2));
  long double werte[2] = {1, 0};
  // The pointer for the error kind may be left out; the 0 is then all the caller sees.
  EXPECT_EQ(f.Wert(werte), 0);
  werte[1] = 4;
  EXPECT_EQ(f.Wert(werte), 0.25L);
}

TEST(Formel, TextsThatAreNoFormula) {
  const struct {
    std::string formel;
    int eingaenge;
    Art art;
    // Counts from 1, and 0 means no position. A missing operand at the end is placed one past the
    // text, so "2*" gives 3. An unclosed parenthesis is reported where it opens: in "(1+(2)" the
    // inner one is closed, which leaves position 1.
    int stelle;
    // The offending word, number or character, in capitals even if typed small, as "X1" for "x1";
    // empty for kinds that name none.
    const char* wort;
  } faelle[] = {
      {"SIN(1", 0, Art::KlammerZuFehlt, 4, ""},
      {"(2", 0, Art::KlammerZuFehlt, 1, ""},
      {"(1+(2)", 0, Art::KlammerZuFehlt, 1, ""},
      {"2)", 0, Art::KlammerOhneAuf, 2, ""},
      {"(2))", 0, Art::KlammerOhneAuf, 4, ""},
      {"SIN 1", 0, Art::KlammerAufFehlt, 1, "SIN"},
      {"LOG", 0, Art::KlammerAufFehlt, 1, "LOG"},
      {"2*", 0, Art::OperandFehlt, 3, ""},
      {"*2", 0, Art::OperandFehlt, 1, ""},
      {"()", 0, Art::OperandFehlt, 2, ""},
      {"2^", 0, Art::OperandFehlt, 3, ""},
      {"2 3", 0, Art::OperatorFehlt, 3, ""},
      {"2(3)", 0, Art::OperatorFehlt, 2, ""},
      {"2SIN(1)", 0, Art::OperatorFehlt, 2, ""},
      {"E0E1", 2, Art::OperatorFehlt, 3, ""},
      {"1.2.3", 0, Art::OperatorFehlt, 4, ""},
      {"E2+1", 2, Art::Eingang, 1, "E2"},
      {"1+E16", 16, Art::Eingang, 3, "E16"},
      {"E01", 2, Art::Eingang, 1, "E01"},
      {"E0", 0, Art::Eingang, 1, "E0"},
      {"PI*2", 0, Art::Name, 1, "PI"},
      {"x1+1", 0, Art::Name, 1, "X1"},
      {"E+1", 1, Art::Name, 1, "E"},
      {"2,5", 0, Art::Zeichen, 2, ","},
      {"2#3", 0, Art::Zeichen, 2, "#"},
      {".", 0, Art::Zeichen, 1, "."},
      {"2×3", 0, Art::Zeichen, 2, "×"},
      {"1+😀", 0, Art::Zeichen, 3, "😀"},
      {"1E5000", 0, Art::Zahl, 1, "1E5000"},
      {std::string(5000, '9'), 0, Art::ZuLang, 0, ""},
  };
  for (const auto& f : faelle) {
    TFormel formel;
    EXPECT_FALSE(formel.Setze(QString::fromStdString(f.formel), f.eingaenge)) << f.formel;
    EXPECT_EQ(formel.Fehler().Art, f.art) << f.formel;
    EXPECT_EQ(formel.Fehler().Stelle, f.stelle) << f.formel;
    EXPECT_EQ(formel.Fehler().Wort.toStdString(), f.wort) << f.formel;
    long double werte[16] = {};
    // Starts as no error, so the match below can only come from Wert passing on the kind that
    // Setze found.
    Art art = Art::Keiner;
    EXPECT_EQ(formel.Wert(werte, &art), 0.0L) << f.formel;
    EXPECT_EQ(art, f.art) << f.formel;
  }
}

// Nesting is bounded before it can exhaust the stack; long plain texts and
// runs of signs cost no nesting at all.
TEST(Formel, DeepAndLongTexts) {
  const int tief = TFormel::kMaxTiefe;
  // klammern(2) gives "((1))".
  auto klammern = [](int n) { return std::string(size_t(n), '(') + "1" + std::string(size_t(n), ')'); };
  EXPECT_EQ(Rechne(klammern(tief)).wert, 1);
  EXPECT_EQ(Rechne(klammern(tief + 1)).art, Art::ZuTief);
  // Too deep is reported although the closing parentheses are missing as well: the limit is met
  // before the end of the text.
  EXPECT_EQ(Rechne(std::string(4000, '(')).art, Art::ZuTief);
  // The length is judged ahead of the nesting, so this text is too long rather than too deep.
  EXPECT_EQ(Rechne(std::string(1000000, '(')).art, Art::ZuLang);

  std::string funktionen;
  // Runs tief + 1 times, one call more than allowed; a function's parenthesis counts towards the
  // depth like a plain one.
  for (int i = 0; i <= tief; ++i) funktionen += "ABS(";
  EXPECT_EQ(Rechne(funktionen + "1" + std::string(size_t(tief + 1), ')')).art, Art::ZuTief);

  std::string potenz = "1";
  // Since "^" groups from the right, each further power nests one level deeper. Exactly tief of
  // them still compute.
  for (int i = 0; i < tief; ++i) potenz += "^1";
  EXPECT_EQ(Rechne(potenz).wert, 1);
  EXPECT_EQ(Rechne(potenz + "^1").art, Art::ZuTief);

  std::string summe = "1";
  while (summe.size() + 2 <= size_t(TFormel::kMaxLaenge)) summe += "+1";
  // A text of 2k+1 characters holds k+1 ones: "1+1+1" has 5 characters, and 5 / 2 + 1 = 3.
  EXPECT_EQ(Rechne(summe).wert, (long double)(summe.size() / 2 + 1));
  // An even number of minus signs cancels out, an odd number leaves one.
  EXPECT_EQ(Rechne(std::string(4000, '-') + "7").wert, 7);
  EXPECT_EQ(Rechne(std::string(3999, '-') + "7").wert, -7);
}

TEST(Formel, ErrorTextsInBothLanguages) {
  // Sprache is global, so its value is kept here and put back at the end. The checks in between
  // are EXPECTs, which do not leave the test early; a failing ASSERT would skip the restoring.
  const int sprache = Sprache;
  TFormel f;
  f.Setze("SIN(1", 0);
  Sprache = 0;
  EXPECT_EQ(FormelFehlerText(f.Fehler()), "Klammerfehler: zur „(“ an Stelle 4 fehlt „)“.");
  // The wording is chosen when the text is asked for, not when the error arises: the same stored
  // error now reads in English without another Setze.
  Sprache = 1;
  EXPECT_EQ(FormelFehlerText(f.Fehler()), "Parenthesis error: the '(' at position 4 has no ')'.");
  // With three inputs the highest is E2, so E3 is the first name out of range.
  f.Setze("E3", 3);
  EXPECT_EQ(FormelFehlerText(f.Fehler()), "There is no input 'E3' at position 1 (inputs E0 ... E2).");
  f.Setze("2,5", 1);
  EXPECT_EQ(FormelFehlerText(f.Fehler()), "Invalid character ',' at position 2. The decimal separator is the point.");
  Sprache = 0;
  EXPECT_EQ(FormelFehlerText(f.Fehler()), "Unerlaubtes Zeichen „,“ an Stelle 2. Dezimalzeichen ist der Punkt.");
  // Every kind has a sentence in each language.
  for (int s : {0, 1}) {
    Sprache = s;
    // Walks the kinds by their numeric values, so a new kind is covered only if it stands between
    // these two in the enum.
    for (int a = int(Art::ZuLang); a <= int(Art::Ueberlauf); ++a) {
      TFormelFehler fehler;
      fehler.Art = Art(a);
      fehler.Stelle = 1;
      EXPECT_FALSE(FormelFehlerText(fehler).isEmpty()) << a;
    }
  }
  Sprache = sprache;
}
}  // namespace
