/*
 * Keeps two flags for the binding state; LoadHid succeeds only after LoadSetupApi, and HidGebunden
 * reports the HID flag.
 */
#include "HidLibrary.h"

namespace {
bool g_setupApi = false;
bool g_hid = false;
}  // namespace

bool LoadSetupApi() { return g_setupApi = HidGeraete().Verfuegbar(); }
bool LoadHid() { return g_hid = g_setupApi && HidGeraete().Verfuegbar(); }
void UnloadHid() { g_hid = false; }
void UnloadSetupApi() { g_setupApi = false; }
bool HidGebunden() { return g_hid; }
TGuid HidD_GetHidGuid() { return kHidKlasse; }
