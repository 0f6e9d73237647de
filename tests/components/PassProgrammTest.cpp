#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "FlipFlops.h"
#include "Gatter.h"
#include "Platine.h"
#include "Schaltung.h"

namespace {
// The compare that the level test stands in for, kept out of the optimiser's reach.
__attribute__((noinline)) bool Vergleich(const TSignal& v) {
  volatile TSignal grenze = 2.5L;
  return v >= grenze;
}

TSignal AusBits(uint64_t bruch, uint16_t vorzeichenExponent) {
  TSignal v = 0.0L;
  std::memcpy(&v, &bruch, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &vorzeichenExponent, 2);
  return v;
}

TEST(PassProgramm, TheLevelOfAValueIsItsCompareWithTwoAndAHalf) {
  const TSignal inf = std::numeric_limits<TSignal>::infinity();
  const std::vector<TSignal> werte = {
      0.0L, -0.0L, 2.5L, 5.0L, -5.0L, 2.4999999999999999999L, std::nextafter(2.5L, 0.0L), std::nextafter(2.5L, 9.0L),
      2.0L, 3.0L, 4.0L, 1e4000L, -2.5L, inf, -inf, std::numeric_limits<TSignal>::quiet_NaN(),
      -std::numeric_limits<TSignal>::quiet_NaN(), std::numeric_limits<TSignal>::max(),
      std::numeric_limits<TSignal>::denorm_min(), std::numeric_limits<TSignal>::min(),
      // Encodings that arithmetic never makes: unnormals, pseudo-infinity, pseudo-NaN, pseudo-denormals.
      AusBits(0x2000000000000000ull, 0x4001), AusBits(0x2000000000000000ull, 0x4000), AusBits(0, 0x7FFF),
      AusBits(0x4000000000000000ull, 0x7FFF), AusBits(0xC000000000000000ull, 0x7FFF),
      AusBits(0x8000000000000001ull, 0x7FFF), AusBits(0x8000000000000000ull, 0x0000),
      AusBits(0xA000000000000000ull, 0x4000), AusBits(0x9FFFFFFFFFFFFFFFull, 0x4000), AusBits(0xFFFFFFFFFFFFFFFFull, 0x7FFE)};
  for (TSignal v : werte) EXPECT_EQ(PegelHoch(v), Vergleich(v)) << double(v);

  std::mt19937_64 zufall(20261227);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bruch = zufall();
    // Exponents near 2.5 and at the ends of the range come up more often than at random.
    uint16_t se = uint16_t(zufall());
    switch (i % 4) {
      case 0: se = uint16_t(0x3FFE + zufall() % 5) | uint16_t(zufall() % 2 ? 0x8000 : 0); break;
      case 1: se = uint16_t(zufall() % 2 ? 0x7FFF : 0x0000) | uint16_t(zufall() % 2 ? 0x8000 : 0); break;
      default: break;
    }
    const TSignal v = AusBits(bruch, se);
    ASSERT_EQ(PegelHoch(v), Vergleich(v)) << std::hex << se << ' ' << bruch;
  }
}

TEST(PassProgramm, ALogicOutputIsTheValueThatTheAssignmentStores) {
  const TSignal kFuenf = 5.0L, kNull = 0.0L;
  for (bool hoch : {false, true}) {
    TSignal v = -1.0L;
    SetzePegel(v, hoch);
    EXPECT_EQ(v, hoch ? 5.0L : 0.0L);
    EXPECT_EQ(std::memcmp(&v, hoch ? &kFuenf : &kNull, 10), 0);
  }
}

// Gives one value after the other from a list, by a call of its own in every pass.
class TFolge : public TIOBauteil {
 public:
  explicit TFolge(std::vector<TSignal> werte) : werte_(std::move(werte)) { SetAusgangsAnz(1); }
  void Berechne() override { SetAusgangAnalog(0, werte_[k_++ % werte_.size()]); }
  void SimStart() override { k_ = 0; }

