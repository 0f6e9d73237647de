/*
 * Turns a four-bit number at the inputs into output levels, in one class as one line out of ten
 * and in the other as a seven-segment pattern. Both read the number with Zahl4 and count their
 * outputs backwards, so output 0 is the digit 9 or the segment g. SimStart sets all outputs high,
 * and the next Berechne replaces that with the decoded value.
 */
#include "Dekoder.h"

#include "ClassRegistry.h"
#include "FestePins.h"
#include "Sprache.h"

namespace {
// Input 0 has the weight 1 and input 3 the weight 8, so inputs 1 and 3 high give 10. The result
// stays within 0 to 15, which kSegmente relies on.
int Zahl4(const TIOBauteil& b) {
  int z = 0;
  for (int i = 0; i < 4; ++i)
    if (b.GetEingangDigital(i)) z |= 1 << i;
  return z;
}

void AlleSetzen(TIOBauteil& b, bool hoch) {
  for (int i = 0; i < b.AusgangsAnz; ++i) b.SetAusgangDigital(i, hoch);
}

// Segments a to g in bits 0 to 6, for the values 0 to 9; 10 to 15 are dark.
constexpr uint8_t kSegmente[16] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
}  // namespace

TBTBCDDekoder::TBTBCDDekoder() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("BCD");
  SetEingangsAnz(4);
  SetAusgangsAnz(10);
}

void TBTBCDDekoder::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, Tr(QStringLiteral("BCD-Dekoder"), QStringLiteral("BCD Decoder")));
}

void TBTBCDDekoder::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

void TBTBCDDekoder::Berechne() {
  const int v = Zahl4(*this);
  // The value 3 sets output 6, named "D3". Values from 10 to 15 match no digit and leave all ten
  // outputs low.
  for (int d = 0; d < 10; ++d) SetAusgangDigital(9 - d, d == v);
}

void TBTBCDDekoder::SimStart() { AlleSetzen(*this, true); }

void TBTBCDDekoder::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) SetPinName(*Eingaenge[i], QStringLiteral("B%1").arg(i));
}

void TBTBCDDekoder::BenenneAusgaenge() {
  const int n = int(Ausgaenge.size());
  for (int i = 0; i < n; ++i) SetPinName(*Ausgaenge[size_t(i)], QStringLiteral("D%1").arg(n - 1 - i));
}

TBTSeg7Decoder::TBTSeg7Decoder() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("7SDEC");
  SetEingangsAnz(4);
  SetAusgangsAnz(7);
}

void TBTSeg7Decoder::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  PaintVerticalText(c, Tr(QStringLiteral("Seg7-Dekoder"), QStringLiteral("Seg7-Decoder")));
}

void TBTSeg7Decoder::LoadFromStream(TStream& s, TReader& r, uint8_t version) { LadeMitFestenPins(*this, s, r, version); }

void TBTSeg7Decoder::Berechne() {
  const int v = Zahl4(*this);
  // The outputs keep their levels while the number stays the same, so they are written only on a
  // change.
  if (v == Wert) return;
  const uint8_t m = kSegmente[v];
  SetSegmente(m & 1, m & 2, m & 4, m & 8, m & 16, m & 32, m & 64);
  Wert = v;
}

void TBTSeg7Decoder::SetSegmente(bool a, bool b, bool c, bool d, bool e, bool f, bool g) {
  const bool seg[7] = {a, b, c, d, e, f, g};
  for (int s = 0; s < 7; ++s) SetAusgangDigital(6 - s, seg[s]);
}

void TBTSeg7Decoder::SimStart() {
  AlleSetzen(*this, true);
  // Zahl4 never returns -1, so the first pass must write the segments; with an old value here the
  // outputs could stay all high.
  Wert = -1;
}

void TBTSeg7Decoder::BenenneEingaenge() {
  for (size_t i = 0; i < Eingaenge.size(); ++i) SetPinName(*Eingaenge[i], QStringLiteral("S%1").arg(i));
}

void TBTSeg7Decoder::BenenneAusgaenge() {
  static const char* const namen[] = {"g", "f", "e", "d", "c", "b", "a"};
  for (size_t i = 0; i < Ausgaenge.size() && i < 7; ++i) SetPinName(*Ausgaenge[i], QString::fromLatin1(namen[i]));
}

void RegisterDekoder() {
  RegisterClass<TBTBCDDekoder>();
  RegisterClass<TBTSeg7Decoder>();
}
