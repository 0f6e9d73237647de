#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// USB devices of the HID class as the original platform presents them: the
// system lists the HID device interfaces with their paths, a device is opened
// by its path and read and written with reports whose first byte is the
// report number (0 for a device without numbered reports), and its identity
// comes from the open device.

// A device interface class.
struct TGuid {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0, Data3 = 0;
  uint8_t Data4[8] = {};
  bool operator==(const TGuid&) const = default;
};
// The HID device interface class {4D1E55B2-F16F-11CF-88CB-001111000030}.
constexpr TGuid kHidKlasse{0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// The attributes of an open device.
struct THidAttribute {
  uint16_t VendorID = 0, ProductID = 0, VersionNumber = 0;
};

// What a transfer did: bytes moved, or a time-out, or the system's error code.
struct THidTransfer {
  int Anzahl = 0;
  bool Zeitueberschreitung = false;
  int Fehler = 0;
};

// One present HID device interface as the system lists it.
struct THidSchnittstelle {
  QString Pfad;          // the name under which the device is opened
  QString Beschreibung;  // the system's description of the device
};

// An open HID device. Every operation returns 0 or the system's error code;
// once the device is closed or unplugged they all fail.
class THidGeraet {
 public:
  virtual ~THidGeraet() = default;
  virtual int Attribute(THidAttribute& attribute) = 0;
  virtual int ProduktText(QString& text) = 0;
  virtual int HerstellerText(QString& text) = 0;
  virtual int SeriennummerText(QString& text) = 0;
  // One output report, byte 0 the report number.
  virtual THidTransfer Schreiben(const void* bericht, int n) = 0;
  // One input report into the buffer, byte 0 the report number; waits at
  // most zeitMs milliseconds for it (0 or less: takes only one that waits).
  // A report longer than n is cut to n bytes.
  virtual THidTransfer Lesen(void* puffer, int n, int zeitMs) = 0;
  // Feature reports; for reading, byte 0 of the buffer names the report.
  virtual THidTransfer FeatureSetzen(const void* bericht, int n) = 0;
  virtual THidTransfer FeatureLesen(void* puffer, int n) = 0;
  // Throws away the input reports that the system holds for the device.
  virtual int Leeren() = 0;
  virtual void Schliessen() = 0;
  virtual bool Geschlossen() const = 0;
};

// The HID devices of the machine.
class THidGeraete {
 public:
  virtual ~THidGeraete() = default;
  // The system can list HID devices at all.
  virtual bool Verfuegbar() = 0;
  // The present HID device interfaces, in the system's order.
  virtual std::vector<THidSchnittstelle> Auflisten() = 0;
  // Opens a device for reading and writing; exclusive keeps out every other
  // exclusive open. nullptr with the error code when that fails.
  virtual std::shared_ptr<THidGeraet> Oeffnen(const QString& pfad, bool exklusiv, int& fehler) = 0;
};

// The backend in use. Until the program installs the system's one, no device
// is listed or opened.
THidGeraete& HidGeraete();
// nullptr goes back to the backend that has nothing; returns the backend set before.
THidGeraete* SetHidGeraete(THidGeraete* geraete);

// The system's HID devices: the hidraw nodes /dev/hidrawN.
THidGeraete& SystemHidGeraete();

// Whether a report descriptor gives its reports numbers (a Report ID item).
bool BerichtsnummernImDeskriptor(std::span<const uint8_t> deskriptor);
