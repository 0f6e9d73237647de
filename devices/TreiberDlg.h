#pragma once
#include <QDialog>
#include <vector>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TPinEdit;

// The frame that the driver settings dialogs share: a connection group at
// the left, the dialog's own groups below it, the expander, an information
// text, OK and cancel, and the pin editor at the right, which the expander
// button brings into view by widening the form. Each dialog fills the groups
// with its own controls.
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
  // The connection group's height.
  TTreiberDlg(int feldHoehe, const char* okName, const char* abbrechenName);

  // The dialog's groups below the connection group, top to bottom.
  std::vector<QGroupBox*> Gruppen;
  // The form's height as a multiple of its narrow width.
  double HoehenFaktor = 1.75;
  // The expanded width counts this many times the connection group's left edge.
  int BreitFaktor = 4;
  // The text lies below the pin editor and shows with it.
  bool MemoUnterPinEdit = false;

  // Called by the derived dialog once its controls are made; the form opens
  // narrow. It is laid out again when shown, after the texts are filled.
  void FormCreate();
  void showEvent(QShowEvent* e) override;

 private:
  // Places the column, the text, the buttons and the pin editor. The column
  // is as wide as designed, or as its captions and text need.
  void Anordnen();
  void SetErweitert(bool erweitert);
  int rechteBreite_ = 0;  // the pin editor's, or the text's below it
  int hoehe_ = 0;
};
