/*
 * Asks for a channel count in a single spin box. The number lives only in that spin box, and the
 * buttons merely close the dialog with an accepted or rejected result.
 */
#include "KanalAnzDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Sprache.h"

TKanalAnz_Dlg::TKanalAnz_Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("KanalAnz_Dlg");
  setWindowTitle(Tr("Tabelle", "Table"));
  auto* haupt = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(Tr("Kanäle", "Channels"), this);
  auto* gl = new QVBoxLayout(GroupBox1);
  KanalAnz = new QSpinBox(GroupBox1);
  // The spin box forces values set by code into this range too, so setValue(12) gives 10.
  KanalAnz->setRange(1, 10);
  gl->addWidget(KanalAnz);
  haupt->addWidget(GroupBox1);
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
