#pragma once
#include <functional>

#include "CLabDlg.h"

class QLabel;

// Settings of a weather component: the receiver's COM port and the sensor,
// chosen by its type and address, with the pin editor.
class TWetterDlg : public TCLabDlg {
 public:
  TWetterDlg();

  QGroupBox* GroupBox1 = nullptr;
  QComboBox* SensorCombo = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* AdresseCombo = nullptr;  // "1" to "8"
  QLabel* AdresseLabel = nullptr;

  // Called when either list changes.
  std::function<void()> BeiAenderung;
  void ZeigeId(int id);
};
