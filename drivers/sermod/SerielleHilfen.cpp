/*
 * Shared helpers that turn pins into bytes and bytes into pins, and pass frames to a COM object
 * that may be absent. The pin helpers tolerate a port with too few pins, while PruefePinAnzahl
 * refuses one with an exception.
 */
#include "SerielleHilfen.h"

#include "Sprache.h"
#include "Stream.h"

uint8_t DigitalByte(const TIOPort& port, int erster, int anzahl) {
  uint8_t b = 0;
  for (int i = 0; i < anzahl; ++i) {
    const size_t k = size_t(erster + i);
    // A missing pin counts as 0, and so does a value of exactly 2.5. Pins 0 and 2 at 5.0 give
    // 0x05.
    if (k < port.Pins.size() && port.Pins[k]->Wert > 2.5L) b = uint8_t(b | (1u << i));
  }
  return b;
}

void BitsSetzen(TIOPort& port, int erster, uint32_t bits, int anzahl, int64_t zeit) {
  for (int i = 0; i < anzahl; ++i) {
    const size_t k = size_t(erster + i);
    if (k >= port.Pins.size()) break;
    port.Pins[k]->Wert = (bits >> i) & 1 ? 5.0L : 0.0L;
    port.Pins[k]->Zeitstempel = zeit;
  }
}

void PruefePinAnzahl(const TIOPort& port, size_t erwartet) {
  if (port.Pins.size() == erwartet) return;
  throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Anschlüssen (erwartet %3)"),
                      QStringLiteral("Read error: %1 with %2 pins (expected %3)"))
                       .arg(port.Name)
                       .arg(port.Pins.size())
                       .arg(erwartet));
}

bool ComOffen(TCustomComm* comm) { return comm && comm->IsOpen(); }
bool ComOffen(const TSerialPort& port) { return ComOffen(port.Comm.data()); }

void Senden(TCustomComm* comm, const std::vector<uint8_t>& bytes) {
  if (comm && !bytes.empty()) comm->Write(bytes.data(), int(bytes.size()));
}

int EinByteLesen(TCustomComm* comm) {
  uint8_t b = 0;
  // Any read count other than 1 becomes -1, which no byte value 0 to 255 can be mistaken for.
  if (!comm || comm->Read(&b, 1) != 1) return -1;
  return b;
}

void ComIndexLesen(TReader& r, TSerialInterface& io) {
  // The byte must be read before the ports are updated, or they would be set up for the previous
  // index.
  ComByteLesen(r, io);
  io.PortsAktualisieren();
}
