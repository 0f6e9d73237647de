/*
 * Lists the HID devices present, finds the chosen one again and holds it open during a run. The
 * constructor and SimVorbereiten fill Geraete; Waehlen records an entry in Auswahl as vendor,
 * product and position among equals; SimStart turns that back into a list index through
 * GeraetFinden and opens the entry's path. SetHandle hands the open device to the HID ports.
 */
#include "HIDInterface.h"

#include "HidLibrary.h"
#include "IniFile.h"
#include "Sprache.h"

void THIDPort::SetHandle(THidHandle h) { Handle = std::move(h); }

namespace {
constexpr uint16_t kMeterVendor = 0x0925, kMeterProduct = 0x1234;

// A handle of its own for reading a device's identity.
THidHandle Kurz(const QString& pfad) {
  if (pfad.isEmpty()) return nullptr;
  int fehler = 0;
  return HidGeraete().Oeffnen(pfad, false, fehler);
}

struct TKennung {
  uint16_t Vendor = 0, Product = 0;
  QString Produkt;
};

// Vendor, product and product text of a device; all empty when it cannot be opened.
TKennung KennungLesen(const QString& pfad) {
  // The zeros mean an unknown identity: they remain when the open or the attribute call fails.
  TKennung k;
  THidHandle h = Kurz(pfad);
  if (!h) return k;
  THidAttribute a;
  if (h->Attribute(a) == 0) {
    k.Vendor = a.VendorID;
    k.Product = a.ProductID;
  }
  if (h->ProduktText(k.Produkt) != 0) k.Produkt.clear();
  k.Produkt.truncate(256);
  h->Schliessen();
  return k;
}
}  // namespace

THIDInterface::THIDInterface() {
  HidGuid = HidGebunden() ? HidD_GetHidGuid() : kHidKlasse;
  GeraeteSuchen(Geraete);
  EingangsPinAnz = 0;
  Name = Tr(QStringLiteral("HID-Schnittstelle"), QStringLiteral("HID Interface"));
}

// Runs before the base class deletes the ports, so SetHandle can still reach them.
THIDInterface::~THIDInterface() { Schliessen(); }

void THIDInterface::GeraeteSuchen(std::vector<std::unique_ptr<TDeviceInfo>>& liste) {
  liste.clear();
  // The placeholder goes in before the binding check, so entry 0 exists even without HID and real
  // devices start at index 1.
  auto kein = std::make_unique<TDeviceInfo>();
  kein->Text = QStringLiteral("Kein");
  liste.push_back(std::move(kein));
  if (!HidGebunden()) return;
  const std::vector<THidSchnittstelle> schnittstellen = HidGeraete().Auflisten();
  for (size_t k = 0; k < schnittstellen.size(); ++k) {
    const THidSchnittstelle& s = schnittstellen[k];
    if (s.Pfad.isEmpty()) continue;
    const TKennung kennung = KennungLesen(s.Pfad);
    auto e = std::make_unique<TDeviceInfo>();
    e->VendorID = kennung.Vendor;
    e->ProductID = kennung.Product;
    e->Pfad = s.Pfad;
    e->Text = s.Beschreibung + QStringLiteral(": ") + kennung.Produkt;
    // The number is the place in the system's listing; entries skipped for an empty path still
    // count, so it can differ from the index in liste.
    if (e->VendorID == kMeterVendor && e->ProductID == kMeterProduct)
      e->Text += QStringLiteral("[%1]").arg(k + 1) + QStringLiteral(" = M-3890D USB");
    liste.push_back(std::move(e));
  }
}

void THIDInterface::Oeffnen(const QString& pfad) {
  // An open device is kept; changing to another path needs Schliessen first.
  if (Handle) return;
  int fehler = 0;
  SetHandle(pfad.isEmpty() ? nullptr : HidGeraete().Oeffnen(pfad, true, fehler));
}

void THIDInterface::Schliessen() {
  if (!Handle) return;
  Handle->Schliessen();
  SetHandle(nullptr);
}

