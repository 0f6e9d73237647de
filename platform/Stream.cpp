/*
 * Builds exact-length reads and writes on the virtual Read and Write, and keeps a whole stream in
 * memory. The bytes lie in one vector; Read, Write and Seek share a position that may also lie
 * past its end. Files are loaded and saved whole, and failures are thrown with text in the
 * language Sprache selects.
 */
#include "Stream.h"

#include <QFile>
#include <algorithm>
#include <cstring>

#include "Dateidienst.h"
#include "Sprache.h"

// A short read throws only after Read has run, so the position may have moved by then.
void TStream::ReadBuffer(void* buffer, int64_t n) {
  if (n < 0 || Read(buffer, n) != n)
    throw EReadError(Sprache == 1 ? QStringLiteral("Stream read error: the data ends too early")
                                  : QStringLiteral("Lesefehler: die Daten enden zu früh"));
}

void TStream::WriteBuffer(const void* buffer, int64_t n) {
  if (Write(buffer, n) != n)
    throw EFileError(Sprache == 1 ? QStringLiteral("Stream write error") : QStringLiteral("Schreibfehler"));
}

int64_t TMemoryStream::Read(void* buffer, int64_t n) {
  // With 10 bytes and the position at 8, a request for 5 gives 2; at position 12 the difference is
  // -2 and counts as 0.
  int64_t avail = std::max<int64_t>(0, Size() - pos_);
  int64_t count = std::clamp<int64_t>(n, 0, avail);
  if (count > 0) std::memcpy(buffer, data_.data() + pos_, size_t(count));
  pos_ += count;
  return count;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t n) {
  if (n <= 0) return 0;
  // After a seek past the end, resize fills the gap with zeros. Writing inside the data overwrites
  // it and keeps what follows.
  if (pos_ + n > Size()) data_.resize(size_t(pos_ + n));
  std::memcpy(data_.data() + pos_, buffer, size_t(n));
  pos_ += n;
  return n;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::Beginning ? 0 : origin == TSeekOrigin::Current ? pos_ : Size();
  pos_ = std::max<int64_t>(0, base + offset);
  return pos_;
}

void TMemoryStream::Clear() {
  data_.clear();
  pos_ = 0;
}

void TMemoryStream::SetSize(int64_t n) {
  data_.resize(size_t(std::max<int64_t>(0, n)));
  // Shrinking pulls the position back to the new end; growing leaves it where it was.
  pos_ = std::min(pos_, Size());
}

void TMemoryStream::LoadFromFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EFileError((Sprache == 1 ? QStringLiteral("Cannot open file \"%1\". %2")
                                   : QStringLiteral("Datei \"%1\" kann nicht geöffnet werden. %2"))
                         .arg(path, f.errorString()));
  QByteArray all = f.readAll();
  data_.assign(all.begin(), all.end());
  pos_ = 0;
}

void TMemoryStream::SaveToFile(const QString& path) const {
  QString why;
  // fromRawData copies nothing: the array borrows data_, which must stay unchanged during the
  // call.
  if (!SchreibeDatei(path, QByteArray::fromRawData(reinterpret_cast<const char*>(data_.data()), qsizetype(data_.size())),
                     &why))
    throw EFileError(Schreibfehlertext(path, why));
}
