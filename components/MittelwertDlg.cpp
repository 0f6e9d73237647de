/*
 * Builds the dialog for the sampling interval and the block size of the mean value. It holds no
 * logic of its own: the caller sets the list row and the number before running it and reads both
 * back after OK.
 */
#include "MittelwertDlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "Sprache.h"
#include "Zeitbasen.h"


TMittelwertDlg::TMittelwertDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("MittelwertDlg");
  setWindowTitle(Tr(QStringLiteral("Mittelwert"), QStringLiteral("Mean value")));
  Label1 = new QLabel(Tr(QStringLiteral("Messrate:"), QStringLiteral("Samples per Second")), this);
  Label1->setObjectName("Label1");
  CB_Timebase = new QComboBox(this);
  CB_Timebase->setObjectName("CB_Timebase");
  // The caller uses the chosen row as an index into kZeitbasisSekunden, so these texts must keep
  // the order of that table.
  CB_Timebase->addItems(ZeitbasisTexte());
  Label2 = new QLabel(Tr(QStringLiteral("Anzahl der Messwerte zur Bildung des Mittelwertes:"),
                         QStringLiteral("Number of samples\nfor mean value")),
                      this);
  Label2->setObjectName("Label2");
  SE_Anzahl = new QSpinBox(this);
  SE_Anzahl->setObjectName("SE_Anzahl");
  // Matches the range to which a loaded block size is clamped.
  SE_Anzahl->setRange(2, 1000);
  Label2->setBuddy(SE_Anzahl);
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  CancelBtn->setObjectName("CancelBtn");
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(OKBtn);
  knoepfe->addWidget(CancelBtn);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Label1);
  spalte->addWidget(CB_Timebase);
  spalte->addWidget(Label2);
  spalte->addWidget(SE_Anzahl);
  spalte->addLayout(knoepfe);
  // The window takes the size its content needs and cannot be resized by the user.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}
