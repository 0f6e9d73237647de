#include "HidLibrary.h"

namespace {
bool g_setupApi = false;
bool g_hid = false;
}  // namespace

bool LoadSetupApi() { return g_setupApi = true; }
bool LoadHid() { return g_hid = g_setupApi; }
void UnloadHid() { g_hid = false; }
void UnloadSetupApi() { g_setupApi = false; }
