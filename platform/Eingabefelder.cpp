/*
 * Attaches rules to input fields and checks to dialogs as QObject children, so they are destroyed
 * with their owners and need no registry. EingabenVorbereiten stores starting texts, reroutes OK
 * buttons through EingabenPruefen and watches the spin boxes. EingabenPruefen then tests the
 * active fields and, once these pass, the dialog's own checks. Numbers go through LiesZahl, texts
 * through NichtInCp1252, and a failure ends in FeldFehler, which brings the field into view. Spin
 * boxes need an extra path: a refused entry is kept in a dynamic property, because the box itself
 * replaces it.
 */
#include "Eingabefelder.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

#include "Codecs.h"
#include "DialogHost.h"
#include "NumberText.h"
#include "Sprache.h"

namespace {
// The rule of a registered field, a child of the field.
class TFeldRegel : public QObject {
 public:
  explicit TFeldRegel(QWidget* feld) : QObject(feld) {}
  bool Text = false;
  // Read by LineEditOk only while Text is false; for a spin box, SpinRegel overwrites its limits
  // and notation.
  TZahlRegel Zahl;
  QString Name, Datei;  // text fields
};

// A check of a dialog's own, a child of the dialog.
class TDialogPruefung : public QObject {
 public:
  // Ownership passes to the dialog through the parent argument. A dialog can hold several checks,
  // since a new one does not replace an earlier one.
  TDialogPruefung(QDialog* dialog, std::function<bool()> f) : QObject(dialog), Pruefe(std::move(f)) {}
  std::function<bool()> Pruefe;
};

// The property that keeps the text a spin box held when it lost the focus
// with an entry that is no value of it.
const char* const kVerworfen = "vektronaVerworfen";
// The text a number field held when its dialog was shown.
const char* const kAnfang = "vektronaAnfang";

// The helpers carry no meta-object of their own, so they are found by their C++ type.
template <class T>
T* KindVom(const QObject* o) {
  // Only direct children are searched and the first match wins, so a helper must have the field or
  // dialog itself as its parent.
  for (QObject* k : o->children())
    if (auto* t = dynamic_cast<T*>(k)) return t;
  return nullptr;
}

TFeldRegel* RegelVon(const QWidget* feld) { return KindVom<TFeldRegel>(feld); }

// The old rule is deleted first, because KindVom returns the first match and would go on finding
// the old rule ahead of the new one. Pointers to the earlier rule are invalid afterwards.
TFeldRegel* NeueRegel(QWidget* feld) {
  delete RegelVon(feld);
  return new TFeldRegel(feld);
}

// Turns a caption into a name for messages: "&Min :" loses the mnemonic mark, then the colon, then
// the space before it, and gives "Min".
QString Bereinigt(QString t) {
  t.remove(QLatin1Char('&'));
  t = t.simplified();
  while (t.endsWith(QLatin1Char(':'))) t.chop(1);
  return t.trimmed();
}

// A long pasted text is shown by its beginning.
QString Gekuerzt(const QString& text) {
  constexpr int kZeigen = 40;
  return text.size() <= kZeigen ? text : text.left(kZeigen) + QChar(0x2026);
}

// Only Name and Bereich of a registered rule survive here. The limits come from the box at the
// time of the call, so a later setRange is respected, and the notation is whole numbers whatever
// was registered.
TZahlRegel SpinRegel(const QSpinBox* s) {
  TZahlRegel r;
  if (const TFeldRegel* eigene = RegelVon(s)) r = eigene->Zahl;
  r.Min = s->minimum();
  r.Max = s->maximum();
  r.Schrift = TZahlSchrift::Ganz;
  return r;
}

// The spin box's entry without what it shows around the number.
QString SpinText(const QSpinBox* s) {
  // A kept entry goes before the visible text, because after losing the focus the box may already
  // show its last value again, which would pass.
  const QVariant verworfen = s->property(kVerworfen);
  QString t = verworfen.isValid() ? verworfen.toString() : s->text();
  if (!s->prefix().isEmpty() && t.startsWith(s->prefix())) t.remove(0, s->prefix().size());
  if (!s->suffix().isEmpty() && t.endsWith(s->suffix())) t.chop(s->suffix().size());
  return t;
}

// The limit of 18 digits, sign not counted, keeps the value inside 64 bits: 999999999999999999
// still fits, whereas some numbers of 19 digits do not. Leading zeros count towards the limit.
bool Ganzzahl(const QString& t, long double& v) {
  int i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
  if (i == t.size() || t.size() - i > 18) return false;
  // isDigit also accepts digits of other scripts; the comparison with '9' leaves only 0 to 9.
  for (int k = i; k < t.size(); ++k)
    if (!t[k].isDigit() || t[k].unicode() > '9') return false;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok, 10);
  v = (long double)n;
  return ok;
}

