#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>

#include "ScriptedDialogHost.h"

class QDialog;
class QWidget;

// The legibility check of a shown form. For every visible control: it lies
// inside its parent, no visible sibling overlaps it, nothing covers a button or
// a group title, and its caption (label, button, radio, check box, group
// title, tab, column title, information text) fits with the style's margins.
// One line per finding: "form [language]: control: what is wrong".
QStringList PruefeLesbarkeit(QWidget& formular, const QString& name);

// Writes the form as <name>.png into the folder that VEKTRONA_FORM_SHOTS
// names, when it is set.
void FormularBild(QWidget& formular, const QString& name);

// The class of a widget as the sources write it (with its namespace).
QString KlassenName(const QWidget& w);

// A dialog host that checks every dialog it is asked to show, in the state
// it opens in and, when it has an expander button ("OptionsBtn"), expanded;
// then it opens the sub-dialogs that `Unterdialoge` names for the class and
// cancels. Message boxes are answered with OK.
class TLesbarkeitsHost : public ScriptedDialogHost {
 public:
  QStringList Befunde;
  std::set<QString> Klassen;  // the class of every form checked
  std::map<QString, std::function<void(QDialog&)>> Unterdialoge;
  QString Herkunft;  // what opened the next dialogs, part of their names

  // Checks a window that is no modal dialog, under `name`.
  void Pruefe(QWidget& formular, const QString& name);
  int Zeige(QDialog& dialog) override;
  // The two languages' findings apart: "[de]" or "[en]".
  static QString SprachKuerzel();
};
