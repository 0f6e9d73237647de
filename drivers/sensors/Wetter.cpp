/*
 * Decodes radio weather sensors from the binary frames of a serial receiver. The table kTypen ties
 * ranges of sensor ids to texts, pins and a decoding; the port's SensorId selects the row, and
 * with it the pins. MachEsJetzt feeds bytes into one static frame shared by all ports of this
 * class, and a port decodes that frame only if the id in it is its own. TWettersensor changes the
 * id from the dialog or from a file, and in both cases the pins are rebuilt before anything else
 * uses them.
 */
#include "Wetter.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "PinEdit.h"
#include "SensorSeriell.h"
#include "Sprache.h"
#include "Stream.h"
#include "WetterDlg.h"

namespace {
constexpr TWetterPin kFernbedienung[] = {
    {"C", "I", "Hauscode", "ID", 0, 7},    {"T", "T", "Typ", "Type", 0, 7},       {"G", "G", "Gruppe", "Group", 0, 7},
    {"A", "A", "Adresse", "Address", 0, 7}, {"B", "C", "Befehl", "Command", 0, 7}};
constexpr TWetterPin kTemperatur = {"T", "T", "Temperatur", "Temperature", -30, 70};
constexpr TWetterPin kFeuchte = {"F", "H", "Feuchte", "Humidity", 0, 100};
constexpr TWetterPin kAussen[] = {kTemperatur};
// The position in such a list is the pin number that Dekodiere passes to Gemessen: here
// temperature is 0 and humidity 1. Reordering the entries would send values to the wrong pins.
constexpr TWetterPin kAussenFeuchte[] = {kTemperatur, kFeuchte};
constexpr TWetterPin kRegen[] = {{"Z", "Z", "Zählerstand", "Counter", 0, 4095}};
constexpr TWetterPin kWind[] = {{"V", "V", "Geschwindigkeit", "Velocity", 0, 500},
                                {"W", "D", "Richtung", "Direction", 0, 360},
                                {"D", "R", "Schwankungsbreite", "Variation", 0, 3}};
constexpr TWetterPin kInnen[] = {kTemperatur, kFeuchte, {"P", "P", "Luftdruck", "Pressure", 0, 5}};
constexpr TWetterPin kHelligkeit[] = {{"H", "L", "Helligkeit", "Luminocity", 0, 5}};
constexpr TWetterPin kStrahlung[] = {{"P", "P", "Strahlungsleistung", "Radiation", 0, 5}};

using D = TWetterDekodierung;
// The row number is also the index in the dialog's sensor list, so the order matters there. The id
// ranges must not overlap, because WetterTyp takes the first match. Some ids have no row, for
// example 80 to 87 and 96 to 103.
const TWetterTyp kTypen[] = {
    {255, 1, "Fernbedienung", "Remote control", "Fernbedienung", "Remote control", kFernbedienung, D::Keine},
    {0, 8, "Aussensensor I   V1.1", "Outdoor sensor I  V1.1", "Aussensensor V1.1", "Outdoor sensor V1.1", kAussen,
     D::Temperatur},
    {8, 8, "Aussensensor I   V1.2", "Outdoor sensor I  V1.2", "Aussensensor V1.2", "Outdoor sensor V1.2", kAussen,
     D::Temperatur},
    {16, 8, "Aussensensor II  V1.1", "Outdoor sensor II V1.1", "Aussensensor V1.1 mit Feuchte",
     "Outdoor sensor V1.1 with humidity", kAussenFeuchte, D::Feuchte},
    {24, 8, "Aussensensor II  V1.2", "Outdoor sensor II V1.2", "Aussensensor V1.2 mit Feuchte",
     "Outdoor sensor V1.2 with humidity", kAussenFeuchte, D::Feuchte},
    {32, 8, "Regensensor V1.1", "Rain sensor V1.1", "Regensensor V1.1", "Rain sensor V1.1", kRegen, D::Regen},
    {40, 8, "Regensensor V1.2", "Rain sensor V1.2", "Regensensor V1.2", "Rain sensor V1.2", kRegen, D::Regen},
    {48, 8, "Windsensor V1.1", "Wind sensor V1.1", "Windsensor V1.1", "Wind sensor V1.1", kWind, D::Wind},
    {56, 8, "Windsensor V1.2", "Wind sensor V1.2", "Windsensor V1.2", "Wind sensor V1.2", kWind, D::Wind},
    {64, 8, "Innensensor V1.1", "Indoor sensor V1.1", "Innensensor V1.1", "Indoor sensor V1.1", kInnen, D::Innen},
    {72, 8, "Innensensor V1.2", "Indoor sensor V1.2", "Innensensor V1.2", "Indoor sensor V1.2", kInnen, D::Innen},
    {88, 8, "Helligkeitssensor V1.2", "Luminocity sensor V1.2", "Helligkeitssensor V1.2", "Luminocity sensor V1.2",
     kHelligkeit, D::Licht},
    {104, 8, "Pyranometer V1.2", "Pyranometer V1.2", "Pyranometer V1.2", "Pyranometer V1.2", kStrahlung, D::Licht},
};

QString Text(const char* de, const char* en) { return QString::fromUtf8(Sprache == 1 ? en : de); }

// A 14-bit two's-complement number from two 7-bit bytes.
int S14(uint8_t h, uint8_t l) { return (h & 0x3F) * 128 + l - ((h & 0x40) ? 8192 : 0); }
}  // namespace

