/*
 * Builds the driver dialog with a COM port list, a hidden hex address field in the same place and
 * an information text in the chosen language. A driver that works with an address calls
 * ZeigeAdressfeld to swap the two fields.
 */
#include "CLabDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "Eingabefelder.h"
#include "SerialPortTable.h"
#include "Sprache.h"

// The two names go to the OK and the cancel button in that order: here Button2 is OK and Button1
// cancels, the reverse of the numbering in the timing dialogs.
TCLabDlg::TCLabDlg() : TTreiberDlg(57, "Button2", "Button1") {
  setObjectName(QStringLiteral("CLabDlg"));
  FeldTitel->setTitle(Tr(QStringLiteral("Anschluß"), QStringLiteral("COM-Port")));
  ComListe = new QComboBox(FeldTitel);
  ComListe->setObjectName(QStringLiteral("ComListe"));
  ComListe->setGeometry(8, 22, 145, 24);
  ComListeFuellen(*ComListe);
  PortEdit = new QLineEdit(FeldTitel);
  PortEdit->setObjectName(QStringLiteral("PortEdit"));
  // Takes the list's exact place, so the swap moves nothing else in the group.
  PortEdit->setGeometry(ComListe->geometry());
  PortEdit->hide();
  // Named by the group's title, which the driver sets when it shows the edit.
  Zahlfeld(PortEdit, {QString(), 0, 0xFFFF, TZahlSchrift::Hex});
  OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>")));
  if (Sprache == 1)
    SetMemo({QStringLiteral("The SIOS-Interface is"), QStringLiteral("connected to a COM-port"),
             QStringLiteral("and offers:"), QString(), QStringLiteral("8 digital outputs"),
             QStringLiteral("8 digital inputs"), QStringLiteral("2 analogue inputs 0..5V"),
             QStringLiteral("2 analogue outputs 0..5V"), QStringLiteral("2 sensor inputs 0..2,5V")});
  else
    SetMemo({QStringLiteral("Das SIOS-Interface wird "), QStringLiteral("über eine COM-Schnittstelle"),
             QStringLiteral("angeschlossen und besitzt:"), QString(), QStringLiteral("- 8 digitale Ausgänge"),
             QStringLiteral("- 8 digitale Eingänge"), QStringLiteral("- 2 analoge Ausgänge 0..5 V"),
             QStringLiteral("- 2 analoge Eingänge 0..5 V"), QStringLiteral("- 2 Sensor-Eingänge 0..2,5 V")});
  FormCreate();
}

// Nothing here switches back to the list; the choice holds for the life of the dialog.
void TCLabDlg::ZeigeAdressfeld() {
  ComListe->hide();
  PortEdit->show();
}
