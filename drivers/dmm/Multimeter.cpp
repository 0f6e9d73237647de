/*
 * Keeps an instrument's readings under a lock, reads numbers and units out of text, and runs the
 * endless question and answer with a meter on a serial port. Anfordern sends a request, the first
 * characters of the answer start FrameTimer in ZeichenEmpfangen, and its tick in EmpfangEnde reads
 * the rest, has the virtual Auswerten parse it and asks again. PollTimer runs beside this cycle
 * and restarts it when it has stalled; Beantwortet carries the news of a completed answer to it.
 * EmpfangEnde takes EmpfangLock before WerteLock, an order that other code holding both must keep.
 */
#include "Multimeter.h"

#include <cmath>

#include "NumberText.h"
#include "Sprache.h"

double TMultimeter::GetKanalWert(int n) {
  if (n < 1 || n > KanalAnz) return 0.0;
  return Wert(n - 1);
}

long double TMultimeter::GetFaktor(const QString& einheit) { return EinheitFaktor(einheit); }

QString TMultimeter::Trimmen(const QString& text) { return TextTrimmen(text); }

void TMultimeter::SetKanalAnz(int n) {
  // The name lists must be emptied first because the loop below only appends to them.
  KanaeleLoeschen();
  std::lock_guard l(WerteLock);
  n = std::max(0, n);
  werte_.assign(size_t(n), 0.0);
  for (int i = 1; i <= n; ++i) {
    KanalNamen << Tr(QStringLiteral("Kanal "), QStringLiteral("Channel ")) + QString::number(i);
    KanalKurz << Tr(QStringLiteral("K"), QStringLiteral("CH")) + QString::number(i);
  }
  KanalAnz = n;
}

void TMultimeter::KanaeleLoeschen() {
  std::lock_guard l(WerteLock);
  werte_.clear();
  KanalNamen.clear();
  KanalKurz.clear();
  KanalAnz = 0;
}

void TMultimeter::WerteLoeschen() {
  std::lock_guard l(WerteLock);
  std::fill(werte_.begin(), werte_.end(), 0.0);
}

// "DC-12.3mV" gives "-12.3": a stops at the sign, e behind the 3. The E belongs to the set so that
// "1.5E-3" stays in one piece.
QString TMultimeter::ZahlFiltern(const QString& text) {
  static const QString zeichen = QStringLiteral("+-.0123456789E");
  int a = 0;
  while (a < text.size() && !zeichen.contains(text[a])) ++a;
  int e = a;
  while (e < text.size() && zeichen.contains(text[e])) ++e;
  return text.mid(a, e - a);
}

QString TMultimeter::AnzeigeText() const {
  std::lock_guard l(WerteLock);
  return anzeigeText_;
}

void TMultimeter::SetAnzeigeText(const QString& text) {
  std::lock_guard l(WerteLock);
  anzeigeText_ = text;
}

void TMultimeter::SetWert(int k, double wert) {
  // Line noise can overflow a number; that is no reading, as a missed answer is none.
  if (!std::isfinite(wert)) return;
  std::lock_guard l(WerteLock);
  if (k >= 0 && size_t(k) < werte_.size()) werte_[size_t(k)] = wert;
}

double TMultimeter::Wert(int k) const {
  std::lock_guard l(WerteLock);
  return k >= 0 && size_t(k) < werte_.size() ? werte_[size_t(k)] : 0.0;
}

long double EinheitFaktor(const QString& einheit) {
  // Only the first character decides below, so "psi" has to be caught here or its p would scale
  // the value by 1e-12.
  if (einheit.isEmpty() || einheit == QLatin1String("psi")) return 1.0L;
  switch (einheit[0].unicode()) {
    case 'G': return 1e9L;
    case 'M': return 1e6L;
    case 'K':
    case 'k': return 1e3L;
    case 'm': return 1e-3L;
    case 'u': return 1e-6L;
    case 'n': return 1e-9L;
    case 'p': return 1e-12L;
    default: return 1.0L;
  }
}

QString TextTrimmen(const QString& text) {
  // Everything up to the blank in character order goes, CR, LF and tab included. In a text of
  // blanks alone a reaches e, and the result is empty.
  int a = 0, e = int(text.size());
  while (a < e && text[a] <= QChar(' ')) ++a;
  while (e > a && text[e - 1] <= QChar(' ')) --e;
  return text.mid(a, e - a);
}

double ZahlLesen(const QString& text) {
  // The longest beginning that is a number: sign, digits, point, digits,
  // and an exponent only when it has digits.
  auto ziffer = [&](int i) { return i < text.size() && text[i] >= QChar('0') && text[i] <= QChar('9'); };
  int i = 0;
  if (i < text.size() && (text[i] == QChar('+') || text[i] == QChar('-'))) ++i;
  // Digits on both sides of the point count together, so ".5" and "5." are numbers while "-" and
  // "." read 0.
  int ziffern = 0;
  while (ziffer(i)) ++i, ++ziffern;
  if (i < text.size() && text[i] == QChar('.')) {
    ++i;
    while (ziffer(i)) ++i, ++ziffern;
  }
  if (ziffern == 0) return 0.0;
  // The end before the exponent is kept until the exponent proves to have digits: "12E+" reads 12,
  // "1.5E-3V" reads 0.0015.
  int ende = i;
  if (i < text.size() && (text[i] == QChar('E') || text[i] == QChar('e'))) {
    int j = i + 1;
    if (j < text.size() && (text[j] == QChar('+') || text[j] == QChar('-'))) ++j;
    if (ziffer(j)) {
      while (ziffer(j)) ++j;
      ende = j;
    }
  }
  long double v = 0.0L;
  if (!TextToFloat(text.left(ende), v)) return 0.0;
  return double(v);
}

