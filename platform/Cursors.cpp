#include "Cursors.h"

#include <map>

namespace {
std::map<int, QCursor>& Table() {
  static std::map<int, QCursor> t;
  return t;
}
}  // namespace

void RegisterScreenCursor(int number, const QCursor& cursor) { Table()[number] = cursor; }

QCursor ScreenCursor(int number) {
  auto it = Table().find(number);
  if (it != Table().end()) return it->second;
  switch (number) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}
