/*
 * Loads a component library, stacks its entries in one column, paints them with captions and turns
 * a press into a stream holding one component. LoadLibraryFile clears the lists and sets LogBreite
 * and AktY, which Place then uses for each entry read. Eintraege and Positionen run in parallel:
 * painting and the mouse press both find a component's cell by the shared index.
 */
#include "Bibo.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ClassRegistry.h"
#include "Sprache.h"

TBibo::TBibo(QWidget* parent) : QWidget(parent) { resize(40, height()); }

TBibo::~TBibo() = default;

QString TBibo::GetCaption(const TBauteil* b) const { return GetCaption(QString::fromLatin1(b->ClassName()), Sprache); }

QString TBibo::GetCaptionLine(const TBauteil* b) const {
  return GetCaptionLine(QString::fromLatin1(b->ClassName()), Sprache);
}

// The default zoom of 5.0 gives the pair 254 and 80.
void TBibo::SetMapping(TCanvas& c) const { c.SetMapping(254, int(std::lround(BiboZoom * 16))); }

namespace {
void CaptionFont(TCanvas& c) {
  c.Font = TFontData();
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Height = 44;
}
}  // namespace

// If the widest line measures 400, the result stands for 460 logical units: the line is painted
// from 10 to 410.
int TBibo::CaptionBreite(int sprache) const {
  TCanvas c;
  SetMapping(c);
  CaptionFont(c);
  int breiteste = 0;
  for (const QString& caption : AlleCaptions(sprache))
    for (const QString& zeile : caption.split(QLatin1Char('\r')))
      breiteste = std::max(breiteste, c.TextExtent(zeile).width());
  // Painted at (width - text - 40) / 2, with a little room on both sides.
  return c.LPtoDP({breiteste + 40 + 20, 0}).x() + 1;
}

void TBibo::Clear() {
  Eintraege.clear();
  Positionen.clear();
}

void TBibo::LoadLibraryFile(const QString& name) {
  BiboDatei = name;
  Clear();
  TCanvas mapping;
  SetMapping(mapping);
  LogBreite = mapping.DPtoLP({width(), 0}).x();
  AktY = 20;
  try {
    TMemoryStream stream;
    stream.LoadFromFile(BiboPfad + name);
    LoadFromStream(stream);
  } catch (...) {
    // The old entries are already gone and those read before the error remain, so the panel is
    // repainted before the caller gets the exception.
    if (!Stumm) update();
    throw;
  }
  if (!Stumm) {
    // AktY is the end of the stacked entries only until the next paint, which reuses it as its
    // running position.
    resize(width(), mapping.LPtoDP({0, AktY}).y());
    update();
  }
}

void TBibo::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  // A stream of at most one byte counts as an empty library, not as an error.
  if (stream.Size() <= 1) return;
  TReader r(stream, 2000);
  if (OnReadHeader) OnReadHeader(stream, r);
  int32_t count = r.ReadInteger();
  if (count < 0) throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Anzahl der Bauteile"),
                                     QStringLiteral("Read error: invalid number of items")));
  // Widened before multiplying, as twice a large count would overflow 32 bits.
  r.CheckRemaining(int64_t(count) * 2);
  for (int32_t i = 0; i < count; ++i) {
    QString name = r.ReadString();
    std::unique_ptr<TPersistent> obj(CreateByName(name));
    auto* io = dynamic_cast<TIOBauteil*>(obj.get());
    if (!io)
      throw EReadError(Tr(QStringLiteral("Lesefehler: %1 ist kein Bauteil"), QStringLiteral("Read error: %1 is not a component")).arg(name));
    // Ownership moves only after the cast has succeeded, so an object of a wrong class is freed
    // when the error is thrown.
    obj.release();
    std::unique_ptr<TIOBauteil> entry(io);
    // Read for hardware too, although the object is then replaced: this takes the reader to the
    // next entry.
    entry->LoadFromStream(stream, r, Version);
    // Hardware is offered with its default settings.
    if (entry->IstHardware) entry.reset(static_cast<TIOBauteil*>(CreateByName(name)));
    entry->Palette = Farbpalette;
    Place(entry.get());
    Eintraege.push_back(std::move(entry));
  }
}

