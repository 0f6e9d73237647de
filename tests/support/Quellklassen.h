#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <set>

// What the program's sources declare, read from the source tree, so that a
// test can tell the program's own classes from those a test registers and
// notice a class that it does not cover. Classes of the logger folder carry
// their namespace.

struct TQuellKlasse {
  QString Ordner;  // the source folder below the source root
  QString Basis;   // the first base class
  bool Fenster;    // a constructor makes it a window
};
// Every class of the sources that derives from another.
std::map<QString, TQuellKlasse> QuellKlassen(const QString& quellordner);

// The form classes: every class derived from QDialog or QMainWindow and
// every class whose constructor makes it a window.
std::map<QString, TQuellKlasse> FormularKlassen(const QString& quellordner);

// The classes of the folders `ordner` that were not checked, neither
// themselves nor through a class derived from them.
QStringList Ungeprueft(const std::map<QString, TQuellKlasse>& klassen, const std::set<QString>& geprueft,
                       const QStringList& ordner);
