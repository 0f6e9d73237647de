/*
 * Collects a digit colour, a background colour and a default digit, and holds them until the
 * caller reads them. A swatch click runs the colour chooser and passes the result to a setter,
 * which stores it, tints the swatch and asks the sample to repaint. The sample keeps no colours of
 * its own and reads them from the dialog while painting. Callers set the values before the dialog
 * runs and copy them back only after OK.
 */
#include "HexInputDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Canvas.h"
#include "DialogHost.h"
#include "HexZiffer.h"
#include "Sprache.h"

namespace {
class TMuster : public QWidget {
 public:
  // The same 21 x 26 pixels as the hex display, so the sample appears at true scale.
  TMuster(const THexInputDlg* dlg, QWidget* parent) : QWidget(parent), dlg_(dlg) { setFixedSize(21, 26); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TCanvas c(&p);
    THexZiffer::ZeichneZiffer(c, width(), height(), 8, dlg_->ZeichenFarbe(), dlg_->BKFarbe());
  }

 private:
  // Not owned: the dialog is this widget's ancestor and deletes it with its other children.
  const THexInputDlg* dlg_;
};

void ZeigeFarbe(QPushButton* b, TColor c) {
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(c).name()));
}
}  // namespace

THexInputDlg::THexInputDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("HexInputDlg");
  setWindowTitle(Tr("HEX-Eingabe", "HEX Selector"));
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* farben = new QGroupBox(Tr("Farben", "Colours"), this);
  auto* fl = new QGridLayout(farben);
  S_Zeichen = new QPushButton(farben);
  S_BK = new QPushButton(farben);
  fl->addWidget(new QLabel(Tr("Zeichenfarbe:", "Digit"), farben), 0, 0);
  fl->addWidget(S_Zeichen, 0, 1);
  fl->addWidget(new QLabel(Tr("Hintergrund:", "Background"), farben), 1, 0);
  fl->addWidget(S_BK, 1, 1);
  for (QPushButton* b : {S_Zeichen, S_BK}) b->setFixedSize(40, 20);
  oben->addWidget(farben);
  auto* vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  auto* vl = new QVBoxLayout(vorschau);
  Muster = new TMuster(this, vorschau);
  vl->addWidget(Muster, 0, Qt::AlignCenter);
  oben->addWidget(vorschau);
  haupt->addLayout(oben);
  GB_Default = new QGroupBox(QStringLiteral("Default"), this);
  auto* dl = new QVBoxLayout(GB_Default);
  Default = new QSpinBox(GB_Default);
  Default->setRange(0, 15);
  dl->addWidget(Default);
  haupt->addWidget(GB_Default);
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
  connect(S_Zeichen, &QPushButton::clicked, this, [this] { SwatchClick(true); });
  connect(S_BK, &QPushButton::clicked, this, [this] { SwatchClick(false); });
  // Both setters touch a swatch and the sample, so they can run only once those widgets exist.
  SetZeichenFarbe(zeichen_);
  SetBKFarbe(bk_);
}

void THexInputDlg::SetZeichenFarbe(TColor c) {
  zeichen_ = c;
  ZeigeFarbe(S_Zeichen, c);
  Muster->update();
}

void THexInputDlg::SetBKFarbe(TColor c) {
  bk_ = c;
  ZeigeFarbe(S_BK, c);
  Muster->update();
}

void THexInputDlg::SwatchClick(bool zeichen) {
  // The chooser works on a copy, so a cancelled choice leaves the stored colour alone.
  int c = zeichen ? zeichen_ : bk_;
  if (!DialogHost().ChooseColor(this, c)) return;
  if (zeichen)
    SetZeichenFarbe(c);
  else
    SetBKFarbe(c);
}
