/*
 * Runs cards whose ports are described by constant table rows. A pass goes from MachEsJetzt
 * through the row's Durchgang, and only when the card's registers may be reached. Ports and cards
 * refer to their rows without copying them, so the rows must outlive them. Each port also keeps
 * its own register address, so a change of the card's address has to be followed by
 * PortsAktualisieren.
 */
#include "PortKarte.h"

#include <QGroupBox>
#include <QLineEdit>

#include "CLabDlg.h"
#include "Eingabefelder.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "PortDriver.h"
#include "Sprache.h"

QString KartenText(const char* de, const char* en) {
  return Tr(QString::fromUtf8(de), QString::fromUtf8(en ? en : de));
}

QStringList KartenZeilen(std::span<const char* const> de, std::span<const char* const> en) {
  QStringList l;
  // There is no fallback to German as in KartenText: an empty English list gives no lines.
  for (const char* z : Sprache == 1 ? en : de) l << QString::fromUtf8(z);
  return l;
}

TKartenPort::TKartenPort(TPortKarte& karte, const TKartenPortTyp& typ) : Karte(karte), Typ(&typ) {
  Name = KartenText(typ.NameDe, typ.NameEn);
  Eingang = typ.Eingang;
  for (const auto& [name, beschreibung] : typ.PinTexte()) {
    TPin& p = NeuerPin(beschreibung, name, typ.Min, typ.Max, typ.Analog);
    p.RawMax = typ.RawMax;
  }
}

std::vector<std::pair<QString, QString>> TKartenPortTyp::PinTexte() const {
  std::vector<std::pair<QString, QString>> l;
  for (const TKartenPin& t : Pins) l.emplace_back(QString::fromLatin1(t.Name), KartenText(t.De, t.En));
  auto reihe = [&](const TKartenPinReihe& r) {
    // Erste 4 and Anzahl 4 with the name AC give AC4 to AC7. A row without a series has Anzahl 0
    // and adds nothing.
    for (int n = r.Erste; n < r.Erste + r.Anzahl; ++n)
      l.emplace_back(QString::fromLatin1(r.Name) + QString::number(n), KartenText(r.De, r.En) + QString::number(n));
  };
  reihe(Reihe);
  for (const TKartenPinReihe& r : WeitereReihen) reihe(r);
  return l;
}

void TKartenPort::SetTyp(const TKartenPortTyp& typ) {
  Typ = &typ;
  Name = KartenText(typ.NameDe, typ.NameEn);
  Eingang = typ.Eingang;
  const auto texte = typ.PinTexte();
  // Stops at the shorter of the two lists; value ranges and RawMax stay as they were.
  for (size_t i = 0; i < Pins.size() && i < texte.size(); ++i) Pins[i]->Name = texte[i].first;
}

void TKartenPort::SetBereich(int bereich, bool unipolar) {
  Bereich = bereich;
  Unipolar = unipolar;
  if (Typ->BereichAnwenden) Typ->BereichAnwenden(*this);
}

uint16_t TKartenPort::Basis() const { return Karte.Adresse; }

// The result starts at bit 0 whatever the first pin is: with pins 5 and 7 high, Bits(4, 4) gives 2
// + 8 = 10.
uint32_t TKartenPort::Bits(int erster, int anzahl) const {
  uint32_t b = 0;
  for (int k = 0; k < anzahl; ++k)
    if (Hoch(erster + k)) b |= 1u << k;
  return b;
}

void TKartenPort::SetzeBits(int erster, int anzahl, uint32_t wert, bool invertiert) {
  for (int k = 0; k < anzahl; ++k) Setze(erster + k, bool((wert >> k) & 1u) != invertiert);
}

void TKartenPort::Messen(int i, uint16_t raw) {
  TPin& p = *Pins[size_t(i)];
  RawZuWert(p, raw);
  p.Zeitstempel = QueryPerformanceCounter();
}

void TKartenPort::MachEsJetzt() {
  // Asked on every pass, since the address can change after the port was built.
  if (Typ->Durchgang && Karte.Erreichbar()) Typ->Durchgang(*this);
}

void TKartenPort::SimStart() {
  TIOPort::SimStart();
  if (Typ->Start) Typ->Start(*this);
}

void TKartenPort::WriteDaten(TStream& stream, TWriter& w) {
  TIOPort::WriteDaten(stream, w);
  const TKartenZusatz z = Typ->Zusatz;
  // The range comes before the polarity, and ReadDaten relies on this order.
  if (z == TKartenZusatz::Bereich || z == TKartenZusatz::BereichUndPolaritaet) w.WriteInteger(Bereich);
  if (z == TKartenZusatz::Polaritaet || z == TKartenZusatz::BereichUndPolaritaet) w.WriteBoolean(Unipolar);
}

