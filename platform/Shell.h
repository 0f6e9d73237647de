#pragma once
#include <QUrl>

// Opens documents and web pages with the viewers of the desktop: the help
// file beside the program and the maker's web page.
class TShell {
 public:
  virtual ~TShell() = default;
  // True when a viewer took the address.
  virtual bool Oeffnen(const QUrl& url) = 0;
};

// The backend in use. Until the program installs the desktop's one, nothing
// is opened and every request fails.
TShell& Shell();
// nullptr goes back to the backend that opens nothing; returns the backend set before.
TShell* SetShell(TShell* shell);

// The desktop's viewers (QDesktopServices).
TShell& SystemShell();
