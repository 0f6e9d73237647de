#pragma once
#include <QString>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <utility>

class QDialog;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QWidget;
struct TFileDialogRequest;

// What the user types into a dialog is checked in one place. When a dialog
// that the dialog host shows is closed with OK, EingabenPruefen checks every
// number field registered here, every spin box, every registered text field
// and the dialog's own checks; the first entry that fails is named in a
// message with what it may hold and takes the focus, and the dialog stays
// open (or, closed otherwise, is shown again). So a caller takes values only
// from entries that passed.

enum class TZahlSchrift : uint8_t {
  Punkt,   // decimal, written with "." (a "," counts as "."), as dialog values are
  System,  // decimal, written with the system's decimal separator
  Ganz,    // a whole number
  Hex,     // hexadecimal digits
};

// The limits of decimal fields that have no range of their own: the values
// of a double, and of an extended float where the field feeds one.
inline constexpr long double kDoubleGrenze = DBL_MAX;
inline constexpr long double kExtendedGrenze = LDBL_MAX;

struct TZahlRegel {
  QString Name;  // as the field's label shows it; empty: the label's or the group's text
  long double Min = -kDoubleGrenze, Max = kDoubleGrenze;
  TZahlSchrift Schrift = TZahlSchrift::Punkt;
  // A range that follows other entries, in place of Min and Max (a default
  // that lies between a minimum and a maximum).
  std::function<std::pair<long double, long double>()> Bereich;
};

// Registers `feld` as a number field of its dialog.
void Zahlfeld(QLineEdit* feld, TZahlRegel regel);
// Spin boxes are checked without registration, against their own range and
// under the text of their label (a label whose buddy they are) or group;
// this gives one a name of its own, or (with `regel.Bereich`) a range that
// follows other entries. The box's own range still bounds what it shows.
void Zahlfeld(QSpinBox* feld, const QString& name);
void Zahlfeld(QSpinBox* feld, TZahlRegel regel);

// The number in `text` by `regel`; false when the text is none, is not
// finite, or lies outside the range. A "-0" gives 0.
bool LiesZahl(const QString& text, const TZahlRegel& regel, long double& wert);
// The value of a registered field whose entry passed; 0 for a text that fails.
long double Zahlwert(const QLineEdit* feld);
// The same, but `bisher` while the field still holds the text it was shown
// with: a value that its text shows rounded is not changed by OK alone.
long double Zahlwert(const QLineEdit* feld, long double bisher);
// A value as the messages write it for `schrift`.
QString ZahlText(long double wert, TZahlSchrift schrift);
// "The field ... does not take '...'. It takes a number from ... to ...", in
// the current language.
QString ZahlFehlerText(const QString& name, const QString& text, const TZahlRegel& regel);

// Registers a text field whose text goes into a file that stores texts as
// Windows-1252. `datei` names that file in messages; empty: the project file.
void Textfeld(QLineEdit* feld, const QString& name = QString(), const QString& datei = QString());
// Why the project file (or `datei`) cannot hold the name `text` as it is:
// characters beyond Windows-1252, or more than `maxLaenge` characters where
// the file keeps a short string; empty when it can.
QString NichtSpeicherbarText(const QString& text, int maxLaenge = -1, const QString& datei = QString());
// For names that a dialog takes from elsewhere: true when the file holds
// `name`; otherwise the user is told, with `parent`.
bool NameSpeicherbar(QWidget* parent, const QString& name, int maxLaenge = -1, const QString& datei = QString());
// The dialog host's open dialog, shown again after a name the project file
// cannot hold (the user is told why); empty when it is cancelled.
QString SpeicherbareDatei(QWidget* parent, const TFileDialogRequest& request, int maxLaenge = -1);

// For texts that a dialog keeps elsewhere than in a line edit (grid cells):
// true when Windows-1252 holds `text`; otherwise the user is told about `feld`.
bool TextPruefen(QWidget* feld, const QString& name, const QString& text, const QString& datei = QString());

// The editable cells of column `spalte` hold texts for such a file: a check
// of `dialog` that names a failing cell by `name(row)`.
void TextSpalte(QDialog* dialog, QTableWidget* tabelle, int spalte, std::function<QString(int row)> name,
                const QString& datei = QString());

// A check of the dialog's own over entries that depend on one another; it
// tells the user itself (FeldFehler) and returns false to keep the dialog open.
void Pruefung(QDialog* dialog, std::function<bool()> pruefung);

// Two registered fields that hold the ends of a range: true when their values
// lie at least `mindestens` and at most `hoechstens` apart (with `aufsteigend`:
// `bis` above `von` by more than `mindestens`), or when either is no entry
// just now; otherwise the user is told about `bis`.
bool EndenPruefen(QLineEdit* von, QLineEdit* bis, long double mindestens, long double hoechstens = kExtendedGrenze,
                  bool aufsteigend = false);

// Only the characters of a number written with a point can be typed.
void MachPunktZahlFeld(QLineEdit* feld);

// Checks one field (a registered line edit or a spin box) as at OK, at a
// moment of the dialog's own choosing; true when it passes, otherwise the
// user has been told.
bool FeldPruefen(QWidget* feld);

// Runs every check of `dialog`; true when all entries pass, otherwise the
// user has been told about the first that fails.
bool EingabenPruefen(QDialog& dialog);
// Readies `dialog` for its checks; the dialog host calls it before it shows
// a dialog. The number fields remember the texts they are shown with. A
// button that closes the dialog with OK (connected to QDialog::accept) then
// runs the checks first and keeps the dialog open when they fail; the spin
// boxes keep an entry that is no value for the check, which they would
// otherwise replace by their last value when they lose the focus.
void EingabenVorbereiten(QDialog& dialog);

// Tells the user `text` about `feld` (a warning with the dialog's title),
// shows the field's page and gives it the focus with its text selected.
void FeldFehler(QWidget* feld, const QString& text);
// The name under which `feld` appears in messages.
QString Feldname(const QWidget* feld);
