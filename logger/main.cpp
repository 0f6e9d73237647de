/*
 * Sets the device sources and font substitutes before the main form exists, registers the dialog
 * before the form is shown, then runs the event loop.
 */
#include <QApplication>
#include <QFont>

#include "HidGeraete.h"
#include "KonfigDlg.h"
#include "ProgramFolder.h"
#include "SerialPort.h"
#include "Sprache.h"
#include "Sprachen.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt's own dialogs and buttons speak the program's language.
  TQtTexte qtTexte(GetSprache(ProgramFolder()));
  SetComGeraete(&SystemComGeraete());
  SetHidGeraete(&SystemHidGeraete());
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  Tarvilog::TForm1 form;
  // Locals are destroyed in reverse order, so konfig goes before the form it points to.
  Tarvilog::TKonfig_Dlg konfig(&form);
  Tarvilog::SetKonfig_Dlg(&konfig);
  form.show();
  return app.exec();
}
