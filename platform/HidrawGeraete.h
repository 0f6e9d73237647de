#pragma once
#include <QString>
#include <memory>

#include "HidGeraete.h"

// The hidraw backend on a class folder of its own (the system's is
// /sys/class/hidraw), so that the listing can be tried on a copy of it.
std::unique_ptr<THidGeraete> HidrawGeraete(const QString& klassenOrdner);
