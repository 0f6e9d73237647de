/*
 * Checks the adders of 2, 4 and 8 bits and the comparators of 4 and 8 bits with tables of numbers.
 * Each case builds a fresh component, binds its inputs by pin name through TBelegung, runs one
 * pass and reads the outputs back as a number or as levels. Inputs left unbound count as high,
 * which the open cases rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Arithmetik.h"
#include "Belegung.h"

namespace {
// Every width other than 2 and 4 gives the adder of 8 bits, so a mistyped width is not reported
// here.
std::unique_ptr<TIOBauteil> Addierer(int bits) {
  if (bits == 2) return std::make_unique<TBTADD2>();
  if (bits == 4) return std::make_unique<TBTADD4>();
  return std::make_unique<TBTADD8>();
}
std::unique_ptr<TIOBauteil> Vergleicher(int bits) {
  if (bits == 4) return std::make_unique<TBTVGL4>();
  return std::make_unique<TBTVGL8>();
}

constexpr int kOffen = -1;  // every input of the number open

TEST(Addierer, SumAndCarry) {
  struct Fall {
    int bits, a, b;
    char c0;  // H, L or o
    int summe, carry;
  } faelle[] = {
      {2, 0, 0, 'L', 0, 0},
      {2, 1, 2, 'L', 3, 0},
      {2, 3, 1, 'L', 0, 1},
      {2, 3, 3, 'H', 3, 1},
      {2, 2, 1, 'o', 0, 1},  // an open carry input counts as 1
      {4, kOffen, kOffen, 'o', 15, 1},  // 15 + 15 + 1 = 31
      {4, 9, 6, 'L', 15, 0},
      {4, 9, 6, 'H', 0, 1},
      {4, 0, 0, 'H', 1, 0},
      {8, 200, 100, 'L', 44, 1},
      {8, 255, 0, 'H', 0, 1},
      {8, 127, 128, 'L', 255, 0},
      {8, 1, 2, 'L', 3, 0},
  };
  for (const Fall& f : faelle) {
    auto add = Addierer(f.bits);
    TBelegung e(*add);
    if (f.a != kOffen) e.Zahl("A", f.bits, f.a);
    if (f.b != kOffen) e.Zahl("B", f.bits, f.b);
    e.Muster(std::string(1, f.c0), e.Eingang("C0"));
    add->Berechne();
    // The carry output is named after the width, C2, C4 or C8. For 3 + 3 + 1 on two bits the total
    // 7 splits into sum 3 and carry 1.
    const QString carry = QStringLiteral("C%1").arg(f.bits);
    EXPECT_EQ(e.Zahl("S", f.bits), f.summe) << f.bits << " bits: " << f.a << " + " << f.b << " + " << f.c0;
    EXPECT_EQ(e.Aus(carry), bool(f.carry)) << f.bits << " bits: " << f.a << " + " << f.b << " + " << f.c0;
  }
}

// Unequal numbers decide alone. For equal numbers "A=B" wins when high; otherwise a high "A>B"
// comes before a high "A<B", and with all three low the result is equal.
TEST(Vergleicher, MagnitudeAndCascadeInputs) {
  struct Fall {
    int bits, a, b;
    std::string kaskade;  // the inputs "A<B", "A>B", "A=B" as H, L or o
    bool gleich, groesser, kleiner;
  } faelle[] = {
      {4, 3, 9, "HHH", 0, 0, 1},   // the numbers decide alone
      {4, 9, 3, "HHH", 0, 1, 0},
      {4, 3, 9, "LLL", 0, 0, 1},
      {4, 15, 0, "LLL", 0, 1, 0},
      {8, 128, 127, "HLL", 0, 1, 0},
      {8, 1, 255, "LHL", 0, 0, 1},
      {4, 7, 7, "ooo", 1, 0, 0},   // open cascade: equal alone
      {4, 7, 7, "LLL", 1, 0, 0},
      {4, 7, 7, "LLH", 1, 0, 0},
      {4, 7, 7, "HLL", 0, 0, 1},   // I< alone
      {4, 7, 7, "LHL", 0, 1, 0},   // I> alone
      {4, 7, 7, "HHL", 0, 1, 0},   // I< and I> without I=
      {4, 7, 7, "HLH", 1, 0, 0},
      {4, 7, 7, "LHH", 1, 0, 0},
      {8, 200, 200, "HLL", 0, 0, 1},
      {8, kOffen, kOffen, "ooo", 1, 0, 0},
  };
  for (const Fall& f : faelle) {
    auto vgl = Vergleicher(f.bits);
    TBelegung e(*vgl);
    if (f.a != kOffen) e.Zahl("A", f.bits, f.a);
    if (f.b != kOffen) e.Zahl("B", f.bits, f.b);
    // One string sets all three cascade inputs, so they must follow each other in pin order,
    // beginning with "A<B".
    e.Muster(f.kaskade, e.Eingang("A<B"));
    vgl->Berechne();
    const std::string fall = std::to_string(f.a) + " vs " + std::to_string(f.b) + " cascade " + f.kaskade;
    EXPECT_EQ(e.Aus("A=B"), f.gleich) << fall;
    EXPECT_EQ(e.Aus("A>B"), f.groesser) << fall;
    EXPECT_EQ(e.Aus("A<B"), f.kleiner) << fall;
  }
}

TEST(Arithmetik, StartAndStopWriteEveryOutputLow) {
  for (int bits : {2, 4, 8}) {
    auto add = Addierer(bits);
    TBelegung e(*add);
    add->Berechne();  // all open: every output high
    // Asserted first, so that the low levels afterwards are known to be written by the stop and
    // not left over from creation. The extra letter is the carry.
    ASSERT_EQ(e.Ausgaenge(), std::string(size_t(bits + 1), 'H'));
    add->SimStop();
    EXPECT_EQ(e.Ausgaenge(), std::string(size_t(bits + 1), 'L'));
  }
  for (int bits : {4, 8}) {
    auto vgl = Vergleicher(bits);
    TBelegung e(*vgl);
    vgl->Berechne();
    // Two open numbers are equal, so the one high output is "A=B", the first in pin order.
    ASSERT_EQ(e.Ausgaenge(), "HLL");
    vgl->SimStart();
    EXPECT_EQ(e.Ausgaenge(), "LLL");
  }
}
}  // namespace
