#pragma once

// Registers the components of the port-mapped cards by class name.
void RegisterKarten();
