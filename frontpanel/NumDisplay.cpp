/*
 * Shows a number as text in a grid of equal cells, with the unit behind it, and redraws as little
 * as it can. A new value goes through DrawValue, which compares the text from Texte with
 * Gezeichnet and asks for a repaint of just the cells that differ. The setters for format, font,
 * colour and mode go through Neu instead, which drops that record and repaints everything. Paint
 * draws the element from its state and fills the record again.
 */
#include "NumDisplay.h"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "Codecs.h"
#include "DialogHost.h"
#include "NDDialog.h"

namespace {
// Sizes from a damaged record stay within what a panel can show.
constexpr int kMaxGroesse = 4096;

// The first row whose ab is not above the magnitude wins, so the rows must stay in falling order.
// 4700 passes over G and M, stops at 1e3 and becomes 4.7 with "k". The last row starts at 0 and
// catches whatever is left.
struct TPrefix {
  double ab;  // from this magnitude on
  const char* zeichen;
  double teiler;
};
// Largest step first.
const TPrefix kPrefixe[] = {{1e9, "G", 1e9},   {1e6, "M", 1e6},          {1e3, "k", 1e3},   {1.0, "", 1.0},
                            {1e-3, "m", 1e-3}, {1e-6, "\u00b5", 1e-6}, {1e-9, "n", 1e-9}, {0.0, "p", 1e-12}};
}  // namespace

TNumDisplay::TNumDisplay(QWidget* parent) : TFP_Element(parent) {
  Color = clBtnShadow;
  font_.Name = QStringLiteral("Arial");
  font_.Color = clBlack;
  font_.Height = 20;
  font_.Style = fsBold;
  resize(154, 32);
  // zelle_ starts at 0 and a widget that is still hidden gets no resize event, so the first
  // measurement is made here.
  CalcZelle();
}

// Measures all ten digits because their widths may differ in a proportional font. A widest digit
// of 11 pixels gives 12.1, rounded to 12; the result is at least 1.
void TNumDisplay::CalcZelle() {
  TCanvas m;
  m.Font = font_;
  int z = 0;
  for (char d = '0'; d <= '9'; ++d) z = std::max(z, int(std::lround(1.1 * m.TextWidth(QString(QChar(d))))));
  zelle_ = std::max(z, 1);
}

// DrawValue compares characters and not fonts or colours, so after such a change the old record
// would hide cells that need drawing.
void TNumDisplay::Neu() {
  Gezeichnet.clear();
  EinheitGezeichnet.clear();
  update();
}

void TNumDisplay::SetNDEinheit(const QString& einheit) {
  einheit_ = CutToShortString(einheit, 255);
  CalcZelle();
  Neu();
}

void TNumDisplay::SetNDValue(double v) {
  wert_ = v;
  DrawValue();
}

void TNumDisplay::SetNDFormat(TFormatOptions f) {
  format_ = f;
  Neu();
}

void TNumDisplay::SetNDVorKomma(int n) {
  vorKomma_ = std::clamp(n, 0, MaxStellen);
  CalcZelle();
  Neu();
}

void TNumDisplay::SetNDNachKomma(int n) {
  nachKomma_ = std::clamp(n, 0, MaxStellen);
  CalcZelle();
  Neu();
}

void TNumDisplay::SetNDEingeschaltet(bool an) {
  eingeschaltet_ = an;
  Neu();
}

void TNumDisplay::SetNDUserText(const QString& text) {
  userText_ = text;
  Neu();
}

void TNumDisplay::SetTextModus(bool an) {
  textModus_ = an;
  Neu();
}

void TNumDisplay::SetFont(const TFontData& f) {
  font_ = f;
  CalcZelle();
  Neu();
}

void TNumDisplay::SetFarbe(TColor c) {
  Color = c;
  Neu();
}

// The prefix is chosen from the magnitude, the division keeps the sign: -0.0047 with unit "V"
// gives -4.7 and "mV".
std::pair<QString, QString> TNumDisplay::Texte() const {
  if (!Autorange) return {FormatZahl(format_, vorKomma_, nachKomma_, wert_), einheit_};
  const double a = std::fabs(wert_);
  // NaN fails every comparison and would otherwise fall through to the "p" row.
  if (std::isnan(a)) return {FormatZahl(format_, vorKomma_, nachKomma_, wert_), einheit_};
  // Zero and tiny magnitudes appear as plain 0 with the bare unit, not with a pico prefix.
  if (a <= 1e-12) return {FormatZahl(format_, vorKomma_, nachKomma_, 0.0), einheit_};
  const TPrefix* p = &kPrefixe[std::size(kPrefixe) - 1];
  for (const TPrefix& k : kPrefixe)
    if (a >= k.ab) {
      p = &k;
      break;
    }
  return {FormatZahl(format_, vorKomma_, nachKomma_, wert_ / p->teiler), QString::fromUtf8(p->zeichen) + einheit_};
}

// With a cell width of 12 the first cell starts at x = 6 and the second at 18. Height 32 and Rand
// 1 give the rows 3 to 29, just inside the frame.
QRect TNumDisplay::ZellRect(int i) const {
  return QRect(ZeichenX(i), Rand + 2, zelle_, std::max(height() - Rand - 1 - (Rand + 2), 0));
}

