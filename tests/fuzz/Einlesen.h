#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TForm1;
class TFrontplatte;
class TDialogHost;
class TFPGraf;
namespace Tarvilog {
class TYTGraf;
}

// The ways in which the program reads a file that a user hands it; a
// recorder file goes into the recorder element and into the logger's chart.
enum class TLeseweg : uint8_t { Projekt, Makro, Bibliothek, Schreiber };
constexpr TLeseweg kLesewege[] = {TLeseweg::Projekt, TLeseweg::Makro, TLeseweg::Bibliothek, TLeseweg::Schreiber};
const char* Name(TLeseweg weg);

// The main window with its front panel in a program folder of its own, which
// opens any bytes as a project, as a macro to import or as a library file,
// and saves what it read. Messages are answered and counted, never shown.
class TEinlesen {
 public:
  TEinlesen();
  ~TEinlesen();
  TEinlesen(const TEinlesen&) = delete;
  TEinlesen& operator=(const TEinlesen&) = delete;

  void Lies(TLeseweg weg, const uint8_t* daten, size_t anzahl);
  // Files of that kind as the program writes them: projects with every kind
  // of component, front-panel element, wire, decoration and nested macros,
  // macros, the library files of `bibliotheken` (a folder of *.bib), and
  // recorder files of both programs.
  std::vector<QByteArray> Vorlagen(TLeseweg weg, const QString& bibliotheken);
  int Meldungen() const;

 private:
  QByteArray Gespeichert(bool alsMakro);
  void Leeren();
  QTemporaryDir ordner_;
  std::unique_ptr<TDialogHost> host_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFrontplatte> front_;
  std::unique_ptr<TFPGraf> schreiber_;
  std::unique_ptr<Tarvilog::TYTGraf> logger_;
};
