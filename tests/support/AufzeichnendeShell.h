#pragma once
#include <QUrl>
#include <vector>

#include "Shell.h"

// Records every address the program asks the desktop to open; for its
// lifetime it is the program's shell, so no test opens a browser.
class TAufzeichnendeShell : public TShell {
 public:
  TAufzeichnendeShell() : vorher_(SetShell(this)) {}
  ~TAufzeichnendeShell() override { SetShell(vorher_); }
  TAufzeichnendeShell(const TAufzeichnendeShell&) = delete;
  TAufzeichnendeShell& operator=(const TAufzeichnendeShell&) = delete;

  bool Gelingt = true;  // what the viewer answers
  std::vector<QUrl> Geoeffnet;

  bool Oeffnen(const QUrl& url) override {
    Geoeffnet.push_back(url);
    return Gelingt;
  }

 private:
  TShell* vorher_;
};
