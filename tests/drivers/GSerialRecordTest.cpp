/*
 * Checks that the serial components survive being stored. One helper moves settings away from
 * their defaults, one writes a component into a memory stream, and one feeds such bytes to a fresh
 * component. The tests then compare a second save with the first, read an interface record field
 * by field in its stored order, and hand over cut or hand-made records that must end in a read
 * error. The fixture clears the shared port table around each test, so a port index used in one
 * test leaves nothing for the next.
 */
#include <gtest/gtest.h>

#include "GSerialHelfer.h"
#include "Stream.h"

namespace {
using GSerialRecord = GSerialUmgebung;

// Every field that a record carries, set away from its default.
void Einstellen(TBTHardware& k) {
  // The settings live in the component's interface and its port, so the same calls serve senders
  // and receivers. Fields that one port kind alone has are reached by the casts below, which give
  // null for the other kinds.
  auto& io = static_cast<TComInterface&>(*k.Interface);
  io.SetComIndex(3);
  io.BaudRate = TBaudRate::__19200;
  io.Parity = TParity::Even;
  io.Databits = TDataBits::_7;
  io.Stopbits = TStopBits::_2;
  io.SetPrefixText("$02 \"X\"");
  io.SetSuffixText("3");
  io.Port().Pins[0]->Beschreibung = "Eigener Text";
  if (auto* p = dynamic_cast<TComBytefolgeOutPort*>(&io.Port())) {
    // The first and last selectable sequences, for data bytes 0 and 255. Entry 0 is a heading, so
    // data byte n belongs to entry n + 1.
    p->Folgen[1] = "\"A\"";
    p->Folgen[256] = "$FF";
  }
  if (auto* p = dynamic_cast<TComZahlOutPort*>(&io.Port())) {
    p->Format = 9;
    p->Stellen = 7;
    p->VorKomma = 2;
    p->NachKomma = 4;
  }
  if (auto* p = dynamic_cast<TComZahlInPort*>(&io.Port())) p->SetSyncString("$0D $0A");
  io.PinsSammeln();
  k.SetEingangsAnz(k.EingangsAnz);
}

std::vector<uint8_t> Speichern(TBTHardware& k) {
  TMemoryStream s;
  TWriter w(s);
  k.SaveToStream(s, w);
  return s.Bytes();
}

void Laden(TBTHardware& k, const std::vector<uint8_t>& bytes) {
  TMemoryStream s;
  s.Write(bytes.data(), int64_t(bytes.size()));
  // Writing leaves the position at the end. Without the rewind the reader would find nothing to
  // read.
  s.SetPosition(0);
  TReader r(s);
  k.LoadFromStream(s, r, 2);
}

template <class T>
std::unique_ptr<TBTHardware> Neu() {
  return std::make_unique<T>();
}
using TFabrik = std::unique_ptr<TBTHardware> (*)();
// Function pointers rather than objects, because a test needs several fresh components of the same
// kind: one to write and others to read into.
const TFabrik kAlle[] = {Neu<TBTCOM_SendByte>, Neu<TBTCOM_SendText>, Neu<TBTCOM_SendValue>, Neu<TBTCOM_ReceiveByte>,
                         Neu<TBTCOM_ReceiveValue>};
}  // namespace

TEST_F(GSerialRecord, EveryComponentReadsBackWhatItWrote) {
  for (TFabrik neu : kAlle) {
    auto alt = neu();
    Einstellen(*alt);
    const std::vector<uint8_t> bytes = Speichern(*alt);
    auto geladen = neu();
    Laden(*geladen, bytes);
    // Saving the loaded component again compares the whole record at once, including fields that
    // have no expectation of their own below.
    EXPECT_EQ(Speichern(*geladen), bytes) << alt->ClassName();
    auto& io = static_cast<TComInterface&>(*geladen->Interface);
    EXPECT_EQ(io.Art, static_cast<TComInterface&>(*alt->Interface).Art);
    EXPECT_EQ(io.ComIndex, 3);
    EXPECT_EQ(io.BaudRate, TBaudRate::__19200);
    EXPECT_EQ(io.Parity, TParity::Even);
    EXPECT_EQ(io.Databits, TDataBits::_7);
    EXPECT_EQ(io.Stopbits, TStopBits::_2);
    // The record holds the notation, not the bytes: $02 "X" must be parsed again on loading to
    // give 2 and 'X'.
    EXPECT_EQ(io.Prefix, (std::vector<uint8_t>{2, 'X'})) << "the bytes follow the text";
    EXPECT_EQ(io.Suffix, std::vector<uint8_t>{3});
    EXPECT_EQ(io.Port().Comm, ComPortTabelle[3].get()) << "the port object is passed down";
    EXPECT_EQ(geladen->EingangsAnz, alt->EingangsAnz) << alt->ClassName();
    EXPECT_EQ(geladen->AusgangsAnz, alt->AusgangsAnz);
    EXPECT_EQ(geladen->Eingaenge.back()->Name, alt->Eingaenge.back()->Name);
    EXPECT_EQ(io.Port().Pins[0]->Beschreibung, "Eigener Text");
  }
}

