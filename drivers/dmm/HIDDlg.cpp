/*
 * Builds the fixed-size dialog for choosing a HID device and a model. Both boxes are created empty
 * and are filled by the interface that shows the dialog, which also reads them after OK.
 */
#include "HIDDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Sprache.h"

THIDDlg::THIDDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("HIDDlg"));
  setWindowTitle(QStringLiteral("HID-Interface"));
  setFixedSize(372, 262);
  GroupBox2 = new QGroupBox(Tr(QStringLiteral("HID-Gerätetreiber"), QStringLiteral("Device driver")), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(8, 8, 356, 58);
  // The box is a child of the group, so its geometry counts from the group's corner, and it is
  // deleted along with it.
  TreiberCombo = new QComboBox(GroupBox2);
  TreiberCombo->setObjectName(QStringLiteral("TreiberCombo"));
  TreiberCombo->setGeometry(10, 22, 336, 24);
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Unterstütztes Gerät"), QStringLiteral("Supported device")), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 72, 356, 58);
  ModellListe = new QComboBox(GroupBox1);
  ModellListe->setObjectName(QStringLiteral("ModellListe"));
  ModellListe->setGeometry(10, 22, 336, 24);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(8, 138, 356, 70);
  Memo1->setPlainText(
      Tr(QStringLiteral("Bitte wählen Sie den Treiber und das gewünschte Gerät. Das Gerät muß\n"
                        "am USB angeschlossen sein, damit es erkannt wird."),
         QStringLiteral("Please select the driver and the device.\nThe device must be connected to the USB.")));
  // Disabled because the text is only a hint; it takes no focus or input.
  Memo1->setEnabled(false);
  // Button1 is cancel and Button2 is OK here, the reverse of TDMMDlg, so code that finds buttons
  // by object name must know which dialog it has.
  Button1 = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(184, 220, 86, 28);
  Button2 = new QPushButton(QStringLiteral("&OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setDefault(true);
  Button2->setGeometry(278, 220, 86, 28);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}
