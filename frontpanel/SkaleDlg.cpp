/*
 * Builds the modal form for a TSkale and moves values in one direction: Fuellen copies the element
 * into the controls, and after OK the element reads the spin boxes and Orientierung() itself.
 * Nothing here writes to the element, so Cancel needs no undo.
 */
#include "SkaleDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Sprache.h"

namespace {
// The captions break their lines with "\r".
QString Zeilen(const char* deutsch, const char* englisch) {
  // The replacement runs after Tr has picked the language, so it covers either caption.
  return Tr(QString::fromUtf8(deutsch), QString::fromUtf8(englisch)).replace('\r', '\n');
}
}  // namespace

TSkaleDlg::TSkaleDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("SkaleDlg");
  setWindowTitle(Tr("Skale", "Scale"));
  auto* haupt = new QVBoxLayout(this);
  auto* teile = new QGroupBox(Tr("Skalenteile", "Divisions"), this);
  auto* tl = new QGridLayout(teile);
  STeile = new QSpinBox(teile);
  GrossStrich = new QSpinBox(teile);
  GrossStart = new QSpinBox(teile);
  const QString texte[] = {Zeilen("&Insgesamt:", "Number of divsions"),
                           Zeilen("&Abstand zwischen großen Skalenstrichen:", "Distance\rfor main scale"),
                           Zeilen("&Große Skalenstriche  beginnen bei:", "\rStart for main scale")};
  // Must stay in the order of texte, since the loop pairs label and field by index. GrossStrich
  // takes the distance between long ticks, GrossStart the first one.
  QSpinBox* edits[] = {STeile, GrossStrich, GrossStart};
  for (int i = 0; i < 3; ++i) {
    // The same limits as the setters of TSkale, so an accepted value is not clamped again.
    edits[i]->setRange(1, 100);
    auto* l = new QLabel(texte[i], teile);
    l->setBuddy(edits[i]);
    tl->addWidget(l, i, 0);
    tl->addWidget(edits[i], i, 1);
  }
  haupt->addWidget(teile);
  auto* richtung = new QGroupBox(Tr("Richtung", "Orientation"), this);
  auto* rl = new QHBoxLayout(richtung);
  RKnopf = new QRadioButton(Tr("&rechts", "Right"), richtung);
  LKnopf = new QRadioButton(Tr("&links", "Left"), richtung);
  OKnopf = new QRadioButton(Tr("&oben", "Up"), richtung);
  UKnopf = new QRadioButton(Tr("&unten", "Down"), richtung);
  // Sharing one parent makes the four buttons mutually exclusive.
  for (QRadioButton* b : {RKnopf, LKnopf, OKnopf, UKnopf}) rl->addWidget(b);
  haupt->addWidget(richtung);
  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbrechen);
  haupt->addLayout(knoepfe);
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TSkaleDlg::Fuellen(const TSkale& s) {
  STeile->setValue(s.SKTeile());
  GrossStrich->setValue(s.SKGrossSchritt());
  GrossStart->setValue(s.SKGrossStart());
  // Indexed by the enum value, so the order must remain rechts 0, links 1, oben 2, unten 3.
  QRadioButton* knopf[] = {RKnopf, LKnopf, OKnopf, UKnopf};
  knopf[s.SKOrientierung()]->setChecked(true);
}

// Falls back to oben when no button is checked, as before the first Fuellen.
TSkale::TOrientierung TSkaleDlg::Orientierung() const {
  if (RKnopf->isChecked()) return TSkale::rechts;
  if (LKnopf->isChecked()) return TSkale::links;
  if (UKnopf->isChecked()) return TSkale::unten;
  return TSkale::oben;
}
