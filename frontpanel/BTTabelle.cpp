/*
 * Records rows of analog inputs in a table element, one row per falling edge at the add input. The
 * number of value channels follows from the pin count, with the add and reset pins behind the
 * values, so each change of channels has to go through SetEingangsAnz.
 */
#include "BTTabelle.h"

#include <QSpinBox>
#include <array>

#include "Canvas.h"
#include "DialogHost.h"
#include "KanalAnzDlg.h"
#include "Tabelle.h"

TBTTabelle::TBTTabelle() {
  Bezeichner = QStringLiteral("TAB");
  ElementKlasse = QStringLiteral("TTabelle");
  HatEigenschaften = true;
  SetEingangsAnz(3);
}

void TBTTabelle::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(3, TTabelle::MaxKanal + 2, 0, 0);
}

void TBTTabelle::BenenneEingaenge() {
  // With 5 pins n is 3: pins 0 to 2 become E1 to E3, pin 3 "|Add" and pin 4 "/RST".
  const int n = Kanaele();
  for (int i = 0; i < int(Eingaenge.size()); ++i) {
    QString name = i < n ? QStringLiteral("E%1").arg(i + 1) : i == n ? QStringLiteral("|Add") : QStringLiteral("/RST");
    SetPinName(*Eingaenge[size_t(i)], name);
  }
}

TTabelle* TBTTabelle::Tabelle() const { return dynamic_cast<TTabelle*>(Element); }

void TBTTabelle::SimStart() {
  if (TTabelle* t = Tabelle()) t->Clear();
  AltAdd = false;
}

void TBTTabelle::Berechne() {
  const int n = Kanaele();
  const bool add = GetEingangDigital(n), rst = GetEingangDigital(n + 1);
  TTabelle* t = Tabelle();
  // Reset acts on the level and comes before the edge test, so an add edge during reset stores no
  // row.
  if (!rst) {
    if (t) t->Clear();
  } else if (AltAdd && !add && t) {
    // Channels beyond n stay 0 in the row.
    std::array<double, TTabelle::MaxKanal> werte{};
    for (int i = 0; i < n && i < TTabelle::MaxKanal; ++i) werte[size_t(i)] = double(GetEingangAnalog(i));
    t->AddZeile(werte);
  }
  AltAdd = add;
}

void TBTTabelle::Eigenschaften() {
  TKanalAnz_Dlg dlg;
  TTabelle* t = Tabelle();
  dlg.KanalAnz->setValue(t ? t->Kanal() : Kanaele());
  if (DialogHost().Exec(dlg) != mrOk) return;
  const int n = dlg.KanalAnz->value();
  // Element and pins must agree on n; 4 channels need 6 pins.
  if (t) t->SetKanal(n);
  SetEingangsAnz(n + 2);
}

void TBTTabelle::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const TColor farbe = Markiert ? clRed : Farbe;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Mode = TPenMode::Copy;
  c.Pen.Color = farbe;
  c.Pen.Width = 2;
  c.Brush.Style = TBrushStyle::Clear;
  const int w = Koerper.Right - Koerper.Left - 40, h = Koerper.Bottom - Koerper.Top - 80;
  // The header bar takes 20 pixels, so a lower frame would have no room for rows.
  if (w <= 0 || h <= 20) return;
  const QPoint m = Koerper.Center();
  const int l = m.x() - w / 2, t = m.y() - h / 2 - 10;
  c.Rectangle(l, t, l + w, t + h);
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = farbe;
  c.FillRect(TRect(l, t, l + w, t + 20));
  c.Brush.Style = TBrushStyle::Clear;
  c.Pen.Width = 1;
  for (int y = t + 40; y < t + h; y += 20) c.Line(l, y, l + w, y);
  c.Line(m.x(), t + 20, m.x(), t + h);
}
