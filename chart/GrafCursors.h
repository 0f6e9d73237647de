#pragma once

// The four panning cursors of the chart's edge strips in the screen's
// cursor slots 24 to 27: arrows to the left, right, up and down.
void LadeGrafCursors();
