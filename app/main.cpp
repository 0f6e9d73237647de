#include <QApplication>
#include <QFont>

#include "DruckerGeraete.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Hilfe.h"
#include "Klang.h"
#include "HidGeraete.h"
#include "Joysticks.h"
#include "PortIO.h"
#include "PrintDlg.h"
#include "ProgramFolder.h"
#include "Programmstart.h"
#include "SList.h"
#include "SerialPort.h"
#include "Sprache.h"
#include "Sprachen.h"
#include "ZoomTool.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt's own dialogs and buttons speak the program's language.
  TQtTexte qtTexte(GetSprache(ProgramFolder()));
  // The real ports, printer devices, serial ports, HID devices and joysticks; without this nothing reaches a device.
  SetPortIO(&SystemPortIO());
  SetDruckerGeraete(&SystemDruckerGeraete());
  SetComGeraete(&SystemComGeraete());
  // Sounds are heard and programs started only by the program itself, never by a test.
  SetKlang(&SystemKlang());
  SetProgrammstart(&SystemProgrammstart());
  SetHilfe(&SystemHilfe());
  SetHidGeraete(&SystemHidGeraete());
  SetJoysticks(&SystemJoysticks());
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans"));
  // The forms in their creation order; the main window is the first.
  auto* form1 = new TForm1;
  auto* frontplatte = new TFrontplatte;
  frontplatte->SetSprache();
  auto* zoomTool = new TZoomTool;
  auto* sList = new TSList;
  auto* printDlg = new TPrintDlg;
  form1->show();
  int rc = app.exec();
  delete printDlg;
  delete sList;
  delete zoomTool;
  delete frontplatte;
  delete form1;
  return rc;
}
