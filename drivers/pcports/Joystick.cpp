/*
 * Brings the position and buttons of a system joystick to analogue and digital pins. At run start
 * each port tests once whether its joystick answers; during the run Abfragen decides on each pass
 * whether a new reading is due, and the two ports keep separate clocks and read separately. The
 * dialog part offers the joysticks that answer at that moment and stores the chosen number, which
 * PortsAktualisieren hands on to the ports.
 */
#include "Joystick.h"

#include <QComboBox>
#include <QGroupBox>

#include "CLabDlg.h"
#include "IniFile.h"
#include "Joysticks.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "Sprache.h"

namespace {
// The millisecond count of the port's reading rhythm, taken from the
// counter so that it follows the program's time source.
uint32_t Millisekunden() {
  // With 10,000,000 counts per second, a count of 25,000,000 gives 2500 ms. The product is formed
  // in long double because count times 1000 could overflow 64 bits. The step through int64_t lets
  // the result wrap at 2^32, whereas converting too large a floating-point value straight to
  // uint32_t is undefined.
  const int64_t f = QueryPerformanceFrequency();
  if (f <= 0) return uint32_t(GetTickCount());
  return uint32_t(int64_t((long double)QueryPerformanceCounter() * 1000.0L / (long double)f));
}

// Numbers start at 1 and the system's indices at 0, so joystick 3 is read as index 2. The range is
// tested first, which keeps 0 from becoming index -1; the trial reading then shows whether the
// device really answers.
bool Lesbar(int nummer) {
  TJoyInfo info;
  return nummer >= 1 && nummer <= Joysticks().Anzahl() && Joysticks().Position(nummer - 1, info) == JOYERR_NOERROR;
}

// The start and the rhythm that both ports share.
template <class Port>
void Starten(Port& p) {
  // Decided once for the whole run: a joystick plugged in later is noticed at the next start. As
  // the clock starts now, the first reading comes 25 ms later at the earliest.
  p.KeinJoystick = !Lesbar(p.Adresse);
  p.LetzteAbfrage = Millisekunden();
}

// The joystick's position when this port is due; false when it is not, or
// when nothing could be read.
template <class Port>
bool Abfragen(Port& p, TJoyInfo& info) {
  if (p.KeinJoystick) return false;
  // Across the wrap, a last reading at 0xFFFFFFF0 and a time of 0x0000000A give 26 ms, so the
  // reading is due.
  const uint32_t jetzt = Millisekunden();
  // Unsigned, so the difference is right across the counter's wrap.
  if (uint32_t(jetzt - p.LetzteAbfrage) < 25) return false;
  // Set before the reading and regardless of its success, so a joystick that fails is also asked
  // only every 25 ms. Late passes are not made up for, since the next interval counts from now.
  p.LetzteAbfrage = jetzt;
  // A joystick pulled out during the run leaves the outputs as they were.
  return Joysticks().Position(p.Adresse - 1, info) == JOYERR_NOERROR;
}
}  // namespace

TJoystickAInPort::TJoystickAInPort() {
  Name = Tr(QStringLiteral("Joystick-Achsen"), QStringLiteral("Joystick axes"));
  PinsLoeschen();
  const char* namen[] = {"X", "Y", "Z"};
  const char* de[] = {"X-Achse", "Y-Achse", "Z-Achse"};
  const char* en[] = {"x-axis", "y-axis", "z-axis"};
  for (int i = 0; i < 3; ++i)
    NeuerPin(Tr(QString::fromLatin1(de[i]), QString::fromLatin1(en[i])), QString::fromLatin1(namen[i]), -100, 100, true)
        .RawMax = 65535;
}

void TJoystickAInPort::SimStart() {
  TAInPort::SimStart();
  Starten(*this);
}

void TJoystickAInPort::MachEsJetzt() {
  TJoyInfo info;
  // Leaving here also protects the y axis: its sign is turned in place below, which is right only
  // after RawZuWert has written a fresh value. Without a new reading, 40 would flip to -40 and
  // back on successive passes.
  if (!Abfragen(*this, info)) return;
  const uint32_t roh[] = {info.wXpos, info.wYpos, info.wZpos};
  // Limited before the narrowing to 16 bits, where 65536 would turn into 0 and throw the axis to
  // its other end.
  for (size_t i = 0; i < 3 && i < Pins.size(); ++i) RawZuWert(*Pins[i], uint16_t(std::min<uint32_t>(roh[i], 65535)));
  // The y axis counts upwards.
  if (Pins.size() > 1) Pins[1]->Wert = -Pins[1]->Wert;
}

TJoystickDInPort::TJoystickDInPort() {
  Name = Tr(QStringLiteral("Joystick-Buttons"), QStringLiteral("Joystick buttons"));
  PinsLoeschen();
  for (int i = 0; i < 4; ++i)
    NeuerPin(QStringLiteral("Button %1").arg(i + 1), QStringLiteral("B%1").arg(i), 0, 5, false);
}

