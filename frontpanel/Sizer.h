#pragma once
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

#include "Geometry.h"

class TDesign;
class TFP_Element;

// The frame around a selected front-panel element in edit mode: the element
// lies in it at (6, 6), its border carries eight sizing handles. Dragging the
// frame moves the selection, dragging a handle sizes the element.
class TSizer : public QWidget {
 public:
  using TNotifyEvent = std::function<void(TSizer*)>;

  explicit TSizer(QWidget* surface);
  ~TSizer() override;

  TNotifyEvent OnChange, OnSetMoving, OnResetMoving, MachTransparent;
  bool Sizeable() const { return sizeable_; }
  void SetSizeable(bool value);

  // Handles 1..8 in client coordinates (index 0 unused).
  QRect Griffe[9];
  QPoint Anker;                 // move anchor
  TRect SizingLetztes;          // sizing rectangle last drawn, screen coordinates
  bool SizingGezeichnet = false;
  QPoint SizingDruck;           // press point of a sizing
  bool DoppelKlick = false;
  bool Moving = false, UeberGriff = false;
  int Griff = 0;                // held handle, 0 none
  TFP_Element* Element = nullptr;
  int dx = 0, dy = 0;           // the move offset handed to the surface
  int Rasterweite = 32;

  // Mouse handling in client coordinates (the control's events call these).
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint p);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p);
  void DblClick();

  void ComputeHandles();
  int HandleAt(QPoint p) const;
  // The new element rectangle of a sizing (screen coordinates).
  TRect SizingRect(QPoint p) const;
  void DrawSizingRect(const TRect& r);
  void EraseSizingRect();
  // The cursor stays 7 pixels inside the surface while a button is held.
  void ClipCursorToSurface();
  void FreeCursor();
  TDesign* Surface() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  bool HandleAllowed(int handle) const;
  QPoint Clipped(QPoint p) const;
  void StartMoving();
  void UpdateCursor(int handle);
  bool sizeable_ = false;
  std::optional<QRect> clip_;  // surface coordinates
};
