#pragma once

// Registers the components that use the PC's own ports as I/O by class name.
void RegisterPCPorts();
