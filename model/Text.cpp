/*
 * Implements a free text: measuring, painting, hit testing, its file record and its properties
 * dialog. Paint calls Messe, which stores the box that GetBounds reports, so before the first
 * paint the bounds are the 200 by 200 defaults. Saving and loading share one fixed layout behind
 * the base class's data and must change together.
 */
#include "Text.h"

#include <array>
#include <cstring>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "DialogHost.h"
#include "Label_Dlg.h"

namespace {
// A text without a font name would draw in the system font; free texts fall back to Arial.
void NameOderArial(TFontData& f) {
  if (f.Name.isEmpty()) f.Name = QStringLiteral("ARIAL");
}
}  // namespace

TText::TText() {
  Art = baText;
  HatEigenschaften = true;
  Font.Name = QStringLiteral("Arial");
  Font.Height = 36;
  Font.Style = 0;
  Font.Color = clBlack;
}

void TText::Messe(TCanvas& c) {
  c.Font.Name = Font.Name;
  c.Font.Style = Font.Style;
  c.Font.Color = Font.Color;
  c.Font.Height = Font.Height;
  c.Font.Escapement = 0;
  QSize extent = c.TextExtent(Text);
  // Paint starts the text 10 units from the left, so the 30 extra units leave 20 at the right.
  Breite = int16_t(extent.width() + 30);
  Hoehe = int16_t(extent.height());
}

void TText::Paint(TCanvas& c) {
  Messe(c);
  bool transparent = c.TransparentText;
  c.TransparentText = true;
  if (Markiert) {
    c.Pen.Color = clRed;
    c.Pen.Width = 2;
    c.Pen.Style = TPenStyle::Solid;
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(X + 2, Y + 2, X + Breite - 2, Y + Hoehe - 2);
    // Must follow Messe, which sets the font colour to the text's own.
    c.Font.Color = clRed;
  }
  c.TextOut(X + 10, Y, Text);
  c.TransparentText = transparent;
}

bool TText::HitTest(QPoint device, const TCanvas& canvas) { return BoundsHit(device, canvas); }

void TText::MoveBy(QPoint d) {
  X += d.x();
  Y += d.y();
}

TRect TText::GetBounds() { return {X, Y, X + Breite, Y + Hoehe}; }

void TText::SaveToStream(TStream& s, TWriter& w) {
  TBauteil::SaveToStream(s, w);
  std::array<uint8_t, RecordSize> rec{};
  std::array<uint8_t, TElementFont::Size> font = Font.ToElementFont().Encode();
  std::memcpy(rec.data(), font.data(), font.size());
  // The font comes first, then X at 39, Y at 41 and the length-prefixed text at 43; its 51 bytes
  // end the record at 94.
  PutInt16(rec.data() + 39, int16_t(X));
  PutInt16(rec.data() + 41, int16_t(Y));
  QByteArray text = EncodeShortString(Text, MaxLaenge);
  std::memcpy(rec.data() + 43, text.constData(), MaxLaenge + 1);
  w.Write(rec.data(), RecordSize);
}

void TText::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TBauteil::LoadFromStream(s, r, version);
  std::array<uint8_t, RecordSize> rec{};
  r.Read(rec.data(), RecordSize);
  Font.FromElementFont(TElementFont::Decode(rec.data()));
  // Drops any style bits from the file other than these four.
  Font.Style &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
  Font.Escapement = 0;
  X = GetInt16(rec.data() + 39);
  Y = GetInt16(rec.data() + 41);
  Text = DecodeShortString(rec.data() + 43, MaxLaenge);
}

void TText::Eigenschaften() {
  // Without the shared dialog (no main window) a dialog of its own does the work.
  std::unique_ptr<TLabel_Dlg> own;
  TLabel_Dlg* dlg = Label_Dlg();
  if (!dlg) {
    own = std::make_unique<TLabel_Dlg>();
    dlg = own.get();
  }
  NameOderArial(Font);
  dlg->Bezeichner->setText(Text);
  dlg->Font = Font;
  dlg->FontKnopf->setEnabled(true);
  // Any other result keeps the text and font, apart from the fallback name set above.
  if (DialogHost().Exec(*dlg) != mrOk) return;
  // Cut to what the file record holds, so the sheet shows the same text after loading.
  Text = CutToShortString(dlg->Bezeichner->text(), MaxLaenge);
  Font = dlg->Font;
  Font.Escapement = 0;
  NameOderArial(Font);
  if (OnNeuZeichnen) OnNeuZeichnen(this);
}
