#pragma once
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "Canvas.h"

class QTimer;

// The meter's movement: draws the arc scale with its marks, the end values,
// the unit and the title over the frame's face, and a needle that follows
// its target angle with an inertia, one timer tick at a time.
class tmesswerk : public QWidget {
 public:
  static constexpr double kRechts = 2.41;     // right end of the scale
  static constexpr double kLinks = 3.8685;    // left end
  static constexpr double kSpanne = 1.4585;   // kLinks - kRechts

  explicit tmesswerk(QWidget* parent = nullptr);

  TColor SkalenFarbe = clBlack, ZeigerFarbe = clTeal;
  int MSkalenteile = 20, MGrossStart = 1, MGrossSchritt = 5, MTraegheit = 20;
  double Ziel = kLinks, Aktuell = kLinks;  // needle angles in radians

  // Unit, left end value, right end value, title.
  enum TTextArt { Einheit, Links, Rechts, Titel };
  struct TText {
    QString Text;
    TFontData Font;
    QPoint Pos;
  };
  std::array<TText, 4> Texte;

  // The pivot lies below the movement: (width div 2, height + height div 2).
  QPoint Drehpunkt() const;
  // A point at radius r and angle a around the pivot.
  QPoint PunktBei(double r, double a) const;
  // The needle's tip at an angle.
  QPoint Spitze(double a) const;
  QPoint GezeichneteSpitze() const { return spitze_; }
  bool ZeigerGezeichnet() const { return gezeichnet_; }

  // Draws the needle at an angle; nothing when its tip stays where it was.
  void ZeichneZeiger(double a);
  // One inertia tick: five sub-steps toward the target.
  void Timer1Timer();
  // A full repaint: the needle goes to the target angle.
  void Neuzeichnen();
  QTimer* Timer() const { return timer_; }

  // Which of marks 1 .. teile + 1 are major.
  static std::vector<bool> GrosseStriche(int teile, int start, int schritt);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPoint spitze_;
  bool gezeichnet_ = false;
  QTimer* timer_ = nullptr;
};
