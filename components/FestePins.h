#pragma once
#include <cstdint>

class TIOBauteil;
class TStream;
class TReader;

// Reads the plain component record of a component whose pin counts are fixed
// by its class. Its passes index the pins by those counts, so a record with
// other counts is damage and raises EReadError.
void LadeMitFestenPins(TIOBauteil& bauteil, TStream& stream, TReader& reader, uint8_t version);
