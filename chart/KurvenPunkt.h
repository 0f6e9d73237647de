#pragma once

// A point of a chart curve and of the recorders' channel lists.
struct TKurvenPunkt {
  double x = 0;
  double y = 0;
};
