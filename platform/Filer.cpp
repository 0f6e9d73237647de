/*
 * Stores values as a tag byte followed by the data that the tag calls for, and reads them back in
 * the same order. The writer picks the shortest form for integers and strings, and the reader
 * accepts each of these forms. Reads are checked against the remaining data first, so a short
 * stream or a wrong tag ends in EReadError.
 */
#include "Filer.h"

#include "Codecs.h"
#include "Sprache.h"

void TWriter::WriteValue(TValueType t) {
  uint8_t b = t;
  stream_.WriteBuffer(&b, 1);
}

// The value chooses the width: 100 takes one byte after the tag, 200 is above 127 and takes two,
// 40000 takes four.
void TWriter::WriteInteger(int32_t v) {
  if (v >= -128 && v <= 127) {
    WriteValue(vaInt8);
    int8_t b = int8_t(v);
    stream_.WriteBuffer(&b, 1);
  } else if (v >= -32768 && v <= 32767) {
    WriteValue(vaInt16);
    uint8_t b[2];
    PutInt16(b, int16_t(v));
    stream_.WriteBuffer(b, 2);
  } else {
    WriteValue(vaInt32);
    uint8_t b[4];
    PutInt32(b, v);
    stream_.WriteBuffer(b, 4);
  }
}

void TWriter::WriteBoolean(bool v) { WriteValue(v ? vaTrue : vaFalse); }

void TWriter::WriteString(const QString& value) {
  QByteArray bytes = ToCp1252(value);
  // The length is that of the converted bytes, and 255 is the most a single length byte can hold.
  if (bytes.size() <= 255) {
    WriteValue(vaString);
    uint8_t n = uint8_t(bytes.size());
    stream_.WriteBuffer(&n, 1);
  } else {
    WriteValue(vaLString);
    uint8_t n[4];
    PutInt32(n, int32_t(bytes.size()));
    stream_.WriteBuffer(n, 4);
  }
  stream_.WriteBuffer(bytes.constData(), bytes.size());
}

void TWriter::WriteFloat(long double value) {
  WriteValue(vaExtended);
  auto b = EncodeExtended(value);
  stream_.WriteBuffer(b.data(), 10);
}

void TWriter::Write(const void* buffer, int64_t n) { stream_.WriteBuffer(buffer, n); }

void TReader::CheckRemaining(int64_t n) {
  if (n < 0 || n > stream_.Remaining())
    throw EReadError(Tr(QStringLiteral("Lesefehler an Position %1: die Daten enden zu früh"),
                        QStringLiteral("Read error at position %1: the data ends too early"))
                         .arg(stream_.Position()));
}

void TReader::Read(void* buffer, int64_t n) {
  CheckRemaining(n);
  stream_.ReadBuffer(buffer, n);
}

TValueType TReader::ReadValue() {
  uint8_t b;
  Read(&b, 1);
  return TValueType(b);
}

// Steps back over the tag, so the next read sees it again. At the end of the data it throws, as
// ReadValue does.
TValueType TReader::NextValue() {
  TValueType t = ReadValue();
  stream_.Seek(-1, TSeekOrigin::Current);
  return t;
}

// Must be called right after the tag was read: the position less one is then that of the tag
// itself.
void TReader::BadValue(TValueType found, const char* expected) {
  throw EReadError(Tr(QStringLiteral("Lesefehler an Position %1: Kennung %2 gefunden, %3 erwartet"),
                      QStringLiteral("Read error at position %1: found tag %2 where %3 was expected"))
                       .arg(stream_.Position() - 1)
                       .arg(int(found))
                       .arg(QString::fromLatin1(expected)));
}

int32_t TReader::ReadInteger() {
  TValueType t = ReadValue();
  uint8_t b[4];
  switch (t) {
    case vaInt8:
      Read(b, 1);
      // The cast restores the sign: a byte of 0xFF becomes -1, not 255.
      return int8_t(b[0]);
    case vaInt16:
      Read(b, 2);
      return GetInt16(b);
    case vaInt32:
      Read(b, 4);
      return GetInt32(b);
    default:
      BadValue(t, "Integer");
  }
}

bool TReader::ReadBoolean() {
  TValueType t = ReadValue();
  if (t == vaTrue) return true;
  if (t == vaFalse) return false;
  BadValue(t, "Boolean");
}

QString TReader::ReadString() {
  TValueType t = ReadValue();
  int64_t n;
  if (t == vaString) {
    uint8_t b;
    Read(&b, 1);
    n = b;
  } else if (t == vaLString) {
    uint8_t b[4];
    Read(b, 4);
    // Going through uint32_t keeps a length with the top bit set positive in the 64-bit `n`.
    n = uint32_t(GetInt32(b));
  } else {
    BadValue(t, "String");
  }
  // Checked before the buffer is created, so a damaged length throws instead of asking for up to 4
  // GB of memory.
  CheckRemaining(n);
  QByteArray bytes(qsizetype(n), '\0');
  Read(bytes.data(), n);
  return FromCp1252(bytes);
}

long double TReader::ReadFloat() {
  TValueType t = ReadValue();
  if (t != vaExtended) BadValue(t, "Extended");
  uint8_t b[10];
  Read(b, 10);
  return DecodeExtended(b);
}
