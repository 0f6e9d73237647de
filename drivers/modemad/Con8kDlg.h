#pragma once
#include "AdressenDlg.h"

// Address settings of the converters driven at a COM port's UART
// registers: Com1, Com2 or an address of the user's own.
class TCon8kDlg : public TAdressenDlg {
 public:
  TCon8kDlg();

  QRadioButton* const Com1Btn = Vorgabe1Btn;
  QRadioButton* const Com2Btn = Vorgabe2Btn;
  QPushButton* const OKBtn = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;
};