// While the display is off or a user text is set, the value is only kept; LetzteAenderung is then
// empty.
void TNumDisplay::DrawValue() {
  letzteAenderung_ = QRegion();
  if (!userText_.isEmpty() || !eingeschaltet_) return;
  auto [text, einheit] = Texte();
  QRegion r;
  for (int i = 1; i <= text.size(); ++i)
    if (Gezeichnet.size() < i || Gezeichnet[i - 1] != text[i - 1]) r += ZellRect(i);
  // An earlier, longer text leaves no characters behind, and the unit moves with the length.
  for (int i = int(text.size()) + 1; i <= Gezeichnet.size(); ++i) r += ZellRect(i);
  // The unit's place depends on the text length. Starting at the shorter of the two lengths covers
  // both its old and its new place: going from 5 characters to 3 clears from character 3 to the
  // frame.
  if (einheit != EinheitGezeichnet || text.size() != Gezeichnet.size()) {
    int x = ZeichenX(int(std::min(text.size(), Gezeichnet.size())));
    r += QRect(x, Rand + 2, std::max(width() - Rand - 1 - x, 0), std::max(height() - 2 * Rand - 3, 0));
  }
  AnzeigeText = Gezeichnet = text;
  EinheitGezeichnet = einheit;
  letzteAenderung_ = r;
  if (!r.isEmpty()) update(r);
}

void TNumDisplay::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  const int w = width(), h = height();
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = Color;
  c.FillRect(TRect(0, 0, w, h));
  // Cleared before the early returns below, so that an element without a value text also has no
  // record of one.
  Gezeichnet.clear();
  EinheitGezeichnet.clear();
  // The loop includes Rand itself, so Rand 1 draws two rings; ZellRect starts at Rand + 2 to stay
  // clear of them.
  for (int k = 0; k <= Rand; ++k) {
    c.Brush.Color = clBlack;
    c.FillRect(TRect(k, k, w - k, k + 1));
    c.FillRect(TRect(k, k, k + 1, h - k));
    c.Brush.Color = clWhite;
    c.FillRect(TRect(k, h - 1 - k, w - k, h - k));
    c.FillRect(TRect(w - 1 - k, k, w - k, h - k));
  }
  if (!eingeschaltet_) return;
  c.Font = font_;
  c.TransparentText = true;
  if (textModus_) {
    c.TextOut(h / 10 + 5, h / 10, userText_);
    return;
  }
  if (!userText_.isEmpty()) return;
  auto [text, einheit] = Texte();
  const int y = h / 10;
  for (int i = 1; i <= text.size(); ++i) {
    int x = ZeichenX(i) + (text[i - 1] == ',' ? zelle_ / 4 : 0);
    c.TextOut(x, y, QString(text[i - 1]));
  }
  // Two cells after the start of the last character leaves one cell free before the unit.
  c.TextOut(ZeichenX(int(text.size())) + 2 * zelle_, y, einheit);
  AnzeigeText = Gezeichnet = text;
  EinheitGezeichnet = einheit;
}

void TNumDisplay::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  CalcZelle();
  Neu();
}

// Layout: font from 0, background at 39, Autorange at 43, unit from 44, format at 300, then four
// 16-bit numbers up to 308. ReadData relies on the same offsets. The value, the user text and the
// on state are not written here.
void TNumDisplay::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize] = {};
  auto font = font_.ToElementFont().Encode();
  std::copy(font.begin(), font.end(), rec);
  PutInt32(rec + 39, Color);
  rec[43] = Autorange ? 1 : 0;
  QByteArray einheit = EncodeShortString(einheit_, 255);
  std::copy(einheit.begin(), einheit.end(), rec + 44);
  rec[300] = format_.Byte();
  PutInt16(rec + 301, int16_t(vorKomma_));
  PutInt16(rec + 303, int16_t(nachKomma_));
  PutInt16(rec + 305, int16_t(width()));
  PutInt16(rec + 307, int16_t(height()));
  W.Write(rec, RecordSize);
}

void TNumDisplay::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  TFontData f;
  f.FromElementFont(TElementFont::Decode(rec));
  // A stored system colour keeps the default.
  if (f.Color < 0) f.Color = font_.Color;
  font_ = f;
  TColor hg = GetInt32(rec + 39);
  if (hg >= 0) Color = hg;
  Autorange = rec[43] != 0;
  QString einheit = DecodeShortString(rec + 44, 255);
  format_ = TFormatOptions::FromByte(rec[300]);
  // Counts from a damaged record are brought into the range that the setters keep.
  vorKomma_ = std::clamp<int>(GetInt16(rec + 301), 0, MaxStellen);
  nachKomma_ = std::clamp<int>(GetInt16(rec + 303), 0, MaxStellen);
  CalcZelle();
  SetNDEinheit(einheit);
  int w = GetInt16(rec + 305), h = GetInt16(rec + 307);
  if (w > 0 && h > 0 && w <= kMaxGroesse && h <= kMaxGroesse) resize(w, h);
  Neu();
}

// The dialog is filled from the element and written back only after OK, so cancelling changes
// nothing.
void TNumDisplay::ShowProperties() {
  if (!userEdit) return;
  TNDDialog dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*this);
}
