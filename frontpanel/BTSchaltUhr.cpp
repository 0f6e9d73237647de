/*
 * Watches the time of day while the circuit runs and raises an output when the alarm time goes by.
 * TimerTick counts ticks and calls Pruefe on every twentieth, which looks at the span since the
 * previous check. SimStart begins a new span and lowers the output; a falling reset input and a
 * changed alarm setting both lead there too.
 */
#include "BTSchaltUhr.h"

#include "Canvas.h"
#include "SchaltUhr.h"
#include "Tageszeit.h"
#include "Uhrzeit.h"

TBTSchaltUhr::TBTSchaltUhr() {
  Bezeichner = QStringLiteral("TI");
  ElementKlasse = QStringLiteral("TSchaltUhr");
  MitTimer = true;
  SetEingangsAnz(1);
  SetAusgangsAnz(1);
}

// Takes the callback back from the clock element, which would otherwise call a destroyed
// component.
TBTSchaltUhr::~TBTSchaltUhr() { Binde(nullptr); }

void TBTSchaltUhr::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  PruefeAnschluesse(1, 1);
}

void TBTSchaltUhr::BenenneEingaenge() {
  for (auto& pin : Eingaenge) SetPinName(*pin, QStringLiteral("|RST"));
}

void TBTSchaltUhr::BenenneAusgaenge() {
  for (auto& pin : Ausgaenge) SetPinName(*pin, QStringLiteral("Q"));
}

TSchaltUhr* TBTSchaltUhr::Uhr() const { return dynamic_cast<TSchaltUhr*>(Element); }

void TBTSchaltUhr::Binde(TSchaltUhr* uhr) {
  if (gebunden_ && gebunden_ != uhr) gebunden_->OnAlarmChange = nullptr;
  gebunden_ = uhr;
  if (uhr) uhr->OnAlarmChange = [this] { SimStart(); };
}

void TBTSchaltUhr::SimStart() {
  Ticks = 0;
  SetAusgangDigital(0, false);
  AltRst = false;
  LetztePruefung = Tageszeit(Jetzt().time());
}

void TBTSchaltUhr::Berechne() {
  const bool rst = GetEingangDigital(0);
  if (AltRst && !rst) SimStart();
  AltRst = rst;
}

void TBTSchaltUhr::TimerTick() {
  // Twenty ticks of 50 ms make one second.
  if (++Ticks < 20) return;
  TSchaltUhr* u = Uhr();
  if (u) u->ShowTime();
  Ticks = 0;
  Pruefe();
}

void TBTSchaltUhr::Pruefe() {
  const QDateTime jetzt = Jetzt();
  const double e = Tageszeit(jetzt.time());
  const TSchaltUhr* u = Uhr();
  const int tag = u ? u->Alarmtag : 0;
  if (u && (tag == 0 || Wochentag(jetzt.date()) == tag)) {
    const int c = SekundeDesTages(LetztePruefung), d = SekundeDesTages(u->Alarmzeit), s = SekundeDesTages(e);
    // The alarm counts if it lies after the last check c and no later than now, s: c = 100, d =
    // 101, s = 102 fires, while d = 100 does not. If s is less than c, midnight has passed, and
    // the span is the end of the old day plus the start of the new: c = 86398, s = 0 fires for d =
    // 86399 and d = 0.
    if ((c < d && c <= s && d <= s) || (s < c && (d <= s || c < d))) SetAusgangDigital(0, true);
  }
  // Moves on even on the wrong weekday or without an element, so the next check covers only the
  // time since this one.
  LetztePruefung = e;
}

void TBTSchaltUhr::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const TColor farbe = Markiert ? clRed : Farbe;
  const QPoint m = Koerper.Center();
  // A shorter side of 100 gives a radius of 25; below 70 it falls under 10 and no clock is drawn.
  const int r = std::min(Koerper.Right - Koerper.Left, Koerper.Bottom - Koerper.Top) / 2 - 25;
  if (r < 10) return;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Mode = TPenMode::Copy;
  c.Pen.Color = farbe;
  c.Pen.Width = 2;
  c.Brush.Style = TBrushStyle::Clear;
  c.Ellipse(m.x() - r, m.y() - r, m.x() + r, m.y() + r);
  // Two arcs around the face, at its upper left and right: the bells.
  const int a = r + 6;
  c.Arc(m.x() - a, m.y() - a, m.x() + a, m.y() + a, m.x() - a, m.y() - a / 3, m.x() - a / 3, m.y() - a);
  c.Arc(m.x() - a, m.y() - a, m.x() + a, m.y() + a, m.x() + a / 3, m.y() - a, m.x() + a, m.y() - a / 3);
  c.Line(m.x(), m.y(), m.x(), m.y() - r + 6);
  c.Line(m.x(), m.y(), m.x() + r / 2, m.y());
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = farbe;
  c.Ellipse(m.x() - 4, m.y() - 4, m.x() + 4, m.y() + 4);
}
