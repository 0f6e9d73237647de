#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BTHardware.h"
#include "PortUmgebung.h"
#include "SimPortIO.h"

// The registers of a card: reads answer from a fixed value per port or from a
// queue of values (the last one stays), writes are only logged.
class TKartenEmulator : public TPortEmulator {
 public:
  std::map<uint16_t, uint8_t> Werte;
  std::map<uint16_t, std::deque<uint8_t>> Folgen;
  uint8_t Lies(uint16_t port) override {
    auto f = Folgen.find(port);
    if (f != Folgen.end() && !f->second.empty()) {
      const uint8_t w = f->second.front();
      if (f->second.size() > 1) f->second.pop_front();
      return w;
    }
    auto it = Werte.find(port);
    return it == Werte.end() ? 0x00 : it->second;
  }
  void Schreib(uint16_t, uint8_t) override {}
};

using Z = TSimPortIO::TZugriff;
inline Z Aus(uint16_t port, uint8_t w) { return {TSimPortIO::Out8, port, w}; }
inline Z Ein(uint16_t port, uint8_t w) { return {TSimPortIO::In8, port, w}; }
inline Z AusW(uint16_t port, uint16_t w) { return {TSimPortIO::Out16, port, w}; }
inline Z EinW(uint16_t port, uint16_t w) { return {TSimPortIO::In16, port, w}; }

// A card component at an address on simulated ports, its inputs fed from
// values the test sets.
template <class T>
struct Kartenstand {
  TPortUmgebung umgebung;
  TSchrittZeitquelle uhr{250};
  TKartenEmulator karte;
  T bauteil;
  std::vector<TSignal> eingaenge;

  explicit Kartenstand(uint16_t adresse = 0x300) {
    umgebung.ports.Anschliessen(adresse, uint16_t(std::min(0xFFFF, adresse + 255)), &karte);
    bauteil.Interface->Adresse = adresse;
    bauteil.Interface->PortsAktualisieren();
    Binde();
  }
  // After the pins changed.
  void Binde() {
    eingaenge.assign(size_t(bauteil.EingangsAnz), 0.0L);
    for (size_t i = 0; i < eingaenge.size(); ++i) bauteil.Quellen[i] = &eingaenge[i];
  }
  void Setze(std::initializer_list<TSignal> werte) {
    size_t i = 0;
    for (TSignal w : werte) eingaenge.at(i++) = w;
  }
  // One pass; returns the accesses it made.
  std::vector<Z> Pass() {
    const size_t ab = umgebung.ports.Protokoll.size();
    bauteil.Berechne();
    return umgebung.ports.Zugriffe(ab);
  }
  std::vector<Z> Start() {
    const size_t ab = umgebung.ports.Protokoll.size();
    bauteil.SimStart();
    return umgebung.ports.Zugriffe(ab);
  }
  std::vector<Z> Nur(const std::vector<Z>& z, TSimPortIO::TArt art) const {
    std::vector<Z> r;
    for (const Z& a : z)
      if (a.Art == art) r.push_back(a);
    return r;
  }
  QStringList Eingangsnamen() const {
    QStringList l;
    for (auto& p : bauteil.Eingaenge) l << p->Name;
    return l;
  }
  QStringList Ausgangsnamen() const {
    QStringList l;
    for (auto& p : bauteil.Ausgaenge) l << p->Name;
    return l;
  }
  // The value of the device input pin of this name.
  TSignal Wert(const QString& name) const {
    for (size_t j = 0; j < bauteil.Ausgaenge.size(); ++j)
      if (bauteil.Ausgaenge[j]->Name == name) return bauteil.Ausgangswerte[j];
    ADD_FAILURE() << "no output " << name.toStdString();
    return -999;
  }
};

// Where the device's pins lead: the number of component inputs, each entry
// of the flat list with the port and pin it copies, and every port with its
// direction and pin names. A dialog that is cancelled leaves all of it as it was.
inline std::string Verdrahtung(const TIOInterface& io) {
  std::ostringstream s;
  s << io.EingangsPinAnz << " inputs:";
  for (const auto& f : io.Pins) s << ' ' << f->Name.toStdString() << '=' << f->PortIndex << '.' << f->PinIndex;
  for (const auto& p : io.Ports) {
    s << "; " << p->Name.toStdString() << (p->Eingang ? " (in)" : " (out)");
    for (const auto& pin : p->Pins) s << ' ' << pin->Name.toStdString();
  }
  return s.str();
}

// A record of the component written and read back into a fresh one.
template <class T>
void Zurueck(T& quelle, T& ziel) {
  TMemoryStream s;
  TWriter w(s);
  quelle.SaveToStream(s, w);
  s.SetPosition(0);
  TReader r(s);
  ziel.LoadFromStream(s, r, 2);
}
