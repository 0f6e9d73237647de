/*
 * Edits a label's text, font and background colour. The text lives in the edit field, while font
 * and background are kept in members that the two buttons change through the host's choosers.
 * Fuellen loads all three before the dialog runs; the edit field itself does not show the chosen
 * font or background.
 */
#include "LabelDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Sprache.h"

TLabelDialog::TLabelDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("LabelDialog");
  setWindowTitle(Tr("Beschriftung", "Label"));
  auto* haupt = new QVBoxLayout(this);
  auto* gruppe = new QGroupBox(QStringLiteral("Text"), this);
  auto* gl = new QVBoxLayout(gruppe);
  Edit1 = new QLineEdit(gruppe);
  Textfeld(Edit1);
  gl->addWidget(Edit1);
  auto* zeile = new QHBoxLayout;
  BitBtn1 = new QPushButton(Tr("&Schriftart...", "&Font"), gruppe);
  BitBtn2 = new QPushButton(Tr("&Hintergrund...", "&Background"), gruppe);
  zeile->addWidget(BitBtn1);
  zeile->addWidget(BitBtn2);
  gl->addLayout(zeile);
  haupt->addWidget(gruppe);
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
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Puts the cursor in the text field, so typing can start at once.
  Edit1->setFocus();
}

void TLabelDialog::Fuellen(const QString& text, TColor hintergrund, const TFontData& schrift) {
  Edit1->setText(text);
  Hintergrund = hintergrund;
  Schrift = schrift;
}

void TLabelDialog::BitBtn1Click() {
  // The chooser gets a copy, and Schrift takes it over only when the choice is confirmed.
  TFontData f = Schrift;
  if (DialogHost().ChooseFont(this, f)) Schrift = f;
}

void TLabelDialog::BitBtn2Click() {
  // The same pattern as for the font: a cancelled choice drops the copy and keeps the old
  // background.
  int c = Hintergrund;
  if (DialogHost().ChooseColor(this, c)) Hintergrund = c;
}
