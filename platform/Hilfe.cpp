#include "Hilfe.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "Programmstart.h"

namespace {
class TKeineHilfe : public THilfe {
 public:
  bool HtmlHelpAvailable() override { return false; }
  intptr_t HtmlHelpCall(QWidget*, const QString&, unsigned, uintptr_t) override { return 0; }
  bool WinHelp(QWidget*, const QString&, unsigned, uintptr_t) override { return false; }
};

bool Zeige(const QString& datei) {
  const QFileInfo info(datei);
  if (!info.isFile()) return false;
  return Programmstart().OeffneDokument(QUrl::fromLocalFile(info.absoluteFilePath()));
}

// The desktop opens both kinds of help file; the HTML help control stands
// for the desktop's document opener.
class TSystemHilfe : public THilfe {
 public:
  bool HtmlHelpAvailable() override { return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty(); }
  intptr_t HtmlHelpCall(QWidget*, const QString& datei, unsigned command, uintptr_t) override {
    if (!HtmlHelpAvailable() || command != HH_DISPLAY_TOC) return 0;
    return Zeige(datei) ? 1 : 0;
  }
  bool WinHelp(QWidget*, const QString& datei, unsigned command, uintptr_t) override {
    // The viewer is a program of its own; it ends with the user, not with us.
    if (command == HELP_QUIT) return true;
    return Zeige(datei);
  }
};

THilfe* g_hilfe = nullptr;
}  // namespace

THilfe& Hilfe() {
  static TKeineHilfe keine;
  return g_hilfe ? *g_hilfe : keine;
}

THilfe* SetHilfe(THilfe* hilfe) {
  THilfe* vorher = g_hilfe;
  g_hilfe = hilfe;
  return vorher;
}

THilfe& SystemHilfe() {
  static TSystemHilfe hilfe;
  return hilfe;
}
