/*
 * Builds the recorder's settings dialog and checks the prefix before it closes with OK. The caller
 * fills the widgets, runs the dialog and reads them back only after OK. Each change of the prefix
 * or of the overwrite box refreshes the file name preview through ZeigeDateiname.
 */
#include "MesswertRecorderDlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "DialogHost.h"
#include "MesswertRecorder.h"
#include "Sprache.h"

TMesswertRecorderDlg::TMesswertRecorderDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("MesswertRecorderDlg");
  setWindowTitle(Tr(QStringLiteral("Messwertrecorder"), QStringLiteral("Data recorder")));
  Label1 = new QLabel(Tr(QStringLiteral("Kanäle:"), QStringLiteral("Channels")), this);
  Label1->setObjectName("Label1");
  SE_Kanal = new QSpinBox(this);
  SE_Kanal->setObjectName("SE_Kanal");
  // The same limits, 1 to 16, that the recorder demands when it loads a channel count.
  SE_Kanal->setRange(1, TBTMesswertRecorder::kMaxKanaele);
  Label1->setBuddy(SE_Kanal);
  Label2 = new QLabel(Tr(QStringLiteral("Datei-Präfix:"), QStringLiteral("File prefix")), this);
  Label2->setObjectName("Label2");
  E_Datei = new QLineEdit(this);
  E_Datei->setObjectName("E_Datei");
  // DateiPraefix cuts at this same length, so for typed text the comparison in accept fails
  // because of a forbidden character, not because of the length.
  E_Datei->setMaxLength(TBTMesswertRecorder::kMaxPraefix);
  CB_Overwrite = new QCheckBox(Tr(QStringLiteral("&Datei überschreiben"), QStringLiteral("&Owerwite file")), this);
  CB_Overwrite->setObjectName("CB_Overwrite");
  L_Dateiname = new QLabel(this);
  L_Dateiname->setObjectName("L_Dateiname");
  L_Dateiname->setStyleSheet(QStringLiteral("color: navy"));
  CB_Zeit = new QCheckBox(Tr(QStringLiteral("Zeit mit aufnehmen"), QStringLiteral("Record system &time")), this);
  CB_Zeit->setObjectName("CB_Zeit");
  CB_Datum = new QCheckBox(Tr(QStringLiteral("Datum mit aufnehmen"), QStringLiteral("Record system &date")), this);
  CB_Datum->setObjectName("CB_Datum");
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  CancelBtn->setObjectName("CancelBtn");
  // accept is virtual, so this connection reaches the override below with its prefix check.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // textChanged is also sent when the caller sets the text, so the preview follows the initial
  // values too.
  connect(E_Datei, &QLineEdit::textChanged, this, [this] { ZeigeDateiname(); });
  connect(CB_Overwrite, &QCheckBox::toggled, this, [this] { ZeigeDateiname(); });

  auto* felder = new QGridLayout;
  felder->addWidget(Label1, 0, 0);
  felder->addWidget(SE_Kanal, 0, 1);
  felder->addWidget(Label2, 1, 0);
  felder->addWidget(E_Datei, 1, 1);
  felder->addWidget(CB_Overwrite, 2, 0, 1, 2);
  felder->addWidget(L_Dateiname, 3, 0, 1, 2);
  felder->addWidget(CB_Zeit, 4, 0, 1, 2);
  felder->addWidget(CB_Datum, 5, 0, 1, 2);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(OKBtn);
  knoepfe->addWidget(CancelBtn);
  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(felder);
  spalte->addLayout(knoepfe);
  // Ties the window to its content's size, so it adapts when the preview text gets longer.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Must come after the prefix field, the overwrite box and the label exist, as it uses all three.
  ZeigeDateiname();
}

void TMesswertRecorderDlg::ZeigeDateiname() {
  // "xxx" stands for the running number that is only found at the start of a run: "mess" shows as
  // MESS.LOG or MESSxxx.LOG.
  L_Dateiname->setText(Tr(QStringLiteral("Dateiname: "), QStringLiteral("Filename: ")) + E_Datei->text().toUpper() +
                       (CB_Overwrite->isChecked() ? QStringLiteral(".LOG") : QStringLiteral("xxx.LOG")));
}

void TMesswertRecorderDlg::accept() {
  const QString praefix = E_Datei->text().toUpper();
  // The text is valid if filtering leaves it unchanged: "mess" passes as "MESS", while "MESS1"
  // shrinks to "MESS" and is refused. An empty text passes.
  if (DateiPraefix(praefix) != praefix) {
    DialogHost().MessageBox(this,
                            Tr(QStringLiteral("Für den Datei-Präfix bitte nur A..Z benutzen."),
                               QStringLiteral("Use only A..Z for prefix.")),
                            QStringLiteral("Vektrona"), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return;
  }
  QDialog::accept();
}
