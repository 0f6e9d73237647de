/*
 * Edits an LED's colour, background, size and form on three tabs, with a live preview on the size
 * page. Fuellen copies the LED's properties into the dialog, and Uebernehmen writes them back, so
 * the LED stays untouched while the user tries things out. The two colours are kept in members,
 * whereas size and form are read straight from the slider and radio buttons. Changes to LED
 * colour, size or form lead to VorschauAnpassen, which reshapes and repaints the preview.
 */
#include "LEDDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "Sprache.h"

namespace {
void ZeigeFarbe(QPushButton* b, TColor c) {
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(c).name()));
}

// The shape of the LED in its colour: a circle for the round form, else a rectangle.
class TLEDVorschau : public QWidget {
 public:
  explicit TLEDVorschau(QWidget* parent) : QWidget(parent) {}
  TColor farbe = clLime;
  bool rund = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(ToQColor(farbe));
    // The outline is drawn one pixel beyond the rectangle's width and height, so without this its
    // right and bottom edges would be cut off.
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (rund)
      p.drawEllipse(r);
    else
      p.drawRect(r);
  }
};
}  // namespace

TLEDDialog::TLEDDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("LEDDialog");
  setWindowTitle(Tr("Leuchtdiode", "LED"));
  auto* haupt = new QVBoxLayout(this);
  Seiten = new QTabWidget(this);
  haupt->addWidget(Seiten);

  // Created without a parent because addTab hands the page to the tab widget, which then owns it.
  auto* farbe = new QWidget;
  auto* fl = new QVBoxLayout(farbe);
  FB_LED = new QPushButton(farbe);
  FB_Hintergrund = new QPushButton(farbe);
  for (auto [text, knopf] : {std::pair{Tr("LED:", "LED:"), FB_LED},
                             std::pair{Tr("Hintergrund:", "Background:"), FB_Hintergrund}}) {
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(text, farbe));
    knopf->setFixedSize(40, 20);
    zeile->addWidget(knopf);
    fl->addLayout(zeile);
  }
  fl->addStretch();
  Seiten->addTab(farbe, Tr("Farbe", "Colour"));

  auto* groesse = new QWidget;
  // Widgets on this page are placed by hand and no layout reports their space, so the page has to
  // ask for it itself.
  groesse->setMinimumSize(140, 180);
  auto* vorschau = new TLEDVorschau(groesse);
  Vorschau = vorschau;
  LB_Pixel = new QLabel(groesse);
  LB_Pixel->move(4, 130);
  TB_Groesse = new QSlider(Qt::Horizontal, groesse);
  // Position + 10 is the size; the track bar takes every size an LED holds.
  TB_Groesse->setRange(TPLED::kMinGroesse - 10, TPLED::kMaxGroesse - 10);
  TB_Groesse->setGeometry(4, 150, 130, 20);
  Seiten->addTab(groesse, Tr("Groesse", "Size"));

  auto* form = new QWidget;
  auto* frl = new QVBoxLayout(form);
  RB_Rund = new QRadioButton(Tr("&rund", "&Circle"), form);
  RB_Hochkant = new QRadioButton(Tr("&hochkant", "&Vertical"), form);
  RB_Quer = new QRadioButton(Tr("&quer", "&Horizontal"), form);
  frl->addWidget(RB_Rund);
  frl->addWidget(RB_Hochkant);
  frl->addWidget(RB_Quer);
  frl->addStretch();
  Seiten->addTab(form, Tr("Form", "Shape"));

  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbruch = new QPushButton(Tr("&Abbruch", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbruch);
  haupt->addLayout(knoepfe);

  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbruch, &QPushButton::clicked, this, &QDialog::reject);
  connect(FB_LED, &QPushButton::clicked, this, [this] { FarbfeldClick(true); });
  connect(FB_Hintergrund, &QPushButton::clicked, this, [this] { FarbfeldClick(false); });
  connect(TB_Groesse, &QSlider::valueChanged, this, [this] { VorschauAnpassen(); });
  // The three buttons share a parent and so exclude one another; a change of form toggles two of
  // them and refreshes the preview twice, which does no harm.
  for (QRadioButton* rb : {RB_Rund, RB_Hochkant, RB_Quer})
    connect(rb, &QRadioButton::toggled, this, [this] { VorschauAnpassen(); });
  // Fires the toggled handler connected above, so the preview, label and slider must already
  // exist.
  RB_Rund->setChecked(true);
  SetLEDFarbe(ledFarbe_);
  SetHintergrund(hintergrund_);
  VorschauAnpassen();
}

int TLEDDialog::Groesse() const { return TB_Groesse->value() + 10; }

TPLED::TForm TLEDDialog::Form() const {
  // With neither Quer nor Hochkant checked, the form falls back to Rund.
  return RB_Quer->isChecked() ? TPLED::Quer : RB_Hochkant->isChecked() ? TPLED::Hoch : TPLED::Rund;
}

QRect TLEDDialog::VorschauRect() const {
  int w = Groesse(), h = Groesse();
  if (Form() == TPLED::Hoch) w /= 2;
  if (Form() == TPLED::Quer) h /= 2;
  // For size 30 in form Hoch this gives w = 15 and h = 30, placed at (59, 55).
  return {66 - w / 2, 70 - h / 2, w, h};
}

void TLEDDialog::VorschauAnpassen() {
  // The header knows the preview only as a QWidget because its class is local here; the cast holds
  // as long as the constructor creates a TLEDVorschau.
  auto* v = static_cast<TLEDVorschau*>(Vorschau);
  v->farbe = ledFarbe_;
  v->rund = Form() == TPLED::Rund;
  v->setGeometry(VorschauRect());
  v->update();
  LB_Pixel->setText(QString::number(VorschauRect().width()) + QStringLiteral(" Pixel"));
  // No layout manages the label, so it has to resize itself when the number gains a digit.
  LB_Pixel->adjustSize();
}

void TLEDDialog::SetLEDFarbe(TColor c) {
  ledFarbe_ = c;
  ZeigeFarbe(FB_LED, c);
  VorschauAnpassen();
}

// No preview refresh is needed, since the preview does not draw the background colour.
void TLEDDialog::SetHintergrund(TColor c) {
  hintergrund_ = c;
  ZeigeFarbe(FB_Hintergrund, c);
}

void TLEDDialog::FarbfeldClick(bool led) {
  int c = led ? ledFarbe_ : hintergrund_;
  if (!DialogHost().ChooseColor(this, c)) return;
  if (led)
    SetLEDFarbe(c);
  else
    SetHintergrund(c);
}

void TLEDDialog::Fuellen(const TPLED& led) {
  SetLEDFarbe(led.LEDFarbe());
  SetHintergrund(led.Hintergrundfarbe());
  // Undoes the offset that Groesse() adds: size 15 is slider position 5.
  TB_Groesse->setValue(led.Groesse() - 10);
  // A false call does not clear the checked button of an exclusive group; the one true call moves
  // the mark, so the order of these three does not matter.
  RB_Rund->setChecked(led.Form() == TPLED::Rund);
  RB_Quer->setChecked(led.Form() == TPLED::Quer);
  RB_Hochkant->setChecked(led.Form() == TPLED::Hoch);
  VorschauAnpassen();
}

void TLEDDialog::Uebernehmen(TPLED& led) const {
  led.SetLEDFarbe(ledFarbe_);
  led.SetHintergrundfarbe(hintergrund_);
  led.SetForm(Form());
  led.SetGroesse(Groesse());
}
