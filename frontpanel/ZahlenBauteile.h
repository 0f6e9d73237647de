#pragma once

// Registers the numeric, text, counter and hex displays and the hex and
// numeric inputs by class name, with the binding rule of the text display.
void RegisterZahlenBauteile();
