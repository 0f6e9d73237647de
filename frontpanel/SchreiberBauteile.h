#pragma once

// Registers the Y-T recorder and the X-Y plotter components by class name,
// with the binding rule that hands the recorder element's events to its component.
void RegisterSchreiberBauteile();