void TKartenPort::ReadDaten(TStream& stream, TReader& r) {
  TIOPort::ReadDaten(stream, r);
  // The passes read their pins by number.
  if (GetPinAnz() != Typ->PinAnzahl())
    throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Anschlüssen (erwartet %3)"),
                        QStringLiteral("Read error: %1 with %2 pins (expected %3)"))
                         .arg(Name)
                         .arg(GetPinAnz())
                         .arg(Typ->PinAnzahl()));
  const TKartenZusatz z = Typ->Zusatz;
  if (z == TKartenZusatz::Nichts) return;
  // A field the row does not store keeps its present value; SetBereich then applies both together,
  // so the pins' ranges match them.
  int bereich = Bereich;
  bool unipolar = Unipolar;
  if (z == TKartenZusatz::Bereich || z == TKartenZusatz::BereichUndPolaritaet) bereich = r.ReadInteger();
  if (z == TKartenZusatz::Polaritaet || z == TKartenZusatz::BereichUndPolaritaet) unipolar = r.ReadBoolean();
  SetBereich(bereich, unipolar);
}

TPortKarte::TPortKarte(const TKartenTyp& typ) : Typ(typ) {
  Name = KartenText(typ.NameDe, typ.NameEn);
  Adresse = typ.Vorgabe;
}

// The returned reference stays valid when Ports grows, because the vector holds pointers; it ends
// when PortsBauen replaces the ports.
TKartenPort& TPortKarte::NeuerPort(const TKartenPortTyp& typ) {
  Ports.push_back(std::make_unique<TKartenPort>(*this, typ));
  auto& p = static_cast<TKartenPort&>(*Ports.back());
  p.Adresse = uint16_t(Adresse + typ.Versatz);
  return p;
}

void TPortKarte::PortsBauen(std::span<const TKartenPortTyp* const> typen, bool sammeln) {
  while (!Ports.empty()) Ports.pop_back();
  for (const TKartenPortTyp* t : typen) NeuerPort(*t);
  if (sammeln) PinsSammeln();
}

bool TPortKarte::Erreichbar() const {
  // Without NurNullAus an address below 255 counts as not set.
  const bool gesetzt = Typ.NurNullAus ? Adresse != 0 : Adresse >= 255;
  // The sum is formed in 32 bits: 0xFFFE with a span of 3 gives 0x10001 and is refused, where 16
  // bits would wrap round to 1.
  return gesetzt && uint32_t(Adresse) + uint32_t(Typ.Spanne) <= 0xFFFF &&
         PortsErreichbar(Adresse, uint16_t(Adresse + Typ.Spanne));
}

int TPortKarte::PortFreigabe() {
  // Cut at the top of the port space, so the end of the range cannot wrap below its start.
  const uint32_t letzter = std::min<uint32_t>(uint32_t(Adresse) + uint32_t(Typ.Spanne), 0xFFFF);
  return PortDriver().GrantPortRange(Adresse, uint16_t(letzter), true);
}

void TPortKarte::PortsAktualisieren() {
  for (size_t i = 0; i < Ports.size(); ++i) {
    auto& p = static_cast<TKartenPort&>(*Ports[i]);
    // With the base 0x300 a port of offset 3 moves to 0x303.
    p.Adresse = uint16_t(Adresse + p.Typ->Versatz);
  }
}

void TPortKarte::ReadDaten(TStream& stream, TReader& r) {
  TIOInterface::ReadDaten(stream, r);
  PortsAktualisieren();
}

std::unique_ptr<QDialog> TPortKarte::CreateKonfigDialog() { return std::make_unique<TCLabDlg>(); }

void TPortKarte::AdresseZeigen(TCLabDlg& dlg) {
  dlg.PinEdit1->SetPortliste(Ports);
  // Padded with zeros to the card's digits: with three digits 0x60 is shown as 060.
  dlg.PortEdit->setText(QStringLiteral("%1").arg(Adresse, Typ.Stellen, 16, QLatin1Char('0')).toUpper());
  dlg.ZeigeAdressfeld();
  dlg.FeldTitel->setTitle(KartenText(Typ.FeldDe, Typ.FeldEn));
  dlg.SetMemo(KartenZeilen(Typ.MemoDe, Typ.MemoEn));
}

void TPortKarte::AdresseNehmen(TCLabDlg& dlg) {
  // The cast keeps the low 16 bits of the number entered.
  Adresse = uint16_t(Zahlwert(dlg.PortEdit));
  PortsAktualisieren();
}

void TPortKarte::getKonfigData() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) AdresseZeigen(*dlg);
}

void TPortKarte::setKonfigData() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) AdresseNehmen(*dlg);
  GetBelegung();
}
