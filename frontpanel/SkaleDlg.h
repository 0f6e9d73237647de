#pragma once
#include <QDialog>

#include "Skale.h"

class QPushButton;
class QRadioButton;
class QSpinBox;

// The scale's divisions, long-tick start and step, and its orientation.
class TSkaleDlg : public QDialog {
 public:
  explicit TSkaleDlg(QWidget* parent = nullptr);
  void Fuellen(const TSkale& s);
  TSkale::TOrientierung Orientierung() const;

  QSpinBox *STeile, *GrossStrich, *GrossStart;
  QRadioButton *RKnopf, *LKnopf, *OKnopf, *UKnopf;
  QPushButton *BT_OK, *BT_Abbrechen;
};