TSerialMultimeter::TSerialMultimeter() : Comm(std::make_unique<TCate>()) {
  Comm->SetReadBufferSize(256);
  Comm->SetWriteBufferSize(256);
  Comm->Multimeter = true;
  Comm->SetParity(TParity::None);
  Comm->OnRxChar = [this](TCustomComm* sender, int anzahl) {
    try {
      ZeichenEmpfangen(sender, anzahl);
    } catch (const ECommError&) {
      // A failed read is a missed answer; the poll tick asks again.
    }
  };
  PollTimer.OnTimer = [this] {
    try {
      Abfrage();
    } catch (const ECommError&) {
      // A request that could not go out is repeated at the next tick.
    }
  };
  PollTimer.SetInterval(2000);
  FrameTimer.SetInterval(200);
  FrameTimer.SetResolution(10);
  FrameTimer.OnTimer = [this] {
    try {
      EmpfangEnde();
    } catch (const ECommError&) {
      // Nobody waits on this thread for the error; the poll tick repeats the request.
    }
  };
  SetKanalAnz(1);
  // The poll starts last, when its handler and the first channel exist. FrameTimer stays off until
  // characters arrive.
  PollTimer.SetEnabled(true);
}

TSerialMultimeter::~TSerialMultimeter() {
  // The timers stop before the port is destroyed, as their ticks use Comm. A derived class is
  // already gone here, so it must stop timers of its own in its own destructor.
  TSerialMultimeter::TimerAus();
  Comm.reset();
}

void TSerialMultimeter::TimerAus() {
  PollTimer.SetEnabled(false);
  FrameTimer.SetEnabled(false);
}

void TSerialMultimeter::SetPort(int n) {
  Comm->SetPort(uint8_t(n));
  PortNr = uint8_t(n);
  // Nothing is caught here: an ECommError from the request reaches the caller, with PortNr already
  // set.
  Anfordern();
}

void TSerialMultimeter::Auswerten() { SetWert(0, 0.0); }

void TSerialMultimeter::Anfordern() { Schreiben(QByteArrayLiteral("D")); }

void TSerialMultimeter::Abfrage() {
  // After a completed answer EmpfangEnde has already sent the next request, so this tick only
  // resets the count.
  if (Beantwortet) {
    Beantwortet = false;
    Fehlzaehler = 0;
    return;
  }
  try {
    Anfordern();
  } catch (const ECommError&) {
    // The tick counts all the same, or a broken line would never show.
  }
  // The count stays at 2 during a longer silence, so the values are cleared again at each further
  // tick.
  Fehlzaehler = std::min(2, Fehlzaehler + 1);
  if (Fehlzaehler == 2) WerteLoeschen();
  Empfangen = false;
}

void TSerialMultimeter::ZeichenEmpfangen(TCustomComm*, int) {
  std::lock_guard l(EmpfangLock);
  Empfangen = true;
  // Later characters wait in the port's buffer until the frame tick fetches them.
  if (FrameTimer.Enabled()) return;
  Antwort = Lesen(99);
  FrameTimer.SetEnabled(true);
}

void TSerialMultimeter::EmpfangEnde() {
  std::lock_guard l(EmpfangLock);
  Antwort += Lesen(99);
  // A completed frame counts as an answer even when Auswerten can make nothing of it.
  Beantwortet = true;
  {
    // The lock is recursive because Auswerten calls SetWert, which takes it again.
    std::lock_guard w(WerteLock);
    Auswerten();
  }
  // The timer must be off before the new request, or the next answer's first characters would be
  // taken for a part of this one.
  FrameTimer.SetEnabled(false);
  Anfordern();
}

QByteArray TSerialMultimeter::Lesen(int n, bool text) {
  QByteArray puffer(n, '\0');
  const int gelesen = Comm->Read(puffer.data(), n);
  // A negative count from Read becomes an empty answer.
  puffer.truncate(std::max(0, gelesen));
  if (const int null = int(puffer.indexOf('\0')); text && null >= 0) puffer.truncate(null);
  return puffer;
}

void TSerialMultimeter::Schreiben(const QByteArray& bytes) { Comm->Write(bytes.constData(), int(bytes.size())); }

void TSerialMultimeter::Leitung(TBaudRate baud, TDataBits daten, TStopBits stop, TParity paritaet) {
  Comm->SetBaudRate(baud);
  Comm->SetDatabits(daten);
  Comm->SetStopbits(stop);
  Comm->SetParity(paritaet);
}

void TSerialMultimeter::KanaeleMitUeberlauf(int n) {
  SetKanalAnz(n);
  if (n < 1) return;
  KanalNamen[n - 1] = QStringLiteral("Overrange");
  KanalKurz[n - 1] = QStringLiteral("OL");
}
