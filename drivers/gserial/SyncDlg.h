#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The sync bytes that end a received number, with the bytes they give.
class TSync_Dlg : public QDialog {
 public:
  TSync_Dlg();

  QLabel* Label1 = nullptr;
  QLineEdit* SynchronEdit = nullptr;
  QLabel* Monitor = nullptr;
  QPlainTextEdit* MonitorMemo = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button1 = nullptr;  // cancel
  QPushButton* Button2 = nullptr;  // OK

  void SynchronEditChange();

 protected:
  void showEvent(QShowEvent* event) override;
};
