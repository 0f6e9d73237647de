#pragma once
#include <QString>
#include <cstdint>

class QWidget;

// The help viewers: the compiled HTML help with its control, and the older
// help file. Tests install a recording backend, so no viewer is started.
class THilfe {
 public:
  // Commands of the HTML help control and of the older help viewer.
  static constexpr unsigned HH_DISPLAY_TOC = 1;
  static constexpr unsigned HELP_QUIT = 2;
  static constexpr unsigned HELP_CONTENTS = 3;
  static constexpr unsigned HELP_FINDER = 11;

  virtual ~THilfe() = default;
  // The HTML help control was found.
  virtual bool HtmlHelpAvailable() = 0;
  // 0 without a call when the control is missing.
  virtual intptr_t HtmlHelpCall(QWidget* window, const QString& datei, unsigned command, uintptr_t data) = 0;
  virtual bool WinHelp(QWidget* window, const QString& datei, unsigned command, uintptr_t data) = 0;
};

// The backend in use. Until the program installs the system's one there is
// no help viewer: nothing is shown.
THilfe& Hilfe();
// nullptr goes back to the backend without viewers; returns the backend set before.
THilfe* SetHilfe(THilfe* hilfe);

// The desktop's viewer for each help file, started as a document opener
// (Programmstart). A help file that does not exist is not handed on.
THilfe& SystemHilfe();
