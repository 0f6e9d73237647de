/*
 * Fills in the address dialog for COM-port converters, offering 0x3F8 and 0x2F8 as fixed choices;
 * captions, names and height factor are set before FormCreate runs.
 */
#include "Con8kDlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "Sprache.h"

TCon8kDlg::TCon8kDlg()
    : TAdressenDlg("Con8kDlg", Tr(QStringLiteral("Anschluß"), QStringLiteral("COM-Port")), {"Com1 ($3F8)", 0x3F8},
                   {"Com2 ($2F8)", 0x2F8}) {
  Com1Btn->setObjectName(QStringLiteral("Com1Btn"));
  Com2Btn->setObjectName(QStringLiteral("Com2Btn"));
  OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>")));
  HoehenFaktor = 1.8;
  FormCreate();
}
