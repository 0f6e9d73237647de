#pragma once
#include <QString>
#include <array>
#include <vector>

#include "FP_Element.h"

class QAction;
class QMenu;
class QTableWidget;

// The table element: up to ten value columns and a time column; row 0 holds
// the headings, the data rows follow. The rows are never stored.
class TTabelle : public TFP_Element {
  DECLARE_CLASS(TTabelle, TFP_Element)
 public:
  static constexpr int MaxKanal = 10;
  static constexpr int MaxZeilen = 30000;  // grid rows, headings included

  explicit TTabelle(QWidget* parent = nullptr);

  QTableWidget* Grid;  // the data rows; its header is row 0
  QMenu* Menu;
  std::vector<QAction*> MenuItems;

  int Kanal() const { return kanal_; }
  void SetKanal(int n);
  // Rows as the grid counts them: the headings and the data rows.
  int RowCount() const;
  QString Cell(int col, int row) const;
  // The heading of a value column.
  QString Ueberschrift(int col) const { return Cell(col, 0); }
  void SetUeberschrift(int col, const QString& text);
  TColor Zeichenfarbe() const { return zeichen_; }
  TColor Hintergrundfarbe() const { return hintergrund_; }
  void SetFarben(TColor zeichen, TColor hintergrund);

  void AddZeile(const std::array<double, MaxKanal>& werte);
  void Clear();
  // The export file's lines, without their line ends.
  QStringList ExportZeilen() const;
  // Writes the export file; a message and false when it cannot be written.
  bool Exportiere(const QString& pfad);
  // The menu's export: asks for a file name first.
  void MenuClick(int tag);

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void FarbenAnwenden();
  int kanal_ = 0;
  TColor zeichen_ = clBlack, hintergrund_ = clWhite;
};
