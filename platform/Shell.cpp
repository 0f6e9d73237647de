/*
 * Forwards every request to one process-wide backend pointer, with a refusing backend standing in
 * while it is null.
 */
#include "Shell.h"

#include <QDesktopServices>

namespace {
class TKeineShell : public TShell {
 public:
  bool Oeffnen(const QUrl&) override { return false; }
};

class TDesktopShell : public TShell {
 public:
  bool Oeffnen(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

TKeineShell& KeineShell() {
  static TKeineShell s;
  return s;
}

TShell* g_shell = nullptr;
}  // namespace

TShell& Shell() { return g_shell ? *g_shell : KeineShell(); }

// The pointer is not owned: a backend must be replaced here before it is destroyed.
TShell* SetShell(TShell* shell) {
  TShell* vorher = g_shell;
  g_shell = shell;
  return vorher;
}

TShell& SystemShell() {
  static TDesktopShell s;
  return s;
}
