/*
 * Checks how a device interface joins the pins of its ports into one flat list and how a hardware
 * component is built on that list. PinsSammeln puts the device's outputs first and its inputs
 * after them, and each entry keeps its port and pin index so that values find their way back. The
 * component takes the first group as its inputs and the second, reversed, as its outputs. After
 * ports or pins change, PinsSammeln has to run again. Further tests cover the project stream, the
 * settings file, restoring edited pins and the time stamps of readings.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "IOInterface.h"
#include "IOPorts.h"
#include "IniFile.h"
#include "Schaltung.h"
#include "Stream.h"
#include "TestGeraet.h"
#include "TestZeitquelle.h"

namespace {
QStringList EingangsNamen(const TIOBauteil& b) {
  QStringList l;
  for (auto& p : b.Eingaenge) l << p->Name;
  return l;
}
QStringList AusgangsNamen(const TIOBauteil& b) {
  QStringList l;
  for (auto& p : b.Ausgaenge) l << p->Name;
  return l;
}

// Ports of both kinds in mixed order, to see how the flat list groups them.
struct TGemischt : TIOInterface {
  // The order of the Ports entries fixes the port numbers expected below: digital in 0, analog out
  // 1, analog in 2, digital out 3. Pins are added before the move, since the local pointers are
  // empty afterwards.
  TGemischt() {
    auto analog = std::make_unique<TAInPort>();
    analog->NeuerPin("Kanal 1", "AI1", -10, 10, true);
    auto aus = std::make_unique<TAOutPort>();
    aus->NeuerPin("Kanal 1", "AO1", 0, 10, true);
    aus->NeuerPin("Kanal 2", "AO2", 0, 10, true);
    Ports.push_back(std::make_unique<TDInPort>());
    Ports.push_back(std::move(aus));
    Ports.push_back(std::move(analog));
    Ports.push_back(std::make_unique<TDOutPort>());
    PinsSammeln();
  }
};
}  // namespace

TEST(DeviceInterface, TheFlatListHoldsTheDeviceOutputsFirstAndNamesWhereEachPinLives) {
  TGemischt io;
  // Two analog and eight digital outputs make 10, eight digital and one analog input make 9,
  // together 19.
  EXPECT_EQ(io.EingangsPinAnz, 10);
  EXPECT_EQ(io.GetPinAnz(), 19);
  EXPECT_EQ(io.GetAusgangAnz(), 9);
  // Within each group the ports keep their order: DO0 follows the two analog outputs at flat index
  // 2, and DI0 opens the second group at index 10.
  struct Eintrag {
    int flat, port, pin;
    const char* name;
  } erwartet[] = {{0, 1, 0, "AO1"}, {1, 1, 1, "AO2"}, {2, 3, 0, "DO0"}, {9, 3, 7, "DO7"},
                  {10, 0, 0, "DI0"}, {17, 0, 7, "DI7"}, {18, 2, 0, "AI1"}};
  for (const Eintrag& e : erwartet) {
    const TPin& p = *io.Pins[size_t(e.flat)];
    EXPECT_EQ(p.PortIndex, e.port) << e.name;
    EXPECT_EQ(p.PinIndex, e.pin) << e.name;
    EXPECT_EQ(p.Name, e.name);
  }
  EXPECT_EQ(io.GetEingangName(2), "DO0");
  EXPECT_EQ(io.GetEingangText(1), "Kanal 2");
  // Output indices count from the start of the second group: 8 becomes flat index 10 + 8 = 18,
  // which is port 2, pin 0.
  EXPECT_EQ(io.GetAusgangName(8), "AI1");
  EXPECT_EQ(io.GetAusgangText(0), "Bit 0");
  for (int i : {-1, 19})
    EXPECT_EQ(io.GetEingangName(i), "Pin nicht vorhanden!") << i;
  // 9 is the first index past the outputs, although the flat list itself has 19 entries. Values
  // and time stamps give 0 there instead of failing.
  for (int i : {-1, 9}) {
    EXPECT_EQ(io.GetAusgangName(i), "Pin nicht vorhanden!") << i;
    EXPECT_EQ(io.GetAusgangText(i), "Pin nicht vorhanden!") << i;
    EXPECT_EQ(io.GetMesswert(i), 0) << i;
    EXPECT_EQ(io.GetZeitstempel(i), 0) << i;
  }
  // Flat index 2 is port 3, pin 0, so the value must show up in that port and not just in the flat
  // list.
  io.SetPinWert(2, 5);
  EXPECT_EQ(io.Ports[3]->Pins[0]->Wert, 5) << "a component input reaches its port's pin";
  io.Ports[2]->Pins[0]->Wert = -3.5L;
  io.Ports[2]->Pins[0]->Zeitstempel = 123;
  EXPECT_EQ(io.GetMesswert(8), -3.5L);
  EXPECT_EQ(io.GetZeitstempel(8), 123);
}

TEST(DeviceInterface, PortLookupsOutsideThePinsGiveZero) {
  TDInPort p;
  // Pin 7 is the last of eight, so the lookups at GetPinAnz() and at 8 below are the first ones
  // outside.
  p.Pins[7]->Wert = 5;
  EXPECT_EQ(p.GetMesswert(7), 5);
  EXPECT_EQ(p.GetMesswert(p.GetPinAnz()), 0);
  EXPECT_EQ(p.GetMesswert(-1), 0);
  EXPECT_EQ(p.GetZeitstempel(8), 0);
  p.ResetHardware();
  EXPECT_EQ(p.GetPinWert(7), 0);
}

TEST(DeviceInterface, ResourceLinesShowTheAddressOrThatThereIsNone) {
  TDOutPort p;
  p.Name = "Datenbits";
  // The limit lies between 254 and 255: from 255 on the address is printed as four hex digits,
  // below that the line says there is none.
  struct Fall {
    uint16_t adresse;
    const char* zeile;
  } faelle[] = {{0x0300, "Datenbits: 0300"}, {0x0378, "Datenbits: 0378"}, {0xABCD, "Datenbits: ABCD"},
                {255, "Datenbits: 00FF"},    {254, "Datenbits: keine"},   {0, "Datenbits: keine"}};
  for (const Fall& f : faelle) {
    p.Adresse = f.adresse;
    // The same port is used for each case and still shows one line, so GetBelegung replaces the
    // old lines instead of adding to them.
    p.GetBelegung();
    EXPECT_EQ(p.Belegung, QStringList{f.zeile});
  }
  TTestTreiber io;
  io.Adresse = 0x300;
  // Hands the interface's address down to the ports. Each port prints its own address, so this
  // comes before the lines are collected.
  io.PortsAktualisieren();
  io.setKonfigData();
  EXPECT_EQ(io.Belegung, (QStringList{"8-Bit Digital Ausgang: 0300", "8-Bit Digital Eingang: 0300"}));
}

TEST(HardwareComponent, InputsAreTheDeviceOutputsAndOutputsTheDeviceInputsInReverse) {
  TPlatine p(nullptr);
  auto* hw = Platziere<TBTTestGeraet>(p, 600, 300);
  EXPECT_EQ(EingangsNamen(*hw), (QStringList{"DO0", "DO1", "DO2", "DO3", "DO4", "DO5", "DO6", "DO7"}));
  EXPECT_EQ(AusgangsNamen(*hw), (QStringList{"DI7", "DI6", "DI5", "DI4", "DI3", "DI2", "DI1", "DI0"}));
  EXPECT_TRUE(hw->IstHardware);
  EXPECT_TRUE(hw->HatEigenschaften);
  EXPECT_TRUE(hw->ElementKlasse.isEmpty());
  EXPECT_STREQ(hw->ClassParentName(), "TBTHardware");

  TTestTreiber& t = hw->Treiber();
  // These are the values on the device side of the input port. Device pin k holds k, which makes
  // the reversal visible: component output 0 shows 7.
  t.Ein().geraet = {0, 1, 2, 3, 4, 5, 6, 7};
  hw->Quellen[3] = nullptr;
  // Quellen holds addresses, so both signals have to outlive the Berechne call.
  const TSignal null = 0.0L, halb = 2.5L;
  hw->Quellen[0] = &null;
  hw->Quellen[1] = &halb;
  // One call works in both directions: it hands the inputs to the device and fetches the device's
  // values into the outputs.
  hw->Berechne();
  EXPECT_EQ(t.Aus().geraet[0], 0);
  EXPECT_EQ(t.Aus().geraet[1], 2.5L) << "a value, not a level, is handed in";
  EXPECT_EQ(t.Aus().geraet[3], 5.0L) << "an open input hands 5.0 to the device";
  for (int j = 0; j < 8; ++j) EXPECT_EQ(hw->Ausgangswerte[size_t(j)], 7 - j) << "output " << j;
}

TEST(HardwareComponent, AProjectRecordKeepsTheDevicePinsAndTheComponentFollowsThem) {
  TBTTestGeraet a;
  TTestTreiber& t = a.Treiber();
  t.Adresse = 0x300;
  t.PortsAktualisieren();
  t.Aus().Pins[2]->Beschreibung = "Pumpe";
  t.Ein().PinsLoeschen();  // a device whose input port lost pins: the counts follow
  // NeuerPin returns the new pin, which lets the raw range be set in the same statement.
  t.Ein().NeuerPin("Pegel", "LEVEL", -1.5L, 3, true).RawMax = 4095;
  // The flat list does not follow the port by itself. Without this call it would not match the
  // single new pin.
  t.PinsSammeln();
  TMemoryStream s;
  TWriter w(s);
  a.SaveToStream(s, w);

  TBTTestGeraet b;
  // Writing left the position at the end, so the stream is rewound before reading.
  s.SetPosition(0);
  TReader r(s);
  b.LoadFromStream(s, r, 2);
  // The reader must consume exactly what the writer produced, or whatever follows in a project
  // would be read from the wrong place.
  EXPECT_EQ(s.Remaining(), 0);
  TTestTreiber& u = b.Treiber();
  EXPECT_EQ(u.Adresse, 0x300);
  EXPECT_EQ(u.Aus().Adresse, 0x300);
  EXPECT_EQ(u.Aus().Pins[2]->Beschreibung, "Pumpe");
  // The new component starts with eight input pins. Loading replaces them with the one stored pin
  // rather than filling the first of eight.
  ASSERT_EQ(u.Ein().Pins.size(), 1u);
  EXPECT_EQ(u.Ein().Pins[0]->Name, "LEVEL");
  EXPECT_EQ(u.Ein().Pins[0]->Min, -1.5L);
  EXPECT_EQ(u.Ein().Pins[0]->RawMax, 4095);
  ASSERT_EQ(u.Pins.size(), t.Pins.size());
  for (size_t k = 0; k < u.Pins.size(); ++k) {
    EXPECT_EQ(u.Pins[k]->Name, t.Pins[k]->Name) << k;
    EXPECT_EQ(u.Pins[k]->PortIndex, t.Pins[k]->PortIndex) << k;
    EXPECT_EQ(u.Pins[k]->PinIndex, t.Pins[k]->PinIndex) << k;
  }
  // The component's counts are taken from the loaded pins: the eight inputs stay, the outputs
  // shrink from eight to one.
  EXPECT_EQ(b.EingangsAnz, 8);
  EXPECT_EQ(b.AusgangsAnz, 1);
  EXPECT_EQ(AusgangsNamen(b), QStringList{"LEVEL"});
}

TEST(HardwareComponent, APortRecordHasTheGivenBytes) {
  TIOPort p;
  p.Name = "P";
  p.Adresse = 0x300;
  p.NeuerPin("B", "D", 0, 5, false);
  TMemoryStream s;
  TWriter w(s);
  p.WriteDaten(s, w);
  const std::vector<uint8_t> ext0(10, 0);
  // Each value starts with a type byte: 6 for a string with its length, 2 for a one-byte integer,
  // 3 for a two-byte integer with the low byte first, 8 for false and 5 for a ten-byte float. So
  // 0x300 becomes 3, 0x00, 0x03. The final 5 belongs to Min, whose ten bytes are appended next.
  std::vector<uint8_t> erwartet = {6, 1, 'P', 3, 0x00, 0x03, 8, 2, 1,  // name, address, direction, one pin
                                   6, 1, 'B', 6, 1, 'D', 2, 0, 2, 0, 5};
  erwartet.insert(erwartet.end(), ext0.begin(), ext0.end());  // Min 0
  for (uint8_t b : {5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40}) erwartet.push_back(b);  // Max 5.0
  erwartet.push_back(8);  // not analog
  erwartet.push_back(5);
  erwartet.insert(erwartet.end(), ext0.begin(), ext0.end());  // Wert 0
  // 255 is beyond the signed one-byte range, which ends at 127, and therefore takes the two-byte
  // form.
  for (uint8_t b : {2, 0, 3, 0xFF, 0x00}) erwartet.push_back(b);  // RawMin 0, RawMax 255
  EXPECT_EQ(s.Bytes(), erwartet);
}

TEST(HardwareComponent, ADamagedDeviceRecordIsAReadErrorAndNoCrash) {
  struct Fall {
    // Each case is valid up to the one field it damages, so the error can be traced to that field.
    // The pin count of 1000000 has no pin data behind it and must end in a read error as well.
    const char* name;
    std::function<void(TWriter&)> schreib;
  } faelle[] = {
      {"negative pin count", [](TWriter& w) { w.WriteString("P"); w.WriteInteger(0); w.WriteBoolean(false); w.WriteInteger(-1); }},
      {"address above 65535", [](TWriter& w) { w.WriteString("P"); w.WriteInteger(70000); w.WriteBoolean(false); w.WriteInteger(0); }},
      {"more pins than bytes", [](TWriter& w) { w.WriteString("P"); w.WriteInteger(0); w.WriteBoolean(false); w.WriteInteger(1000000); }},
      {"raw range below 0", [](TWriter& w) {
         // The count of 1 makes the reader go into the pin, where everything is valid until the
         // lower raw limit of -5.
         w.WriteString("P"); w.WriteInteger(0); w.WriteBoolean(false); w.WriteInteger(1);
         w.WriteString("B"); w.WriteString("D"); w.WriteInteger(0); w.WriteInteger(0);
         w.WriteFloat(0); w.WriteFloat(5); w.WriteBoolean(false); w.WriteFloat(0); w.WriteInteger(-5); w.WriteInteger(255);
       }},
      {"the record ends early", [](TWriter& w) { w.WriteString("P"); w.WriteInteger(0x300); }},
  };
  // Stream and port are new for each case, so a half-read record cannot affect the next one.
  for (const Fall& f : faelle) {
    TMemoryStream s;
    TWriter w(s);
    f.schreib(w);
    s.SetPosition(0);
    TReader r(s);
    TDOutPort p;
    EXPECT_THROW(p.ReadDaten(s, r), EReadError) << f.name;
  }
  // A record of a device with fewer ports than this driver has.
  TDOutPort allein;
  TMemoryStream s;
  TWriter w(s);
  allein.WriteDaten(s, w);
  allein.WriteDaten(s, w);
  s.SetPosition(0);
  TReader r(s);
  TTestTreiber io;
  EXPECT_THROW(io.ReadDaten(s, r), EReadError);
}

TEST(HardwareComponent, TheDeviceSettingsFileHoldsTheBaseAddressInHex) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath("HARDWARE.INI"));
  TBTTestGeraet a;
  a.Nummer = 2;
  a.Interface->Adresse = 0x378;
  // The section name joins the number passed in, the component's short name and its Nummer, so
  // equal devices keep separate settings.
  EXPECT_EQ(a.IniAbschnitt(3), "3.TG2");
  a.SaveToIni(ini, 3);
  EXPECT_EQ(ini.ReadString("3.TG2", "Basisadresse", ""), "0378");

  TBTTestGeraet b;
  b.Nummer = 2;
  b.LoadFromIni(ini, 3);
  // 888 is 0x378, so the stored digits are read back as hex and not as decimal 378.
  EXPECT_EQ(b.Interface->Adresse, 888);
  EXPECT_EQ(b.Interface->Ports[1]->Adresse, 888) << "passed down to the ports";
  // b still holds 0x378 from the load before, so this also shows that an old address does not
  // survive a missing section.
  b.LoadFromIni(ini, 4);
  EXPECT_EQ(b.Interface->Adresse, 0) << "a missing section gives no address";
  // The Pascal-style dollar prefix is accepted on reading, although saving writes plain digits.
  ini.WriteString("5.TG2", "Basisadresse", "$2F8");
  b.LoadFromIni(ini, 5);
  EXPECT_EQ(b.Interface->Adresse, 0x2F8);
}

TEST(HardwareComponent, RestoringPinsUndoesEveryEditOfTheDescriptionsRangesAndFlags) {
  TTestTreiber io;
  // The reference is read again after PinsWiederherstellen, so that call must reset the pins in
  // place. Replacing the objects would leave p dangling.
  TPin& p = *io.Ein().Pins[4];
  p.Beschreibung = "neu";
  p.Name = "X";
  p.Min = -7;
  p.Max = 70;
  p.Analog = true;
  p.RawMax = 1;
  p.Wert = 3;
  io.PinsWiederherstellen();
  EXPECT_EQ(p.Beschreibung, "Bit 4");
  EXPECT_EQ(p.Name, "DI4");
  EXPECT_EQ(p.Min, 0);
  EXPECT_EQ(p.Max, 5);
  EXPECT_FALSE(p.Analog);
  EXPECT_EQ(p.RawMax, 255);
  EXPECT_EQ(p.Wert, 3) << "the value is no edit";
}

TEST(DeviceInterface, AReadingCarriesTheCounterValueAtWhichItWasTaken) {
  // The clock is not passed to the driver. It has to exist before Gemessen is called, which takes
  // its time stamp from it.
  TTestZeitquelle uhr;
  TTestTreiber io;
  EXPECT_EQ(io.GetZeitstempel(0), 0) << "none before a driver took a value";
  io.Ein().Gemessen(7, 3.25L);
  uhr.Weiter(10);
  io.Ein().Gemessen(0, 1);
  EXPECT_EQ(io.GetMesswert(7), 3.25L);
  // Each pin keeps its own stamp: pin 7 stays at the starting count, while pin 0, measured after
  // Weiter(10), is 100 counts later. The index is not reversed here, as the reversal belongs to
  // the component.
  EXPECT_EQ(io.GetZeitstempel(7), 1'000'000'000);
  EXPECT_EQ(io.GetZeitstempel(0), 1'000'000'100);
}