// Takes "FF", "$FF" and "0xFF" alike as 255, without a sign. At most 15 digits remain after the
// prefix, which is 60 bits and cannot overflow.
bool Hexzahl(QString t, long double& v) {
  if (t.startsWith(QLatin1Char('$')))
    t.remove(0, 1);
  else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    t.remove(0, 2);
  if (t.isEmpty() || t.size() > 15) return false;
  // The digits are tested here because toULongLong with base 16 would itself skip another "0x", so
  // "$0x1F" would pass as 1F.
  for (QChar c : t)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
          (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
      return false;
  bool ok = false;
  const qulonglong n = t.toULongLong(&ok, 16);
  v = (long double)n;
  return ok;
}

// Bereich is called anew each time, so the limits follow what the other entries hold at that
// moment.
std::pair<long double, long double> BereichVon(const TZahlRegel& r) { return r.Bereich ? r.Bereich() : std::pair{r.Min, r.Max}; }

// Counts as an entry of the dialog: enabled, and not hidden on its own or
// with a part of the dialog other than a page that is not shown just now.
bool Aktiv(const QWidget* w, const QWidget* dialog) {
  // isEnabled is also false when a parent is disabled, so the walk below only has to look at
  // hidden parts.
  if (!w->isEnabled()) return false;
  for (const QWidget* p = w; p && p != dialog; p = p->parentWidget()) {
    const auto* stapel = qobject_cast<const QStackedWidget*>(p->parentWidget());
    if (!stapel) {
      // isHidden rather than isVisible: a field on a page that is not in front is not visible, yet
      // it still has to be checked.
      if (p->isHidden()) return false;
      continue;
    }
    // A page whose tab is hidden or disabled cannot be reached.
    if (const auto* seiten = qobject_cast<const QTabWidget*>(stapel->parentWidget())) {
      const int i = seiten->indexOf(const_cast<QWidget*>(p));
      if (i >= 0 && (!seiten->isTabVisible(i) || !seiten->isTabEnabled(i))) return false;
    }
  }
  return true;
}

QString DateiText(const QString& datei) {
  return datei.isEmpty() ? Tr(QStringLiteral("die Projektdatei"), QStringLiteral("the project file")) : datei;
}

// Splits by code point, so a character outside the basic plane, two QChars long, is listed as one
// character and not as two broken halves.
QString ZeichenListe(const QString& fehlt) {
  QStringList zeichen;
  for (char32_t u : fehlt.toUcs4()) zeichen << QString::fromUcs4(&u, 1);
  return zeichen.join(QStringLiteral(", "));
}

QString FeldNichtSpeicherbar(const QString& name, const QString& fehlt, const QString& datei) {
  return Tr(QStringLiteral("Das Feld „%1“ enthält Zeichen, die %2 nicht speichern kann: %3."),
            QStringLiteral("The field '%1' holds characters that %2 cannot store: %3."))
      .arg(name, DateiText(datei), ZeichenListe(fehlt));
}

// Judges the typed text and not value(), which would be a valid number even after a refused entry.
// Putting a kept entry back with setText does not emit textEdited, so that signal does not discard
// it.
bool SpinboxOk(QSpinBox* s) {
  const TZahlRegel r = SpinRegel(s);
  const QString text = SpinText(s);
  long double v = 0;
  if (LiesZahl(text, r, v)) return true;
  // The entry comes back into view, so the user sees what is refused.
  if (s->property(kVerworfen).isValid())
    if (auto* edit = s->findChild<QLineEdit*>()) edit->setText(s->property(kVerworfen).toString());
  FeldFehler(s, ZahlFehlerText(Feldname(s), text, r));
  return false;
}

// A text rule looks at the characters only: an empty text passes and no length is checked. A
// number field that is empty fails.
bool LineEditOk(QLineEdit* e, const TFeldRegel& regel) {
  if (regel.Text) {
    const QString fehlt = NichtInCp1252(e->text());
    if (fehlt.isEmpty()) return true;
    FeldFehler(e, FeldNichtSpeicherbar(Feldname(e), fehlt, regel.Datei));
    return false;
  }
  long double v = 0;
  if (LiesZahl(e->text(), regel.Zahl, v)) return true;
  FeldFehler(e, ZahlFehlerText(Feldname(e), e->text(), regel.Zahl));
  return false;
}

// Notes the entry of a spin box before the box replaces it: when it loses
// the focus, and at Return, which then reaches the dialog's default button.
class TSpinWaechter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // The filter sees the event before the box does, while the typed text is still there. It returns
  // false on each path, so the box handles the event as usual.
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* s = qobject_cast<QSpinBox*>(o);
    if (!s) return false;
    const bool enter = e->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
    if (e->type() != QEvent::FocusOut && !enter) return false;
    long double v = 0;
    // An entry already kept is not overwritten: if Return kept it and the focus is lost
    // afterwards, the box may show its old value by then. The text is stored with prefix and
    // suffix, which SpinText strips later.
    if (!s->property(kVerworfen).isValid() && !LiesZahl(SpinText(s), SpinRegel(s), v))
      s->setProperty(kVerworfen, s->text());
    return false;
  }
};
}  // namespace

