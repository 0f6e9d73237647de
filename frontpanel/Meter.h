#pragma once
#include <QString>

#include "FP_Element.h"

class TFrame;
class tmesswerk;

// The pointer meter: a bevelled frame and a moving-coil style movement whose
// needle follows the value with an adjustable inertia.
class TMeter : public TFP_Element {
  DECLARE_CLASS(TMeter, TFP_Element)
 public:
  enum TFarbStil : uint8_t { schwarz = 0, weiss = 1, gelb = 2 };

  explicit TMeter(QWidget* parent = nullptr);

  double MWert() const { return wert_; }
  // Stores the value and sets the needle's target; the needle follows at once
  // without inertia, else with the timer.
  void SetMWert(double v);
  // The needle needs ends this far apart at least; the dialog asks for it.
  static constexpr double kMinSpanne = 1e-6;
  double MLinks() const { return links_; }
  double MRechts() const { return rechts_; }
  // Refused when the value equals the other end within 1e-16.
  void SetMLinks(double v);
  void SetMRechts(double v);
  // Both ends at once, refused only when they are equal (or no numbers):
  // one end at a time could not turn a 0..100 meter into a 100..0 one.
  bool SetBereich(double links, double rechts);
  const QString& MEinheit() const { return einheit_; }
  void SetMEinheit(const QString& s);  // at most 255 characters
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& s);
  // 0..100 each; other values are taken to the nearer limit.
  int MSkalenteile() const;
  int MGrossStart() const;
  int MGrossSchritt() const;
  int MTraegheit() const;
  void SetMSkalenteile(int v);
  void SetMGrossStart(int v);
  void SetMGrossSchritt(int v);
  void SetMTraegheit(int v);
  TFarbStil FarbStil() const { return stil_; }
  void SetFarbStil(TFarbStil s);
  TColor FlaechenFarbe() const;

  // The dialog page active at the last OK; not stored.
  QString LetzteSeite = QStringLiteral("Instrument");

  TFrame* Frame() const { return frame_; }
  tmesswerk* Messwerk() const { return messwerk_; }
  // The needle's target for a value, or none while the range has no width.
  static bool ZielWinkel(double v, double links, double rechts, double& winkel);
  // Sizes frame, movement and texts from the meter's width.
  void Layout();

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

  static constexpr int RecordSize = 304;
  static constexpr int MinBreite = 160;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  double wert_ = 0.0, links_ = 0.0, rechts_ = 100.0;
  QString einheit_ = QStringLiteral("mA");
  QString caption_;
  TFarbStil stil_ = weiss;
  TFrame* frame_ = nullptr;
  tmesswerk* messwerk_ = nullptr;
  QSize ausgelegt_;  // the size of the last layout
};
