#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TFarbQuadrat;
class TTabelle;

// The table's colours with a preview, and the headings of its value columns.
class TTabDlg : public QDialog {
 public:
  explicit TTabDlg(QWidget* parent = nullptr);
  void Fuellen(const TTabelle& t);
  void Uebernehmen(TTabelle& t) const;

  QGroupBox *GB_Farben, *GB_Vorschau, *GB_Ueberschriften;
  QLabel *L_Zeichen, *L_BK;
  TFarbQuadrat *S_Zeichen, *S_BK;
  QTableWidget* Tab;           // the preview
  QTableWidget* SG_Einheiten;  // channel name, heading
  QPushButton *Button2, *Button1;  // OK, cancel

 private:
  void Vorschau();
};