void Zahlfeld(QLineEdit* feld, TZahlRegel regel) { NeueRegel(feld)->Zahl = std::move(regel); }

void Zahlfeld(QSpinBox* feld, const QString& name) {
  TZahlRegel r;
  r.Name = name;
  Zahlfeld(feld, std::move(r));
}

void Zahlfeld(QSpinBox* feld, TZahlRegel regel) { NeueRegel(feld)->Zahl = std::move(regel); }

// On failure `wert` is left as it was. Spaces around the number are ignored, and both limits
// belong to the range.
bool LiesZahl(const QString& text, const TZahlRegel& regel, long double& wert) {
  QString t = text.trimmed();
  long double v = 0;
  switch (regel.Schrift) {
    case TZahlSchrift::Punkt: {
      // Only the first comma becomes a point: "1,5" is read as 1.5, while a second comma stays in
      // the text given to TextToFloat.
      const int i = int(t.indexOf(QLatin1Char(',')));
      if (i >= 0) t[i] = QLatin1Char('.');
      if (!TextToFloat(t, v)) return false;
      break;
    }
    case TZahlSchrift::System: {
      const QChar sep = DecimalSeparator();
      if (sep != QLatin1Char('.')) {
        // Where the separator is a comma, "1.5" is refused instead of being guessed at, and "1,5"
        // becomes "1.5" for TextToFloat.
        if (t.contains(QLatin1Char('.'))) return false;
        t.replace(sep, QLatin1Char('.'));
      }
      if (!TextToFloat(t, v)) return false;
      break;
    }
    case TZahlSchrift::Ganz:
      if (!Ganzzahl(t, v)) return false;
      break;
    case TZahlSchrift::Hex:
      if (!Hexzahl(t, v)) return false;
      break;
  }
  const auto [min, max] = BereichVon(regel);
  // The test for a finite value is needed for NaN, which is neither below min nor above max and
  // would otherwise pass.
  if (!std::isfinite(v) || v < min || v > max) return false;
  wert = v + 0.0L;  // -0 + 0 is 0
  return true;
}

long double Zahlwert(const QLineEdit* feld) {
  const TFeldRegel* r = RegelVon(feld);
  long double v = 0;
  if (!r || !LiesZahl(feld->text(), r->Zahl, v)) return 0;
  return v;
}

// The texts are compared, not the edits: a field that was changed and then set back to its first
// text also gives `bisher`. Before EingabenVorbereiten has run there is no first text, and the
// entry is read.
long double Zahlwert(const QLineEdit* feld, long double bisher) {
  const QVariant anfang = feld->property(kAnfang);
  if (anfang.isValid() && anfang.toString() == feld->text()) return bisher;
  return Zahlwert(feld);
}

QString ZahlText(long double wert, TZahlSchrift schrift) {
  switch (schrift) {
    // The conversion cuts off a fraction, so a limit of 2.7 would appear as 2.
    case TZahlSchrift::Ganz: return QString::number(qlonglong(wert));
    case TZahlSchrift::Hex: return QString::number(qulonglong(wert), 16).toUpper();
    case TZahlSchrift::System: return FloatToStrGeneral(wert, 8, 0, DecimalSeparator());
    case TZahlSchrift::Punkt: break;
  }
  return FloatToStrGeneral(wert, 8, 0, QLatin1Char('.'));
}

