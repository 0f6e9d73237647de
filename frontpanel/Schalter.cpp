/*
 * Shows an on/off switch either as a pair of pictures or as an inner gradient button.
 * SetEingeschaltet gives both looks the same state, while IstAn asks the look in use. Colour and
 * type choose the pictures through LadeBilder, which also sets the element to the picture's size,
 * so a size of the user's own must be applied after it. Saved data holds the state at the start,
 * not the present one.
 */
#include "Schalter.h"

#include <QMouseEvent>
#include <QPainter>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "GradBtn.h"
#include "SchalterDlg.h"

namespace {
// Sizes from a damaged record stay within what a panel can show.
constexpr int kMaxGroesse = 4096;

// Stores a colour as four raw bytes without a type tag; GetFarbe must read it at the same place in
// the sequence.
void PutFarbe(TWriter& W, TColor c) {
  uint8_t b[4];
  PutInt32(b, c);
  W.Write(b, 4);
}

TColor GetFarbe(TReader& R) {
  uint8_t b[4];
  R.Read(b, 4);
  return GetInt32(b);
}

uint8_t GetByte(TReader& R) {
  uint8_t b = 0;
  R.Read(&b, 1);
  return b;
}
}  // namespace

TSchalter::TSchalter(QWidget* parent) : TFP_Element(parent) {
  knopf_ = new TGradBtn(this);
  knopf_->setObjectName("Knopf");
  knopf_->setGeometry(rect());
  knopf_->SetBeginColor(clSilver);
  knopf_->SetEndColor(clGray);
  knopf_->SetGradientStyle(gsHorizontal);
  knopf_->SetSwapColors(true);
  knopf_->SetBisteKnopf(true);
  knopf_->hide();
  // Starts in the picture look, so the inner button exists but stays hidden; LadeBilder then gives
  // the element its first size.
  SetSchaltflaeche(false);
  LadeBilder();
}

// The inner button is a child widget, so Qt deletes it along with the switch.
TSchalter::~TSchalter() = default;

// Sets both looks, whichever is visible, so that a change of look finds the right state. For the
// button, on means pressed, hence the inverted value.
void TSchalter::SetEingeschaltet(bool an) {
  eingeschaltet_ = an;
  repaint();
  knopf_->SetIsUp(!an);
  knopf_->repaint();
}

void TSchalter::SetFarbe(TFarbe f) {
  farbe_ = f;
  LadeBilder();
}

void TSchalter::SetTyp(TSchalterTyp t) {
  typ_ = t;
  LadeBilder();
}

// Makes the switch momentary, which goes only with the push-button picture, so the type is forced.
// Switching it off again leaves that type in place.
void TSchalter::SetTaster(bool t) {
  taster_ = t;
  if (t) SetTyp(Druckschalter);
  knopf_->SetBisteKnopf(!t);
}

void TSchalter::SetClicksound(bool b) {
  clicksound_ = b;
  update();
}

void TSchalter::SetSchaltflaeche(bool an) {
  schaltflaeche_ = an;
  knopf_->setVisible(an);
  // Only the button can be drawn at any size; the pictures have a fixed one, so resizing is
  // released for the button look alone.
  BreiteVeraenderbar = HoeheVeraenderbar = an;
  update();
}

void TSchalter::LadeBilder() {
  bildAus_ = SchalterBild(farbe_, typ_, false);
  bildAn_ = SchalterBild(farbe_, typ_, true);
  // An empty mask tells Paint to draw the picture as a plain rectangle.
  maske_ = typ_ == Kippschalter ? SchalterMaske() : QImage();
  // Applies in the button look as well: a new colour or type brings the element back to the
  // picture's size.
  SetzeGroesse(bildAn_.size());
  update();
}

void TSchalter::SetzeGroesse(QSize size) {
  resize(size);
  // A hidden element gets its resize event only when shown; the button must fit at once.
  knopf_->setGeometry(rect());
}

// In the button look the inner button handles the clicks, so its position counts and not
// eingeschaltet_.
bool TSchalter::IstAn() const { return schaltflaeche_ ? !knopf_->IsUp() : eingeschaltet_; }

void TSchalter::ResetState() { SetEingeschaltet(DefaultZustand); }

