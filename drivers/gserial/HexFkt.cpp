/*
 * Turns the typed byte notation into bytes, and bytes back into hex text. ParseBytefolge splits
 * the text and hands $ tokens to HexByte and unquoted ones to DezByte; Bytefolge wraps it for
 * callers that want no terminator. Malformed input raises no error: characters are dropped or the
 * byte becomes 0.
 */
#include "HexFkt.h"

#include "Codecs.h"
#include "Sprache.h"

// For 1x2F the x is skipped, 1 and 2 give 1 * 16 + 2 = 18, and F is no longer read.
uint8_t HexByte(const QString& text) {
  int wert = 0, ziffern = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    int z = -1;
    if (u >= '0' && u <= '9')
      z = u - '0';
    else if (u >= 'A' && u <= 'F')
      z = u - 'A' + 10;
    else if (u >= 'a' && u <= 'f')
      z = u - 'a' + 10;
    if (z < 0) continue;
    wert = wert * 16 + z;
    if (++ziffern == 2) break;
  }
  return uint8_t(wert);
}

// 12a7 gives 127, while 256 gives 0 and not a clipped 255.
uint8_t DezByte(const QString& text) {
  int wert = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < '0' || u > '9') continue;
    wert = wert * 10 + (u - '0');
    if (wert > 255) return 0;  // also keeps long digit runs from overflowing
  }
  return uint8_t(wert);
}

int ParseBytefolge(const QString& text, std::vector<uint8_t>& buffer) {
  buffer.clear();
  const qsizetype n = text.size();
  // Only a blank ends such a token, so in $0D"A" the quoted part belongs to the hex token and adds
  // no byte.
  auto tokenEnde = [&](qsizetype von) {
    qsizetype e = von;
    while (e < n && text[e] != QLatin1Char(' ')) ++e;
    return e;
  };
  qsizetype i = 0;
  while (i < n && int(buffer.size()) < kMaxBytefolge) {
    const QChar c = text[i];
    if (c == QLatin1Char(' ')) {
      ++i;
    } else if (c == QLatin1Char('"')) {
      qsizetype e = text.indexOf(QLatin1Char('"'), i + 1);
      // Without a closing quote the text runs to the end, and i = n + 1 then ends the loop.
      if (e < 0) e = n;
      const QByteArray zeichen = ToCp1252(text.mid(i + 1, e - i - 1));
      for (char b : zeichen) {
        if (int(buffer.size()) >= kMaxBytefolge) break;
        buffer.push_back(uint8_t(b));
      }
      // The next token may follow the closing quote directly: "A"10 gives 41 0A.
      i = e + 1;
    } else if (c == QLatin1Char('$')) {
      const qsizetype e = tokenEnde(i + 1);
      buffer.push_back(HexByte(text.mid(i + 1, e - i - 1)));
      i = e;
    } else {
      const qsizetype e = tokenEnde(i);
      buffer.push_back(DezByte(text.mid(i, e - i)));
      i = e;
    }
  }
  const int anzahl = int(buffer.size());
  // The limit does not count this 0, so a full buffer holds 257 entries.
  buffer.push_back(0);
  return anzahl;
}

std::vector<uint8_t> Bytefolge(const QString& text) {
  std::vector<uint8_t> b;
  // The parser runs before resize does: 13 10 first leaves 13, 10, 0 in b and returns 2, which
  // cuts off the 0.
  b.resize(size_t(ParseBytefolge(text, b)));
  return b;
}

QString HexVorschau(const std::vector<uint8_t>& bytes) {
  QString s;
  for (uint8_t b : bytes) s += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  return s;
}

QStringList NotationZeilen() {
  if (Sprache == 1)
    return {QStringLiteral("- Text constants in quotation marks: \"Hello\""),
            QStringLiteral("- Byte value in decimal format: 127"),
            QStringLiteral("- Byte value in hexadecimal format: $0D $10"), QString(),
            QStringLiteral("Separate values with SPACE.")};
  return {QStringLiteral("  - Textkonstanten in Anführungszeichen z.B. \"HALLO\""),
          QStringLiteral("  - Bytewerte als Zahl z.B. 127"), QStringLiteral("  - Bytewerte in Hexdarstellung z.B. $0D $10"),
          QString(), QStringLiteral("Trennen Sie Werte mit Leerzeichen.")};
}
