#include <QApplication>
#include <QFont>

#include "DruckerGeraete.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Klang.h"
#include "PortIO.h"
#include "Programmstart.h"
#include "SerialPort.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The real ports, printer devices and serial ports; without this nothing reaches a device.
  SetPortIO(&SystemPortIO());
  SetDruckerGeraete(&SystemDruckerGeraete());
  SetComGeraete(&SystemComGeraete());
  // Sounds are heard and programs started only by the program itself, never by a test.
  SetKlang(&SystemKlang());
  SetProgrammstart(&SystemProgrammstart());
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans"));
  // The forms in their creation order; the main window is the first.
  auto* form1 = new TForm1;
  auto* frontplatte = new TFrontplatte;
  frontplatte->SetSprache();
  form1->show();
  int rc = app.exec();
  delete frontplatte;
  delete form1;
  return rc;
}
