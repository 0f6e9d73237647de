#pragma once
#include "Hauptfenster.h"

#include <memory>

#include "PrintDlg.h"
#include "SList.h"
#include "ZoomTool.h"

// The main window with the windows the program creates after it: zoom tool,
// parts list and print preview, in the program's order.
class Nebenfenster : public Hauptfenster {
 protected:
  void TearDown() override {
    Hauptfenster::TearDown();
    Schliesse();
  }
  void StarteAlle() {
    Start();
    zoom = std::make_unique<TZoomTool>();
    liste = std::make_unique<TSList>();
    vorschau = std::make_unique<TPrintDlg>();
  }
  void BeendeAlle() {
    Close();
    Schliesse();
  }

  std::unique_ptr<TZoomTool> zoom;
  std::unique_ptr<TSList> liste;
  std::unique_ptr<TPrintDlg> vorschau;

 private:
  void Schliesse() {
    vorschau.reset();
    liste.reset();
    zoom.reset();
  }
};
