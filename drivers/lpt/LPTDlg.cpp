#include "LPTDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Pin.h"
#include "Sprache.h"

TLPTDlg::TLPTDlg() : TTreiberDlg(129, "OKBtn", "Button2") {
  setObjectName(QStringLiteral("LPTDlg"));
  FeldTitel->setTitle(Tr(QStringLiteral("Anschluß"), QStringLiteral("Port address [HEX]")));
  LPT1Btn = new QRadioButton(QStringLiteral("LPT1 ($378)"), FeldTitel);
  LPT1Btn->setObjectName(QStringLiteral("LPT1Btn"));
  LPT1Btn->setGeometry(10, 22, 141, 20);
  LPT2Btn = new QRadioButton(QStringLiteral("LPT2 ($278)"), FeldTitel);
  LPT2Btn->setObjectName(QStringLiteral("LPT2Btn"));
  LPT2Btn->setGeometry(10, 44, 141, 20);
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
  OptionsBtn->setText(Tr(QStringLiteral("erweitert >>>"), QStringLiteral("&Pin information >>>")));

  connect(LPT1Btn, &QRadioButton::clicked, this, [this] {
    PortEdit->setText(QStringLiteral("378"));
    PortEdit->setEnabled(false);
  });
  connect(LPT2Btn, &QRadioButton::clicked, this, [this] {
    PortEdit->setText(QStringLiteral("278"));
    PortEdit->setEnabled(false);
  });
  connect(AndereBtn, &QRadioButton::clicked, this, [this] { PortEdit->setEnabled(true); });
  FormCreate();
}

void TLPTDlg::SetAdresse(uint16_t adresse) {
  if (adresse == 0x278) {
    LPT2Btn->setChecked(true);
    PortEdit->setText(QStringLiteral("278"));
    PortEdit->setEnabled(false);
  } else if (adresse == 0x378) {
    LPT1Btn->setChecked(true);
    PortEdit->setText(QStringLiteral("378"));
    PortEdit->setEnabled(false);
  } else {
    AndereBtn->setChecked(true);
    PortEdit->setText(QStringLiteral("%1").arg(adresse, 3, 16, QLatin1Char('0')).toUpper());
    PortEdit->setEnabled(true);
  }
}

uint16_t TLPTDlg::Adresse() const { return HexToWord(PortEdit->text()); }
