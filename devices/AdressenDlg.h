#pragma once
#include <cstdint>

#include "TreiberDlg.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// A driver dialog whose device sits at one of two usual port addresses or at
// one of the user's own: two preset buttons, "user defined" and the hex edit.
class TAdressenDlg : public TTreiberDlg {
 public:
  struct Vorgabe {
    const char* Text;
    uint16_t Adresse;
  };

  QRadioButton* Vorgabe1Btn = nullptr;
  QRadioButton* Vorgabe2Btn = nullptr;
  QRadioButton* AndereBtn = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* PortEdit = nullptr;  // the address in hex

  // A preset address checks its button; any other address is the user's own.
  void SetAdresse(uint16_t adresse);
  uint16_t Adresse() const;

 protected:
  TAdressenDlg(const char* name, const QString& feldTitel, Vorgabe eins, Vorgabe zwei);

 private:
  Vorgabe vorgaben_[2];
};
