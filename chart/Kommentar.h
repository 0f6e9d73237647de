#pragma once
#include <functional>

#include "GrafLabel.h"

// An annotation: a label over the plot area with a leader line to the point
// it annotates. It can be dragged, and a double-click opens its dialog.
class TKommentar : public TGrafLabel {
 public:
  explicit TKommentar(QWidget* parent = nullptr);

  std::function<void(TKommentar*)> OnPosChange, OnDelete;
  double LabelX = 0, LabelY = 0;  // world position of the label's top-left corner
  double PunktX = 0, PunktY = 0;  // the annotated point
  bool Dragging = false;
  int DragX = 0, DragY = 0;  // where the drag began, in label pixels
  bool JustDoubleClicked = false;  // the next mouse move only clears the drag state
  bool Loeschen = false;  // marked for deletion

  // After a change of Font: new size, repaint.
  void FontGeaendert();
  // The dialog of the double-click.
  void Bearbeiten();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};
