/*
 * Keeps one program-wide pointer to the channel without owning it, so an installed channel must
 * outlive its use or be replaced first.
 */
#include "Fensternachricht.h"

namespace {
class TKeinFenster : public TFensternachricht {
 public:
  bool Sende(const QString&, uint32_t, uint64_t, int64_t) override { return false; }
};

TFensternachricht* g_kanal = nullptr;
}  // namespace

TFensternachricht& Fensternachricht() {
  static TKeinFenster kein;
  return g_kanal ? *g_kanal : kein;
}

TFensternachricht* SetFensternachricht(TFensternachricht* kanal) {
  TFensternachricht* vorher = g_kanal;
  g_kanal = kanal;
  return vorher;
}
