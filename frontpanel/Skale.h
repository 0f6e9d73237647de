#pragma once
#include <cstdint>

#include "FP_Element.h"

// The scale decoration: divisions with short ticks and, at a regular step,
// long ticks across the whole element, along one of four sides.
class TSkale : public TFP_Element {
  DECLARE_CLASS(TSkale, TFP_Element)
 public:
  enum TOrientierung : uint8_t { rechts = 0, links = 1, oben = 2, unten = 3 };

  explicit TSkale(QWidget* parent = nullptr);

  TOrientierung SKOrientierung() const { return orientierung_; }
  void SetSKOrientierung(TOrientierung o);
  // Each is kept within 1 to 100.
  int SKTeile() const { return teile_; }
  void SetSKTeile(int n);
  int SKGrossStart() const { return grossStart_; }
  void SetSKGrossStart(int n);
  int SKGrossSchritt() const { return grossSchritt_; }
  void SetSKGrossSchritt(int n);
  static bool Senkrecht(TOrientierung o) { return o == rechts || o == links; }
  // Is the division with index b (0 to SKTeile) a long tick?
  bool IstGross(int b) const;

  static constexpr int RecordSize = 11;
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void Paint(TCanvas& canvas) override;

 private:
  TOrientierung orientierung_ = oben;
  int16_t teile_ = 20, grossStart_ = 1, grossSchritt_ = 5;
};
