#pragma once
#include <QDialog>

#include "Canvas.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

// The text-and-font dialog of free texts. The program keeps one instance
// (Label_Dlg()), so a new text takes the font that was chosen last.
class TLabel_Dlg : public QDialog {
 public:
  explicit TLabel_Dlg(QWidget* parent = nullptr);
  ~TLabel_Dlg() override;

  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Bezeichner = nullptr;
  QPushButton* FontKnopf = nullptr;  // a caller may disable it
  QPushButton* Button1 = nullptr;    // OK
  QPushButton* Button2 = nullptr;    // Cancel
  TFontData Font;

  void FontKnopfClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

// The shared instance created at program start; nullptr before that.
TLabel_Dlg* Label_Dlg();
// Makes a dialog the shared one (nullptr: none). A shared dialog that is
// destroyed stops being the shared one.
void SetLabel_Dlg(TLabel_Dlg* dialog);
