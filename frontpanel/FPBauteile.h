#pragma once

// Registers the circuit components that have a front-panel partner by class
// name, with the rules that set up their elements when they are bound.
void RegisterFPBauteile();
