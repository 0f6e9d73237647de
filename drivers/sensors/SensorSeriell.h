#pragma once
#include <QStringList>

#include "Filer.h"
#include "SerialInterface.h"

// The filling of the serial sensors' generic settings dialog: the pin
// editor, the COM list and the driver's own text.
void SensorDialogFuellen(TSerialInterface& io, const QStringList& memo);

// Registers the serial sensor components by class name.
void RegisterSensoren();
