/*
 * Builds the dialog that chooses between a COM and a USB multimeter and keeps a pointer to one
 * shared instance. The dialog stores no setting itself: its user checks a radio button before
 * showing it and reads the buttons back afterwards.
 */
#include "KonfigDlg.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Sprache.h"

namespace Tarvilog {

namespace {
// Does not own the dialog. A QPointer turns null when its object is destroyed, so Konfig_Dlg()
// then gives nullptr and not a dangling pointer.
QPointer<TKonfig_Dlg> gKonfigDlg;
}

TKonfig_Dlg* Konfig_Dlg() { return gKonfigDlg.data(); }
void SetKonfig_Dlg(TKonfig_Dlg* dlg) { gKonfigDlg = dlg; }

TKonfig_Dlg::TKonfig_Dlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Einstellungen"));
  GroupBox1 = new QGroupBox(QStringLiteral("Anschluss"), this);
  RB_COM = new QRadioButton(QStringLiteral("Multimeter an COM"), GroupBox1);
  RB_COM->setObjectName(QStringLiteral("RB_COM"));
  RB_USB = new QRadioButton(QStringLiteral("Multimeter an USB"), GroupBox1);
  RB_USB->setObjectName(QStringLiteral("RB_USB"));
  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(RB_COM);
  box->addWidget(RB_USB);
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetSprache();
}

// Overwrites the German texts of the constructor for Sprache 1; other values leave them.
void TKonfig_Dlg::SetSprache() {
  if (Sprache != 1) return;
  setWindowTitle(QStringLiteral("Setup"));
  GroupBox1->setTitle(QStringLiteral("Device type"));
  RB_COM->setText(QStringLiteral("COM-Multimeter"));
  RB_USB->setText(QStringLiteral("USB-Multimeter"));
}

}  // namespace Tarvilog
