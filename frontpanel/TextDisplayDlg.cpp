/*
 * Offers sixteen texts for editing in a two-column grid whose first row and first column serve as
 * fixed labels. The constructor creates every cell, Fuellen writes the texts into them and Texte
 * reads them back, both with address i in grid row i + 1.
 */
#include "TextDisplayDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
constexpr int kTextLaenge = 50;
}

TTextDisplayDlg::TTextDisplayDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TextDisplayDlg");
  setWindowTitle(Tr("Textdisplay", "Text display"));
  auto* haupt = new QVBoxLayout(this);
  SG = new QTableWidget(17, 2, this);
  SG->horizontalHeader()->hide();
  SG->verticalHeader()->hide();
  SG->setColumnWidth(0, 22);
  SG->setColumnWidth(1, 248);
  SG->setMinimumSize(290, 300);
  // Row 0 and the address column are fixed, as in a string grid.
  auto fest = [this](int row, int col, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Leaving out the editable and selectable flags is what keeps these cells fixed; the button
    // colour only shows it.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(palette().button());
    SG->setItem(row, col, item);
  };
  fest(0, 0, QStringLiteral("Adr."));
  fest(0, 1, QStringLiteral("Text"));
  for (int i = 0; i < 16; ++i) {
    fest(i + 1, 0, QString::number(i));
    // Every text cell gets an item now, since Fuellen and Texte use the items without a null
    // check.
    SG->setItem(i + 1, 1, new QTableWidgetItem);
  }
  haupt->addWidget(SG);
  // The name of a row comes from its address cell: grid row 4 is called "Text 3".
  TextSpalte(this, SG, 1, [this](int row) { return QStringLiteral("Text ") + SG->item(row, 0)->text(); });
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
}

void TTextDisplayDlg::Fuellen(const std::array<QString, 16>& texte) {
  for (int i = 0; i < 16; ++i) SG->item(i + 1, 1)->setText(texte[size_t(i)]);
}

std::array<QString, 16> TTextDisplayDlg::Texte() const {
  std::array<QString, 16> t;
  // The cut happens on reading, so a longer text from Fuellen stays whole in the grid but comes
  // back shortened.
  for (int i = 0; i < 16; ++i) t[size_t(i)] = SG->item(i + 1, 1)->text().left(kTextLaenge);
  return t;
}