// Asks for the range again, so the message names the limits as they stand now. For a whole number
// from 0 to 10, `bereich` reads "a whole number from 0 to 10".
QString ZahlFehlerText(const QString& name, const QString& text, const TZahlRegel& regel) {
  const auto [min, max] = BereichVon(regel);
  QString art;
  switch (regel.Schrift) {
    case TZahlSchrift::Ganz: art = Tr(QStringLiteral("eine ganze Zahl"), QStringLiteral("a whole number")); break;
    case TZahlSchrift::Hex: art = Tr(QStringLiteral("eine Hexadezimalzahl"), QStringLiteral("a hexadecimal number")); break;
    default: art = Tr(QStringLiteral("eine Zahl"), QStringLiteral("a number")); break;
  }
  const QString bereich = Tr(QStringLiteral("%1 von %2 bis %3"), QStringLiteral("%1 from %2 to %3"))
                              .arg(art, ZahlText(min, regel.Schrift), ZahlText(max, regel.Schrift));
  if (text.trimmed().isEmpty())
    return Tr(QStringLiteral("Das Feld „%1“ ist leer. Es nimmt %2."), QStringLiteral("The field '%1' is empty. It takes %2."))
        .arg(name, bereich);
  // The arguments go into one arg call, which fills the places in a single pass. With chained
  // calls, a typed "%3" would itself be taken for a place and replaced.
  return Tr(QStringLiteral("Das Feld „%1“ nimmt „%2“ nicht an. Es nimmt %3."),
            QStringLiteral("The field '%1' does not take '%2'. It takes %3."))
      .arg(name, Gekuerzt(text), bereich);
}

// Replaces a number rule the field may have had. An empty name is resolved by Feldname and an
// empty `datei` by DateiText, both when the message is built.
void Textfeld(QLineEdit* feld, const QString& name, const QString& datei) {
  TFeldRegel* r = NeueRegel(feld);
  r->Text = true;
  r->Name = name;
  r->Datei = datei;
}

QString NichtSpeicherbarText(const QString& text, int maxLaenge, const QString& datei) {
  const QString fehlt = NichtInCp1252(text);
  if (!fehlt.isEmpty())
    return Tr(QStringLiteral("Der Name „%1“ enthält Zeichen, die %2 nicht speichern kann: %3."),
              QStringLiteral("The name '%1' holds characters that %2 cannot store: %3."))
        .arg(text, DateiText(datei), ZeichenListe(fehlt));
  // Counts code points, not QChars. A text of exactly `maxLaenge` passes, and a negative limit
  // turns this test off.
  if (maxLaenge >= 0 && text.toUcs4().size() > maxLaenge)
    return Tr(QStringLiteral("Der Name „%1“ ist länger als die %2 Zeichen, die %3 dafür speichern kann."),
              QStringLiteral("The name '%1' is longer than the %2 characters that %3 stores for it."))
        .arg(text, QString::number(maxLaenge), DateiText(datei));
  return QString();
}

