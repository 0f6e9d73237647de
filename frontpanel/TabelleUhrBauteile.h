#pragma once

// Registers the table, stopwatch and time switch components by class name,
// with the binding rules that hand the clock elements' events to their components.
void RegisterTabelleUhrBauteile();
