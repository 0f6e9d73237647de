#pragma once
#include <QPointer>

#include "GrundBT.h"

class TNumEingabe;

// Puts out the value last taken by its numeric input element; the start of
// a run takes the element's default value.
class TBTNumEingabe : public TGrundBT {
  DECLARE_CLASS(TBTNumEingabe, TGrundBT)
 public:
  TBTNumEingabe();
  ~TBTNumEingabe() override;
  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void BenenneAusgaenge() override;
  void SimStart() override;
  TNumEingabe* Eingabe() const;

 private:
  QPointer<TNumEingabe> gebunden_;  // the element whose OnSetWert reaches this component
};
