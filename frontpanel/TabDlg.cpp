/*
 * Edits a table's colours and column headings on copies held in the dialog's own widgets. The
 * caller runs Fuellen before showing the dialog and Uebernehmen once it was accepted, so a
 * cancelled dialog leaves the table as it was. In between, each colour change reported by the two
 * squares recolours a small sample grid through Vorschau.
 */
#include "TabDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FarbQuadrat.h"
#include "Eingabefelder.h"
#include "Sprache.h"
#include "Tabelle.h"

TTabDlg::TTabDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TabDlg");
  setWindowTitle(Tr("Tabelle", "Table"));
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  GB_Farben = new QGroupBox(Tr("Farben", "Colour"), this);
  auto* fl = new QGridLayout(GB_Farben);
  L_Zeichen = new QLabel(Tr("Zeichenfarbe:", "Text"), GB_Farben);
  L_BK = new QLabel(Tr("Hintergrund:", "Background"), GB_Farben);
  S_Zeichen = new TFarbQuadrat(GB_Farben);
  S_Zeichen->setObjectName("S_Zeichen");
  S_BK = new TFarbQuadrat(GB_Farben);
  S_BK->setObjectName("S_BK");
  fl->addWidget(L_Zeichen, 0, 0);
  fl->addWidget(S_Zeichen, 0, 1);
  fl->addWidget(L_BK, 1, 0);
  fl->addWidget(S_BK, 1, 1);
  oben->addWidget(GB_Farben);

  GB_Vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  auto* vl = new QVBoxLayout(GB_Vorschau);
  Tab = new QTableWidget(2, 2, GB_Vorschau);
  Tab->setObjectName("Tab");
  Tab->verticalHeader()->hide();
  Tab->setHorizontalHeaderLabels({Tr("Messwert", "Value"), Tr("Zeit", "Time")});
  const char* const proben[2][2] = {{"123.4567", "10:17:34"}, {"123.4567", "10:17:38"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) Tab->setItem(r, c, new QTableWidgetItem(QString::fromLatin1(proben[r][c])));
  Tab->setColumnWidth(0, 70);
  Tab->setColumnWidth(1, 70);
  Tab->setFixedSize(150, 80);
  // The sample cannot be selected or edited. Being disabled, it is drawn with the Disabled colours
  // of its palette, which Vorschau therefore has to set as well.
  Tab->setEnabled(false);
  vl->addWidget(Tab);
  oben->addWidget(GB_Vorschau);
  haupt->addLayout(oben);

  GB_Ueberschriften = new QGroupBox(Tr("Überschriften", "Headlines"), this);
  auto* ul = new QVBoxLayout(GB_Ueberschriften);
  SG_Einheiten = new QTableWidget(0, 2, GB_Ueberschriften);
  // The callback reads the item in column 0 without a null check, so every row needs its channel
  // name there; Fuellen provides it.
  TextSpalte(this, SG_Einheiten, 1, [this](int row) { return SG_Einheiten->item(row, 0)->text(); });
  SG_Einheiten->setObjectName("SG_Einheiten");
  SG_Einheiten->horizontalHeader()->hide();
  SG_Einheiten->verticalHeader()->hide();
  SG_Einheiten->setColumnWidth(0, 90);
  SG_Einheiten->setColumnWidth(1, 120);
  ul->addWidget(SG_Einheiten);
  haupt->addWidget(GB_Ueberschriften);

  auto* knoepfe = new QHBoxLayout;
  Button2 = new QPushButton(QStringLiteral("&OK"), this);
  Button1 = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  Button2->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(Button2);
  knoepfe->addWidget(Button1);
  haupt->addLayout(knoepfe);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  // Both callbacks use Tab and the two squares, which all exist by now.
  S_Zeichen->OnFarbe = [this](TColor) { Vorschau(); };
  S_BK->OnFarbe = [this](TColor) { Vorschau(); };
}

void TTabDlg::Vorschau() {
  QPalette p = Tab->palette();
  // Setting one group alone would leave the sample in its old colours whenever it is drawn in
  // another state.
  for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(gruppe, QPalette::Text, ToQColor(S_Zeichen->Farbe()));
    p.setColor(gruppe, QPalette::Base, ToQColor(S_BK->Farbe()));
  }
  Tab->setPalette(p);
}

void TTabDlg::Fuellen(const TTabelle& t) {
  S_Zeichen->SetFarbe(t.Zeichenfarbe());
  S_BK->SetFarbe(t.Hintergrundfarbe());
  // The explicit call makes the preview match the table from the start, without relying on
  // SetFarbe to report a change.
  Vorschau();
  SG_Einheiten->setRowCount(t.Kanal());
  for (int i = 0; i < t.Kanal(); ++i) {
    // Channels count from 0 in the table but from 1 for the user: row 0 reads "Kanal 1" or
    // "Channel 1".
    auto* name = new QTableWidgetItem(Tr("Kanal ", "Channel ") + QString::number(i + 1));
    // Without the editable flag the name stays fixed, while the heading beside it keeps the
    // default flags and can be changed.
    name->setFlags(Qt::ItemIsEnabled);
    SG_Einheiten->setItem(i, 0, name);
    SG_Einheiten->setItem(i, 1, new QTableWidgetItem(t.Ueberschrift(i)));
  }
}

void TTabDlg::Uebernehmen(TTabelle& t) const {
  t.SetFarben(S_Zeichen->Farbe(), S_BK->Farbe());
  // The smaller of the two counts ends the loop, so a table whose channel count differs from the
  // filled rows is not read past the grid. A missing cell gives an empty heading.
  for (int i = 0; i < t.Kanal() && i < SG_Einheiten->rowCount(); ++i) {
    const QTableWidgetItem* item = SG_Einheiten->item(i, 1);
    t.SetUeberschrift(i, item ? item->text() : QString());
  }
}
