/*
 * Supplies the current time and writes times and dates as text. One replaceable clock and two
 * format strings are shared by the whole program; while they are empty, the system's clock and
 * formats apply.
 */
#include "Uhrzeit.h"

#include <QLocale>
#include <QRegularExpression>
#include <utility>

namespace {
std::function<QDateTime()>& Uhr() {
  static std::function<QDateTime()> uhr;
  return uhr;
}
QString g_zeitformat, g_datumformat;

// The long time format has the seconds; its time zone does not belong in a
// line of measured values.
QString SystemZeitformat() {
  QString f = QLocale::system().timeFormat(QLocale::LongFormat);
  // Takes the zone together with the spaces round it: "HH:mm:ss tttt" becomes "HH:mm:ss".
  f.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
  return f.trimmed().isEmpty() ? QStringLiteral("HH:mm:ss") : f.trimmed();
}
}  // namespace

QDateTime Jetzt() { return Uhr() ? Uhr()() : QDateTime::currentDateTime(); }

// The clock handed back can be passed in again later to restore it.
std::function<QDateTime()> SetJetzt(std::function<QDateTime()> uhr) { return std::exchange(Uhr(), std::move(uhr)); }

QString ZeitText(const QTime& zeit) {
  return QLocale::system().toString(zeit, g_zeitformat.isEmpty() ? SystemZeitformat() : g_zeitformat);
}

QString DatumText(const QDate& datum) {
  return QLocale::system().toString(datum, g_datumformat.isEmpty() ? QLocale::system().dateFormat(QLocale::ShortFormat)
                                                                  : g_datumformat);
}

void SetZeitformate(const QString& zeit, const QString& datum) {
  g_zeitformat = zeit;
  g_datumformat = datum;
}
