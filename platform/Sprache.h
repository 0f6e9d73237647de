#pragma once
#include <memory>

// The language number: 0 German, 1 English. Read once at start and consulted
// wherever a text is shown.
extern int Sprache;

// The text in the current language.
#include <QString>
inline QString Tr(const QString& german, const QString& english) { return Sprache == 1 ? english : german; }

class QTranslator;

// Qt's own texts (the file, font, colour and print dialogs, the standard
// buttons of message boxes) in the program's language: for German, Qt's
// German translation is installed while this object lives; English needs
// none.
class TQtTexte {
 public:
  explicit TQtTexte(int sprache);
  ~TQtTexte();
  TQtTexte(const TQtTexte&) = delete;
  TQtTexte& operator=(const TQtTexte&) = delete;
  // False when the translation was wanted but not found.
  bool Geladen() const { return geladen_; }

 private:
  std::unique_ptr<QTranslator> uebersetzer_;
  bool geladen_ = true;
};
