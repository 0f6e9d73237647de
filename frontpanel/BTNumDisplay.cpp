/*
 * Feeds a numeric display in two ways: with an analog value, or with a text picked from a stored
 * table by four logic levels. Neither component keeps a copy of what it last showed. Berechne
 * compares with the display's own content, so a display changed from elsewhere is brought back in
 * line by the next pass. The text table belongs to the component and is saved behind the base
 * class's data.
 */
#include "BTNumDisplay.h"

#include <cmath>

#include "Codecs.h"
#include "DialogHost.h"
#include "NumDisplay.h"
#include "TextDisplayDlg.h"
#include "ZahlenSymbol.h"

TBTNumDisplay::TBTNumDisplay() {
  Bezeichner = QStringLiteral("ND");
  ElementKlasse = QStringLiteral("TNumDisplay");
  SetEingangsAnz(1);
}

// The pass reads its input by number: a record with other pin counts is damage.
void TBTNumDisplay::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, 0);
}

void TBTNumDisplay::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name.clear();
}

TNumDisplay* TBTNumDisplay::Display() const { return dynamic_cast<TNumDisplay*>(Element); }

void TBTNumDisplay::SimStart() {
  if (TNumDisplay* d = Display()) d->SetNDValue(0.0);
}

void TBTNumDisplay::Berechne() {
  TNumDisplay* d = Display();
  if (!d) return;
  const double v = double(GetEingangAnalog(0));
  const double alt = d->NDValue();
  // A value that is no number stays unchanged too, or it would be drawn in every pass.
  if (v == alt || (std::isnan(v) && std::isnan(alt))) return;
  d->SetNDValue(v);
}

void TBTNumDisplay::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneZahlenSymbol(c, *this, TZahlenSymbol::NumDisplay);
}

TBTTextDisplay::TBTTextDisplay() {
  Bezeichner = QStringLiteral("TD");
  ElementKlasse = QStringLiteral("TNumDisplay");
  HatEigenschaften = true;
  SetEingangsAnz(4);
}

void TBTTextDisplay::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  // Each text fills a block of 51 bytes whatever its length, 16 * 51 = 816 bytes in all.
  // LoadFromStream relies on this size and order, so changing TextLaenge or the number of texts
  // changes the record format.
  for (const QString& t : Texte) w.Write(EncodeShortString(t, TextLaenge).constData(), TextLaenge + 1);
}

void TBTTextDisplay::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(4, 0);
  uint8_t block[TextLaenge + 1];
  for (QString& t : Texte) {
    r.Read(block, sizeof block);
    t = DecodeShortString(block, TextLaenge);
  }
}

void TBTTextDisplay::Eigenschaften() {
  TTextDisplayDlg dlg;
  dlg.Fuellen(Texte);
  // The table is replaced only when the dialog ends with mrOk.
  if (DialogHost().Exec(dlg) == mrOk) Texte = dlg.Texte();
}

TNumDisplay* TBTTextDisplay::Display() const { return dynamic_cast<TNumDisplay*>(Element); }

void TBTTextDisplay::SimStart() {
  // A placeholder that stands until Berechne finds the chosen text to differ from it.
  if (TNumDisplay* d = Display()) d->SetNDUserText(QStringLiteral("Text"));
}

void TBTTextDisplay::Berechne() {
  TNumDisplay* d = Display();
  if (!d) return;
  // Four levels of 0 or 1 give 0 to 15, so the index always fits the 16 texts: inputs 1 and 3 high
  // choose 2 + 8 = text 10.
  const int a = GetEingangDigital(0) + 2 * GetEingangDigital(1) + 4 * GetEingangDigital(2) + 8 * GetEingangDigital(3);
  if (Texte[size_t(a)] != d->NDUserText()) d->SetNDUserText(Texte[size_t(a)]);
}

void TBTTextDisplay::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneZahlenSymbol(c, *this, TZahlenSymbol::TextDisplay);
}
