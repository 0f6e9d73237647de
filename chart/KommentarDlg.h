#pragma once
#include <QDialog>
#include <QPointer>

#include "Canvas.h"
#include "Kommentar.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The modal result of the delete button.
constexpr int mrIgnore = 5;

// Edits one annotation: its text, the annotated point and the label's font.
class TKommentarDlg : public QDialog {
 public:
  explicit TKommentarDlg(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;
  QLabel *LabelX, *LabelY, *LabelText;
  QLineEdit *EditX, *EditY, *EditText;
  QPushButton *LoeschenBtn, *StandardBtn, *FontBtn, *OKBtn, *CancelBtn;

  // The fields from the annotation; the font button then works on its font.
  void Fuellen(TKommentar& k);
  // x and y read from their fields; a message and false when one is no number.
  bool LiesPunkt(double& x, double& y);
  void StandardBtnClick();
  void FontBtnClick();

 private:
  QPointer<TKommentar> kommentar_;
};
