#pragma once
#include <QCursor>

// The screen's cursor table, numbered as the original platform numbers cursors.
enum : int {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crHourGlass = -11,
  crHandPoint = -21,
};

void RegisterScreenCursor(int number, const QCursor& cursor);
// The registered cursor, a predefined one, or the arrow.
QCursor ScreenCursor(int number);
