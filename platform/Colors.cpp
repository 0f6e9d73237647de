/*
 * Translates stored colour numbers to QColor and back. ToQColor tells the kinds apart by the top
 * byte; FromQColor yields plain RGB only, so a system colour or palette index does not survive a
 * round trip.
 */
#include "Colors.h"

namespace {
QColor SystemColor(int index) {
  switch (index) {
    case 0: return QColor(200, 200, 200);
    case 1: return QColor(0, 0, 0);
    case 5: return QColor(255, 255, 255);
    case 8: return QColor(0, 0, 0);
    case 15: return QColor(212, 208, 200);
    case 16: return QColor(128, 128, 128);
    case 17: return QColor(128, 128, 128);
    case 18: return QColor(0, 0, 0);
    case 20: return QColor(255, 255, 255);
    case 21: return QColor(64, 64, 64);
    case 22: return QColor(223, 223, 223);
    case 23: return QColor(0, 0, 0);
    case 24: return QColor(255, 255, 225);
    default: return QColor(212, 208, 200);
  }
}
}  // namespace

QColor ToQColor(TColor c, const TLogPalette* palette) {
  if (IsSystemColor(c)) return SystemColor(c & 0xFF);
  if (IsPaletteIndex(c)) {
    int i = c & 0xFFFF;
    if (palette && i >= 0 && i < 4) return palette->Entries[i];
    return QColor(0, 0, 0);
  }
  // Red is the low byte. clNone also ends up here and comes out as white.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }
