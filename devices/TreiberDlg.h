#pragma once
#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TPinEdit;

// The frame that the driver settings dialogs share: a connection group at
// the left, an information text below it, OK and cancel, and the pin editor
// at the right, which the expander button brings into view by widening the
// form. Each dialog fills the group with its own controls.
class TTreiberDlg : public QDialog {
 public:
  QGroupBox* FeldTitel = nullptr;
  QPushButton* OptionsBtn = nullptr;
  TPinEdit* PinEdit1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* OkKnopf = nullptr;
  QPushButton* AbbrechenKnopf = nullptr;
  bool Erweitert = false;

  // The form shows only the connection part.
  int SchmaleBreite() const;
  int BreiteBreite() const;
  void OptionsBtnClick();
  // Stores the pin editor's pending edits, then closes with OK.
  void OKBtnClick();
  void SetMemo(const QStringList& zeilen);

 protected:
  // The group's height; the text and the buttons follow below it.
  TTreiberDlg(int feldHoehe, const char* okName, const char* abbrechenName);
  // Called by the derived dialog once its texts are set.
  void FormCreate();
};
