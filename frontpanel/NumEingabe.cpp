/*
 * Lets the user type a number and take it with Enter or the return button. Each edit of the text
 * turns the field black on white; TakeWert parses the entry and SetzeWert stores it, shows it in
 * normalised form, tells OnSetWert and restores the element's colours. Setting the text from code
 * also raises textChanged, so the colours have to be set after the text.
 */
#include "NumEingabe.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <bit>
#include <cmath>

#include "Bauteil.h"
#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "NumEingabeDlg.h"
#include "Sprache.h"

namespace {
constexpr int kKnopfBreite = 18;
constexpr int kMaxGroesse = 4096;

// Entering the edit selects nothing.
class TEingabeFeld : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  // The base class may select the whole text on entry, for instance with the Tab key, so the
  // selection is removed after its handler has run.
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    deselect();
  }
};

// The return key's picture: an arrow that turns left.
QIcon ReturnBild() {
  QPixmap bild(12, 12);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(10, 1, 10, 7);
  p.drawLine(10, 7, 3, 7);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygon({{0, 7}, {4, 3}, {4, 11}}));
  return QIcon(bild);
}

// Writes the least significant byte first, whatever the machine's own byte order: 1.0 becomes six
// zero bytes, then F0 and 3F.
void PutDouble(uint8_t* p, double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(bits >> (8 * i));
}

// Accepts every bit pattern, infinities and NaN included; ReadData checks for them.
double GetDouble(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= uint64_t(p[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}
}  // namespace

TNumEingabe::TNumEingabe(QWidget* parent) : TFP_Element(parent) {
  Eingabe = new TEingabeFeld(this);
  Eingabe->setObjectName("Eingabe");
  ReturnBtn = new QToolButton(this);
  ReturnBtn->setObjectName("ReturnBtn");
  ReturnBtn->setIcon(ReturnBild());
  // Without this a click on the button would take the focus away from the edit.
  ReturnBtn->setFocusPolicy(Qt::NoFocus);
  connect(ReturnBtn, &QToolButton::clicked, this, [this] { TakeWert(); });
  connect(Eingabe, &QLineEdit::returnPressed, this, [this] { TakeWert(); });
  connect(Eingabe, &QLineEdit::textChanged, this, [this] { ZeigeFarben(false); });
  resize(100, 20);
  Anordnen();
  ZeigeDefault();
}

void TNumEingabe::ZeigeFarben(bool genommen) {
  QPalette p = Eingabe->palette();
  p.setColor(QPalette::Base, genommen ? ToQColor(HGFarbe) : QColor(Qt::white));
  p.setColor(QPalette::Text, genommen ? ToQColor(TextFarbe) : QColor(Qt::black));
  Eingabe->setPalette(p);
}

// Changes only what is shown: Wert stays as it is and OnSetWert does not fire.
void TNumEingabe::ZeigeDefault() {
  Eingabe->setText(WertToStr(DefaultWert));
  ZeigeFarben(true);
}

void TNumEingabe::TakeWert() {
  long double v = 0;
  if (!LiesZahl(Eingabe->text(), Regel(), v)) {
    FeldFehler(Eingabe, ZahlFehlerText(Regel().Name, Eingabe->text(), Regel()));
    return;
  }
  SetzeWert(double(v));
}

// Wert is set before the call, so the handler already reads the new value. The colours come last,
// so the field ends in the element's colours even if the handler changes the text.
void TNumEingabe::SetzeWert(double v) {
  Wert = v;
  Eingabe->setText(WertToStr(Wert));
  if (OnSetWert) OnSetWert(this);
  ZeigeFarben(true);
}

TZahlRegel TNumEingabe::Regel() {
  TZahlRegel r;
  r.Name = Tr(QStringLiteral("Numerische Eingabe"), QStringLiteral("Numeric input"));
  return r;
}

void TNumEingabe::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  Anordnen();
}

// At 100 by 20 the edit gets 82 pixels, the button the remaining 18, and the font a height of 16.
// The lower limits keep sizes valid when the element is narrower than the button or very flat.
void TNumEingabe::Anordnen() {
  const int w = width(), h = height();
  Eingabe->setGeometry(0, 0, std::max(w - kKnopfBreite, 0), h);
  ReturnBtn->setGeometry(std::max(w - kKnopfBreite, 0), 0, kKnopfBreite, h);
  TFontData f;
  f.Name = QStringLiteral("Arial");
  f.Height = std::max(h - 4, 1);
  Eingabe->setFont(f.ToQFont(1.0));
}

// After the base part come width and height, then 16 bytes: the default value at 0, the background
// at 8, the text colour at 12. The value last taken is not written here.
void TNumEingabe::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  W.WriteInteger(width());
  W.WriteInteger(height());
  uint8_t rec[16];
  PutDouble(rec, DefaultWert);
  PutInt32(rec + 8, HGFarbe);
  PutInt32(rec + 12, TextFarbe);
  W.Write(rec, sizeof rec);
}

void TNumEingabe::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  const int w = R.ReadInteger(), h = R.ReadInteger();
  uint8_t rec[16];
  R.Read(rec, sizeof rec);
  // An implausible size is ignored and the present one kept; the whole record has been read by
  // then, so the stream position is right either way.
  if (w > 0 && h > 0 && w <= kMaxGroesse && h <= kMaxGroesse) resize(w, h);
  Anordnen();
  // A stored value that is no finite number (the dialog once took "1e999")
  // is the 0 that a run start made of it.
  DefaultWert = std::isfinite(GetDouble(rec)) ? GetDouble(rec) : 0.0;
  HGFarbe = GetInt32(rec + 8);
  TextFarbe = GetInt32(rec + 12);
  // Must follow the assignments above, because it shows the default in the colours just read.
  ZeigeDefault();
}

void TNumEingabe::ShowProperties() {
  if (!userEdit) return;
  TNumEingabe_Dlg dlg(window());
  dlg.E_Default->setText(WertToStr(DefaultWert));
  dlg.SetHintergrund(HGFarbe);
  dlg.SetTextFarbe(TextFarbe);
  // Leaving here on cancel keeps the default and both colours untouched.
  if (DialogHost().Exec(dlg) != mrOk) return;
  DefaultWert = double(Zahlwert(dlg.E_Default, DefaultWert));
  HGFarbe = dlg.Hintergrund();
  TextFarbe = dlg.TextFarbe();
  ZeigeDefault();
}
