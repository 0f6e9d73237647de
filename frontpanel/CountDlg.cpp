/*
 * Builds the dialog for a counter's digit count and start value. The start value's permitted range
 * depends on the digit count chosen at that moment, and the caller reads the results from the
 * public fields after the dialog was accepted.
 */
#include "CountDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Counter.h"
#include "Eingabefelder.h"
#include "Sprache.h"

TCountDlg::TCountDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("CountDlg");
  setWindowTitle(Tr("Zähler", "Counter"));
  auto* haupt = new QVBoxLayout(this);
  auto* stellen = new QGroupBox(Tr("Stellen", "Digits"), this);
  auto* sl = new QVBoxLayout(stellen);
  Stellen = new QSpinBox(stellen);
  Stellen->setRange(1, 8);
  sl->addWidget(Stellen);
  haupt->addWidget(stellen);
  auto* vorgabe = new QGroupBox(QStringLiteral("Default"), this);
  auto* vl = new QVBoxLayout(vorgabe);
  Stand = new QLineEdit(vorgabe);
  vl->addWidget(Stand);
  // A default the digits cannot show would become 0 or the largest count.
  TZahlRegel stand;
  stand.Schrift = TZahlSchrift::Ganz;
  // Worked out on each call instead of once, so it follows the spin box: 3 digits allow 0 to 999.
  stand.Bereich = [this] { return std::pair{0.0L, (long double)TCounter::Groesster(Stellen->value())}; };
  Zahlfeld(Stand, stand);
  haupt->addWidget(vorgabe);
  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbrechen);
  haupt->addLayout(knoepfe);
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// The digits go in first because the range of the start value is derived from them.
void TCountDlg::Fuellen(int stellen, int startwert) {
  Stellen->setValue(stellen);
  Stand->setText(QString::number(startwert));
}