 private:
  std::vector<TSignal> werte_;
  size_t k_ = 0;
};

std::vector<std::vector<TSignal>> Ausgaenge(const TPlatine& p) {
  std::vector<std::vector<TSignal>> alle;
  for (TIOBauteil* b : p.BerechneListe) alle.emplace_back(b->Ausgangswerte);
  return alle;
}

// Random circuits of gates of every kind and width, with feedback, chains,
// open inputs, analog values on logic inputs and components that compute by
// a call of their own: the passes give the outputs that calling every
// component's Berechne in order gives.
TEST(PassProgramm, PassesGiveWhatTheComponentsOwnCalculationGives) {
  std::mt19937 zufall(4711);
  for (int runde = 0; runde < 20; ++runde) {
    TPlatine p(nullptr);
    std::vector<TIOBauteil*> teile;
    const int anzahl = 5 + int(zufall() % 40);
    for (int i = 0; i < anzahl; ++i) {
      TIOBauteil* b = nullptr;
      const int x = 300 + 400 * (i % 20), y = 300 + 900 * (i / 20);
      // Every other round holds gates only, so long runs of steps go without a call.
      switch (runde % 2 ? zufall() % 6 : zufall() % 9) {
        case 0: b = Platziere<TBTInverter>(p, x, y); break;
        case 1: b = Platziere<TBTAnd>(p, x, y); break;
        case 2: b = Platziere<TBTNand>(p, x, y); break;
        case 3: b = Platziere<TBTOr>(p, x, y); break;
        case 4: b = Platziere<TBTNor>(p, x, y); break;
        case 5: b = Platziere<TBTExor>(p, x, y); break;
        case 6: b = Platziere<TBTJKFF>(p, x, y); break;
        case 7:
          b = Platziere<TFolge>(p, x, y,
                                std::vector<TSignal>{0.0L, 2.5L, 2.4999L, 5.0L, -0.0L, 1e30L,
                                                     std::numeric_limits<TSignal>::quiet_NaN(),
                                                     std::numeric_limits<TSignal>::infinity(), -3.0L});
          break;
        default: b = Platziere<TBTInverter>(p, x, y); break;
      }
      if (dynamic_cast<TBTGatter*>(b) && b->EingangsAnz > 1) b->SetEingangsAnz(2 + int(zufall() % 15));
      teile.push_back(b);
    }
    p.PrepareRun();
    ASSERT_FALSE(p.Kurzschluss);
    // Inputs bound at random: to any output, to the one just before (as in a
    // chain), to one of a few outputs that many inputs share (as a clock line),
    // to the component's own output, or open.
    const size_t gemeinsam[3] = {zufall() % p.BerechneListe.size(), zufall() % p.BerechneListe.size(),
                                 zufall() % p.BerechneListe.size()};
    for (TIOBauteil* b : p.BerechneListe)
      for (auto& q : b->Quellen) {
        const unsigned wahl = zufall() % 10;
        TIOBauteil* von = p.BerechneListe[zufall() % p.BerechneListe.size()];
        if (wahl < 3 && b != p.BerechneListe.front())
          von = *(std::find(p.BerechneListe.begin(), p.BerechneListe.end(), b) - 1);
        else if (wahl < 7)
          von = p.BerechneListe[gemeinsam[zufall() % 3]];
        else if (wahl == 8)
          von = b;  // its own output, as a toggling inverter
        q = wahl == 9 || von->Ausgangswerte.empty() ? nullptr : &von->Ausgangswerte[zufall() % von->Ausgangswerte.size()];
      }
    p.BaueProgramm();
    ASSERT_TRUE(p.ProgrammAktuell);
    const auto anfang = Ausgaenge(p);

    std::vector<std::vector<std::vector<TSignal>>> programm, einzeln;
    for (int i = 0; i < 30; ++i) {
      p.Step();
      programm.push_back(Ausgaenge(p));
    }
    // The same passes again, each component called for itself.
    p.ProgrammAktuell = false;
    for (size_t k = 0; k < p.BerechneListe.size(); ++k)
      for (size_t j = 0; j < anfang[k].size(); ++j) p.BerechneListe[k]->Ausgangswerte[j] = anfang[k][j];
    for (TIOBauteil* b : p.BerechneListe) b->SimStart();
    for (int i = 0; i < 30; ++i) {
      p.Step();
      einzeln.push_back(Ausgaenge(p));
    }
    for (int i = 0; i < 30; ++i)
      for (size_t k = 0; k < programm[size_t(i)].size(); ++k)
        for (size_t j = 0; j < programm[size_t(i)][k].size(); ++j) {
          const TSignal a = programm[size_t(i)][k][j], b = einzeln[size_t(i)][k][j];
          ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b)))
              << "round " << runde << " pass " << i << " component " << k << " output " << j;
        }
    p.StopRun();
  }
}

