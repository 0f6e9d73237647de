#pragma once
#include <functional>

#include "TreiberDlg.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QWidget;

// Settings of the M232: the COM port and the direction of each of its 8 lines.
class TM232Dlg : public TTreiberDlg {
 public:
  TM232Dlg();

  QComboBox* ComListe = nullptr;  // "KEIN", COM1 to COM9
  QGroupBox* Konfiguration = nullptr;
  QWidget* Panel[8] = {};
  // RadioButton[2n] (tag 2n+1) makes line n an input, RadioButton[2n+1] an output.
  QRadioButton* RadioButton[16] = {};
  QPushButton* const OKBtn = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;

  // Switches line n at once; handed over by the interface.
  std::function<void(int n, bool eingang)> Umschalten;
  std::function<bool(int n)> IstEingang;

  void ZeigeRichtung(int n, bool eingang);
  void RadioClick(int tag);
};
