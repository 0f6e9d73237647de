#pragma once
#include <cstdint>

#include "TreiberDlg.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// Address settings of the converters driven at a COM port's UART
// registers: Com1, Com2 or an address of the user's own.
class TCon8kDlg : public TTreiberDlg {
 public:
  TCon8kDlg();

  QRadioButton* Com1Btn = nullptr;
  QRadioButton* Com2Btn = nullptr;
  QRadioButton* AndereBtn = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* PortEdit = nullptr;  // the address in hex
  QPushButton* const OKBtn = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;

  // 3F8 and 2F8 check their button; any other address is the user's own.
  void SetAdresse(uint16_t adresse);
};
