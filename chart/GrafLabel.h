#pragma once
#include <QString>
#include <QWidget>

#include "Canvas.h"

// A one-line text on the chart that takes the size of its text, like the
// original platform's labels.
class TGrafLabel : public QWidget {
 public:
  explicit TGrafLabel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& text);
  TFontData Font;
  TColor Color = clWhite;  // the background
  bool Transparent = false;
  // Width and height from the text in Font; call after changing Font.
  void AutoSize();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString caption_;
};