QString THIDInterface::GetProduktText(const QString& pfad) { return KennungLesen(pfad).Produkt; }
uint16_t THIDInterface::GetVendorID(const QString& pfad) { return KennungLesen(pfad).Vendor; }
uint16_t THIDInterface::GetProductID(const QString& pfad) { return KennungLesen(pfad).Product; }

int THIDInterface::GeraetFinden(const TDeviceInfo& info) const {
  int n = 0;
  // With the entries none, A, B, A, a search for A with GeraeteIndex 2 returns 3. GeraeteIndex 0
  // matches nothing, since n is at least 1 when compared.
  for (size_t i = 1; i < Geraete.size(); ++i) {
    const TDeviceInfo& g = *Geraete[i];
    if (g.VendorID != info.VendorID || g.ProductID != info.ProductID) continue;
    if (++n == info.GeraeteIndex) return int(i);
  }
  return 0;
}

uint16_t THIDInterface::PositionVon(int i) const {
  if (i <= 0 || size_t(i) >= Geraete.size()) return 0;
  const TDeviceInfo& gewaehlt = *Geraete[size_t(i)];
  uint16_t n = 0;
  // The reverse of GeraetFinden: entry i counts itself, so entry 3 of none, A, B, A gives 2.
  for (int k = 1; k <= i; ++k)
    if (Geraete[size_t(k)]->VendorID == gewaehlt.VendorID && Geraete[size_t(k)]->ProductID == gewaehlt.ProductID) ++n;
  return n;
}

void THIDInterface::Waehlen(int i) {
  if (i < 0 || size_t(i) >= Geraete.size()) {
    Auswahl = TDeviceInfo();
    Adresse = 0;
    return;
  }
  const TDeviceInfo& g = *Geraete[size_t(i)];
  Auswahl.VendorID = g.VendorID;
  Auswahl.ProductID = g.ProductID;
  Auswahl.Pfad = g.Pfad;
  Auswahl.Text = g.Text;
  Auswahl.GeraeteIndex = PositionVon(i);
  Adresse = Auswahl.GeraeteIndex;
}

void THIDInterface::SetHandle(THidHandle h) {
  Handle = h;
  // Each HID port holds its own shared copy, so closing must pass nullptr through here too, or the
  // ports would keep the closed device.
  for (auto& p : Ports)
    if (auto* hp = dynamic_cast<THIDPort*>(p.get())) hp->SetHandle(h);
}

void THIDInterface::SimVorbereiten() {
  // Devices may have been plugged in or out since the last listing.
  GeraeteSuchen(Geraete);
  TIOInterface::SimVorbereiten();
}

void THIDInterface::SimStart() {
  const size_t i = size_t(GeraetFinden(Auswahl));
  // A device that is not found gives index 0, whose path is empty, so nothing is opened. The open
  // comes before the base start so that the ports have the handle in their SimStart.
  if (i < Geraete.size() && !Geraete[i]->Pfad.isEmpty()) Oeffnen(Geraete[i]->Pfad);
  TIOInterface::SimStart();
}

void THIDInterface::SimStop() {
  // The ports stop while the device is still open.
  TIOInterface::SimStop();
  Schliessen();
}

void THIDInterface::ResetHardware() { TIOInterface::ResetHardware(); }

void THIDInterface::SaveToIni(TIniFile& ini, const QString& section) {
  // Only the position is stored, as four hex digits: 10 becomes 000A.
  ini.WriteString(section, QStringLiteral("DeviceIndex"), QStringLiteral("%1").arg(Adresse, 4, 16, QLatin1Char('0')).toUpper());
}

void THIDInterface::LoadFromIni(TIniFile& ini, const QString& section) {
  Adresse = HexToWord(ini.ReadString(section, QStringLiteral("DeviceIndex"), QStringLiteral("0001")));
  Auswahl.GeraeteIndex = Adresse;
}
