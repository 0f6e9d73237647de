/*
 * Finds cursors by number, first in a table filled at run time, then in a fixed mapping to Qt's
 * shapes. The table lives until the application object goes, whose clean-up empties it.
 */
#include "Cursors.h"

#include <QCoreApplication>
#include <map>

namespace {
// Emptied with the application, as the cursors' pixmaps belong to it.
std::map<int, QCursor>& Table() {
  static std::map<int, QCursor> t;
  return t;
}

void ClearTable() { Table().clear(); }

Qt::CursorShape PredefinedShape(int number) {
  switch (number) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crSQLWait: return Qt::BusyCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // crDefault, crArrow and unknown numbers all end here.
    default: return Qt::ArrowCursor;
  }
}
}  // namespace

void RegisterScreenCursor(int number, const QCursor& cursor) {
  // The table is empty before its first entry and again after ClearTable, so the clean-up is
  // queued once per filling, not once per cursor.
  if (Table().empty() && QCoreApplication::instance()) qAddPostRoutine(ClearTable);
  // A number registered again takes the new cursor.
  Table()[number] = cursor;
}

QCursor ScreenCursor(int number) {
  auto it = Table().find(number);
  // A registered cursor wins over the predefined one, so registering -11 replaces the hourglass.
  if (it != Table().end()) return it->second;
  return QCursor(PredefinedShape(number));
}
