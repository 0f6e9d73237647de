#pragma once
#include "HidGeraete.h"

// The HID layer's entry points, bound at start and released at close: the
// listing of the present devices (SetupApi) and the HID calls themselves.
// Each binds only when the HID backend in use can list devices; without them
// no device is listed or opened, and nothing complains.
bool LoadSetupApi();
bool LoadHid();
void UnloadHid();
void UnloadSetupApi();
// The HID calls are bound.
bool HidGebunden();
// The HID device interface class; the built-in one when nothing is bound.
TGuid HidD_GetHidGuid();
