#pragma once

// Registers the circuit partners of the knob, the slider, the pointer meter,
// the plastic lamp and the seven-segment display, with the rule that makes
// the digital kinds' elements digital.
void RegisterReglerBauteile();
