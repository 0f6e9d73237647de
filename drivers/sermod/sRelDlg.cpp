/*
 * Builds the settings dialog for the relay card chain in code: a COM port list, a card count and a
 * help text. The dialog keeps no count of its own beyond the spin box; changes go out through
 * OnAnzahl, which the owner may assign after construction. The controls are children of FeldTitel,
 * so Qt deletes them with it.
 */
#include "sRelDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "SerialPortTable.h"
#include "Sprache.h"

TsRelDlg::TsRelDlg() : TTreiberDlg(150, "OKBtn", "Button2") {
  setObjectName(QStringLiteral("sRelDlg"));
  resize(398, 290);
  FeldTitel->setTitle(QStringLiteral("Anschluß"));
  ComListe = new QComboBox(FeldTitel);
  ComListe->setObjectName(QStringLiteral("ComListe"));
  ComListe->setGeometry(8, 22, 145, 24);
  // The list needs its entries before the constructor selects index 0 at the end.
  ComListeFuellen(*ComListe);
  Label1 = new QLabel(Tr(QStringLiteral("Anzahl der Relaiskarten:"), QStringLiteral("Number of relay cards:")), FeldTitel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 54, 145, 16);
  AnzahlSpin = new QSpinBox(FeldTitel);
  AnzahlSpin->setObjectName(QStringLiteral("AnzahlSpin"));
  AnzahlSpin->setGeometry(8, 72, 60, 22);
  // Same limits as TSerRelais::kMaxKarten and its clamp; change them together.
  AnzahlSpin->setRange(1, 60);
  // Set before the signal is connected, so construction reports no count.
  AnzahlSpin->setValue(1);
  Label1->setBuddy(AnzahlSpin);
  const char* const namen[] = {"EineKarte", "ZweiKarten", "DreiKarten", "VierKarten"};
  // Holds the addresses of the member pointers, so the loop can fill the members themselves.
  QRadioButton** knoepfe[] = {&EineKarte, &ZweiKarten, &DreiKarten, &VierKarten};
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    auto* k = new QRadioButton(i == 0 ? Tr(QStringLiteral("&1 Relaiskarte"), QStringLiteral("&1 Relay card"))
                                      : Tr(QStringLiteral("&%1 Relaiskarten").arg(n), QStringLiteral("&%1 Relay cards").arg(n)),
                               FeldTitel);
    k->setObjectName(QString::fromLatin1(namen[i]));
    k->setProperty("Tag", i + 1);
    // Rows of 12 pixels: the buttons start at 98, 110, 122 and 134, and the last ends at 146.
    k->setGeometry(8, 98 + 12 * i, 145, 12);
    k->hide();
    connect(k, &QRadioButton::clicked, this, [this] {
      if (OnAnzahl) OnAnzahl(AnzahlSpin->value());
    });
    *knoepfe[i] = k;
  }
  // Qt emits this for setValue from code as well as for user input, but not when the value stays
  // the same. OnAnzahl is looked up at each signal, and an empty one is skipped.
  connect(AnzahlSpin, &QSpinBox::valueChanged, this, [this](int n) {
    if (OnAnzahl) OnAnzahl(n);
  });
  OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>")));
  if (Sprache == 1)
    SetMemo({QStringLiteral("Several serial relay cards"), QStringLiteral("may be connected to a single"),
             QStringLiteral("COM port. (CONRAD)")});
  else
    SetMemo({QStringLiteral("Sie können mehrere serielle"), QStringLiteral("Relaiskarten (Conrad) an EINER"),
             QStringLiteral("seriellen Schnittstelle betreiben.")});
  ComListe->setCurrentIndex(0);
  // Called last, when all controls of this dialog exist.
  FormCreate();
}
