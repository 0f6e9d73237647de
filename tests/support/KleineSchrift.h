#pragma once
#include <QApplication>
#include <QFont>

// A small application font, in which the captions of the forms fit their
// designed sizes, so that the forms keep them; the font of before comes back
// at the end.
class TKleineSchrift {
 public:
  TKleineSchrift() : alt_(QApplication::font()) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(7);
    QApplication::setFont(f);
  }
  ~TKleineSchrift() { QApplication::setFont(alt_); }
  TKleineSchrift(const TKleineSchrift&) = delete;
  TKleineSchrift& operator=(const TKleineSchrift&) = delete;

 private:
  QFont alt_;
};
