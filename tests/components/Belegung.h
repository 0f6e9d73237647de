#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "IOBauteil.h"

// Drives a component's inputs as the run binds them, straight to values held
// here, and reads its outputs by pin name.
class TBelegung {
 public:
  explicit TBelegung(TIOBauteil& b) : b_(b), werte_(size_t(b.EingangsAnz), 0.0L) {}

  // One letter per input from `erster` on: H 5.0, L 0.0, o open.
  TBelegung& Muster(const std::string& muster, int erster = 0) {
    for (size_t k = 0; k < muster.size(); ++k) {
      const int i = erster + int(k);
      if (muster[k] == 'o')
        Offen(i);
      else
        Pegel(i, muster[k] == 'H');
    }
    return *this;
  }
  TBelegung& Pegel(int i, bool hoch) {
    werte_.at(size_t(i)) = hoch ? 5.0L : 0.0L;
    b_.Quellen.at(size_t(i)) = &werte_[size_t(i)];
    return *this;
  }
  TBelegung& Pegel(const QString& name, bool hoch) { return Pegel(Eingang(name), hoch); }
  // An analog value on an input.
  TBelegung& Wert(int i, TSignal v) {
    werte_.at(size_t(i)) = v;
    b_.Quellen.at(size_t(i)) = &werte_[size_t(i)];
    return *this;
  }
  TBelegung& Offen(int i) {
    b_.Quellen.at(size_t(i)) = nullptr;
    return *this;
  }
  // The bits of `wert` on the inputs named prefix0, prefix1, ...
  TBelegung& Zahl(const QString& prefix, int bits, int wert) {
    for (int j = 0; j < bits; ++j) Pegel(prefix + QString::number(j), (wert >> j) & 1);
    return *this;
  }

  int Eingang(const QString& name) const { return Index(b_.Eingaenge, name); }
  int Ausgang(const QString& name) const { return Index(b_.Ausgaenge, name); }

  // An output read as a logic level; it must hold exactly 5.0 or 0.0.
  bool Aus(const QString& name) const { return Aus(Ausgang(name)); }
  bool Aus(int i) const {
    const TSignal v = b_.Ausgangswerte.at(size_t(i));
    EXPECT_TRUE(v == 5.0L || v == 0.0L) << "output " << i << " holds " << double(v);
    return v == 5.0L;
  }
  // The outputs as bits: bit j is the output named prefix j.
  int Zahl(const QString& prefix, int bits) const {
    int z = 0;
    for (int j = 0; j < bits; ++j)
      if (Aus(prefix + QString::number(j))) z |= 1 << j;
    return z;
  }
  // All outputs in pin order as H and L.
  std::string Ausgaenge() const {
    std::string s;
    for (int i = 0; i < b_.AusgangsAnz; ++i) s += Aus(i) ? 'H' : 'L';
    return s;
  }

 private:
  static int Index(const std::vector<std::unique_ptr<TAnschluss>>& pins, const QString& name) {
    for (size_t i = 0; i < pins.size(); ++i)
      if (pins[i]->Name == name) return int(i);
    ADD_FAILURE() << "no pin " << name.toStdString();
    return 0;
  }
  TIOBauteil& b_;
  std::vector<TSignal> werte_;
};

// The pin names of a list joined by spaces.
inline std::string PinNamen(const std::vector<std::unique_ptr<TAnschluss>>& pins) {
  QStringList namen;
  for (auto& pin : pins) namen << pin->Name;
  return namen.join(' ').toStdString();
}

// "P0 P1 .. Pn" or, with von > bis, counting down.
inline std::string Reihe(const char* prefix, int von, int bis) {
  QStringList namen;
  for (int i = von; von <= bis ? i <= bis : i >= bis; i += von <= bis ? 1 : -1)
    namen << QString::fromLatin1(prefix) + QString::number(i);
  return namen.join(' ').toStdString();
}
