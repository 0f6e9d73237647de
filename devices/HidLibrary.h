#pragma once

// Entry points of the USB HID layer, bound at start and released at close.
bool LoadSetupApi();
bool LoadHid();
void UnloadHid();
void UnloadSetupApi();
