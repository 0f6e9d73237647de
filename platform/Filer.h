#pragma once
#include <QString>
#include <cstdint>

#include "Stream.h"

// The tagged value stream: each value begins with a one-byte tag. Raw blocks
// go into the same stream with no tag.
enum TValueType : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
};

class TWriter {
 public:
  explicit TWriter(TStream& stream, int bufferSize = 2000) : stream_(stream) { (void)bufferSize; }
  void WriteInteger(int32_t value);  // shortest of the three forms
  void WriteBoolean(bool value);
  void WriteString(const QString& value);  // Windows-1252; tag 12 above 255 bytes
  void WriteFloat(long double value);      // 80-bit extended
  void Write(const void* buffer, int64_t n);
  void FlushBuffer() {}
  TStream& Stream() { return stream_; }

 private:
  void WriteValue(TValueType t);
  TStream& stream_;
};

class TReader {
 public:
  explicit TReader(TStream& stream, int bufferSize = 2000) : stream_(stream) { (void)bufferSize; }
  int32_t ReadInteger();
  bool ReadBoolean();
  QString ReadString();
  long double ReadFloat();
  // Raw block; raises EReadError when fewer than n bytes remain.
  void Read(void* buffer, int64_t n);
  // The tag of the next value without consuming it.
  TValueType NextValue();
  int64_t Position() { return stream_.Position(); }
  int64_t Remaining() { return stream_.Remaining(); }
  TStream& Stream() { return stream_; }
  // Raises EReadError unless n more bytes could still follow; used to check
  // counts before anything is allocated for them.
  void CheckRemaining(int64_t n);

 private:
  TValueType ReadValue();
  [[noreturn]] void BadValue(TValueType found, const char* expected);
  TStream& stream_;
};
