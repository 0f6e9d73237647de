/*
 * Builds a form with one text field and two buttons, and connects the buttons to accept and
 * reject. It neither loads nor stores the caption: whoever runs it fills Titel beforehand and
 * reads it afterwards.
 */
#include "FPTitelDlg.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "Eingabefelder.h"
#include "Sprache.h"

TFPTitelDlg::TFPTitelDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("FPTitelDlg");
  setWindowTitle(Tr(QStringLiteral("Frontplatte"), QStringLiteral("Front panel")));
  auto* column = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Titel"), QStringLiteral("Caption")), this);
  auto* box = new QVBoxLayout(GroupBox1);
  Titel = new QLineEdit(GroupBox1);
  Textfeld(Titel);
  Titel->setObjectName("Titel");
  Titel->setMaxLength(50);
  box->addWidget(Titel);
  column->addWidget(GroupBox1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  // As the default button, OK also answers the Enter key pressed in the text field.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  row->addWidget(OKBtn);
  row->addWidget(CancelBtn);
  column->addLayout(row);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}
