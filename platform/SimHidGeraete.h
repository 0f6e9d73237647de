#pragma once
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "HidGeraete.h"

// One simulated HID device: its identity, the input reports it has sent and
// a log of what the program did. A test answers requests through
// BeimSchreiben, so it speaks the device's real reports.
class TSimHid {
 public:
  QString Pfad, Beschreibung;
  uint16_t VendorID = 0, ProductID = 0, VersionNumber = 0;
  QString Produkt, Hersteller, Seriennummer;

  // Set up by the test: an open refused with OeffnenFehler (EACCES, EBUSY)
  // fails; a device that is unplugged is no longer listed, and its open
  // handles fail with ENODEV.
  int OeffnenFehler = 0;
  bool Eingesteckt = true;
  int SchreibFehler = 0, LeseFehler = 0, FeatureFehler = 0;
  // Called with every output report written (byte 0 the report number).
  std::function<void(TSimHid&, const std::vector<uint8_t>&)> BeimSchreiben;
  // Feature reports that the device gives, by report number.
  std::map<uint8_t, std::vector<uint8_t>> Features;

  // The far end: an input report, byte 0 the report number.
  void Senden(std::vector<uint8_t> bericht);

  // What the program did.
  std::vector<std::vector<uint8_t>> Geschrieben;
  std::vector<std::vector<uint8_t>> FeaturesGesetzt;
  std::vector<int> Wartezeiten;  // the time-out of every read, in order
  int Oeffnungen = 0;       // every successful open
  int Offen = 0;            // handles open now
  int ExklusivOffen = 0;    // exclusive handles open now
  int Leerungen = 0;
  size_t Wartend() const { return eingang_.size(); }

 private:
  friend class TSimHidGeraet;
  std::deque<std::vector<uint8_t>> eingang_;
};

// Simulated HID devices in memory. For its lifetime it is the program's HID
// backend. Only the devices that a test adds are present, listed in the order
// they were added.
class TSimHidGeraete : public THidGeraete {
 public:
  TSimHidGeraete();
  ~TSimHidGeraete() override;
  TSimHidGeraete(const TSimHidGeraete&) = delete;
  TSimHidGeraete& operator=(const TSimHidGeraete&) = delete;

  // The system offers no HID listing at all.
  bool Fehlt = false;
  // Device paths that the program opened, in order.
  std::vector<QString> Geoeffnet;
  int Auflistungen = 0;

  // A device plugged in behind the ones present.
  TSimHid& Einstecken(const QString& pfad, uint16_t vendor, uint16_t product, const QString& produkt = QString(),
                      const QString& beschreibung = QStringLiteral("HID device"));
  // The device is gone: not listed, and its handles fail.
  void Ausstecken(const QString& pfad);
  // The device last plugged in at the path, present or not.
  TSimHid& Geraet(const QString& pfad);

  bool Verfuegbar() override { return !Fehlt; }
  std::vector<THidSchnittstelle> Auflisten() override;
  std::shared_ptr<THidGeraet> Oeffnen(const QString& pfad, bool exklusiv, int& fehler) override;

 private:
  std::vector<std::shared_ptr<TSimHid>> geraete_;  // every one ever plugged in, in order
  THidGeraete* vorher_;
};
