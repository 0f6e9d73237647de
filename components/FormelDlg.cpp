/*
 * Builds a fixed-size dialog with a spin box for the number of inputs and a line for the formula
 * text. Both are public members, so a caller can fill them before the dialog is shown and read
 * them after it closes. The text is not checked here: OK accepts whatever was typed. A change of
 * the count goes through one signal to the caption that names the usable variables.
 */
#include "FormelDlg.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Sprache.h"

TFormelDlg::TFormelDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("FormelDlg");
  setWindowTitle(Tr(QStringLiteral("Formeleingabe"), QStringLiteral("Formula")));
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Eingänge"), QStringLiteral("Inputs")), this);
  GroupBox1->setObjectName("GroupBox1");
  EingangsAnz = new QSpinBox(GroupBox1);
  EingangsAnz->setObjectName("EingangsAnz");
  EingangsAnz->setRange(1, 16);
  EingangsAnz->setValue(1);
  auto* eingaenge = new QHBoxLayout(GroupBox1);
  eingaenge->addWidget(EingangsAnz);
  eingaenge->addStretch(1);

  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName("GroupBox2");
  Formel = new QLineEdit(GroupBox2);
  Formel->setObjectName("Formel");
  Formel->setMinimumWidth(360);
  auto* formel = new QVBoxLayout(GroupBox2);
  formel->addWidget(Formel);

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  Button2->setObjectName("Button2");
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // The setValue above ran before this connection existed, so the constructor calls ZeigeVariablen
  // once itself at the end.
  connect(EingangsAnz, &QSpinBox::valueChanged, this, [this] { ZeigeVariablen(); });

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(Button1);
  knoepfe->addWidget(Button2);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(GroupBox1);
  spalte->addWidget(GroupBox2);
  spalte->addLayout(knoepfe);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  ZeigeVariablen();
}

void TFormelDlg::ZeigeVariablen() {
  // Inputs count from 0, so the last name is one below the count: 1 gives E0 ... E0, 16 gives E0
  // ... E15.
  GroupBox2->setTitle(Tr(QStringLiteral("Formel  (Variablen E0 ... E%1)"), QStringLiteral("Formula  (Variables E0 ... E%1)"))
                          .arg(EingangsAnz->value() - 1));
}

void TFormelDlg::showEvent(QShowEvent* event) {
  ZeigeVariablen();
  QDialog::showEvent(event);
}
