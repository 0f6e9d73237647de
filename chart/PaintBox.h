#pragma once
#include <QWidget>
#include <functional>

class TCanvas;

// A plain drawing and mouse surface whose owner supplies the painting and
// the mouse handling.
class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent = nullptr);

  int Tag = 0;
  std::function<void(TPaintBox* sender, TCanvas& canvas)> OnPaint;
  std::function<void(TPaintBox* sender, Qt::MouseButton button, QPoint p)> OnMouseDown, OnMouseUp;
  std::function<void(TPaintBox* sender, Qt::MouseButtons buttons, QPoint p)> OnMouseMove;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};
