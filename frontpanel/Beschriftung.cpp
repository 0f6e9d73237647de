/*
 * Shows one line of text centred in the element, over a filled background unless it is
 * transparent. Text, font, background colour and size are stored in a fixed-size record behind the
 * base class's data, so WriteData and ReadData must keep the same offsets.
 */
#include "Beschriftung.h"

#include <QLineEdit>

#include "Codecs.h"
#include "DialogHost.h"
#include "LabelDialog.h"
#include "RohFelder.h"

TBeschriftung::TBeschriftung(QWidget* parent) : TFP_Element(parent) {
  Schrift.Name = QStringLiteral("Arial");
  Schrift.Height = -12;
  Schrift.Color = clBlack;
  resize(60, 20);
}

void TBeschriftung::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  if (!BisteTransparent) {
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = Hintergrundfarbe;
    c.FillRect(TRect(0, 0, width(), height()));
  }
  c.Font = Schrift;
  c.TransparentText = true;
  const QSize s = c.TextExtent(Text);
  c.TextOut((width() - s.width()) / 2, (height() - s.height()) / 2, Text);
}

void TBeschriftung::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize];
  const auto font = Schrift.ToElementFont().Encode();
  std::copy(font.begin(), font.end(), rec);
  // Behind the font come the colour at 0, the text at 4 in 61 bytes (a length byte and up to 60
  // characters), the width at 65 and the height at 67.
  uint8_t* p = rec + TElementFont::Size;
  PutInt32(p, Hintergrundfarbe);
  const QByteArray text = EncodeShortString(Text, 60);
  std::copy(text.begin(), text.end(), p + 4);
  PutInt16(p + 65, int16_t(width()));
  PutInt16(p + 67, int16_t(height()));
  W.Write(rec, RecordSize);
}

void TBeschriftung::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  Schrift.FromElementFont(TElementFont::Decode(rec));
  const uint8_t* p = rec + TElementFont::Size;
  Hintergrundfarbe = GetInt32(p);
  Text = DecodeShortString(p + 4, 60);
  const int w = GetInt16(p + 65), h = GetInt16(p + 67);
  // A size that fails the check is ignored and the element keeps the one it has.
  if (rohfeld::GroesseOk(w, h)) resize(w, h);
  update();
}

void TBeschriftung::ShowProperties() {
  if (!userEdit) return;
  TLabelDialog dlg(window());
  dlg.Fuellen(Text, Hintergrundfarbe, Schrift);
  // The fields change only after OK, so cancelling leaves the label as it was.
  if (DialogHost().Exec(dlg) != mrOk) return;
  Hintergrundfarbe = dlg.Hintergrund;
  Text = dlg.Edit1->text();
  Schrift = dlg.Schrift;
  update();
}
