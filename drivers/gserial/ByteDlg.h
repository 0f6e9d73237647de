#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The 256 byte sequences of the send-sequence component, one grid row each,
// with the bytes of the current row.
class TByte_Dlg : public QDialog {
 public:
  TByte_Dlg();

  // Row 0 and column 0 are fixed: the header and the values $00 to $FF.
  QTableWidget* Grid = nullptr;
  QLabel* Label3 = nullptr;
  QPlainTextEdit* MonitorMemo = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QPushButton* Button1 = nullptr;  // cancel
  QPushButton* Button2 = nullptr;  // OK

  // Column 1 from the list (entry 0 is the header), and back.
  void SetFolgen(const QStringList& folgen);
  QStringList Folgen() const;
  // The preview of the current row, or of a text being typed into it.
  void setMonitor();
  void ZeigeBytes(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
};
