#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The headline and the comment lines of a printout.
class TprTextDlg : public QDialog {
 public:
  explicit TprTextDlg(QWidget* parent = nullptr);

  QLabel *Label1, *Label2;
  QLineEdit* HeadlineEdit;
  QPlainTextEdit* Memo1;
  QPushButton* OKBtn;

  // The memo's lines, as the platform's string lists split a text.
  QStringList Zeilen() const;

 protected:
  void showEvent(QShowEvent* e) override;
};
