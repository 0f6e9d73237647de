/*
 * Guards number entry in two stages: a validator restricts typing, and LiesZahl decides whether
 * the finished text is a number. ZahlenPruefen applies the second stage to a dialog's fields and
 * stops at the first that fails.
 */
#include "ZahlFeld.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <cmath>

#include "DialogHost.h"
#include "NumberText.h"
#include "Sprache.h"

void MachPunktZahlFeld(QLineEdit* feld) {
  // The pattern must also accept unfinished input such as "-" or "1e", so passing it does not
  // prove a number.
  static const QRegularExpression muster(QStringLiteral("[-+]?[0-9]*\\.?[0-9]*([eE][-+]?[0-9]*)?"));
  feld->setValidator(new QRegularExpressionValidator(muster, feld));
}

bool LiesZahl(const QLineEdit* feld, double& wert) {
  QString s = feld->text().trimmed();
  int i = s.indexOf(',');
  // Only the first comma is replaced: "1,5" becomes "1.5".
  if (i >= 0) s[i] = '.';
  long double v = 0;
  // A number too large for a double turns infinite and is refused; wert then stays unchanged.
  if (!TextToFloat(s, v) || !std::isfinite(double(v))) return false;
  wert = double(v);
  return true;
}

bool ZahlenPruefen(QWidget* dialog, std::initializer_list<QLineEdit*> felder) {
  for (QLineEdit* feld : felder) {
    double v;
    if (LiesZahl(feld, v)) continue;
    DialogHost().MessageBox(dialog,
                            Tr(QStringLiteral("„%1“ ist keine gültige Zahl."),
                               QStringLiteral("\"%1\" is not a valid number."))
                                .arg(feld->text()),
                            QStringLiteral("Vektrona"), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    feld->setFocus();
    feld->selectAll();
    return false;
  }
  return true;
}
