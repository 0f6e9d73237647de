#pragma once
#include <memory>
#include <vector>

#include "FP_Element.h"
#include "KurvenPunkt.h"

class QAction;
class QMenu;
class TGraf;

// The X-Y plotter element: one y value per pixel column of the x range (the
// newest wins), drawn as one curve from left to right, and a yellow marker
// at the current position.
class TFPXY : public TFP_Element {
  DECLARE_CLASS(TFPXY, TFP_Element)
 public:
  static constexpr int RecordSize = 50;

  explicit TFPXY(QWidget* parent = nullptr);
  ~TFPXY() override;

  double ymin = -10, ymax = 10, xmin = -10, xmax = 10;
  QString YEinheit = QStringLiteral("mA"), XEinheit = QStringLiteral("mV");  // at most 10 characters each
  std::vector<std::unique_ptr<TKurvenPunkt>> Spalten;  // one record per column
  std::vector<TKurvenPunkt*> Gesetzt;  // per column its record once a point is stored, else nullptr
  TGraf* Graf;
  int SpaltenAnz = 0;  // the plot panel's width at the last reset
  QWidget* Marker;     // on the plot panel, in front of the curve

  QMenu* Menu;
  std::vector<QAction*> MenuItems;  // in menu order, separators included

  void ResetState() override;
  void Clear();
  void AddPoint(double x, double y);
  void MoveMarker(double x, double y);
  double ColumnX(int i) const;
  int ColumnOf(double x) const;
  void RebuildCurve();
  // The action of the menu item with this tag.
  void MenuClick(int tag);

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  // Stores the point in its column; false when it lies outside or changes nothing.
  bool Speichere(double x, double y);
  // Both ranges with min not above max.
  void OrdneBereiche();
};
