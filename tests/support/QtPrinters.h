/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, as they share the global
 * namespace with the Qt types; an image prints its size and cache key, not its pixels.
 */
#pragma once
// Readable test failure output for Qt values.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
  *os << '}';
}
inline void PrintTo(const QImage& img, std::ostream* os) {
  *os << "QImage " << img.width() << "x" << img.height() << " (cache key " << img.cacheKey() << ")";
}
