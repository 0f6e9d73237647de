#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "HidGeraete.h"
#include "IOInterface.h"

// An open HID device as the interface hands it to its ports; nullptr is the
// invalid handle. The interface closes it at the stop, so a copy kept
// elsewhere only finds a closed device.
using THidHandle = std::shared_ptr<THidGeraet>;

// One entry of the device choice.
class TDeviceInfo {
 public:
  uint16_t VendorID = 0, ProductID = 0;
  QString Pfad;  // the name under which the device is opened; empty for no device
  QString Text;  // shown in the device choice
  // For the chosen device: its position among the present devices with the
  // same vendor and product number, from 1.
  uint16_t GeraeteIndex = 0;
};

// A port that works on its interface's open device.
class THIDPort : public TIOPort {
  DECLARE_CLASS(THIDPort, TIOPort)
 public:
  THidHandle Handle;  // not owned
  virtual void SetHandle(THidHandle h);
};

// A device interface on a USB HID device: it keeps the list of present HID
// devices, remembers the chosen one by vendor, product and its position
// among equal devices (not by its path, so the choice survives another USB
// socket), and opens it during a run.
class THIDInterface : public TIOInterface {
  DECLARE_CLASS(THIDInterface, TIOInterface)
 public:
  THidHandle Handle;
  TGuid HidGuid;
  // Entry 0 stands for no device; then the present devices in the system's order.
  std::vector<std::unique_ptr<TDeviceInfo>> Geraete;
  TDeviceInfo Auswahl;

  THIDInterface();
  ~THIDInterface() override;

  void ResetHardware() override;
  void SimStart() override;
  void SimStop() override;
  void SimVorbereiten() override;
  void SaveToIni(TIniFile& ini, const QString& section) override;
  void LoadFromIni(TIniFile& ini, const QString& section) override;

  void GeraeteSuchen(std::vector<std::unique_ptr<TDeviceInfo>>& liste);
  // Only when no device is open; the invalid handle when the open fails.
  void Oeffnen(const QString& pfad);
  void Schliessen();
  // These open the device for themselves and leave the run's device alone.
  QString GetProduktText(const QString& pfad);
  uint16_t GetVendorID(const QString& pfad);
  uint16_t GetProductID(const QString& pfad);
  // The index in Geraete of the device that info names; 0 when it is not present.
  int GeraetFinden(const TDeviceInfo& info) const;
  virtual void SetHandle(THidHandle h);

  // The position among equal devices of list entry i (0 for no device).
  uint16_t PositionVon(int i) const;
  // Makes list entry i the chosen device, with its position.
  void Waehlen(int i);
};
