#pragma once
#include <QDialog>
#include <array>

class QPushButton;
class QTableWidget;

// The 16 texts of the text display, by their addresses 0 to 15.
class TTextDisplayDlg : public QDialog {
 public:
  explicit TTextDisplayDlg(QWidget* parent = nullptr);

  void Fuellen(const std::array<QString, 16>& texte);
  // The texts of the grid, each cut to 50 characters.
  std::array<QString, 16> Texte() const;

  QTableWidget* SG;
  QPushButton *BT_OK, *BT_Abbruch;
};
