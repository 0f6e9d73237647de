#include "MittelwertDlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "Sprache.h"

namespace {
// The time-base texts of the recorders' range dialog.
const char* const kZeitbasisTexte[14][2] = {
    {"0.1 Sekunden", "0.1 Second"}, {"0.2 Sekunden", "0.2 Second"}, {"0.5 Sekunden", "0.5 Second"},
    {"1 Sekunde", "1 Second"},      {"2 Sekunden", "2 Seconds"},    {"5 Sekunden", "5 Seconds"},
    {"10 Sekunden", "10 Seconds"},  {"30 Sekunden", "30 Seconds"},  {"1 Minute", "1 Minute"},
    {"2 Minuten", "2 Minutes"},     {"5 Minuten", "5 Minutes"},     {"10 Minuten", "10 Minutes"},
    {"20 Minuten", "20 Minutes"},   {"30 Minuten", "30 Minutes"},
};
}  // namespace

TMittelwertDlg::TMittelwertDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("MittelwertDlg");
  setWindowTitle(Tr(QStringLiteral("Mittelwert"), QStringLiteral("Mean value")));
  Label1 = new QLabel(Tr(QStringLiteral("Messrate:"), QStringLiteral("Samples per Second")), this);
  Label1->setObjectName("Label1");
  CB_Timebase = new QComboBox(this);
  CB_Timebase->setObjectName("CB_Timebase");
  for (const auto& text : kZeitbasisTexte) CB_Timebase->addItem(Tr(QString::fromLatin1(text[0]), QString::fromLatin1(text[1])));
  Label2 = new QLabel(Tr(QStringLiteral("Anzahl der Messwerte zur Bildung des Mittelwertes:"),
                         QStringLiteral("Number of samples\nfor mean value")),
                      this);
  Label2->setObjectName("Label2");
  SE_Anzahl = new QSpinBox(this);
  SE_Anzahl->setObjectName("SE_Anzahl");
  SE_Anzahl->setRange(2, 1000);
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
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}
