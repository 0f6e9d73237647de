/*
 * Holds the serial port objects and their sole readers in two tables with the same index, and
 * fills port lists for dialogs.
 */
#include "SerialPortTable.h"

#include <QComboBox>

#include "Sprache.h"

std::array<std::unique_ptr<TCustomComm>, 20> ComPortTabelle;
std::array<const TSerialInterface*, 20> ComPortInhaber{};

void FreeSerialPortTable() {
  for (auto& c : ComPortTabelle) c.reset();
  ComPortInhaber.fill(nullptr);
}

void ComListeFuellen(QComboBox& liste) {
  liste.clear();
  liste.addItem(Tr(QStringLiteral("KEIN"), QStringLiteral("None")));
  for (int i = 1; i <= kComAnzahl; ++i) liste.addItem(QStringLiteral("COM%1").arg(i));
  // One row more for the "None" entry.
  liste.setMaxVisibleItems(kComAnzahl + 1);
  liste.setCurrentIndex(0);
}
