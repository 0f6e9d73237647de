// The libFuzzer entry: the first byte chooses the reader, the rest is the file.
// A corpus to start from: mutationen --vorlagen-schreiben FOLDER.
#include <QApplication>
#include <cstdint>
#include <memory>

#include "Einlesen.h"

namespace {
std::unique_ptr<QApplication> App;
std::unique_ptr<TEinlesen> Leser;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  App = std::make_unique<QApplication>(*argc, *argv);
  Leser = std::make_unique<TEinlesen>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t anzahl) {
  if (anzahl == 0) return 0;
  const TLeseweg weg = kLesewege[daten[0] % std::size(kLesewege)];
  Leser->Lies(weg, daten + 1, anzahl - 1);
  return 0;
}
