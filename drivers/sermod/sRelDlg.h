#pragma once
#include <functional>

#include "TreiberDlg.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// Settings of the relay card chain: the COM port and the number of cards.
class TsRelDlg : public TTreiberDlg {
 public:
  TsRelDlg();

  QComboBox* ComListe = nullptr;  // "KEIN", COM1 to COM9
  QLabel* Label1 = nullptr;
  QSpinBox* AnzahlSpin = nullptr;
  QRadioButton* EineKarte = nullptr;
  QRadioButton* ZweiKarten = nullptr;
  QRadioButton* DreiKarten = nullptr;
  QRadioButton* VierKarten = nullptr;
  QPushButton* const OKBtn = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;

  // Called with the spin edit's value whenever the count changes.
  std::function<void(int)> OnAnzahl;
};
