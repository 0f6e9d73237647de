#pragma once
#include <cstdint>

#include "TreiberDlg.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// Settings of the printer-port register drivers: LPT1, LPT2 or an address of
// the user's own, the information text and the pin editor.
class TLPTDlg : public TTreiberDlg {
 public:
  TLPTDlg();

  QRadioButton* LPT1Btn = nullptr;
  QRadioButton* LPT2Btn = nullptr;
  QRadioButton* AndereBtn = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* PortEdit = nullptr;  // the address in hex
  QPushButton* const Button2 = AbbrechenKnopf;
  QPushButton* const OKBtn = OkKnopf;

  // 0x378 and 0x278 choose their button; any other address is the user's own.
  void SetAdresse(uint16_t adresse);
  uint16_t Adresse() const;
};
