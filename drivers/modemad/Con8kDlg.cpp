#include "Con8kDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "Sprache.h"

TCon8kDlg::TCon8kDlg() : TTreiberDlg(129, "OKBtn", "Button2") {
  setObjectName(QStringLiteral("Con8kDlg"));
  FeldTitel->setTitle(Tr(QStringLiteral("Anschluß"), QStringLiteral("COM-Port")));
  Com1Btn = new QRadioButton(QStringLiteral("Com1 ($3F8)"), FeldTitel);
  Com1Btn->setObjectName(QStringLiteral("Com1Btn"));
  Com1Btn->setGeometry(10, 22, 141, 20);
  Com2Btn = new QRadioButton(QStringLiteral("Com2 ($2F8)"), FeldTitel);
  Com2Btn->setObjectName(QStringLiteral("Com2Btn"));
  Com2Btn->setGeometry(10, 44, 141, 20);
  AndereBtn = new QRadioButton(Tr(QStringLiteral("Selbstdefiniert:"), QStringLiteral("User defined:")), FeldTitel);
  AndereBtn->setObjectName(QStringLiteral("AndereBtn"));
  AndereBtn->setGeometry(10, 66, 141, 20);
  Label1 = new QLabel(Tr(QStringLiteral("Basis-"), QStringLiteral("Port-")), FeldTitel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(28, 90, 60, 16);
  Label2 = new QLabel(Tr(QStringLiteral("adresse"), QStringLiteral("address")), FeldTitel);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(28, 106, 60, 16);
  PortEdit = new QLineEdit(FeldTitel);
  PortEdit->setObjectName(QStringLiteral("PortEdit"));
  PortEdit->setGeometry(90, 96, 60, 22);
  OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>")));

  // Checked from the program or by the user, a button does the same.
  connect(Com1Btn, &QRadioButton::toggled, this, [this](bool an) {
    if (!an) return;
    PortEdit->setText(QStringLiteral("3F8"));
    PortEdit->setEnabled(false);
  });
  connect(Com2Btn, &QRadioButton::toggled, this, [this](bool an) {
    if (!an) return;
    PortEdit->setText(QStringLiteral("2F8"));
    PortEdit->setEnabled(false);
  });
  connect(AndereBtn, &QRadioButton::toggled, this, [this](bool an) {
    if (an) PortEdit->setEnabled(true);
  });
  FormCreate();
  setFixedSize(width(), int(std::lrint(width() * 1.8)));
}

void TCon8kDlg::SetAdresse(uint16_t adresse) {
  if (adresse == 0x2F8) {
    Com2Btn->setChecked(true);
  } else if (adresse == 0x3F8) {
    Com1Btn->setChecked(true);
  } else {
    AndereBtn->setChecked(true);
    PortEdit->setText(QStringLiteral("%1").arg(adresse, 3, 16, QLatin1Char('0')).toUpper());
  }
}
