/*
 * Lets the user edit a default number and two colours, with a sample field that shows the colours
 * together. A click on a swatch runs through SwatchClick into one of the setters, which stores the
 * colour, tints the swatch and recolours the sample. The dialog never touches the element itself:
 * TNumEingabe fills it beforehand and reads it after OK.
 */
#include "NumEingabeDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
void ZeigeFarbe(QPushButton* b, TColor c) {
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(c).name()));
}
}  // namespace

TNumEingabe_Dlg::TNumEingabe_Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("NumEingabe_Dlg");
  setWindowTitle(Tr("Numerische Eingabe", "Numeric input"));
  auto* haupt = new QVBoxLayout(this);
  auto* vorgabe = new QGroupBox(Tr("Defaultwert", "Default value"), this);
  auto* vl = new QVBoxLayout(vorgabe);
  E_Default = new QLineEdit(vorgabe);
  Zahlfeld(E_Default, {});
  vl->addWidget(E_Default);
  haupt->addWidget(vorgabe);
  auto* farben = new QGroupBox(Tr("Farben", "Colours"), this);
  auto* fl = new QGridLayout(farben);
  P_BK = new QPushButton(farben);
  P_Font = new QPushButton(farben);
  for (QPushButton* b : {P_BK, P_Font}) b->setFixedSize(40, 20);
  fl->addWidget(new QLabel(Tr("Hintergrund:", "Background:"), farben), 0, 0);
  fl->addWidget(P_BK, 0, 1);
  fl->addWidget(new QLabel(QStringLiteral("Text:"), farben), 1, 0);
  fl->addWidget(P_Font, 1, 1);
  haupt->addWidget(farben);
  auto* vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  auto* pl = new QVBoxLayout(vorschau);
  Muster = new QLineEdit(QStringLiteral("1.475"), vorschau);
  Muster->setReadOnly(true);
  // Together with read-only this keeps the sample out of the Tab order, as it is there only to be
  // looked at.
  Muster->setFocusPolicy(Qt::NoFocus);
  pl->addWidget(Muster);
  haupt->addWidget(vorschau);
  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  // Enter in the default field then acts as OK.
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbrechen);
  haupt->addLayout(knoepfe);
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  connect(P_BK, &QPushButton::clicked, this, [this] { SwatchClick(true); });
  connect(P_Font, &QPushButton::clicked, this, [this] { SwatchClick(false); });
  // The setters use both swatches and the sample, so they can run only once these widgets exist.
  // The dialog thus opens with its swatches and sample matching bk_ and text_.
  SetHintergrund(bk_);
  SetTextFarbe(text_);
}

void TNumEingabe_Dlg::MusterFarben() {
  QPalette p = Muster->palette();
  p.setColor(QPalette::Base, ToQColor(bk_));
  p.setColor(QPalette::Text, ToQColor(text_));
  Muster->setPalette(p);
}

void TNumEingabe_Dlg::SetHintergrund(TColor c) {
  bk_ = c;
  ZeigeFarbe(P_BK, c);
  MusterFarben();
}

void TNumEingabe_Dlg::SetTextFarbe(TColor c) {
  text_ = c;
  ZeigeFarbe(P_Font, c);
  MusterFarben();
}

// c is a working copy that starts the chooser at the present colour. Cancelling leaves the stored
// colour alone, and a choice goes through the setter so that swatch, sample and stored value
// agree.
void TNumEingabe_Dlg::SwatchClick(bool hintergrund) {
  int c = hintergrund ? bk_ : text_;
  if (!DialogHost().ChooseColor(this, c)) return;
  if (hintergrund)
    SetHintergrund(c);
  else
    SetTextFarbe(c);
}