TEST_F(GSerialRecord, TheInterfaceRecordInItsOrder) {
  TBTCOM_SendValue sv;
  TBTCOM_ReceiveValue rv;
  Einstellen(sv);
  Einstellen(rv);
  for (TBTHardware* k : std::initializer_list<TBTHardware*>{&sv, &rv}) {
    auto& io = static_cast<TComInterface&>(*k->Interface);
    TMemoryStream s;
    TWriter w(s);
    io.WriteDaten(s, w);
    s.SetPosition(0);
    TReader r(s);
    EXPECT_EQ(r.ReadInteger(), io.Art);
    // Two pin records follow each other: first the interface's own flat list, then the port's.
    // Reading both with a plain port object moves the stream to the fields behind them.
    TIOPort eigen, port;
    eigen.ReadDaten(s, r);
    EXPECT_EQ(eigen.Pins.size(), 2u) << "the flat list";
    port.ReadDaten(s, r);
    EXPECT_EQ(port.Name, io.Port().Name);
    EXPECT_EQ(r.ReadInteger(), 0);
    if (io.Art == TComInterface::SendeZahl) {
      uint8_t format = 0;
      r.Read(&format, 1);
      EXPECT_EQ(format, 9) << "a raw byte";
      EXPECT_EQ(r.ReadInteger(), 7);
      EXPECT_EQ(r.ReadInteger(), 2);
      EXPECT_EQ(r.ReadInteger(), 4);
    } else {
      EXPECT_EQ(r.ReadString(), "$0D $0A");
    }
    EXPECT_EQ(r.ReadInteger(), 3) << "COM index";
    EXPECT_EQ(r.ReadInteger(), int(TBaudRate::__19200));
    EXPECT_EQ(r.ReadInteger(), int(TParity::Even));
    EXPECT_EQ(r.ReadInteger(), int(TDataBits::_7));
    EXPECT_EQ(r.ReadInteger(), int(TStopBits::_2));
    EXPECT_EQ(r.ReadString(), "$02 \"X\"");
    EXPECT_EQ(r.ReadString(), "3");
    // Nothing may be left over, so a field added at the end of the record also fails here.
    EXPECT_EQ(r.Remaining(), 0);
  }
}

TEST_F(GSerialRecord, TheSequencesFollowTheirPortRecord) {
  TBTCOM_SendText st;
  Einstellen(st);
  auto& io = static_cast<TComInterface&>(*st.Interface);
  TMemoryStream s;
  TWriter w(s);
  io.WriteDaten(s, w);
  s.SetPosition(0);
  TReader r(s);
  EXPECT_EQ(r.ReadInteger(), TComInterface::SendeBytefolge);
  TIOPort eigen, port;
  eigen.ReadDaten(s, r);
  port.ReadDaten(s, r);
  EXPECT_EQ(r.ReadInteger(), 0);
  QStringList folgen;
  // Only 256 of the 257 entries are stored. The heading is left out, so string 0 in the stream is
  // entry 1 of the port.
  for (int i = 0; i < 256; ++i) folgen << r.ReadString();
  EXPECT_EQ(folgen[0], "\"A\"");
  EXPECT_EQ(folgen[255], "$FF");
  EXPECT_EQ(r.ReadInteger(), 3);
}

TEST_F(GSerialRecord, ADamagedRecordIsRefusedWithAReadError) {
  for (TFabrik neu : kAlle) {
    auto alt = neu();
    Einstellen(*alt);
    const std::vector<uint8_t> bytes = Speichern(*alt);
    // Cuts at 0, 7, 14 and so on, always short of the full length, so that breaks fall inside
    // different fields without trying every byte.
    for (size_t n = 0; n < bytes.size(); n += 7) {
      auto k = neu();
      EXPECT_THROW(Laden(*k, std::vector<uint8_t>(bytes.begin(), bytes.begin() + ptrdiff_t(n))), EStreamError)
          << alt->ClassName() << " cut at " << n;
    }
  }
  // Records written by hand: a kind, a line setting or a pin count that no
  // component has. The port kinds write their own field; the plain port does not.
  auto record = [](int art, int baud, TIOPort& port, bool portFelder) {
    // Builds a record in the stored order: kind, own pins, port, COM index 1, baud rate, three
    // zeros for parity, data bits and stop bits, then empty prefix and suffix.
    TMemoryStream s;
    TWriter w(s);
    w.WriteInteger(art);
    TIOPort eigen;
    eigen.WriteDaten(s, w);
    port.WriteDaten(s, w);
    if (portFelder) w.WriteInteger(0);
    w.WriteInteger(1);
    w.WriteInteger(baud);
    for (int i = 0; i < 3; ++i) w.WriteInteger(0);
    w.WriteString("");
    w.WriteString("");
    return s.Bytes();
  };
  TComByteOutPort gut;
  TSerialDOutPort achtPins;
  struct Fall {
    std::vector<uint8_t> bytes;
    const char* was;
  } faelle[] = {{record(9, 0, gut, false), "kind 9"},
                {record(-1, 0, gut, false), "kind -1"},
                {record(0, 13, gut, false), "baud index 13"},
                {record(0, 0, achtPins, true), "8 pins for 9"}};
  for (const Fall& f : faelle) {
    TComInterface io;
    TMemoryStream s;
    s.Write(f.bytes.data(), int64_t(f.bytes.size()));
    s.SetPosition(0);
    TReader r(s);
    EXPECT_THROW(io.ReadDaten(s, r), EReadError) << f.was;
  }
  TComInterface io;
  // Baud index 12 is the highest one accepted, next to the refused 13. Reading it without an error
  // shows that the cases above fail for their one bad value and not for the layout.
  const std::vector<uint8_t> b = record(0, 12, gut, false);
  TMemoryStream s;
  s.Write(b.data(), int64_t(b.size()));
  s.SetPosition(0);
  TReader r(s);
  EXPECT_NO_THROW(io.ReadDaten(s, r)) << "the hand-written record itself is sound";
  EXPECT_EQ(io.BaudRate, TBaudRate::_256000);
  EXPECT_EQ(io.ComIndex, 1);
}
