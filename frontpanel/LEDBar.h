#pragma once
#include <QString>
#include <vector>

#include "FP_Element.h"
#include "PLED.h"

class QTimer;

// A row of LEDs that shows a value as a bar or a moving dot, with colour
// zones, a peak LED and a rise and fall inertia driven by two timers.
class TLEDBAR : public TFP_Element {
  DECLARE_CLASS(TLEDBAR, TFP_Element)
 public:
  enum TModus : uint8_t { Balken = 0, Punkt = 1 };
  enum TOrientation : uint8_t { LBoben = 0, LBunten = 1, LBrechts = 2, LBlinks = 3 };

  explicit TLEDBAR(QWidget* parent = nullptr);
  ~TLEDBAR() override;

  static constexpr int kMinAnzahl = 3, kMaxAnzahl = 100;
  int LEDAnzahl() const { return int(leds_.size()); }
  void SetLEDAnzahl(int n);  // rebuilds the LEDs, kMinAnzahl to kMaxAnzahl
  int LEDProzent() const { return prozent_; }
  void SetLEDProzent(int p);
  TModus LEDModus() const { return modus_; }
  void SetLEDModus(TModus m);
  int LEDAttack() const { return attack_; }
  void SetLEDAttack(int ms);
  int LEDDecay() const { return decay_; }
  void SetLEDDecay(int ms);
  TOrientation LEDOrientation() const { return orientation_; }
  void SetLEDOrientation(TOrientation o) { orientation_ = o <= LBlinks ? o : LBoben; }
  bool LEDPeakHold() const { return peakHold_; }
  void SetLEDPeakHold(bool b);
  // LEDProzent from the range; a range of no width shows an empty bar.
  void SetWert(long double v);

  double Von = 0.0, Bis = 100.0;
  TPLED::TForm LEDForm = TPLED::Rund;
  int LEDGroesse = 15;
  TColor Grundfarbe = RGBColor(128, 255, 0);
  TColor Farbe1 = RGBColor(255, 255, 0), Farbe2 = RGBColor(255, 128, 0), Farbe3 = clRed;
  int T1 = 40, T2 = 60, T3 = 80;
  QString LetzteSeite = QStringLiteral("LEDs");  // the dialog page to open on

  // LED i (1..n): LED 1 is the far end of the bar (100 %), LED n the start.
  TPLED* LED(int i) const { return leds_[size_t(i - 1)]; }
  int Ziel() const { return ziel_; }
  int Aktuell() const { return aktuell_; }
  int Peak() const { return peak_; }

  // Frees the LEDs and makes LEDAnzahl new ones in their zone colours, sized and placed.
  void BaueLEDs(int n);
  // Bar size and LED places from the orientation, form and size.
  void Platziere();

  // One step of each inertia timer: a tenth of the remaining distance, at least one LED.
  void AttackTimerTimer();
  void DecayTimerTimer();
  QTimer* AttackTimer() const { return attackTimer_; }
  QTimer* DecayTimer() const { return decayTimer_; }

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;
  void SetBisteTransparent(bool value) override;

  static constexpr int RecordSize = 50;

 private:
  void Erzeuge(int n, bool zonenFarben);
  void Zeige(int a);
  TColor ZonenFarbe(int i, int n) const;

  std::vector<TPLED*> leds_;
  int prozent_ = 0;
  TModus modus_ = Balken;
  int attack_ = 0, decay_ = 50;
  TOrientation orientation_ = LBoben;
  bool peakHold_ = true;
  int ziel_ = 0, aktuell_ = 1, peak_ = 0;
  QTimer *attackTimer_ = nullptr, *decayTimer_ = nullptr;
};
