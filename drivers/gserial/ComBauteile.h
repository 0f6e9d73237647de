#pragma once
#include <cstdint>

#include "BTHardware.h"
#include "ComInterface.h"

// The generic serial components: each has a TComInterface of its own kind.

class TBTCOM_SendByte : public TBTHardware {
  DECLARE_CLASS(TBTCOM_SendByte, TBTHardware)
 public:
  TBTCOM_SendByte();
};

class TBTCOM_SendText : public TBTHardware {
  DECLARE_CLASS(TBTCOM_SendText, TBTHardware)
 public:
  TBTCOM_SendText();
};

class TBTCOM_SendValue : public TBTHardware {
  DECLARE_CLASS(TBTCOM_SendValue, TBTHardware)
 public:
  TBTCOM_SendValue();
};

// A receive component: one input more than its interface gives, "|REC",
// whose falling edge arms the reception.
class TBTComEmpfang : public TBTHardware {
 public:
  bool RecPegel = false;  // "|REC" in the previous pass

  TComInterface& Io() { return static_cast<TComInterface&>(*Interface); }
  void Berechne() override;
  void BenenneEingaenge() override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;

 protected:
  TBTComEmpfang(uint8_t art, const QString& bezeichner, const QString& titel);
  void PinsAnpassen();
};

// Both name TBTHardware as their base: placing one from the library opens
// its settings at once, as for every other device.
class TBTCOM_ReceiveByte : public TBTComEmpfang {
  DECLARE_CLASS(TBTCOM_ReceiveByte, TBTHardware)
 public:
  TBTCOM_ReceiveByte();
};

class TBTCOM_ReceiveValue : public TBTComEmpfang {
  DECLARE_CLASS(TBTCOM_ReceiveValue, TBTHardware)
 public:
  TBTCOM_ReceiveValue();
};

// Registers the generic serial components by class name.
void RegisterComBauteile();
