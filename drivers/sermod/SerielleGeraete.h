#pragma once

// Registers the components of the serial modules, the relay card chain and
// the framed-protocol interfaces by class name.
void RegisterSerielleGeraete();
