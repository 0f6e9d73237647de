#pragma once
#include <functional>

#include "TreiberDlg.h"

class QComboBox;

// Settings of the VModul A/D: the COM port, the range its jumpers select,
// the information text and the pin editor.
class TVModulAD_Dlg : public TTreiberDlg {
 public:
  TVModulAD_Dlg();

  QComboBox* ComListe = nullptr;  // "KEIN"/"None", then COM1 to COM20
  QGroupBox* GroupBox1 = nullptr;
  QComboBox* Spannungscombo = nullptr;
  QPushButton* const Button1 = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;

  // Called with the new range index whenever the choice changes.
  std::function<void(int)> BeiBereich;
};
