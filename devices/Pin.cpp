/*
 * Converts a pin's value to the device's raw number and back along a straight line from Min..Max
 * to RawMin..RawMax, and reads hex texts into 16-bit numbers.
 */
#include "Pin.h"

#include <cmath>

void PinKopieren(TPin& ziel, const TPin& quelle) {
  ziel.Beschreibung = quelle.Beschreibung;
  ziel.Name = quelle.Name;
  ziel.Min = quelle.Min;
  ziel.Max = quelle.Max;
  ziel.Analog = quelle.Analog;
  ziel.RawMin = quelle.RawMin;
  ziel.RawMax = quelle.RawMax;
}

long double PinAufloesung(const TPin& pin) {
  // An empty raw range would make every conversion infinite or undefined.
  if (pin.RawMax == pin.RawMin) return 0.0L;
  // With 0 to 5 over 0 to 255 one step is 5/255, about 0.0196.
  return (pin.Max - pin.Min) / ((long double)pin.RawMax - (long double)pin.RawMin);
}

uint16_t WertZuRaw(const TPin& pin) {
  // A value of 3 on that range gives 153. With a resolution of 0 the division yields infinity,
  // which the limits below catch, or no number when Wert equals Min.
  const long double r = (pin.Wert - pin.Min) / PinAufloesung(pin) + pin.RawMin;
  // Not a number (no range, or no value): the bottom of the raw range.
  if (std::isnan(r)) return pin.RawMin;
  if (r > pin.RawMax) return pin.RawMax;
  if (r < pin.RawMin) return pin.RawMin;
  return uint16_t(std::nearbyint(r));
}

void RawZuWert(TPin& pin, uint16_t raw) {
  // Not clamped: a raw number outside the raw range gives a value outside Min..Max. An empty raw
  // range gives Min.
  pin.Wert = pin.Min + ((long double)raw - (long double)pin.RawMin) * PinAufloesung(pin);
}

uint16_t HexToWord(const QString& text) {
  const QString t = text.toUpper();
  uint16_t wert = 0;
  int stelle = 0;
  // Runs from the last character, so stelle is the digit's place: 0378 adds 8, 7 * 16 and 3 * 256.
  for (int i = int(t.size()) - 1; i >= 0 && stelle < 4; --i, ++stelle) {
    const QChar c = t[i];
    int ziffer = 0;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      ziffer = c.unicode() - '0';
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
      ziffer = c.unicode() - 'A' + 10;
    wert = uint16_t(wert | (ziffer << (4 * stelle)));
  }
  return wert;
}