void TSchalter::Paint(TCanvas& c) {
  // The inner button covers the whole element and paints itself.
  if (schaltflaeche_) return;
  TFP_Element::Paint(c);
  const QImage& bild = eingeschaltet_ ? bildAn_ : bildAus_;
  QPainter* p = c.Painter();
  if (!p || bild.isNull()) return;
  if (!maske_.isNull()) {
    // The toggle switch lies over what is behind it: AND with the mask, then XOR with the picture.
    p->save();
    // A white mask pixel keeps the background and a black one clears it to 0. XOR then puts the
    // picture's colour into the cleared pixels, while a black picture pixel leaves the kept
    // background unchanged.
    p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p->drawImage(0, 0, maske_);
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->drawImage(0, 0, bild);
    p->restore();
    return;
  }
  c.Draw(0, 0, bild);
}

void TSchalter::mousePressEvent(QMouseEvent* e) {
  // In the button look the inner button takes the mouse.
  if (schaltflaeche_) return TFP_Element::mousePressEvent(e);
  // A momentary switch is on while the mouse is held and goes off in mouseReleaseEvent; the other
  // kind flips at each press and ignores the release.
  if (taster_)
    SetEingeschaltet(true);
  else
    SetEingeschaltet(!eingeschaltet_);
  e->accept();
}

void TSchalter::mouseReleaseEvent(QMouseEvent* e) {
  if (schaltflaeche_) return TFP_Element::mouseReleaseEvent(e);
  if (taster_) SetEingeschaltet(false);
  e->accept();
}

void TSchalter::resizeEvent(QResizeEvent* e) {
  knopf_->setGeometry(rect());
  TFP_Element::resizeEvent(e);
}

// The fields have no names in the stream, so their order is the format: kind and start state
// first, then the button's look, size and font. ReadData has to follow the same sequence.
void TSchalter::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t f = farbe_, t = typ_;
  W.Write(&f, 1);
  W.Write(&t, 1);
  W.WriteBoolean(DefaultZustand);
  W.WriteBoolean(schaltflaeche_);
  W.WriteString(knopf_->Caption());
  PutFarbe(W, knopf_->BeginColor());
  PutFarbe(W, knopf_->EndColor());
  uint8_t gs = knopf_->GradientStyle(), ts = knopf_->TextStyle();
  W.Write(&gs, 1);
  W.Write(&ts, 1);
  W.WriteInteger(width());
  W.WriteInteger(height());
  auto font = knopf_->Font().ToElementFont().Encode();
  W.Write(font.data(), int64_t(font.size()));
}

void TSchalter::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t f = GetByte(R), t = GetByte(R);
  DefaultZustand = R.ReadBoolean();
  // Out-of-range kinds from a damaged record keep the current picture.
  if (f <= blau) farbe_ = TFarbe(f);
  if (t <= Drehschalter) typ_ = TSchalterTyp(t);
  // Must come before the saved size is applied below, as it resizes the element to the picture.
  LadeBilder();
  SetEingeschaltet(DefaultZustand);
  // The button's part is present only in version 2; with other versions nothing more is read and
  // the picture look stays as it was.
  if (Version == 2) {
    bool look = R.ReadBoolean();
    QString caption = R.ReadString();
    TColor von = GetFarbe(R), bis = GetFarbe(R);
    uint8_t gs = GetByte(R), ts = GetByte(R);
    int w = R.ReadInteger(), h = R.ReadInteger();
    uint8_t font[TElementFont::Size];
    R.Read(font, TElementFont::Size);

    // Everything has been read by now, so a value rejected below cannot shift the reading
    // position.
    knopf_->SetCaption(caption);
    knopf_->SetBeginColor(von);
    knopf_->SetEndColor(bis);
    if (gs <= gsHorizCenter) knopf_->SetGradientStyle(TGradientStyle(gs));
    if (ts <= tsInset) knopf_->SetTextStyle(TTextStyle(ts));
    // With a size outside 1..4096 the element keeps the picture's size from LadeBilder.
    if (w > 0 && h > 0 && w <= kMaxGroesse && h <= kMaxGroesse) SetzeGroesse(QSize(w, h));
    TFontData fd;
    fd.FromElementFont(TElementFont::Decode(font));
    knopf_->SetFont(fd);
    SetSchaltflaeche(look);
    // The text's highlight and shadow colours are not stored; they are taken from the two gradient
    // colours, so those must be set first.
    knopf_->SetTxtHiliteClr(knopf_->BeginColor());
    knopf_->SetTxtShadowClr(knopf_->EndColor());
  }
  update();
}

void TSchalter::ShowProperties() {
  if (!userEdit) return;
  TSchalterDlg dlg(window());
  dlg.Fuellen(*this);
  // Any result but OK skips Uebernehmen, so the dialog's entries are dropped.
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*this);
  update();
}
