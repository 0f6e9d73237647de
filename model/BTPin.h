#pragma once
#include <functional>

#include "GrundBT.h"

// A macro pin: on a macro's inner sheet, each one is a pin of the macro; its
// number (Nummer) says which. Not a direction: the nets on both sides are joined.
class TBTPin : public TGrundBT {
  DECLARE_CLASS(TBTPin, TGrundBT)
 public:
  static constexpr int MaxNameLaenge = 5;

  TBTPin();

  // Fired after the dialog changed the name; the sheet sets its pin-name handler.
  std::function<void(TBTPin* Sender)> OnNameChanged;
  QString PinName;  // the name the macro shows at this pin

  void Paint(TCanvas& canvas) override;
  void Eigenschaften() override;
  void Berechne() override {}
  void BenenneEingaenge() override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
};
