#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Filer.h"
#include "SerialInterface.h"

// Pieces that the drivers of serial devices share.

// A byte from the pins erster to erster+anzahl-1: bit i is set when pin
// erster+i is above 2.5.
uint8_t DigitalByte(const TIOPort& port, int erster = 0, int anzahl = 8);
// Pins erster.. to 5.0 or 0.0 by the bits, with the given time stamp.
void BitsSetzen(TIOPort& port, int erster, uint32_t bits, int anzahl, int64_t zeit);
// A record whose port holds other pins than the driver reads by number is refused.
void PruefePinAnzahl(const TIOPort& port, size_t erwartet);
// The port's object exists and its COM port is open.
bool ComOffen(const TSerialPort& port);
bool ComOffen(TCustomComm* comm);
// Writes the bytes as one frame; nothing when there is no object.
void Senden(TCustomComm* comm, const std::vector<uint8_t>& bytes);
// One byte from the input queue, or -1 when none could be read.
int EinByteLesen(TCustomComm* comm);

// The COM index byte after the interface record, read, and the ports set up for it.
void ComIndexLesen(TReader& r, TSerialInterface& io);
