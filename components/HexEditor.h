#pragma once
#include <QDialog>
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The editor's grid. Cells are addressed as in a grid whose row 0 and column
// 0 are the fixed titles: cell (c, r) with c, r from 1 is the item at row
// r - 1, column c - 1; the titles are the header sections.
class THexGrid : public QTableWidget {
 public:
  explicit THexGrid(QWidget* parent);

  // Asked with the cell that is about to be left; false keeps it selected.
  std::function<bool(int c, int r)> OnSelectCell;

  QString Cells(int c, int r) const;
  void SetCells(int c, int r, const QString& text);
  // The first visible row from 1, and scrolling a row to the top.
  int TopRow() const;
  void SetTopRow(int r);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  bool zurueck_ = false;
};

// The memory contents editor of RAM and ROM: hex, binary or decimal view,
// fill, load from and save to a contents text file.
class THexEditor : public QDialog {
 public:
  THexEditor();

  bool Busy = false;    // set while the grid is filled: no cell checks then
  int TopAdresse = 0;   // the byte index shown in the top row
  int Laenge = 1024;    // the length in use
  uint8_t Modus = 0;    // 0 hex, 1 binary, 2 decimal
  std::array<uint8_t, 1024> Puffer{};

  THexGrid* HexGrid = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RB_Hex = nullptr;
  QRadioButton* RB_Bin = nullptr;
  QRadioButton* RB_Dez = nullptr;
  QLabel* Label2 = nullptr;
  QSpinBox* SE_Fill = nullptr;
  QPushButton* Button5 = nullptr;  // fill
  QPushButton* Button3 = nullptr;  // load
  QPushButton* Button4 = nullptr;  // save
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button1 = nullptr;  // OK
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* CB_AutoLoad = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* E_Datei = nullptr;
  QLabel* L_Bin = nullptr;

  void SetSprache();
  // Sets the view and checks its radio button, without filling the grid.
  void SetModus(uint8_t modus);
  void FillGrid();
  void RB_HexClick();
  bool HexGridSelectCell(int c, int r);
  void HexGridDblClick();
  bool CheckCell(int c, int r);
  int CellValue(int c, int r) const;
  // Reads a contents file into the buffer; the number of bytes read. Raises
  // EFileError when the file cannot be read.
  int LoadFile(const QString& pfad);
  // Raises EFileError when the file cannot be written.
  void SaveFile(const QString& pfad);
  void Button3Click();
  void Button4Click();
  void Button5Click();

  // OK takes the cell being edited too; an invalid one keeps the editor open.
  void accept() override;

 private:
  // The current cell checked and stored as if it were left.
  bool UebernimmAktuelleZelle();
  void Fehler(const QString& text);
};
