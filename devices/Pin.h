#pragma once
#include <QString>
#include <cstdint>

// One named signal of a device with its value range and its raw range.
class TPin {
 public:
  QString Beschreibung;  // shown in settings dialogs, e.g. "Bit 3"
  QString Name;          // becomes the component's pin name (cut to 10 characters)
  int PortIndex = 0;     // in an interface's flat list: the port that holds the pin
  int PinIndex = 0;      // in the flat list: the pin's index within that port
  long double Min = 0.0L, Max = 5.0L;
  bool Analog = false;
  long double Wert = 0.0L;
  uint16_t RawMin = 0, RawMax = 255;
  int64_t Zeitstempel = 0;  // performance-counter reading at which Wert was taken
};

// Copies what describes a pin, not its value, time stamp or place.
void PinKopieren(TPin& ziel, const TPin& quelle);
// The value of one raw step; 0 for an empty raw range.
long double PinAufloesung(const TPin& pin);
// The pin's value as the device's number: clamped to the raw range, rounded
// to the nearest, a half to the even neighbour.
uint16_t WertZuRaw(const TPin& pin);
void RawZuWert(TPin& pin, uint16_t raw);
// The value of a hex text: only the last four characters count, and any
// character that is no hex digit counts 0 ("$0378" gives 888).
uint16_t HexToWord(const QString& text);
