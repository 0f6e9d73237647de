#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "IOBauteil.h"

// A component driven by hand: every input is bound to a value of the test's
// own, and one pass is one call of Berechne.
class TPruefstand {
 public:
  explicit TPruefstand(TIOBauteil& b) : b_(b), werte_(size_t(b.EingangsAnz), 0.0L) {}

  // Levels by letter, from input 0 on: H 5.0, L 0.0, h 2.5 (still high),
  // l 2.49 (already low), o open. Inputs beyond the letters keep their level.
  void Setze(const std::string& muster) {
    for (size_t i = 0; i < muster.size() && i < werte_.size(); ++i) Setze(int(i), muster[i]);
  }
  void Setze(int i, char c) {
    werte_[size_t(i)] = c == 'H' ? 5.0L : c == 'h' ? 2.5L : c == 'l' ? 2.49L : 0.0L;
    b_.Quellen[size_t(i)] = c == 'o' ? nullptr : &werte_[size_t(i)];
  }
  // The inputs named "D0".. take the bits of `wert`.
  void SetzeDaten(uint32_t wert) {
    for (int i = 0; i < b_.EingangsAnz; ++i) {
      const QString& name = b_.Eingaenge[size_t(i)]->Name;
      if (name.startsWith('D') && name.size() > 1 && name[1].isDigit())
        Setze(i, (wert >> name.mid(1).toInt()) & 1 ? 'H' : 'L');
    }
  }
  void Pass(const std::string& muster) {
    Setze(muster);
    b_.Berechne();
  }
  void Pass(const std::string& muster, uint32_t daten) {
    SetzeDaten(daten);
    Pass(muster);
  }

  // The output of that name; every logic output is exactly 5.0 or 0.0.
  bool Ausgang(const QString& name) const {
    for (int i = 0; i < b_.AusgangsAnz; ++i)
      if (b_.Ausgaenge[size_t(i)]->Name == name) {
        const TSignal v = b_.Ausgangswerte[size_t(i)];
        EXPECT_TRUE(v == 5.0L || v == 0.0L) << name.toStdString() << " = " << double(v);
        return v == 5.0L;
      }
    ADD_FAILURE() << "no output " << name.toStdString();
    return false;
  }
  // The outputs "Q0".. read as a binary number.
  uint32_t Wert() const {
    uint32_t w = 0;
    for (int k = 0;; ++k) {
      const QString name = QStringLiteral("Q%1").arg(k);
      bool da = false;
      for (auto& pin : b_.Ausgaenge) da = da || pin->Name == name;
      if (!da) return w;
      if (Ausgang(name)) w |= uint32_t(1) << k;
    }
  }

 private:
  TIOBauteil& b_;
  std::vector<TSignal> werte_;
};
