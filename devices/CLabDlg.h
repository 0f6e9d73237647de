#pragma once
#include "TreiberDlg.h"

class QComboBox;
class QLineEdit;

// The generic driver settings dialog: a COM port choice (or, for drivers
// that need one, a hex address), an information text and the pin editor.
class TCLabDlg : public TTreiberDlg {
 public:
  TCLabDlg();

  QComboBox* ComListe = nullptr;  // "KEIN"/"None", then COM1 to COM19
  QLineEdit* PortEdit = nullptr;  // hidden unless a driver needs an address
  QPushButton* const Button1 = AbbrechenKnopf;
  QPushButton* const Button2 = OkKnopf;

  // The address field in the COM list's place, for drivers that need one.
  void ZeigeAdressfeld();
};
