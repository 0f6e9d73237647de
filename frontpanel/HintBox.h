#pragma once
#include <QString>
#include <QWidget>

#include "Canvas.h"

// The small yellow box in which the front-panel window shows the name of the
// element under the mouse.
class THintBox : public QWidget {
 public:
  explicit THintBox(QWidget* parent = nullptr);

  QString Text;
  TFontData Font;

  // Stores the text; the box takes the text's size plus its margins.
  void SetText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* e) override;
};
