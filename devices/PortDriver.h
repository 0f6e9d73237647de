#pragma once
#include <QString>
#include <array>
#include <cstdint>

// Control of the port-access driver: one object for the whole program.
//
// The driver keeps a permission map with one bit per I/O port (map byte k
// holds ports 8k to 8k+7; a cleared bit allows the port) and makes it
// effective for the process. On Linux the system grants ports to the process
// itself (ioperm), so there is no kernel service: installing and starting
// open our port access, stopping and removing release it, and the driver's
// device is this object, which answers the three control functions as the
// kernel driver would and applies its map through the platform's port access.
class TNT40 {
 public:
  // Results of every operation: 0 success, else one of these or a system error code.
  static constexpr int kGeraetNichtOffen = 9997;
  static constexpr int kKeinDienstmanager = 9998;

  static constexpr uint32_t CtlCode(uint32_t geraetetyp, uint32_t funktion, uint32_t methode, uint32_t zugriff) {
    return geraetetyp << 16 | zugriff << 14 | funktion << 2 | methode;
  }
  static constexpr uint32_t kGeraetetyp = 0xF100;
  static constexpr uint32_t kSchreibeMapByte = 0x911;
  static constexpr uint32_t kLiesMapByte = 0x912;
  static constexpr uint32_t kMapAktivieren = 0x920;

  QString ProgrammOrdner;
  QString TreiberOrdner;
  QString DienstName = QStringLiteral("gwiopm");
  QString TreiberDatei;
  bool Dienstmanager = false;  // the service manager is open
  int Geraet = -1;             // the open driver device, -1 when none

  TNT40();

  int OpenSCM();
  int CloseSCM();
  int InstallDriver();
  int StartDriver();
  int StopDriver();
  int RemoveDriver();
  int OpenDevice();
  int CloseDevice();
  int DeviceControl(uint32_t funktion, uint32_t& wert);
  int DeviceControlByte(uint32_t funktion, uint16_t index, uint8_t& byte);
  int WriteMapByte(uint16_t index, uint8_t byte);
  int ReadMapByte(uint16_t index, uint8_t& byte);
  int ActivateMap();
  int GrantPortRange(uint16_t erster, uint16_t letzter, bool erlauben);

  bool Installiert() const { return installiert_; }
  bool Gestartet() const { return gestartet_; }
  // False once the system refused to make the map effective (no rights):
  // the port drivers then reach no port.
  bool Verfuegbar() const { return verfuegbar_; }

 private:
  // What the driver's device does with one control call.
  int Steuern(uint32_t code, const uint32_t (&ein)[3], uint32_t (&aus)[3]);
  int MapUebertragen();
  void FreigabenZuruecknehmen();

  std::array<uint8_t, 8192> map_;
  std::array<uint8_t, 8192> wirksam_;  // the map as the system last applied it
  bool installiert_ = false;
  bool gestartet_ = false;
  bool verfuegbar_ = true;
  int naechstesGeraet_ = 1;
};

TNT40& PortDriver();

// Raw port operations: no object, no check, no error.
uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t wert);
uint16_t PortInW(uint16_t port);
void PortOutW(uint16_t port, uint16_t wert);
// The process may reach every port from first to last.
bool PortsErreichbar(uint16_t erster, uint16_t letzter);
