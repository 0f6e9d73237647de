/*
 * Draws, names, saves and loads a circuit that serves as one component. The inner sheet decides
 * the pins: PinsAktualisieren gathers its macro pins, SetPinAnz splits their count into inputs and
 * outputs, and SetPinName hands out the names by number. Paint draws the stubs, then the run state
 * over them, then the body with the turned name. A record holds the base part, the name and the
 * inner circuit in this order, and loading must follow the same order.
 */
#include "Makro.h"

#include <QLineEdit>
#include <algorithm>

#include "BTPin.h"
#include "DialogHost.h"
#include "MakroDialoge.h"
#include "Sprache.h"

TMakro::TMakro() {
  Art = baMakro;
  HatEigenschaften = true;
  IstMakro = true;
  SetPinAnz(2);
}

TMakro::~TMakro() {
  // The inner sheet first: its components take their elements off the area.
  delete Innenschaltung;
  // From here on MakroPins returns an empty list, should the area ask for pins while it is
  // destroyed.
  Innenschaltung = nullptr;
  Bereich.reset();
}

// An odd count is rounded up so that both sides get the same number: 3 becomes 4, thus 2 inputs
// and 2 outputs. A negative count becomes 0.
void TMakro::SetPinAnz(int n) {
  n = std::max(0, n);
  if (n % 2) ++n;
  PinAnz = n;
  SetEingangsAnz(n / 2);
  SetAusgangsAnz(n / 2);
}

// With 4 pins, k = 3 gives j = 3 - 2 - 1 = 0, the first output. A k below 1 or above PinAnz
// changes nothing.
void TMakro::SetPinName(int k, const QString& name) {
  if (k > PinAnz / 2) {
    int j = k - EingangsAnz - 1;
    if (j >= 0 && j < AusgangsAnz) TIOBauteil::SetPinName(*Ausgaenge[size_t(j)], name);
  } else if (k >= 1 && k <= EingangsAnz) {
    TIOBauteil::SetPinName(*Eingaenge[size_t(k - 1)], name);
  }
}

std::vector<TBTPin*> TMakro::MakroPins() const {
  std::vector<TBTPin*> pins;
  if (!Innenschaltung) return pins;
  for (TBauteil* b : Innenschaltung->Bauteile)
    if (b->IstMakroPin)
      if (auto* p = dynamic_cast<TBTPin*>(b)) pins.push_back(p);
  return pins;
}

void TMakro::PinsAktualisieren(const TBTPin* neu) {
  std::vector<const TBTPin*> pins;
  for (TBTPin* p : MakroPins()) pins.push_back(p);
  // A pin about to join is not in the sheet's list yet; the search keeps one that already is from
  // being counted twice.
  if (neu && std::find(pins.begin(), pins.end(), neu) == pins.end()) pins.push_back(neu);
  SetPinAnz(int(pins.size()));
  // The first pin in list order with number k gives the name. Three inner pins numbered 1 to 3
  // make four outer ones, and number 4 gets an empty name.
  for (int k = 1; k <= PinAnz; ++k) {
    QString name;
    for (const TBTPin* p : pins)
      if (p->Nummer == k) {
        name = p->PinName;
        break;
      }
    SetPinName(k, name);
  }
}

// The stub runs from the pin towards the body. An input at X = 100 ends at 140, and at 60 when the
// macro is mirrored, because inputs then lie on the right.
QPoint TMakro::StubEnd(const TAnschluss& pin, bool eingang) const {
  bool links = eingang != Gespiegelt;
  return {pin.X + (links ? 40 : -40), pin.Y};
}

void TMakro::PaintPins(TCanvas& c, std::vector<std::unique_ptr<TAnschluss>>& pins, bool eingang) {
  bool links = eingang != Gespiegelt;
  for (auto& pin : pins) {
    TColor pen = Markiert ? clRed : (pin->Verbunden ? clBlack : clSilver);
    TColor font = Markiert ? clRed : (pin->Verbunden ? clMaroon : clSilver);
    // Printing overrides both the marking and the connection colours, so this must come last.
    if (Druckmodus) pen = font = clBlack;
    c.Pen.Color = pen;
    c.Font.Color = font;
    QPoint end = StubEnd(*pin, eingang);
    c.Line(pin->X, pin->Y, end.x(), end.y());
    int x = links ? Koerper.Left - c.TextWidth(pin->Name) - 6 : Koerper.Right + 6;
    c.TextOut(x, pin->Y - 26, pin->Name);
  }
}

