#pragma once
#include <QStringList>

#include "Filer.h"
#include "SerialInterface.h"

// What the serial sensor drivers share: the COM index as one raw byte
// behind the interface record, and the filling of the generic settings
// dialog with the pin editor, the COM list and the driver's own text.
void ComIndexSchreiben(TWriter& w, const TSerialInterface& io);
void ComIndexLesen(TReader& r, TSerialInterface& io);
void SensorDialogFuellen(TSerialInterface& io, const QStringList& memo);

// Registers the serial sensor components by class name.
void RegisterSensoren();
