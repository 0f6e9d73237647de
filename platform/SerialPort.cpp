#include "SerialPort.h"

#include <cerrno>

#include "IniFile.h"
#include "ProgramFolder.h"

namespace {
class TKeineComGeraete : public TComGeraete {
 public:
  std::shared_ptr<TComGeraet> Oeffnen(int, int& fehler) override {
    fehler = ENOENT;
    return nullptr;
  }
};

TKeineComGeraete& KeineComGeraete() {
  static TKeineComGeraete g;
  return g;
}

TComGeraete* g_com = nullptr;
}  // namespace

QString TComGeraete::Pfad(int com) const { return ComPfad(com); }

TComGeraete& ComGeraete() { return g_com ? *g_com : KeineComGeraete(); }
TComGeraete* SetComGeraete(TComGeraete* geraete) {
  TComGeraete* vorher = g_com;
  g_com = geraete;
  return vorher;
}

QString ComStandardPfad(int com) {
  // Each range counts its devices from 0 again: COM7 gives /dev/ttyUSB2 and COM15 gives
  // /dev/ttyACM2.
  if (com >= 1 && com <= 4) return QStringLiteral("/dev/ttyS%1").arg(com - 1);
  if (com >= 5 && com <= 12) return QStringLiteral("/dev/ttyUSB%1").arg(com - 5);
  if (com >= 13 && com <= kComAnzahl) return QStringLiteral("/dev/ttyACM%1").arg(com - 13);
  return QString();
}

QString ComPfad(int com) {
  if (com < 1 || com > kComAnzahl) return QString();
  // Read at every open, so that an edited table takes effect at the next run.
  const TIniFile ini(SettingsFolder() + QStringLiteral("COMPORTS.INI"));
  // Trimming makes an entry of blanks count as missing, so it falls back on the standard path too.
  const QString pfad = ini.ReadString(QStringLiteral("COM"), QStringLiteral("COM%1").arg(com), QString()).trimmed();
  return pfad.isEmpty() ? ComStandardPfad(com) : pfad;
}