bool NameSpeicherbar(QWidget* parent, const QString& name, int maxLaenge, const QString& datei) {
  const QString text = NichtSpeicherbarText(name, maxLaenge, datei);
  if (text.isEmpty()) return true;
  // Without a parent, or with an untitled window, the application's name serves as the title.
  const QString titel = parent && !parent->window()->windowTitle().isEmpty() ? parent->window()->windowTitle()
                                                                              : QGuiApplication::applicationDisplayName();
  DialogHost().MessageBox(parent, text, titel, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  return false;
}

bool TextPruefen(QWidget* feld, const QString& name, const QString& text, const QString& datei) {
  const QString fehlt = NichtInCp1252(text);
  if (fehlt.isEmpty()) return true;
  FeldFehler(feld, FeldNichtSpeicherbar(name, fehlt, datei));
  return false;
}

// The lower bound is strict only with `aufsteigend`. With 2 in `von`, 5 in `bis` and a
// `mindestens` of 3, the distance 3 passes without it and fails with it.
bool EndenPruefen(QLineEdit* von, QLineEdit* bis, long double mindestens, long double hoechstens, bool aufsteigend) {
  const QWidget* dialog = bis->window();
  if (!Aktiv(von, dialog) || !Aktiv(bis, dialog)) return true;
  // Zahlwert gives 0 for a text that fails, so the comparison means something only after both
  // fields have passed. EingabenPruefen runs the field checks before the dialog's own for that
  // reason.
  const long double a = Zahlwert(von), b = Zahlwert(bis);
  const long double abstand = aufsteigend ? b - a : std::fabs(b - a);
  if (aufsteigend ? abstand > mindestens && abstand <= hoechstens : abstand >= mindestens && abstand <= hoechstens)
    return true;
  const QString text =
      aufsteigend
          ? Tr(QStringLiteral("Der Wert in „%2“ muss um mehr als %3 über dem in „%1“ liegen."),
               QStringLiteral("The value in '%2' must lie above the one in '%1' by more than %3."))
                .arg(Feldname(von), Feldname(bis), ZahlText(mindestens, TZahlSchrift::Punkt))
      : hoechstens < kExtendedGrenze
          ? Tr(QStringLiteral("Die Werte in „%1“ und „%2“ müssen sich um mindestens %3 und höchstens %4 unterscheiden."),
               QStringLiteral("The values in '%1' and '%2' must differ by at least %3 and at most %4."))
                .arg(Feldname(von), Feldname(bis), ZahlText(mindestens, TZahlSchrift::Punkt),
                     ZahlText(hoechstens, TZahlSchrift::Punkt))
          : Tr(QStringLiteral("Die Werte in „%1“ und „%2“ müssen sich um mindestens %3 unterscheiden."),
               QStringLiteral("The values in '%1' and '%2' must differ by at least %3."))
                .arg(Feldname(von), Feldname(bis), ZahlText(mindestens, TZahlSchrift::Punkt));
  FeldFehler(bis, text);
  return false;
}

void MachPunktZahlFeld(QLineEdit* feld) {
  // Each part is optional, so that a number can be typed step by step: "-" and "1e" are let
  // through on the way to "-1" and "1e5". The pattern therefore does not prove a number; LiesZahl
  // still decides.
  static const QRegularExpression muster(QStringLiteral("[-+]?[0-9]*\\.?[0-9]*([eE][-+]?[0-9]*)?"));
  feld->setValidator(new QRegularExpressionValidator(muster, feld));
}

void TextSpalte(QDialog* dialog, QTableWidget* tabelle, int spalte, std::function<QString(int)> name,
                const QString& datei) {
  // The check keeps the bare table pointer, so the table must exist whenever the dialog is
  // checked. Rows are counted at each run, which includes rows added later.
  Pruefung(dialog, [tabelle, spalte, name = std::move(name), datei] {
    for (int r = 0; r < tabelle->rowCount(); ++r) {
      const QTableWidgetItem* item = tabelle->item(r, spalte);
      if (!item || !(item->flags() & Qt::ItemIsEditable) || NichtInCp1252(item->text()).isEmpty()) continue;
      // The cell is selected before the message appears, because FeldFehler can only give the
      // focus to the table as a whole.
      tabelle->setCurrentCell(r, spalte);
      return TextPruefen(tabelle, name(r), item->text(), datei);
    }
    return true;
  });
}

QString SpeicherbareDatei(QWidget* parent, const TFileDialogRequest& request, int maxLaenge) {
  for (;;) {
    const QString name = DialogHost().OpenFileName(parent, request);
    if (name.isEmpty() || NameSpeicherbar(parent, name, maxLaenge)) return name;
  }
}

void Pruefung(QDialog* dialog, std::function<bool()> pruefung) { new TDialogPruefung(dialog, std::move(pruefung)); }

// A widget without a rule that is no spin box passes, and so does nullptr. Unlike EingabenPruefen,
// this does not skip hidden, disabled or read-only fields.
bool FeldPruefen(QWidget* feld) {
  if (auto* s = qobject_cast<QSpinBox*>(feld)) return SpinboxOk(s);
  auto* e = qobject_cast<QLineEdit*>(feld);
  const TFeldRegel* r = e ? RegelVon(e) : nullptr;
  return !r || LineEditOk(e, *r);
}

bool EingabenPruefen(QDialog& dialog) {
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!Aktiv(w, &dialog)) continue;
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
      if (!SpinboxOk(s)) return false;
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // The search also finds the line edit inside each spin box; it normally has no rule and is
      // passed over, as the box has been handled itself.
      const TFeldRegel* r = RegelVon(e);
      if (r && !e->isReadOnly() && !LineEditOk(e, *r)) return false;
    }
  }
  // Runs last, so these checks can read values from fields that have already passed, and stops at
  // the first that returns false.
  for (QObject* k : dialog.children())
    if (auto* p = dynamic_cast<TDialogPruefung*>(k); p && !p->Pruefe()) return false;
  return true;
}

