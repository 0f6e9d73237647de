#pragma once
#include <QString>
#include <vector>

#include "Hilfe.h"

// Records every help call; for its lifetime it is the program's help backend.
class THilfeAufzeichner : public THilfe {
 public:
  struct TAufruf {
    bool Html;  // the HTML help control, else the older viewer
    QString Datei;
    unsigned Befehl;
    uintptr_t Daten;
    QWidget* Fenster;
  };

  THilfeAufzeichner() : vorher_(SetHilfe(this)) {}
  ~THilfeAufzeichner() override { SetHilfe(vorher_); }
  THilfeAufzeichner(const THilfeAufzeichner&) = delete;
  THilfeAufzeichner& operator=(const THilfeAufzeichner&) = delete;

  bool SteuerelementDa = true;  // the HTML help control was found
  std::vector<TAufruf> Aufrufe;

  bool HtmlHelpAvailable() override { return SteuerelementDa; }
  intptr_t HtmlHelpCall(QWidget* w, const QString& datei, unsigned befehl, uintptr_t daten) override {
    if (!SteuerelementDa) return 0;
    Aufrufe.push_back({true, datei, befehl, daten, w});
    return 1;
  }
  bool WinHelp(QWidget* w, const QString& datei, unsigned befehl, uintptr_t daten) override {
    Aufrufe.push_back({false, datei, befehl, daten, w});
    return true;
  }

 private:
  THilfe* vorher_;
};
