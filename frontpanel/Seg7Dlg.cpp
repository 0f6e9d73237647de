/*
 * Lets the user choose a pair of lit and dark segment colours. The preview digit holds the working
 * values: Fuellen loads them from the display, the list replaces them, and Uebernehmen copies them
 * back.
 */
#include "Seg7Dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "LampenFarben.h"
#include "LcdDisplay.h"
#include "Sprache.h"

TSeg7Dlg::TSeg7Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("Seg7Dlg");
  setWindowTitle(Tr("7-Segement-Anzeige", "7-segment display"));
  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  auto* farbe = new QGroupBox(Tr("Farbe", "Colour"), this);
  auto* fl = new QVBoxLayout(farbe);
  CB_Farbe = new QComboBox(farbe);
  CB_Farbe->addItems(LampenFarbNamen(true));
  fl->addWidget(CB_Farbe);
  links->addWidget(farbe);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  ok->setDefault(true);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbrechen);
  links->addStretch();
  links->addLayout(knoepfe);
  haupt->addLayout(links);

  auto* vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  auto* vl = new QVBoxLayout(vorschau);
  Vorschau = new TLcdDisplay(vorschau);
  Vorschau->setObjectName("Vorschau");
  Vorschau->SetBisteSeg7(false);
  Vorschau->SetNumDigits(1);
  Vorschau->SetValue(2);
  Vorschau->SetBackgroundColor(clBlack);
  // The same proportions as in the element: 4 pixels less than the fixed size of 30 x 47, and 47 /
  // 10 + 3 = 7.
  Vorschau->SetDigitMasse(26, 43, 7);
  Vorschau->setFixedSize(30, 47);
  vl->addWidget(Vorschau);
  haupt->addWidget(vorschau);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  connect(CB_Farbe, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The index is -1 when nothing is selected. Otherwise it picks the table row directly, so the
    // names in the list must follow the table's order.
    if (i < 0 || i >= int(std::size(kLampenFarben))) return;
    Vorschau->SetLightOnColor(kLampenFarben[i].hell);
    Vorschau->SetLightOffColor(kLampenFarben[i].dunkel);
  });
}

void TSeg7Dlg::Fuellen(const TLcdDisplay& a) {
  Vorschau->SetLightOnColor(a.LightOnColor());
  Vorschau->SetLightOffColor(a.LightOffColor());
  // Without the blocker, selecting the entry would run the handler above and overwrite the
  // display's own colours with the table's pair.
  const QSignalBlocker still(CB_Farbe);
  CB_Farbe->setCurrentIndex(LampenFarbIndex(a.LightOnColor()));
}

void TSeg7Dlg::Uebernehmen(TLcdDisplay& a) const {
  a.SetLightOnColor(Vorschau->LightOnColor());
  a.SetLightOffColor(Vorschau->LightOffColor());
}
