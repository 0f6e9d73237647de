/*
 * Moves and paints a meter needle over an arc scale. Each timer tick shifts Aktuell toward Ziel,
 * ZeichneZeiger turns that angle into a tip pixel and requests a repaint, and paintEvent draws
 * scale, texts and needle. Scale and needle are computed from the pivot and the height, so they
 * follow the widget's size.
 */
#include "Messwerk.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

tmesswerk::tmesswerk(QWidget* parent) : QWidget(parent) {
  // The movement draws over the frame's face; what it leaves shows the face.
  setAttribute(Qt::WA_NoSystemBackground);
  timer_ = new QTimer(this);
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer_->start();
  for (TText& t : Texte) {
    t.Font.Name = QStringLiteral("Arial");
    t.Font.Style = fsBold;
  }
}

QPoint tmesswerk::Drehpunkt() const { return {width() / 2, height() + height() / 2}; }

// Angles count from straight down and grow toward the left: pi points straight up. At height 100
// the pivot is at y = 150, and the needle's tip at pi, radius 117.86, lands at y = 33.
QPoint tmesswerk::PunktBei(double r, double a) const {
  QPoint d = Drehpunkt();
  return {d.x() + int(std::trunc(std::sin(a) * r)), d.y() + int(std::trunc(r * std::cos(a)))};
}

QPoint tmesswerk::Spitze(double a) const { return PunktBei(height() + height() / 5.6, a); }

void tmesswerk::ZeichneZeiger(double a) {
  QPoint s = Spitze(a);
  if (gezeichnet_ && s == spitze_) return;
  spitze_ = s;
  gezeichnet_ = true;
  update();
}

void tmesswerk::Timer1Timer() {
  const int T = MTraegheit;
  // Zero inertia is left to TMeter::SetMWert, which places the needle itself; T also divides
  // below.
  if (T <= 0) return;
  // The distance is taken once, so the five sub-steps aim at equal shares of it. With T = 20 a
  // tick covers 1/24 of a far distance, but 1/12 of one below 0.6 radians.
  const double d = Ziel - Aktuell;
  const bool klein = std::fabs(d) < 0.6;
  for (int i = 0; i < 5; ++i) {
    if (klein) {
      Aktuell = std::clamp(Aktuell + d / (T / 2.0) / 6, kRechts, kLinks);
    } else {
      Aktuell = std::clamp(Aktuell, kRechts, kLinks) + d / T / 6;
    }
    ZeichneZeiger(Aktuell);
  }
}

void tmesswerk::Neuzeichnen() {
  gezeichnet_ = false;
  ZeichneZeiger(Ziel);
  update();
}

std::vector<bool> tmesswerk::GrosseStriche(int teile, int start, int schritt) {
  std::vector<bool> gross;
  int seit = 0;
  // With 20 divisions, start 1 and step 5, marks 1, 6, 11, 16 and 21 are major. Start 0 gives no
  // major mark; step 0 gives none after the start mark, as seit is then at least 1.
  for (int k = 1; k <= std::max(teile, 0) + 1; ++k) {
    if (k >= 2) ++seit;
    bool g = start > 0 && (k == start || (k > start && seit == schritt));
    if (g) seit = 0;
    gross.push_back(g);
  }
  return gross;
}

void tmesswerk::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  const int H = height();
  const double r = H + H / 8;

  QVector<QPoint> bogen;
  for (int k = 0; k <= 100; ++k) bogen << PunktBei(r, kRechts + k * 0.014585);
  c.Pen = TPenData{SkalenFarbe, 1, TPenStyle::Solid, TPenMode::Copy};
  c.Polyline(bogen);
  bogen.clear();
  for (int k = 0; k <= 50; ++k) bogen << PunktBei(r - H / 10, kRechts + k * 0.02917);
  c.Pen = TPenData{clBtnFace, 2, TPenStyle::Solid, TPenMode::Copy};
  c.Polyline(bogen);

  c.Pen = TPenData{SkalenFarbe, 1, TPenStyle::Solid, TPenMode::Copy};
  const std::vector<bool> gross = GrosseStriche(MSkalenteile, MGrossStart, MGrossSchritt);
  const double teil = MSkalenteile > 0 ? kSpanne / MSkalenteile : 0.0;
  for (size_t i = 0; i < gross.size(); ++i) {
    double a = kLinks - double(i) * teil;
    QPoint innen = PunktBei(r, a), aussen = PunktBei(r + (gross[i] ? H / 7 : H / 12), a);
    c.Line(innen.x(), innen.y(), aussen.x(), aussen.y());
  }

  c.TransparentText = true;
  for (TTextArt art : {Einheit, Titel, Links, Rechts}) {
    const TText& t = Texte[art];
    c.Font = t.Font;
    c.Font.Color = SkalenFarbe;
    c.TextOut(t.Pos.x(), t.Pos.y(), t.Text);
  }

  if (!gezeichnet_) return;
  // The needle lies over the scale in exclusive-or, as it was always drawn.
  const QPoint d = Drehpunkt();
  c.Pen = TPenData{ZeigerFarbe, 1, TPenStyle::Solid, TPenMode::Xor};
  c.Line(d.x(), d.y(), spitze_.x(), spitze_.y());
  c.Line(d.x() + 1, d.y(), spitze_.x() + 1, spitze_.y());
  c.Pen.Color = clGray;
  c.Line(d.x() + 4, d.y(), spitze_.x() + 4, spitze_.y());
}
