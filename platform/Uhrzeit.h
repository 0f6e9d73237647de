#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>

// The local date and time, and their texts as the system writes them.

QDateTime Jetzt();
// Tests fix the clock; an empty function goes back to the system's. Returns
// the clock it replaced.
std::function<QDateTime()> SetJetzt(std::function<QDateTime()> uhr);

// The time in the system's long time format without a time zone ("10:17:34").
QString ZeitText(const QTime& zeit);
// The date in the system's short date format.
QString DatumText(const QDate& datum);
// Formats in Qt's notation in place of the system's; empty goes back to the system's.
void SetZeitformate(const QString& zeit, const QString& datum);
