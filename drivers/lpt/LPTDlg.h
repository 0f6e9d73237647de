#pragma once
#include "AdressenDlg.h"

// Settings of the printer-port register drivers: LPT1, LPT2 or an address of
// the user's own, the information text and the pin editor.
class TLPTDlg : public TAdressenDlg {
 public:
  TLPTDlg();

  QRadioButton* const LPT1Btn = Vorgabe1Btn;
  QRadioButton* const LPT2Btn = Vorgabe2Btn;
  QPushButton* const Button2 = AbbrechenKnopf;
  QPushButton* const OKBtn = OkKnopf;
};
