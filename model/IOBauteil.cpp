/*
 * Keeps a component's pins, body rectangle, signal sources and output values consistent with each
 * other. Position, pin counts and mirroring are the inputs; LayoutPins derives all geometry from
 * them and must run after any of them changes. A new pin count rebuilds the pin objects between
 * the two change callbacks. Loading goes through the same setters as editing, so a loaded
 * component ends up in the same state.
 */
#include "IOBauteil.h"

#include "Segment.h"
#include "Sprache.h"

TIOBauteil::TIOBauteil() {
  Art = baIOBauteil;
  IstIOBauteil = true;
  LayoutPins();
}

TIOBauteil::~TIOBauteil() = default;

// Marking spreads to the attached stubs, but unmarking does not: their marks must be cleared
// elsewhere.
void TIOBauteil::SetMarkiert(bool m) {
  Markiert = m;
  if (!m) return;
  for (auto* list : {&Eingaenge, &Ausgaenge})
    for (auto& pin : *list)
      if (pin->Segment && !pin->Segment->Markiert) {
        pin->Segment->SetMarkiert(true);
        SendRedrawBauteil(pin->Segment);
      }
}

bool TIOBauteil::HitTest(QPoint device, const TCanvas& canvas) { return BoundsHit(device, canvas); }

void TIOBauteil::MoveBy(QPoint d) {
  X += d.x();
  Y += d.y();
  LayoutPins();
}

TRect TIOBauteil::GetBounds() {
  TRect r = Koerper.Inflated(8, 8);
  bool leftPins = Gespiegelt ? AusgangsAnz > 0 : EingangsAnz > 0;
  bool rightPins = Gespiegelt ? EingangsAnz > 0 : AusgangsAnz > 0;
  // A stub reaches 40 units out from the body, which leaves 28 more as margin on a side with pins.
  if (leftPins) r.Left = Koerper.Left - 68;
  if (rightPins) r.Right = Koerper.Right + 68;
  return r;
}

// The order of the fields must match LoadFromStream, which reads them by position.
void TIOBauteil::SaveToStream(TStream& s, TWriter& w) {
  TBauteil::SaveToStream(s, w);
  w.WriteInteger(X);
  w.WriteInteger(Y);
  w.WriteInteger(EingangsAnz);
  w.WriteInteger(AusgangsAnz);
  w.WriteBoolean(Gespiegelt);
}

namespace {
constexpr int kMaxPins = 1024;
}

void TIOBauteil::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TBauteil::LoadFromStream(s, r, version);
  X = ReadKoordinate(r);
  Y = ReadKoordinate(r);
  int ein = r.ReadInteger();
  int aus = r.ReadInteger();
  // A damaged file must not make thousands of pins.
  if (ein < 0 || ein > kMaxPins || aus < 0 || aus > kMaxPins)
    throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Anzahl der Anschlüsse (%1, %2)"),
                        QStringLiteral("Read error: invalid number of pins (%1, %2)"))
                         .arg(ein)
                         .arg(aus));
  SetEingangsAnz(ein);
  SetAusgangsAnz(aus);
  SetGespiegelt(r.ReadBoolean());
  LayoutPins();
}

void TIOBauteil::SetEingangsAnz(int n) {
  // Called while the old pins still exist, the last chance to let go of pointers to them; clear()
  // below destroys them.
  if (OnPinsChanging) OnPinsChanging(this);
  EingangsAnz = n;
  Eingaenge.clear();
  for (int i = 0; i < n; ++i) {
    auto pin = std::make_unique<TAnschluss>();
    pin->Name = QStringLiteral("E%1").arg(i);
    Eingaenge.push_back(std::move(pin));
  }
  // Every input counts as unconnected until sources are bound again.
  Quellen.assign(size_t(n), nullptr);
  BenenneEingaenge();
  LayoutPins();
  if (OnPinsChanged) OnPinsChanged(this);
}

void TIOBauteil::SetAusgangsAnz(int n) {
  if (OnPinsChanging) OnPinsChanging(this);
  AusgangsAnz = n;
  Ausgaenge.clear();
  for (int i = 0; i < n; ++i) {
    auto pin = std::make_unique<TAnschluss>();
    pin->Name = QStringLiteral("A%1").arg(i);
    Ausgaenge.push_back(std::move(pin));
  }
  // Takes the values back into the component's own storage, all zero, so addresses taken earlier
  // may no longer follow these outputs.
  Ausgangswerte.assign(size_t(n), 0.0L);
  BenenneAusgaenge();
  LayoutPins();
  if (OnPinsChanged) OnPinsChanged(this);
}