std::span<const TWetterTyp> WetterTypen() { return kTypen; }

const TWetterTyp* WetterTyp(int id) {
  for (const TWetterTyp& t : kTypen)
    if (id >= t.ErsteId && id < t.ErsteId + t.Anzahl) return &t;
  return nullptr;
}

TWettersensorInPort::TRahmen TWettersensorInPort::Rahmen;

// SensorId is still 0 here, so a new port starts with the single temperature pin of the first
// outdoor sensor.
TWettersensorInPort::TWettersensorInPort() {
  Eingang = true;
  PinsAnlegen();
}

// For an id without a type the old pins are gone and no new ones come; Name keeps its last text.
void TWettersensorInPort::PinsAnlegen() {
  PinsLoeschen();
  const TWetterTyp* t = WetterTyp(SensorId);
  if (!t) return;
  Name = Text(t->PortDe, t->PortEn);
  for (const TWetterPin& p : t->Pins)
    NeuerPin(Text(p.BeschreibungDe, p.BeschreibungEn), Text(p.NameDe, p.NameEn), p.Min, p.Max, false);
}

// The same id returns early, which keeps the existing pins and the texts the user gave them.
void TWettersensorInPort::SetSensorId(uint8_t id) {
  if (id == SensorId) return;
  SensorId = id;
  PinsAnlegen();
}

// A start byte is accepted at any position and restarts the frame, so reception recovers after
// lost bytes. The positions are 1 for STX, 2 for the id, 3 to 7 for the data and 8 for ETX.
void TWettersensorInPort::Empfange(uint8_t b) {
  TRahmen& r = Rahmen;
  if (b == 0x02) {
    r.Pos = 1;
    r.Fertig = false;
  }
  // Bit 7 is cleared only in the stored copy. The tests for 0x02 and 0x03 use the byte as
  // received, so a data byte 0x82 is stored as 0x02 but does not start a frame.
  r.Bytes[r.Pos] = b & 0x7F;
  // The value 0x03 counts as the end only at position 8; elsewhere it is ordinary data.
  if (b == 0x03 && r.Pos == 8) r.Fertig = true;
  // Going back to 1 after 8 keeps the index inside Bytes when no start byte comes.
  if (++r.Pos > 8) r.Pos = 1;
}

void TWettersensorInPort::Dekodiere() {
  const TWetterTyp* t = WetterTyp(SensorId);
  if (!t) return;
  const uint8_t* d = Rahmen.Bytes + 2;  // d[1] to d[5]: the data bytes
  switch (t->Dekodierung) {
    case D::Keine: break;
    // Temperatures are tenths of a degree: bytes 0x01 and 0x48 give 128 + 72 = 200, so 20.0; 0x7F
    // and 0x38 give 8120 - 8192 = -72, so -7.2.
    case D::Temperatur: Gemessen(0, S14(d[1], d[2]) / 10.0L); break;
    case D::Feuchte:
      Gemessen(0, S14(d[1], d[2]) / 10.0L);
      Gemessen(1, d[3]);
      break;
    case D::Regen: Gemessen(0, (d[1] & 0x0F) * 128 + d[2]); break;
    case D::Wind:
      Gemessen(0, S14(d[1], d[2]) / 10.0L);
      // The direction is an unsigned number from two 7-bit bytes: 2 and 14 give 2 * 128 + 14 = 270
      // degrees.
      Gemessen(1, (d[4] & 0x7F) * 128 + d[5]);
      Gemessen(2, d[3] & 3);
      break;
    case D::Innen:
      Gemessen(0, S14(d[1], d[2]) / 10.0L);
      Gemessen(2, d[3]);
      Gemessen(1, S14(d[4], d[5]) / 10.0L);
      break;
    case D::Licht: {
      static constexpr int kFaktor[] = {1, 10, 100, 1000};
      // The low two bits of d[3] choose the range, and the mask keeps the index within the four
      // factors. Bytes 3 and 10 with range 2 give (384 + 10) * 100 = 39400.
      Gemessen(0, (long double)((d[1] & 0x7F) * 128 + d[2]) * kFaktor[d[3] & 3]);
      break;
    }
  }
}

