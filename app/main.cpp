#include <QApplication>
#include <QFont>

#include "DruckerGeraete.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "HidGeraete.h"
#include "Joysticks.h"
#include "PortIO.h"
#include "SerialPort.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The real ports, printer devices, serial ports, HID devices and joysticks; without this nothing reaches a device.
  SetPortIO(&SystemPortIO());
  SetDruckerGeraete(&SystemDruckerGeraete());
  SetComGeraete(&SystemComGeraete());
  SetHidGeraete(&SystemHidGeraete());
  SetJoysticks(&SystemJoysticks());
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
