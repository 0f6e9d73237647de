/*
 * Declares the classes that turn one TWandlerTyp row into a usable converter. A row supplies the
 * pins, the texts and two pairs of functions, one pair taking the register port and one taking the
 * COM port. A port refers to its row and keeps the state that lasts between passes; an interface
 * owns the port as Ports[0] and refers to the row as well. The small classes per converter add
 * nothing but the choice of row and port, which gives each converter a class name and a
 * constructor without arguments.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "BTHardware.h"
#include "IOPorts.h"
#include "SerialInterface.h"

// A/D converters clocked bit by bit through the modem lines of a COM port.
// Each converter comes as two twins with the same pins: one drives the
// UART's registers at a base address, the other (class name ending in _API)
// the lines of the serial port object. One table row describes a converter.

class TModemRegisterPort;
// Declared ahead because the row's function pointers take these ports by reference, while the
// ports in turn hold a reference to a row.
class TModemComPort;

// Plain constant data for one input. The texts are bare pointers that nobody frees, so they have
// to point to storage that lasts as long as the program, such as string literals.
struct TWandlerPin {
  const char* Name;
  const char* De;
  const char* En;
  long double Min, Max;
  uint16_t RawMax;
  bool Analog;
};

// The spans only view their arrays, so pins and memo lines need the same lifetime as the row
// itself. A span over a temporary list would dangle.
struct TWandlerTyp {
  const char* NameDe;
  const char* NameEn;
  std::span<const TWandlerPin> Pins;
  // Erreichbar adds this to the base in 32 bits, so that the sum cannot wrap to a small number.
  // With a Spanne of 7, base 0xFFF8 just passes (0xFFF8 + 7 = 0xFFFF) and 0xFFF9 does not.
  int Spanne;  // the register twin's grant covers base to base + Spanne
  std::span<const char* const> MemoDe, MemoEn;
  // Plain function pointers carry no state of their own. What must last from one call to the next
  // belongs in the port, which is why each function receives it by reference.
  void (*Register)(TModemRegisterPort& port);
  void (*RegisterStart)(TModemRegisterPort& port);
  void (*Com)(TModemComPort& port);
  void (*ComStart)(TModemComPort& port);
};

// Both twins of a converter bind the same row by reference, so a change to a row reaches the
// register and the COM version together.
extern const TWandlerTyp kSerai18, kSerai610, kSerai812, kConrad8, kADS12;

// What a converter's port remembers between passes.
struct TWandlerZustand {
  // Half the minimum leaves room for a subtraction: for tick counts from 0 to below 2^62, tick -
  // kNie stays below 2^63, while subtracting the full minimum would overflow. The distance also
  // comes out so large that a first pass looks long overdue.
  static constexpr int64_t kNie = std::numeric_limits<int64_t>::min() / 2;
  uint8_t Kanal = 0;          // not reset at run start
  int64_t LetzterTick = kNie;  // the tick count of the last accepted pass
};

// The pass state comes in as a second base, so both twins carry the same two fields although their
// port classes have different ancestors.
class TModemRegisterPort : public TAInPort, public TWandlerZustand {
  DECLARE_CLASS(TModemRegisterPort, TAInPort)
 public:
  explicit TModemRegisterPort(const TWandlerTyp& typ);
  void MachEsJetzt() override;
  void SimStart() override;
  void ReadDaten(TStream& stream, TReader& r) override;
  // A device is set (below 255 the ports are the machine's own) and its
  // registers lie within the port space.
  bool Erreichbar() const { return Adresse >= 255 && uint32_t(Adresse) + uint32_t(Typ.Spanne) <= 0xFFFF; }
  // A reference: the row must outlive the port, and a port cannot be switched to another converter
  // later.
  const TWandlerTyp& Typ;
};

// Shares the row and the state with the register port but no port base class of this header, so
// the row needs a separate pair of functions for it.
class TModemComPort : public TSerialPort, public TWandlerZustand {
  DECLARE_CLASS(TModemComPort, TSerialPort)
 public:
  explicit TModemComPort(const TWandlerTyp& typ);
  void MachEsJetzt() override;
  void SimStart() override;
  void ReadDaten(TStream& stream, TReader& r) override;
  const TWandlerTyp& Typ;
};

class TModemRegisterWandler : public TIOInterface {
  DECLARE_CLASS(TModemRegisterWandler, TIOInterface)
 public:
  // The row is given here and again inside the port, and nothing compares the two. Both must name
  // the same row, or the interface and its port would describe different converters.
  TModemRegisterWandler(const TWandlerTyp& typ, std::unique_ptr<TModemRegisterPort> port);
  int PortFreigabe() override;
  void setKonfigData() override;
  void getKonfigData() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void ReadDaten(TStream& stream, TReader& r) override;
  const TWandlerTyp& Typ;
  // The cast is unchecked. Ports[0] has to remain the port handed to the constructor; another port
  // put in front of it would be accessed as the wrong type.
  TModemRegisterPort& Port() { return static_cast<TModemRegisterPort&>(*Ports[0]); }
};

// Overrides WriteDaten, which the register twin leaves to its base, so the two twins need not
// store the same record. A change to what is written here has to be matched in ReadDaten.
class TModemComWandler : public TSerialInterface {
  DECLARE_CLASS(TModemComWandler, TSerialInterface)
 public:
  TModemComWandler(const TWandlerTyp& typ, std::unique_ptr<TModemComPort> port);
  void getKonfigData() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  const TWandlerTyp& Typ;
  TModemComPort& Port() { return static_cast<TModemComPort&>(*Ports[0]); }
};

// Pure binding, as are the port classes down to TADS12_APIAInPort: behaviour that is to differ
// between converters goes into the row, not in here.
class TSerai18AInPort : public TModemRegisterPort {
  DECLARE_CLASS(TSerai18AInPort, TModemRegisterPort)
 public:
  TSerai18AInPort() : TModemRegisterPort(kSerai18) {}
};

class TSerai18_APIAInPort : public TModemComPort {
  DECLARE_CLASS(TSerai18_APIAInPort, TModemComPort)
 public:
  TSerai18_APIAInPort() : TModemComPort(kSerai18) {}
};

class TSerai610AInPort : public TModemRegisterPort {
  DECLARE_CLASS(TSerai610AInPort, TModemRegisterPort)
 public:
  TSerai610AInPort() : TModemRegisterPort(kSerai610) {}
};

class TSerai610_APIAInPort : public TModemComPort {
  DECLARE_CLASS(TSerai610_APIAInPort, TModemComPort)
 public:
  TSerai610_APIAInPort() : TModemComPort(kSerai610) {}
};

class TSerai812AInPort : public TModemRegisterPort {
  DECLARE_CLASS(TSerai812AInPort, TModemRegisterPort)
 public:
  TSerai812AInPort() : TModemRegisterPort(kSerai812) {}
};

class TSerai812_APIAInPort : public TModemComPort {
  DECLARE_CLASS(TSerai812_APIAInPort, TModemComPort)
 public:
  TSerai812_APIAInPort() : TModemComPort(kSerai812) {}
};

// This converter's row is kConrad8; its port and interface classes go by a different name from the
// row.
class T8KanalInterfaceAInPort : public TModemRegisterPort {
  DECLARE_CLASS(T8KanalInterfaceAInPort, TModemRegisterPort)
 public:
  T8KanalInterfaceAInPort() : TModemRegisterPort(kConrad8) {}
};

class T8KanalInterface_APIAInPort : public TModemComPort {
  DECLARE_CLASS(T8KanalInterface_APIAInPort, TModemComPort)
 public:
  T8KanalInterface_APIAInPort() : TModemComPort(kConrad8) {}
};

class TADS12AInPort : public TModemRegisterPort {
  DECLARE_CLASS(TADS12AInPort, TModemRegisterPort)
 public:
  TADS12AInPort() : TModemRegisterPort(kADS12) {}
};

class TADS12_APIAInPort : public TModemComPort {
  DECLARE_CLASS(TADS12_APIAInPort, TModemComPort)
 public:
  TADS12_APIAInPort() : TModemComPort(kADS12) {}
};

class TSerai18 : public TModemRegisterWandler {
  DECLARE_CLASS(TSerai18, TModemRegisterWandler)
 public:
  // The port is created as an argument, hence before the interface's base is constructed, and its
  // ownership moves up with the call.
  TSerai18() : TModemRegisterWandler(kSerai18, std::make_unique<TSerai18AInPort>()) {}
};

class TSerai18_API : public TModemComWandler {
  DECLARE_CLASS(TSerai18_API, TModemComWandler)
 public:
  TSerai18_API() : TModemComWandler(kSerai18, std::make_unique<TSerai18_APIAInPort>()) {}
};

class TSerai610 : public TModemRegisterWandler {
  DECLARE_CLASS(TSerai610, TModemRegisterWandler)
 public:
  TSerai610() : TModemRegisterWandler(kSerai610, std::make_unique<TSerai610AInPort>()) {}
};

class TSerai610_API : public TModemComWandler {
  DECLARE_CLASS(TSerai610_API, TModemComWandler)
 public:
  TSerai610_API() : TModemComWandler(kSerai610, std::make_unique<TSerai610_APIAInPort>()) {}
};

class TSerai812 : public TModemRegisterWandler {
  DECLARE_CLASS(TSerai812, TModemRegisterWandler)
 public:
  TSerai812() : TModemRegisterWandler(kSerai812, std::make_unique<TSerai812AInPort>()) {}
};

class TSerai812_API : public TModemComWandler {
  DECLARE_CLASS(TSerai812_API, TModemComWandler)
 public:
  TSerai812_API() : TModemComWandler(kSerai812, std::make_unique<TSerai812_APIAInPort>()) {}
};

class T8KanalInterface : public TModemRegisterWandler {
  DECLARE_CLASS(T8KanalInterface, TModemRegisterWandler)
 public:
  T8KanalInterface() : TModemRegisterWandler(kConrad8, std::make_unique<T8KanalInterfaceAInPort>()) {}
};

class T8KanalInterface_API : public TModemComWandler {
  DECLARE_CLASS(T8KanalInterface_API, TModemComWandler)
 public:
  T8KanalInterface_API() : TModemComWandler(kConrad8, std::make_unique<T8KanalInterface_APIAInPort>()) {}
};

class TADS12 : public TModemRegisterWandler {
  DECLARE_CLASS(TADS12, TModemRegisterWandler)
 public:
  TADS12() : TModemRegisterWandler(kADS12, std::make_unique<TADS12AInPort>()) {}
};

class TADS12_API : public TModemComWandler {
  DECLARE_CLASS(TADS12_API, TModemComWandler)
 public:
  TADS12_API() : TModemComWandler(kADS12, std::make_unique<TADS12_APIAInPort>()) {}
};

// The API twins are spelled without an underscore up to TBTSERAI812API and with one from
// TBTConrad8_API on. Evening this out would change class names, and the components are registered
// by those.
class TBTSERAI18 : public TBTHardware {
  DECLARE_CLASS(TBTSERAI18, TBTHardware)
 public:
  TBTSERAI18();
};

class TBTSERAI18API : public TBTHardware {
  DECLARE_CLASS(TBTSERAI18API, TBTHardware)
 public:
  TBTSERAI18API();
};

class TBTSERAI610 : public TBTHardware {
  DECLARE_CLASS(TBTSERAI610, TBTHardware)
 public:
  TBTSERAI610();
};

class TBTSERAI610API : public TBTHardware {
  DECLARE_CLASS(TBTSERAI610API, TBTHardware)
 public:
  TBTSERAI610API();
};

class TBTSERAI812 : public TBTHardware {
  DECLARE_CLASS(TBTSERAI812, TBTHardware)
 public:
  TBTSERAI812();
};

class TBTSERAI812API : public TBTHardware {
  DECLARE_CLASS(TBTSERAI812API, TBTHardware)
 public:
  TBTSERAI812API();
};

class TBTConrad8 : public TBTHardware {
  DECLARE_CLASS(TBTConrad8, TBTHardware)
 public:
  TBTConrad8();
};

class TBTConrad8_API : public TBTHardware {
  DECLARE_CLASS(TBTConrad8_API, TBTHardware)
 public:
  TBTConrad8_API();
};

class TBTADS12 : public TBTHardware {
  DECLARE_CLASS(TBTADS12, TBTHardware)
 public:
  TBTADS12();
};

class TBTADS12_API : public TBTHardware {
  DECLARE_CLASS(TBTADS12_API, TBTHardware)
 public:
  TBTADS12_API();
};

// Registers the converter components by class name.
void RegisterModemWandler();