// At most one byte is read per pass, so a frame of eight bytes needs at least eight reads, which
// may be spread over several ports of this class.
void TWettersensorInPort::MachEsJetzt() {
  if (TCustomComm* c = Comm; c && c->InQueue() > 0) {
    uint8_t b = 0;
    if (c->Read(&b, 1) == 1) Empfange(b);
  }
  // A complete frame is decoded again in every pass until the next STX.
  if (Rahmen.Fertig && Rahmen.Bytes[2] == SensorId) Dekodiere();
}

TWettersensor::TWettersensor() {
  Name = Tr(QStringLiteral("ELV-Wettersensor"), QStringLiteral("ELV weather sensor"));
  Ports.push_back(std::make_unique<TWettersensorInPort>());
  PinsSammeln();
}

void TWettersensor::InitComm() {
  TCustomComm* c = GetComm();
  c->Multimeter = false;
  c->SetBaudRate(TBaudRate::__19200);
  c->SetDatabits(TDataBits::_8);
  c->SetParity(TParity::Odd);
  c->SetStopbits(TStopBits::_2);
}

void TWettersensor::SimStart() {
  TSerialInterface::SimStart();
  ResetHardware();
}

std::unique_ptr<QDialog> TWettersensor::CreateKonfigDialog() { return std::make_unique<TWetterDlg>(); }

// Besides filling the dialog, this remembers the current id, which PinsWiederherstellen needs
// later. The callback captures this, so it must not be called after the interface is gone.
void TWettersensor::getKonfigData() {
  auto* dlg = dynamic_cast<TWetterDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  // A port beyond the list stays as it is unless the user picks another.
  dlg->ComListe->setCurrentIndex(ComIndex >= 0 && ComIndex < dlg->ComListe->count() ? ComIndex : -1);
  GespeicherteId = Port().SensorId;
  dlg->ZeigeId(GespeicherteId);
  dlg->BeiAenderung = [this] { SensorGewaehlt(); };
}

// Runs on a change in either list and applies the choice to the port at once, while the dialog is
// still open.
void TWettersensor::SensorGewaehlt() {
  auto* dlg = dynamic_cast<TWetterDlg*>(Dialog);
  if (!dlg) return;
  const int typ = dlg->SensorCombo->currentIndex();
  if (typ < 0 || typ >= int(std::size(kTypen))) return;
  int id = kTypen[typ].ErsteId;
  // The address is added to the first id of the type: row 4 starts at 24, and address index 2
  // makes it 26. No selection counts as address 0, and the remote control has no address to add.
  if (id != 255) id += std::max(0, dlg->AdresseCombo->currentIndex());
  Port().SetSensorId(uint8_t(id));
  // SetSensorId may have freed the pins the editor was showing, so it is given the port list
  // again.
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->ZeigeId(id);
}

void TWettersensor::PinsWiederherstellen() {
  // The flat list still holds the pins from before the dialog: the old
  // type's pins come back first, then the user's texts on them.
  Port().SetSensorId(GespeicherteId);
  TSerialInterface::PinsWiederherstellen();
}

// The id is written first because ReadDaten needs it to create the right pins before the base
// class reads its data.
void TWettersensor::WriteDaten(TStream& stream, TWriter& w) {
  w.WriteInteger(Port().SensorId);
  TSerialInterface::WriteDaten(stream, w);
  ComByteSchreiben(w, ComIndex);
}

void TWettersensor::ReadDaten(TStream& stream, TReader& r) {
  const int32_t id = r.ReadInteger();
  // Checked before the cast, which would turn 256 into 0 without notice. An id in range but
  // without a type is accepted and gives a port with no pins.
  if (id < 0 || id > 255)
    throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Sensor-ID %1"), QStringLiteral("Read error: invalid sensor id %1"))
                         .arg(id));
  Port().SetSensorId(uint8_t(id));
  TSerialInterface::ReadDaten(stream, r);
  ComByteLesen(r, *this);
}

TBTWetter::TBTWetter() : TBTHardware(std::make_unique<TWettersensor>(), QStringLiteral("W-"), QStringLiteral("W")) {}
