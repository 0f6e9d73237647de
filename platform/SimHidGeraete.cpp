/*
 * Keeps each simulated device in a shared TSimHid that the test sets up and inspects, while the
 * program works on it through TSimHidGeraet handles. Input reports wait in a queue from Senden
 * until Lesen takes them, one report per read. Every transfer first asks Zustand, then checks the
 * length, then the error set by the test. Unplugging only marks a device, so its handles stay
 * valid objects and its logs stay readable.
 */
#include "SimHidGeraete.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

void TSimHid::Senden(std::vector<uint8_t> bericht) { eingang_.push_back(std::move(bericht)); }

class TSimHidGeraet : public THidGeraet {
 public:
  // The handle shares ownership of the device, so it may outlive the TSimHidGeraete that opened
  // it. The counts raised here are taken back once, in Schliessen.
  TSimHidGeraet(std::shared_ptr<TSimHid> g, bool exklusiv) : g_(std::move(g)), exklusiv_(exklusiv) {
    ++g_->Oeffnungen;
    ++g_->Offen;
    if (exklusiv_) ++g_->ExklusivOffen;
  }
  ~TSimHidGeraet() override { Schliessen(); }

  int Attribute(THidAttribute& a) override {
    if (const int f = Zustand()) return f;
    a = {g_->VendorID, g_->ProductID, g_->VersionNumber};
    return 0;
  }
  int ProduktText(QString& t) override { return Text(g_->Produkt, t); }
  int HerstellerText(QString& t) override { return Text(g_->Hersteller, t); }
  int SeriennummerText(QString& t) override { return Text(g_->Seriennummer, t); }

  THidTransfer Schreiben(const void* bericht, int n) override {
    if (const int f = Zustand()) return {0, false, f};
    if (n < 1) return {0, false, EINVAL};
    if (g_->SchreibFehler) return {0, false, g_->SchreibFehler};
    const auto* b = static_cast<const uint8_t*>(bericht);
    std::vector<uint8_t> r(b, b + n);
    g_->Geschrieben.push_back(r);
    // The device may answer at once, as a real one does before the next read.
    if (g_->BeimSchreiben) g_->BeimSchreiben(*g_, r);
    return {n, false, 0};
  }

  // The time-out is only logged, never waited for. A read that fails with LeseFehler is still
  // logged, but one on a closed or unplugged device or with n below 1 is not.
  THidTransfer Lesen(void* puffer, int n, int zeitMs) override {
    if (const int f = Zustand()) return {0, false, f};
    if (n < 1) return {0, false, EINVAL};
    g_->Wartezeiten.push_back(zeitMs);
    if (g_->LeseFehler) return {0, false, g_->LeseFehler};
    // Nothing arrives while the program waits: the wait simply runs out.
    if (g_->eingang_.empty()) return {0, true, 0};
    std::vector<uint8_t> r = std::move(g_->eingang_.front());
    g_->eingang_.pop_front();
    // A report longer than the buffer is cut and its rest is lost, because the whole report has
    // left the queue: 64 bytes read with n = 8 return 8, and the next read starts with the next
    // report.
    const int k = std::min(int(r.size()), n);
    std::copy_n(r.begin(), k, static_cast<uint8_t*>(puffer));
    return {k, false, 0};
  }

  THidTransfer FeatureSetzen(const void* bericht, int n) override {
    if (const int f = Zustand()) return {0, false, f};
    if (n < 1) return {0, false, EINVAL};
    if (g_->FeatureFehler) return {0, false, g_->FeatureFehler};
    const auto* b = static_cast<const uint8_t*>(bericht);
    g_->FeaturesGesetzt.emplace_back(b, b + n);
    return {n, false, 0};
  }

