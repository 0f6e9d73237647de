#pragma once
#include <QDialog>

#include "Flaeche.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class TFarbQuadrat;

// The shape's type, pen width and colour and fill colour.
class TFlaecheDlg : public QDialog {
 public:
  explicit TFlaecheDlg(QWidget* parent = nullptr);
  void Fuellen(const TShape& s);
  void Uebernehmen(TShape& s) const;
  // The shape type of each entry of StyleBox, in list order.
  static constexpr TShape::TShapeType kFormen[] = {TShape::stCircle,    TShape::stEllipse, TShape::stRectangle,
                                                   TShape::stRoundRect, TShape::stSquare,  TShape::stRoundSquare};

  QComboBox* StyleBox;
  QSpinBox* SpinEdit1;
  TFarbQuadrat *S_Stift, *S_BK;
  QPushButton *BT_OK, *BT_Abbrechen;
};
