/*
 * Lets a numeric entry element drive an analog output through a callback instead of comparing
 * values in each pass. SimStart makes the connection, and the destructor cuts it. The QPointer
 * turns null if the element is destroyed first.
 */
#include "BTNumEingabe.h"

#include <QLineEdit>

#include "NumEingabe.h"
#include "Sprache.h"
#include "ZahlenSymbol.h"

TBTNumEingabe::TBTNumEingabe() {
  Bezeichner = Tr(QStringLiteral("NE"), QStringLiteral("NI"));
  ElementKlasse = QStringLiteral("TNumEingabe");
  SetAusgangsAnz(1);
}

TBTNumEingabe::~TBTNumEingabe() {
  // The element may outlive the component; it must not call it afterwards.
  if (gebunden_) gebunden_->OnSetWert = nullptr;
}

void TBTNumEingabe::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(0, 1);
}

void TBTNumEingabe::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) pin->Name = QStringLiteral("A");
}

TNumEingabe* TBTNumEingabe::Eingabe() const { return dynamic_cast<TNumEingabe*>(Element); }

void TBTNumEingabe::SimStart() {
  TNumEingabe* e = Eingabe();
  if (!e) return;
  // An element bound in an earlier run is released, or it would go on writing to the output.
  if (gebunden_ && gebunden_ != e) gebunden_->OnSetWert = nullptr;
  gebunden_ = e;
  // Installed before the default value is set, so that this value too can reach the output.
  e->OnSetWert = [this](TNumEingabe* sender) { SetAusgangAnalog(0, sender->Wert); };
  e->SetzeWert(e->DefaultWert);
}

void TBTNumEingabe::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  ZeichneZahlenSymbol(c, *this, TZahlenSymbol::NumEingabe);
}