void TBibo::Place(TIOBauteil* e) {
  TRect bounds = e->GetBounds();
  e->X = LogBreite / 2 - bounds.Width() / 2 + 20;
  if (e->EingangsAnz > 0 && e->AusgangsAnz > 0) e->X += 30;
  e->Y = AktY;
  e->LayoutPins();
  if (NurText) {
    AktY += 95;
    Positionen.push_back(AktY);
  } else {
    // From AktY 20, a component 200 high gets its line position at 295 and the next one starts at
    // 340.
    int cell = AktY + bounds.Height() + 75;
    Positionen.push_back(cell);
    AktY = cell + 45;
  }
  for (auto* list : {&e->Eingaenge, &e->Ausgaenge})
    for (auto& pin : *list) pin->Verbunden = true;
}

void TBibo::paintEvent(QPaintEvent*) {
  if (Stumm) return;
  // The new height exceeds the parent's, so the following paint gets past this test.
  if (parentWidget() && height() < parentWidget()->height()) {
    resize(width(), parentWidget()->height() + 10);
    return;  // the resize paints again
  }
  QPainter p(this);
  TCanvas c(&p);
  c.SelectPalette(Farbpalette);
  p.fillRect(rect(), isEnabled() ? c.Resolve(PaletteIndex(0)) : QColor(192, 192, 192));
  SetMapping(c);
  AktY = 0;
  for (size_t i = 0; i < Eintraege.size(); ++i) {
    TIOBauteil* e = Eintraege[i].get();
    TColor captionColor;
    if (NurText) {
      AktY += 95;
      captionColor = clBlack;
    } else {
      e->Paint(c);
      AktY = Positionen[i];
      captionColor = clGray;
    }
    c.Pen.Color = clGray;
    c.Pen.Width = 3;
    c.Pen.Style = TPenStyle::Solid;
    c.Line(0, AktY + 4, LogBreite, AktY + 4);
    AktY += 4;
    CaptionFont(c);
    c.Font.Color = captionColor;
    c.TransparentText = true;
    QString caption = GetCaption(e);
    int br = caption.indexOf('\r');
    auto line = [&](const QString& text, int y) { c.TextOut((LogBreite - c.TextWidth(text) - 40) / 2, y, text); };
    if (br < 0) {
      line(caption, AktY - 70);
    } else {
      line(caption.left(br), AktY - 85);
      line(caption.mid(br + 1), AktY - 50);
    }
  }
}

void TBibo::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) return;
  TCanvas mapping;
  SetMapping(mapping);
  int y = mapping.DPtoLP(e->position().toPoint()).y();
  // With positions 295 and 615, a press at y 294 finds entry 0, one at 295 entry 1, and one at 615
  // or below finds nothing.
  size_t i = 0;
  while (i < Positionen.size() && Positionen[i] <= y) ++i;
  if (i >= Eintraege.size()) return;
  TIOBauteil* entry = Eintraege[i].get();
  TMemoryStream stream;
  {
    TWriter w(stream, 2000);
    // Count, class name and record follow the order LoadFromStream reads, here for a single entry.
    w.WriteInteger(1);
    w.WriteString(QString::fromLatin1(entry->ClassName()));
    int x0 = entry->X, y0 = entry->Y;
    // The copy is saved at 0, 0 so that it does not carry its place in the palette; the entry gets
    // its own position back afterwards.
    entry->X = entry->Y = 0;
    entry->SaveToStream(stream, w);
    entry->X = x0;
    entry->Y = y0;
    w.WriteBoolean(false);
  }
  stream.SetPosition(0);
  // The stream is local to this method, so the hook has to take what it needs before it returns.
  KlickStream = &stream;
  if (OnBiboClick) OnBiboClick(this);
  KlickStream = nullptr;
}