void EingabenVorbereiten(QDialog& dialog) {
  // Set again at each call, so a dialog that is prepared anew compares with the texts it holds
  // then.
  for (QLineEdit* e : dialog.findChildren<QLineEdit*>())
    if (const TFeldRegel* r = RegelVon(e); r && !r->Text) e->setProperty(kAnfang, e->text());
  // disconnect returns true only if the button was connected directly to accept. This leaves other
  // buttons alone and, at a second call, keeps the check from being connected twice.
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    if (QObject::disconnect(b, &QAbstractButton::clicked, &dialog, &QDialog::accept))
      QObject::connect(b, &QAbstractButton::clicked, &dialog, [d = &dialog] {
        if (EingabenPruefen(*d)) d->accept();
      });
  auto* waechter = KindVom<TSpinWaechter>(&dialog);
  if (!waechter) waechter = new TSpinWaechter(&dialog);
  for (QSpinBox* s : dialog.findChildren<QSpinBox*>()) {
    // The mark keeps a repeated preparation from adding the connections below a second time.
    if (s->property("vektronaBeobachtet").toBool()) continue;
    s->setProperty("vektronaBeobachtet", true);
    // A box that was never shown nor set shows no text yet; showing would write its value.
    s->setValue(s->value());
    s->installEventFilter(waechter);
    // An invalid QVariant removes the dynamic property, so isValid is false again and SpinText
    // returns to the visible text. This happens when the user types on and when the value changes,
    // for instance by the arrows.
    auto vergessen = [s] { s->setProperty(kVerworfen, QVariant()); };
    if (auto* edit = s->findChild<QLineEdit*>()) QObject::connect(edit, &QLineEdit::textEdited, s, vergessen);
    QObject::connect(s, &QSpinBox::valueChanged, s, vergessen);
  }
}

void FeldFehler(QWidget* feld, const QString& text) {
  QWidget* dialog = feld->window();
  // Walks up to the dialog and turns to the right page at each level, so a field in nested tabs
  // becomes visible too. A tab widget keeps its pages in an inner stack; switching the tab widget
  // itself keeps the tab bar in step.
  for (QWidget* w = feld; w && w != dialog; w = w->parentWidget()) {
    auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stapel) continue;
    if (auto* seiten = qobject_cast<QTabWidget*>(stapel->parentWidget()))
      seiten->setCurrentWidget(w);
    else
      stapel->setCurrentWidget(w);
  }
  const QString titel = dialog->windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : dialog->windowTitle();
  DialogHost().MessageBox(dialog, text, titel, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  // Set after the message, whose window would otherwise take the focus away again.
  feld->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(feld))
    e->selectAll();
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(feld))
    s->selectAll();
}

// Tries the registered name first, then label and group, and last the window title, so a field
// without a label still gets a name if the dialog has a title.
QString Feldname(const QWidget* feld) {
  if (const TFeldRegel* r = RegelVon(feld)) {
    const QString eigener = r->Text ? r->Name : r->Zahl.Name;
    if (!eigener.isEmpty()) return eigener;
  }
  // The label's text, after the title of the group that holds the field,
  // so that the "Min:" of two groups can be told apart.
  const QWidget* dialog = feld->window();
  QString label;
  for (const QLabel* l : dialog->findChildren<QLabel*>())
    if (l->buddy() == feld && !Bereinigt(l->text()).isEmpty()) label = Bereinigt(l->text());
  QString gruppe;
  // The innermost group with a title wins; groups whose title is empty are passed over.
  for (const QWidget* w = feld->parentWidget(); w && w != dialog && gruppe.isEmpty(); w = w->parentWidget())
    if (auto* g = qobject_cast<const QGroupBox*>(w)) gruppe = Bereinigt(g->title());
  // "Min:" in the group "Range" gives "Range, Min"; a label equal to its group's title is not
  // written twice.
  if (!label.isEmpty()) return gruppe.isEmpty() || gruppe == label ? label : gruppe + QStringLiteral(", ") + label;
  return gruppe.isEmpty() ? Bereinigt(dialog->windowTitle()) : gruppe;
}
