#pragma once
#include <QDialog>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TPinEdit;

// The settings dialog of the generic serial components: COM port and line
// parameters, a text on the chosen kind, the pin editor behind an expander
// button, and the buttons of the kind's smaller dialogs, whose values it
// keeps until the interface takes them.
class TComDlg : public QDialog {
 public:
  TComDlg();

  QGroupBox* FeldTitel = nullptr;
  QComboBox* ComListe = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QComboBox* BaudCombo = nullptr;
  QComboBox* DataCombo = nullptr;
  QComboBox* ParityCombo = nullptr;
  QComboBox* StopCombo = nullptr;
  QPlainTextEdit* ByteMemo = nullptr;
  QPlainTextEdit* BytefolgeMemo = nullptr;
  QPlainTextEdit* ZahlMemo = nullptr;
  QPlainTextEdit* ByteRecMemo = nullptr;
  QPlainTextEdit* ZahlRecMemo = nullptr;
  QPushButton* FrameBtn = nullptr;
  QPushButton* BytefolgeBtn = nullptr;
  QPushButton* FormatBtn = nullptr;
  QPushButton* SyncBtn = nullptr;
  QPushButton* OptionsBtn = nullptr;
  TPinEdit* PinEdit1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel

  bool Schmal = true;  // the pin editor is cut off
  QString PrefixText, SuffixText, SyncText;
  QStringList Folgen;
  uint8_t Format = 1, Stellen = 5, NachKomma = 3, VorKomma = 5;

  // Shows the kind's text and buttons (0 send byte .. 4 receive number).
  void ZeigeArt(int art);
  void FormShow();
  void OptionsBtnClick();
  void OKBtnClick();
  void FrameBtnClick();
  void BytefolgeBtnClick();
  void FormatBtnClick();
  void SyncBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
};