  THidTransfer FeatureLesen(void* puffer, int n) override {
    if (const int f = Zustand()) return {0, false, f};
    if (n < 1) return {0, false, EINVAL};
    if (g_->FeatureFehler) return {0, false, g_->FeatureFehler};
    auto* p = static_cast<uint8_t*>(puffer);
    // The caller passes the wanted report number in the first byte of the buffer, and the answer
    // then overwrites it. The length check above makes this byte readable.
    auto it = g_->Features.find(p[0]);
    if (it == g_->Features.end()) return {0, false, EINVAL};
    const int k = std::min(int(it->second.size()), n);
    std::copy_n(it->second.begin(), k, p);
    return {k, false, 0};
  }

  int Leeren() override {
    if (const int f = Zustand()) return f;
    ++g_->Leerungen;
    g_->eingang_.clear();
    return 0;
  }

  // May be called repeatedly: the flag keeps the destructor from lowering the counts a second time
  // after an explicit close. It does not ask Zustand, so handles of unplugged devices are counted
  // down too.
  void Schliessen() override {
    if (geschlossen_) return;
    geschlossen_ = true;
    --g_->Offen;
    if (exklusiv_) --g_->ExklusivOffen;
  }
  bool Geschlossen() const override { return geschlossen_; }

 private:
  // Closed is tested first, so a closed handle reports EBADF even when its device is also gone.
  int Zustand() const {
    if (geschlossen_) return EBADF;
    if (!g_->Eingesteckt) return ENODEV;
    return 0;
  }
  int Text(const QString& quelle, QString& t) const {
    if (const int f = Zustand()) return f;
    t = quelle;
    return 0;
  }

  std::shared_ptr<TSimHid> g_;
  bool exklusiv_;
  bool geschlossen_ = false;
};

TSimHidGeraete::TSimHidGeraete() : vorher_(SetHidGeraete(this)) {}
TSimHidGeraete::~TSimHidGeraete() { SetHidGeraete(vorher_); }

TSimHid& TSimHidGeraete::Einstecken(const QString& pfad, uint16_t vendor, uint16_t product, const QString& produkt,
                                    const QString& beschreibung) {
  auto g = std::make_shared<TSimHid>();
  g->Pfad = pfad;
  g->Beschreibung = beschreibung;
  g->VendorID = vendor;
  g->ProductID = product;
  g->Produkt = produkt;
  geraete_.push_back(g);
  return *g;
}

// The entry stays in the list and is not revived by plugging in again: Einstecken adds a new
// device, and handles to the old one keep failing with ENODEV.
void TSimHidGeraete::Ausstecken(const QString& pfad) {
  for (auto& g : geraete_)
    if (g->Pfad == pfad) g->Eingesteckt = false;
}

TSimHid& TSimHidGeraete::Geraet(const QString& pfad) {
  // The latest device at that path, also when it has been unplugged since.
  for (auto it = geraete_.rbegin(); it != geraete_.rend(); ++it)
    if ((*it)->Pfad == pfad) return **it;
  throw std::out_of_range("no simulated HID device at " + pfad.toStdString());
}

std::vector<THidSchnittstelle> TSimHidGeraete::Auflisten() {
  ++Auflistungen;
  std::vector<THidSchnittstelle> liste;
  if (Fehlt) return liste;
  for (auto& g : geraete_)
    if (g->Eingesteckt) liste.push_back({g->Pfad, g->Beschreibung});
  return liste;
}

std::shared_ptr<THidGeraet> TSimHidGeraete::Oeffnen(const QString& pfad, bool exklusiv, int& fehler) {
  fehler = 0;
  for (auto& g : geraete_) {
    // Unplugged entries are passed over, so a device plugged in later at the same path is still
    // found.
    if (g->Pfad != pfad || !g->Eingesteckt) continue;
    if (g->OeffnenFehler) {
      fehler = g->OeffnenFehler;
      return nullptr;
    }
    // Exclusive opens compete only with each other; a shared open succeeds beside an exclusive
    // one, and the other way round.
    if (exklusiv && g->ExklusivOffen > 0) {
      fehler = EBUSY;
      return nullptr;
    }
    Geoeffnet.push_back(pfad);
    return std::make_shared<TSimHidGeraet>(g, exklusiv);
  }
  fehler = ENOENT;
  return nullptr;
}
