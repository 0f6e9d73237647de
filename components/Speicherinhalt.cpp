/*
 * Converts memory bytes to hexadecimal text and back; the reader accepts the writer's output but
 * needs no line structure.
 */
#include "Speicherinhalt.h"

#include <cstring>

#include "Stream.h"

namespace {
int Ziffer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower case is no digit here
}
}  // namespace

QByteArray InhaltAlsText(const uint8_t* bytes, int anzahl) {
  static const char kZiffern[] = "0123456789ABCDEF";
  QByteArray text;
  text.reserve(anzahl * 4);
  for (int i = 0; i < anzahl; ++i) {
    text += kZiffern[bytes[i] >> 4];
    text += kZiffern[bytes[i] & 15];
    text += "\r\n";
  }
  return text;
}

int InhaltAusText(const QByteArray& text, uint8_t* ziel, int max) {
  int n = 0;
  // A mismatch moves on by one character: in "3F\r\n0A" the pairs at 2 and 3 fail and 0A is found
  // at 4. A lone last digit is dropped.
  for (qsizetype i = 0; i + 1 < text.size() && n < max;) {
    const int hoch = Ziffer(text[i]), tief = Ziffer(text[i + 1]);
    if (hoch >= 0 && tief >= 0) {
      ziel[n++] = uint8_t(hoch * 16 + tief);
      i += 2;
    } else {
      ++i;
    }
  }
  return n;
}

int LadeInhaltsdatei(const QString& pfad, uint8_t* ziel, int max) {
  TMemoryStream datei;
  // Comes before the memset, so that a failed read cannot have cleared the target.
  datei.LoadFromFile(pfad);
  const QByteArray text(reinterpret_cast<const char*>(datei.Memory()), qsizetype(datei.Size()));
  std::memset(ziel, 0, size_t(max));
  return InhaltAusText(text, ziel, max);
}
