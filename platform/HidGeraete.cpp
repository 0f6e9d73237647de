/*
 * Holds the global pointer to the HID backend, with an empty backend standing in while none is
 * set, and scans report descriptors for numbered reports.
 */
#include "HidGeraete.h"

#include <cerrno>

namespace {
class TKeineHidGeraete : public THidGeraete {
 public:
  bool Verfuegbar() override { return false; }
  std::vector<THidSchnittstelle> Auflisten() override { return {}; }
  std::shared_ptr<THidGeraet> Oeffnen(const QString&, bool, int& fehler) override {
    fehler = ENOENT;
    return nullptr;
  }
};

TKeineHidGeraete& KeineHidGeraete() {
  static TKeineHidGeraete g;
  return g;
}

THidGeraete* g_hid = nullptr;
}  // namespace

THidGeraete& HidGeraete() { return g_hid ? *g_hid : KeineHidGeraete(); }
THidGeraete* SetHidGeraete(THidGeraete* geraete) {
  THidGeraete* vorher = g_hid;
  g_hid = geraete;
  return vorher;
}

bool BerichtsnummernImDeskriptor(std::span<const uint8_t> d) {
  size_t i = 0;
  while (i < d.size()) {
    const uint8_t kopf = d[i];
    if (kopf == 0xFE) {
      // A long item: its data size follows, then its tag.
      if (i + 1 >= d.size()) break;
      i += 3 + size_t(d[i + 1]);
      continue;
    }
    // The low two bits code the data size, where 3 means 4 bytes. Masking them off finds a Report
    // ID item of any size: 0x85 & 0xFC gives 0x84.
    const size_t groesse = (kopf & 0x03) == 3 ? 4 : (kopf & 0x03);
    if ((kopf & 0xFC) == 0x84) return true;
    i += 1 + groesse;
  }
  return false;
}
