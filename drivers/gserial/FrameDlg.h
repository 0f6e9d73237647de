#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Prefix and suffix of a transmission, with the bytes they give.
class TFrame_Dlg : public QDialog {
 public:
  TFrame_Dlg();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* PrefixEdit = nullptr;
  QLineEdit* SuffixEdit = nullptr;
  QLabel* Monitor = nullptr;
  QPlainTextEdit* MonitorMemo = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button1 = nullptr;  // cancel
  QPushButton* Button2 = nullptr;  // OK

  // The preview: prefix bytes, the data, suffix bytes.
  void PrefixEditChange();

 protected:
  void showEvent(QShowEvent* event) override;
};
