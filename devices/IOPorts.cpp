/*
 * Gives each port kind its name and direction on construction, and the digital kinds their eight
 * pins as well.
 */
#include "IOPorts.h"

#include "Sprache.h"

namespace {
// The pin's index equals the number in its texts: with prefix DO, index 3 is "Bit 3" and "DO3".
void AchtBits(TIOPort& port, const QString& prefix) {
  for (int n = 0; n < 8; ++n)
    port.NeuerPin(QStringLiteral("Bit %1").arg(n), prefix + QString::number(n), 0.0L, 5.0L, false);
}
}  // namespace

TDOutPort::TDOutPort() {
  Name = Tr(QStringLiteral("8-Bit Digital Ausgang"), QStringLiteral("8 bit digital output"));
  Eingang = false;
  AchtBits(*this, QStringLiteral("DO"));
}

TDInPort::TDInPort() {
  Name = Tr(QStringLiteral("8-Bit Digital Eingang"), QStringLiteral("8 bit digital input"));
  Eingang = true;
  AchtBits(*this, QStringLiteral("DI"));
}

// The list starts empty, so GetPinAnz gives 0 until pins are added.
TAOutPort::TAOutPort() {
  Name = QStringLiteral("Ausgangsport analog");
  Eingang = false;
}

TAInPort::TAInPort() {
  Name = Tr(QStringLiteral("Eingangsport analog"), QStringLiteral("Analogue input port"));
  Eingang = true;
}
