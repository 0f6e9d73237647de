#pragma once
#include <QMainWindow>
#include <functional>

class QStatusBar;

// The front-panel window: the root layout surface of the circuit's displays
// and controls, with its grid buttons and a status bar.
class TFrontplatte : public QMainWindow {
 public:
  explicit TFrontplatte(QWidget* parent = nullptr);
  ~TFrontplatte() override;

  // ESC and F9 on the front panel reach the run through these.
  std::function<void()> OnStopRequest, OnStartRequest;

  QStatusBar* StatusBar1 = nullptr;
  QWidget* Flaeche = nullptr;  // where the root layout surface lies

  void SetSprache();
  int StatusBarHeight() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

TFrontplatte* Frontplatte();
