#pragma once
#include <QDialog>

class QComboBox;
class TLcdDisplay;

// The seven-segment display's colours: one list of lit and dark pairs, with a preview digit.
class TSeg7Dlg : public QDialog {
 public:
  explicit TSeg7Dlg(QWidget* parent = nullptr);

  void Fuellen(const TLcdDisplay& anzeige);
  void Uebernehmen(TLcdDisplay& anzeige) const;

  QComboBox* CB_Farbe;
  TLcdDisplay* Vorschau;
};