void TJoystickDInPort::SimStart() {
  TDInPort::SimStart();
  Starten(*this);
}

void TJoystickDInPort::MachEsJetzt() {
  TJoyInfo info;
  if (!Abfragen(*this, info)) return;
  // Bit i belongs to pin i. A wButtons of 5 (binary 0101) sets the first and third button to 5 and
  // the others to 0.
  for (size_t i = 0; i < 4 && i < Pins.size(); ++i) Pins[i]->Wert = (info.wButtons & (1u << i)) ? 5.0L : 0.0L;
}

TJoystick::TJoystick() {
  Name = Tr(QStringLiteral("Joystick-Interface"), QStringLiteral("Joystick interface"));
  // Achsen and Knoepfe cast Ports[0] and Ports[1] unchecked, so this order must stay.
  Ports.push_back(std::make_unique<TJoystickAInPort>());
  Ports.push_back(std::make_unique<TJoystickDInPort>());
  PinsSammeln();
  PortsAktualisieren();
}

std::unique_ptr<QDialog> TJoystick::CreateKonfigDialog() { return std::make_unique<TCLabDlg>(); }

void TJoystick::getKonfigData() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) dlg->PinEdit1->SetPortliste(Ports);
}

// The list is built anew at each call and before the base class takes over, so it reflects the
// joysticks connected now.
int TJoystick::ShowKonfigDialog() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) {
    dlg->setWindowTitle(Name);
    dlg->FeldTitel->setTitle(QStringLiteral("Joystick"));
    if (Sprache == 1)
      dlg->SetMemo({QStringLiteral("The Joystick interface delivers"), QStringLiteral("the position and the status of"),
                    QStringLiteral("the fire buttons."), QString(), QStringLiteral("- up to three axes"),
                    QStringLiteral("- up to four buttons"), QString(), QStringLiteral("Install the joystick to the "),
                    QStringLiteral("Windows system control.")});
    else
      dlg->SetMemo({QStringLiteral("Das Joystick-Interface fragt"), QStringLiteral("die Stellung und Knöpfe von"),
                    QStringLiteral("angeschlossenen Joysticks ab."), QString(), QStringLiteral("- max. 3 Achsen"),
                    QStringLiteral("- max. 4 Buttons"), QString(), QStringLiteral("Das Gerät muß angeschlossen"),
                    QStringLiteral("und der Treiber geladen sein.")});
    // Each entry carries its joystick number.
    QComboBox& liste = *dlg->ComListe;
    // Clearing prevents doubled entries on a second call. Joysticks that do not answer are
    // skipped, so the index is not the number: if only the second one is connected, it sits at
    // index 1 and carries the value 2.
    liste.clear();
    liste.addItem(Tr(QStringLiteral("kein"), QStringLiteral("None")), 0);
    const int anzahl = Joysticks().Anzahl();
    for (int id = 0; id < anzahl; ++id) {
      TJoyInfo info;
      if (Joysticks().Position(id, info) == JOYERR_NOERROR) liste.addItem(QStringLiteral("Joystick #%1").arg(id + 1), id + 1);
    }
    // Searches by the stored number, not by position. 0 always finds the entry for none, so the
    // branch below is reached only for a missing joystick.
    int gewaehlt = liste.findData(int(Adresse));
    if (gewaehlt < 0) {
      // The stored joystick is not there now; OK keeps it rather than dropping it.
      liste.addItem(QStringLiteral("Joystick #%1 ").arg(Adresse) +
                        Tr(QStringLiteral("(nicht angeschlossen)"), QStringLiteral("(not connected)")),
                    int(Adresse));
      gewaehlt = liste.count() - 1;
    }
    liste.setCurrentIndex(gewaehlt);
  }
  return TIOInterface::ShowKonfigDialog();
}

void TJoystick::setKonfigData() {
  if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) {
    // Reads the number attached to the entry. Without a selection the value is invalid and counts
    // as 0, no joystick.
    const QVariant nummer = dlg->ComListe->currentData();
    Adresse = uint16_t(nummer.isValid() ? std::max(0, nummer.toInt()) : 0);
    PortsAktualisieren();
  }
  TIOInterface::setKonfigData();
}

void TJoystick::SaveToIni(TIniFile& ini, const QString& section) {
  ini.WriteInteger(section, QStringLiteral("Joystick#"), Adresse);
}

void TJoystick::LoadFromIni(TIniFile& ini, const QString& section) {
  const int n = ini.ReadInteger(section, QStringLiteral("Joystick#"), 0);
  // Tested before the cast, which would turn 70000 into 4464. Whether the joystick exists is left
  // to Lesbar at run start.
  Adresse = uint16_t(n >= 0 && n <= 0xFFFF ? n : 0);
  PortsAktualisieren();
}

TBTJoystick::TBTJoystick()
    : TBTHardware(std::make_unique<TJoystick>(), QStringLiteral("JS"), QStringLiteral("Joystick")) {}
