#pragma once
#include <QString>
#include <initializer_list>

class QLineEdit;
class QWidget;

// Number fields of element dialogs: numbers are shown and read with a point.

// Only the characters of a number written with a point can be typed.
void MachPunktZahlFeld(QLineEdit* feld);
// The number in the field, a comma taken as a point; false when it holds none.
bool LiesZahl(const QLineEdit* feld, double& wert);
// True when every field holds a number; otherwise the user is told which
// does not, it takes the focus and the dialog stays open.
bool ZahlenPruefen(QWidget* dialog, std::initializer_list<QLineEdit*> felder);