void TMakro::Paint(TCanvas& c) {
  bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Height = 26;
  c.Font.Style = fsItalic;
  c.Font.Escapement = 0;
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Width = 5;
  PaintPins(c, Eingaenge, true);
  PaintPins(c, Ausgaenge, false);
  // Drawn after PaintPins because it covers the same stub lines with the state colours.
  if (Zustandsanzeige) PaintPinZustand(c);

  TColor koerper = Markiert ? clRed : clBlack;
  c.Pen.Width = 8;
  c.Pen.Color = Druckmodus ? clBlack : koerper;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = Druckmodus ? clWhite : koerper;
  const int l = Koerper.Left, t = Koerper.Top, r = Koerper.Right, b = Koerper.Bottom - 1;
  const int cx = (Koerper.Left + Koerper.Right) / 2, cy = (Koerper.Top + Koerper.Bottom) / 2;
  // The notch marks the top, as on a chip; mirrored it lies at the bottom.
  if (!Gespiegelt)
    c.Polygon({{l, t}, {cx - 20, t}, {cx - 20, t + 20}, {cx + 20, t + 20}, {cx + 20, t}, {r, t}, {r, b}, {l, b}});
  else
    c.Polygon({{l, t}, {r, t}, {r, b}, {cx + 20, b}, {cx + 20, b - 20}, {cx - 20, b - 20}, {cx - 20, b}, {l, b}});

  // The stored name itself turns to upper case here, not just the drawn text.
  MakroName = MakroName.toUpper();
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Style = 0;
  c.Font.Color = Druckmodus ? clBlack : clWhite;
  // The name runs along the height of the body, so its width is measured against that height. The
  // font shrinks from 70 in single steps until the name fits, but not below 5.
  c.Font.Height = 70;
  while (c.TextWidth(MakroName) > Koerper.Height() - 32 && c.Font.Height > 5) --c.Font.Height;
  const int w = c.TextWidth(MakroName), h = c.TextHeight(MakroName);
  // Turned by 90 degrees the text runs upwards, so it starts half its width below the centre. The
  // shift of 20 moves it away from the notch, which changes ends when mirrored.
  TextOutGedreht(c, cx - h / 2, cy + w / 2 - 5 + (Gespiegelt ? -20 : 20), MakroName, 90);
  c.TransparentText = transparent;
}

void TMakro::PaintPinZustand(TCanvas& c) {
  TPenData saved = c.Pen;
  c.Pen.Width = 5;
  c.Pen.Style = TPenStyle::Solid;
  auto paint = [&](std::vector<std::unique_ptr<TAnschluss>>& pins, const std::vector<const TSignal*>& treiber,
                   bool eingang) {
    for (size_t i = 0; i < pins.size(); ++i) {
      // The driver lists are filled at run start and may be shorter than the pins; a missing entry
      // counts as no driver.
      const TSignal* d = i < treiber.size() ? treiber[i] : nullptr;
      // A pin without a driver shows the same colour as one at 2.5 or above.
      c.Pen.Color = (!d || *d >= 2.5L) ? clFuchsia : clBlack;
      QPoint end = StubEnd(*pins[i], eingang);
      c.Line(pins[i]->X, pins[i]->Y, end.x(), end.y());
    }
  };
  paint(Eingaenge, EingangsTreiber, true);
  paint(Ausgaenge, AusgangsTreiber, false);
  c.Pen = saved;
}

void TMakro::Eigenschaften() {
  TMakro_Dlg dlg;
  dlg.E_Bez->setText(MakroName);
  if (DialogHost().Exec(dlg) != mrOk) return;
  // The dialog limits the length too; the cut here keeps the rule independent of it.
  MakroName = dlg.E_Bez->text().left(MaxNameLaenge);
  if (OnNameChanged) OnNameChanged(this);
}

void TMakro::SaveToStream(TStream& s, TWriter& w) {
  // Without the sheet's hook the record would end before its inner circuit.
  if (!OnWriteMakro)
    throw EStreamError(Tr(QStringLiteral("Makros können hier nicht geschrieben werden"),
                          QStringLiteral("Macros cannot be written here")));
  TIOBauteil::SaveToStream(s, w);
  w.WriteString(MakroName);
  OnWriteMakro(this, s, w);
}

void TMakro::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TIOBauteil::LoadFromStream(s, r, version);
  // The total follows from the two counts of the base part, so it can only be set after that part
  // is loaded.
  PinAnz = EingangsAnz + AusgangsAnz;
  MakroName = r.ReadString().left(MaxNameLaenge);
  if (!OnReadMakro)
    throw EReadError(Tr(QStringLiteral("Lesefehler: Makros können hier nicht gelesen werden"),
                        QStringLiteral("Read error: macros cannot be read here")));
  OnReadMakro(this, s, r, version);
}

bool TMakro::BereichVorbereiten(TMakroBereichDaten& d) { return Bereich && Bereich->Vorbereiten(d); }

// A macro without an area writes a single 0 in place of the decorations.
void TMakro::WriteBereichDecorations(TStream& aStream, TWriter& W) {
  if (Bereich)
    Bereich->WriteDecorations(aStream, W);
  else
    W.WriteInteger(0);
}

void TMakro::SetBereich(const TMakroBereichDaten& d) {
  if (Bereich) Bereich->Setzen(d);
}
