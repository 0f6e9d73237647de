/*
 * Reads the state of the serial port table, the port driver and the HID library, each as a text
 * paired with a closure that brings the part back. The closures capture the flags seen at the
 * reading, so they aim at that state and not at a fixed one. The initializer of kRegistriert
 * registers the three at static initialisation, with no call from a test.
 */
#include <QStringList>

#include "HidLibrary.h"
#include "PortDriver.h"
#include "SerialPortTable.h"
#include "Zustand.h"

// What the device layer keeps for the whole program, watched in the test
// programs that link it: the shared serial ports, the port driver, the HID
// library.
namespace {
TZustandsstand SerielleTabelle() {
  QStringList belegt;
  for (size_t i = 0; i < ComPortTabelle.size(); ++i)
    if (ComPortTabelle[i]) belegt << QStringLiteral("%1%2").arg(i).arg(ComPortTabelle[i]->IsOpen() ? " open" : "");
  const bool leer = belegt.isEmpty();
  // A table with ports in slots 3 and 7, the first open, reads "3 open, 7"; the closure frees the
  // table just when it was empty at the reading.
  return {leer ? QStringLiteral("empty") : belegt.join(QStringLiteral(", ")), [leer] {
            if (leer) FreeSerialPortTable();
          }};
}

TZustandsstand Porttreiber() {
  const TNT40& d = PortDriver();
  const bool installiert = d.Installiert(), gestartet = d.Gestartet();
  return {QStringLiteral("installed %1, started %2, service manager %3, device %4")
              .arg(installiert)
              .arg(gestartet)
              .arg(d.Dienstmanager)
              .arg(d.Geraet),
          [installiert, gestartet] {
            TNT40& d = PortDriver();
            d.CloseDevice();
            d.OpenSCM();
            // Stop and remove run whatever the state is now, so the captured flags decide alone
            // what is built up again, install before start.
            d.StopDriver();
            d.RemoveDriver();
            if (installiert) d.InstallDriver();
            if (gestartet) d.StartDriver();
            d.CloseSCM();
          }};
}

TZustandsstand HidBibliothek() {
  const bool gebunden = HidGebunden();
  return {gebunden ? QStringLiteral("bound") : QStringLiteral("not bound"), [gebunden] {
            if (!gebunden) {
              UnloadHid();
              UnloadSetupApi();
            }
          }};
}

const bool kRegistriert = [] {
  RegistriereZustandsteil({"serial port table", SerielleTabelle});
  RegistriereZustandsteil({"port driver", Porttreiber});
  RegistriereZustandsteil({"HID library", HidBibliothek});
  return true;
}();
}  // namespace