void TIOBauteil::SetGespiegelt(bool g) {
  Gespiegelt = g;
  LayoutPins();
}

namespace {
// The whole number nearest to num / den, a half going to the even neighbour.
int RoundHalfEven(int num, int den) {
  // Expects num >= 0 and den > 0. 10 / 4 leaves half at an even 2 and stays 2; 14 / 4 leaves half
  // at an odd 3 and becomes 4.
  int q = num / den, rem = num % den;
  if (2 * rem > den || (2 * rem == den && (q % 2) != 0)) ++q;
  return q;
}
}  // namespace

// The side with more pins sets the size: 4 inputs and 1 output give a body 100 wide and 200 high.
void TIOBauteil::LayoutPins() {
  Koerper.Left = X;
  Koerper.Top = Y;
  int m = std::max(EingangsAnz, AusgangsAnz);
  int width = m <= 4 ? 100 : (m <= 8 ? 140 : 160);
  Koerper.Right = X + width;
  Koerper.Bottom = Y + 40 * (m + 1);

  auto place = [&](std::vector<std::unique_ptr<TAnschluss>>& pins, bool reversed, int x) {
    int n = int(pins.size());
    if (n == 0) return;
    // The fuller side starts 2 grid steps down; with m = 4 a single pin starts at 10 / 2 = 5
    // steps. Rounding to whole steps keeps pins on the grid relative to Y.
    int offset = RoundHalfEven(2 * (m + 1), n + 1) * Rastermass;
    for (int i = 0; i < n; ++i) {
      int k = reversed ? n - 1 - i : i;
      pins[size_t(i)]->X = x;
      pins[size_t(i)]->Y = Y + offset + 40 * k;
    }
  };
  // Left pins count downwards and right pins upwards, mirrored or not, so with 4 outputs on the
  // right A0 is the lowest.
  if (!Gespiegelt) {
    place(Eingaenge, false, Koerper.Left - 40);
    place(Ausgaenge, true, Koerper.Right + 40);
  } else {
    place(Eingaenge, true, Koerper.Right + 40);
    place(Ausgaenge, false, Koerper.Left - 40);
  }
}

void TIOBauteil::PaintVerticalText(TCanvas& c, const QString& text) {
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Height = 32;
  c.TransparentText = true;
  int h0 = c.TextHeight(text);
  int w = c.TextWidth(text);
  // The floor of 5 ends the loop when nothing fits: a body without pins is 40 high, which makes
  // the limit -10.
  while (w > Koerper.Height() - 50 && c.Font.Height > 5) {
    --c.Font.Height;
    w = c.TextWidth(text);
  }
  c.Font.Color = Markiert ? clRed : clBlack;
  int x = Koerper.Left + (Koerper.Right - Koerper.Left) / 2 - h0 / 2;
  // Text turned by 90 degrees runs upwards, so it starts half its width below the centre.
  int y = Koerper.Top + (Koerper.Bottom - Koerper.Top) / 2 + w / 2 - 14;
  TextOutGedreht(c, x, y, text, 90);
}

void TextOutGedreht(TCanvas& c, int x, int y, const QString& text, int angle) {
  TFontData saved = c.Font;
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = 0;
  // Escapement counts tenths of a degree, so 90 becomes 900.
  c.Font.Escapement = angle * 10;
  c.TextOut(x, y, text);
  c.Font = saved;
}

void TIOBauteil::PruefeAnschluesse(int einMin, int einMax, int ausMin, int ausMax) const {
  if (EingangsAnz >= einMin && EingangsAnz <= einMax && AusgangsAnz >= ausMin && AusgangsAnz <= ausMax) return;
  // Equal limits print as one number, such as "2", others as "1..8".
  auto range = [](int a, int b) { return a == b ? QString::number(a) : QStringLiteral("%1..%2").arg(a).arg(b); };
  throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Eingängen und %3 Ausgängen (erwartet %4 und %5)"),
                      QStringLiteral("Read error: %1 with %2 inputs and %3 outputs (expected %4 and %5)"))
                       .arg(QString::fromLatin1(ClassName()))
                       .arg(EingangsAnz)
                       .arg(AusgangsAnz)
                       .arg(range(einMin, einMax))
                       .arg(range(ausMin, ausMax)));
}
