#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class TForm1;

// What each library file offers, in palette order.
struct TBiboInhalt {
  const char* Datei;
  std::vector<const char*> Klassen;
};
const std::vector<TBiboInhalt>& BiboInhalte();

// Writes every library file into the folder through the main window's
// library-file save; classes that are not registered are left out. Returns
// the classes written.
QStringList GenerateLibraryFiles(TForm1& form, const QString& folder);
