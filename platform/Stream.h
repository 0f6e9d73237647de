#pragma once
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Errors of the stream layer; their text is shown to the user as it stands.
class EStreamError : public std::runtime_error {
 public:
  explicit EStreamError(const QString& text) : std::runtime_error(text.toStdString()), Text(text) {}
  QString Text;
};
class EReadError : public EStreamError {
  using EStreamError::EStreamError;
};
class EFileError : public EStreamError {
  using EStreamError::EStreamError;
};

enum class TSeekOrigin { Beginning, Current, End };

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to n bytes; returns how many were read.
  virtual int64_t Read(void* buffer, int64_t n) = 0;
  virtual int64_t Write(const void* buffer, int64_t n) = 0;
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t Size() const = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::Current); }
  void SetPosition(int64_t p) { Seek(p, TSeekOrigin::Beginning); }
  int64_t Remaining() { return Size() - Position(); }
  // Reads exactly n bytes or raises EReadError.
  void ReadBuffer(void* buffer, int64_t n);
  void WriteBuffer(const void* buffer, int64_t n);
};

class TMemoryStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t n) override;
  int64_t Write(const void* buffer, int64_t n) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() const override { return int64_t(data_.size()); }

  void Clear();
  void SetSize(int64_t n);
  const uint8_t* Memory() const { return data_.data(); }
  const std::vector<uint8_t>& Bytes() const { return data_; }
  // Replaces the contents with the file's bytes; raises EFileError when it cannot be read.
  void LoadFromFile(const QString& path);
  // Writes the contents to a temporary file that replaces the file only when
  // every byte was written; raises EFileError otherwise, leaving the old file.
  void SaveToFile(const QString& path) const;

 private:
  std::vector<uint8_t> data_;
  int64_t pos_ = 0;
};
