/*
 * Fits the shared address dialog to printer ports, with $378 and $278 as presets; FormCreate runs
 * last, after the names and button text are set.
 */
#include "LPTDlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "Sprache.h"

TLPTDlg::TLPTDlg()
    : TAdressenDlg("LPTDlg", Tr(QStringLiteral("Anschluß"), QStringLiteral("Port address [HEX]")), {"LPT1 ($378)", 0x378},
                   {"LPT2 ($278)", 0x278}) {
  LPT1Btn->setObjectName(QStringLiteral("LPT1Btn"));
  LPT2Btn->setObjectName(QStringLiteral("LPT2Btn"));
  OptionsBtn->setText(Tr(QStringLiteral("erweitert >>>"), QStringLiteral("&Pin information >>>")));
  FormCreate();
}