// A toggling inverter reads and writes its own output; the inverters after it
// on its output must each see the level it has just written.
TEST(PassProgramm, EveryStepAfterAWriteReadsTheNewLevel) {
  TPlatine p(nullptr);
  auto* kipp = Platziere<TBTInverter>(p, 300, 700);
  Draht(p, {EingangAn(kipp), {260, 680}, {440, 680}, AusgangAn(kipp)});
  std::vector<TBTInverter*> leser;
  QPoint bus = AusgangAn(kipp);
  for (int k = 0; k < 4; ++k) {
    auto* g = Platziere<TBTInverter>(p, bus.x() + 40, 1000 + 200 * k);
    Verbinde(p, bus, EingangAn(g));
    bus = EingangAn(g);
    leser.push_back(g);
  }
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  ASSERT_TRUE(p.ProgrammAktuell);
  for (int i = 0; i < 4; ++i) {
    p.Step();
    for (size_t k = 0; k < leser.size(); ++k)
      EXPECT_NE(leser[k]->Ausgangswerte[0], kipp->Ausgangswerte[0]) << "pass " << i << " reader " << k;
  }
  p.StopRun();
}

// From the preparation of a run the outputs live in the sheet's run storage,
// where the next run finds them; a new pin count takes them back.
TEST(PassProgramm, OutputsKeepTheirValuesFromRunToRunInTheRunStorage) {
  TPlatine p(nullptr);
  auto* kipp = Platziere<TBTInverter>(p, 300, 700);
  Draht(p, {EingangAn(kipp), {260, 680}, {440, 680}, AusgangAn(kipp)});
  auto* nach = Platziere<TBTAnd>(p, 900, 700);
  Verbinde(p, AusgangAn(kipp), EingangAn(nach));
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  EXPECT_TRUE(kipp->Ausgangswerte.Verlegt());
  EXPECT_EQ(nach->Quellen[0], &kipp->Ausgangswerte[0]);
  p.Step();
  p.Step();
  p.Step();
  const TSignal k = kipp->Ausgangswerte[0], n = nach->Ausgangswerte[0];
  EXPECT_EQ(n, k) << "the gate reads the inverter's level of the same pass";
  p.StopRun();
  EXPECT_EQ(kipp->Ausgangswerte[0], k);
  p.PrepareRun();
  EXPECT_EQ(kipp->Ausgangswerte[0], k);
  EXPECT_EQ(nach->Ausgangswerte[0], n);
  EXPECT_EQ(nach->Quellen[0], &kipp->Ausgangswerte[0]);
  p.Step();
  EXPECT_EQ(kipp->Ausgangswerte[0], k == 5.0L ? 0.0L : 5.0L);
  EXPECT_EQ(nach->Ausgangswerte[0], kipp->Ausgangswerte[0]);
  p.StopRun();

  nach->SetEingangsAnz(3);
  EXPECT_TRUE(kipp->Ausgangswerte.Verlegt());
  nach->SetAusgangsAnz(1);
  EXPECT_FALSE(nach->Ausgangswerte.Verlegt());
  EXPECT_EQ(nach->Ausgangswerte[0], 0.0L);
}
}  // namespace
