/*
 * Keeps one input-count dialog for many components and runs it on request. The constructor
 * publishes the dialog through a file-wide pointer, the destructor withdraws it, and
 * EingangsAnzahlWaehlen carries a component's count into the spin box and back. The pointer does
 * not own the dialog, so whoever creates it must keep it alive as long as it is needed.
 */
#include "E_Anz_dlg.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include "DialogHost.h"
#include "IOBauteil.h"
#include "Sprache.h"

namespace {
TE_Anz_dlg* g_dialog = nullptr;
}

TE_Anz_dlg* E_Anz_dlg() { return g_dialog; }

TE_Anz_dlg::TE_Anz_dlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("E_Anz_dlg");
  setWindowTitle(Tr(QStringLiteral("Eigenschaften"), QStringLiteral("Properties")));
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Eingänge"), QStringLiteral("Inputs")), this);
  GroupBox1->setObjectName("GroupBox1");
  EingangsAnz = new QSpinBox(GroupBox1);
  EingangsAnz->setObjectName("EingangsAnz");
  // The box clamps to this range, so a component with 1 input would be shown with 2.
  EingangsAnz->setRange(2, 16);
  EingangsAnz->setValue(2);
  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(EingangsAnz);

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  Button2->setObjectName("Button2");
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* column = new QVBoxLayout(this);
  column->addWidget(GroupBox1);
  column->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Published last, when every widget exists.
  g_dialog = this;
}

TE_Anz_dlg::~TE_Anz_dlg() {
  // The comparison matters if a second dialog was built later: destroying the older one must not
  // withdraw the newer.
  if (g_dialog == this) g_dialog = nullptr;
}

void EingangsAnzahlWaehlen(TIOBauteil& bauteil) {
  TE_Anz_dlg* dlg = E_Anz_dlg();
  if (!dlg) return;
  // Set before each run because the dialog is reused: a count left over from a cancelled run for
  // another component would otherwise be shown.
  dlg->EingangsAnz->setValue(bauteil.EingangsAnz);
  if (DialogHost().Exec(*dlg) == mrOk) bauteil.SetEingangsAnz(dlg->EingangsAnz->value());
}
