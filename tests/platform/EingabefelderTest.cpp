/*
 * Checks how typed entries are read, refused and explained, from the single text up to a whole
 * dialog. The first tests call the reading and message functions directly with a rule that holds
 * range and notation. The later ones register the fields of a small dialog with Zahlfeld and
 * Textfeld and run it through DialogHost, while a scripted host plays the user and records the
 * messages. The language and the decimal separator are global state, so tests that change them use
 * guard objects.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "Codecs.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "NumberText.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Wiederherstellen.h"

namespace {
// Sets the range and the notation. The field's name and the Bereich callback keep their defaults,
// as reading a number here needs neither.
TZahlRegel Regel(TZahlSchrift schrift, long double min, long double max) {
  TZahlRegel r;
  r.Min = min;
  r.Max = max;
  r.Schrift = schrift;
  return r;
}

TEST(Eingabefelder, NumbersAreReadByTheirFieldsRule) {
  using S = TZahlSchrift;
  // 1e999 is too large for a double but fits the 80-bit extended range, while 1e5000 exceeds both.
  // Twenty nines are refused as a whole number although the range would allow them. In Hex, 1e999
  // is no exponent but the digits 0x1E999 = 125337, which is above 0xFFFF = 65535; 10000 is 65536
  // and misses by one.
  const struct {
    const char* text;
    TZahlSchrift schrift;
    long double min, max;
    bool ok;
    long double wert;
  } faelle[] = {
      {" 5 ", S::Punkt, 0, 10, true, 5},
      {"5,5", S::Punkt, 0, 10, true, 5.5},
      {"-2.5e1", S::Punkt, -100, 100, true, -25},
      {"10", S::Punkt, 0, 10, true, 10},  // the ends belong to the range
      {"10.000001", S::Punkt, 0, 10, false, 0},
      {"", S::Punkt, 0, 10, false, 0},
      {"-", S::Punkt, 0, 10, false, 0},
      {"1e999", S::Punkt, -kDoubleGrenze, kDoubleGrenze, false, 0},
      {"1e999", S::Punkt, -kExtendedGrenze, kExtendedGrenze, true, 1e999L},
      {"1e309", S::Punkt, -kDoubleGrenze, kDoubleGrenze, false, 0},
      {"1e5000", S::Punkt, -kExtendedGrenze, kExtendedGrenze, false, 0},
      {"NAN", S::Punkt, -kDoubleGrenze, kDoubleGrenze, false, 0},
      {"INF", S::Punkt, -kDoubleGrenze, kDoubleGrenze, false, 0},
      {"5abc", S::Punkt, 0, 10, false, 0},
      {"7", S::Ganz, 1, 8, true, 7},
      {"+7", S::Ganz, 1, 8, true, 7},
      {"7.0", S::Ganz, 1, 8, false, 0},
      {"1e3", S::Ganz, 0, 9999, false, 0},
      {"9", S::Ganz, 1, 8, false, 0},
      {"-1", S::Ganz, 0, 8, false, 0},
      {"99999999999999999999", S::Ganz, -kDoubleGrenze, kDoubleGrenze, false, 0},
      {"3bc", S::Hex, 0, 0xFFFF, true, 0x3BC},
      {"$2E8", S::Hex, 0, 0xFFFF, true, 0x2E8},
      {"0x0378", S::Hex, 0, 0xFFFF, true, 0x378},
      {"10000", S::Hex, 0, 0xFFFF, false, 0},
      {"99999999999", S::Hex, 0, 0xFFFF, false, 0},
      {"-5", S::Hex, 0, 0xFFFF, false, 0},
      {"1e999", S::Hex, 0, 0xFFFF, false, 0},
      {"3G0", S::Hex, 0, 0xFFFF, false, 0},
      {"$", S::Hex, 0, 0xFFFF, false, 0},
  };
  for (const auto& f : faelle) {
    // None of the accepted cases yields -123, so a call that returns true without setting v is
    // noticed. After a refusal v is not looked at.
    long double v = -123;
    EXPECT_EQ(LiesZahl(QString::fromUtf8(f.text), Regel(f.schrift, f.min, f.max), v), f.ok) << f.text;
    if (f.ok) {
      EXPECT_EQ(v, f.wert) << f.text;
    }
  }
  // "-0" is 0: no field shows a "-0" again.
  long double v = 1;
  ASSERT_TRUE(LiesZahl("-0", Regel(S::Punkt, 0, 1), v));
  // -0.0 compares equal to 0.0, so EXPECT_EQ could not tell them apart. The sign bit does.
  EXPECT_FALSE(std::signbit(v));
  ASSERT_TRUE(LiesZahl("-0", Regel(S::Ganz, 0, 1), v));
  EXPECT_FALSE(std::signbit(v));
}

TEST(Eingabefelder, TheSystemSeparatorAndARangeThatFollowsOtherEntries) {
  struct Komma {
    Komma() { SetDecimalSeparator(','); }
    // The separator is global, so it is set back when the test ends; otherwise later tests would
    // read and write a comma.
    ~Komma() { SetDecimalSeparator(QChar()); }
  } komma;
  TZahlRegel r = Regel(TZahlSchrift::System, -10, 10);
  long double v = 0;
  EXPECT_TRUE(LiesZahl("1,5", r, v));
  EXPECT_EQ(v, 1.5L);
  EXPECT_FALSE(LiesZahl("1.5", r, v)) << "the point is no separator here";
  long double oben = 3;
  // The callback takes precedence over Min and Max: 4 lies within -10 to 10 but is refused while
  // oben is 3. It is asked at each reading, so raising oben to 5 lets the same rule accept 4.
  r.Bereich = [&] { return std::pair{0.0L, oben}; };
  EXPECT_FALSE(LiesZahl("4", r, v));
  oben = 5;
  EXPECT_TRUE(LiesZahl("4", r, v));
  EXPECT_EQ(ZahlText(2.5, TZahlSchrift::System), "2,5");
}

TEST(Eingabefelder, MessagesNameTheFieldAndItsRangeInBothLanguages) {
  TBewahre sprache(Sprache);
  TZahlRegel ganz = Regel(TZahlSchrift::Ganz, 0, 100);
  TZahlRegel hex = Regel(TZahlSchrift::Hex, 0, 0xFFFF);
  TZahlRegel zahl = Regel(TZahlSchrift::Punkt, -kDoubleGrenze, kDoubleGrenze);
  Sprache = 0;
  EXPECT_EQ(ZahlFehlerText("Trägheit", "abc", ganz),
            "Das Feld „Trägheit“ nimmt „abc“ nicht an. Es nimmt eine ganze Zahl von 0 bis 100.");
  // A text of blanks counts as empty and gets the shorter message, which does not quote it.
  EXPECT_EQ(ZahlFehlerText("Trägheit", " ", ganz), "Das Feld „Trägheit“ ist leer. Es nimmt eine ganze Zahl von 0 bis 100.");
  EXPECT_EQ(ZahlFehlerText("Basisadresse", "-5", hex),
            "Das Feld „Basisadresse“ nimmt „-5“ nicht an. Es nimmt eine Hexadezimalzahl von 0 bis FFFF.");
  // The bounds of a double are shown with eight significant digits, not in full.
  EXPECT_EQ(ZahlFehlerText("Min", "1e999", zahl),
            "Das Feld „Min“ nimmt „1e999“ nicht an. Es nimmt eine Zahl von -1.7976931E308 bis 1.7976931E308.");
  Sprache = 1;
  EXPECT_EQ(ZahlFehlerText("Slowness", "abc", ganz),
            "The field 'Slowness' does not take 'abc'. It takes a whole number from 0 to 100.");
  EXPECT_EQ(ZahlFehlerText("Slowness", "", ganz), "The field 'Slowness' is empty. It takes a whole number from 0 to 100.");
  EXPECT_EQ(ZahlFehlerText("Port address", "xyz", hex),
            "The field 'Port address' does not take 'xyz'. It takes a hexadecimal number from 0 to FFFF.");
  // A pasted text of any length is shown by its beginning.
  const QString lang = ZahlFehlerText("Min", QString(5000, 'x'), zahl);
  // Forty characters are quoted, followed by an ellipsis. The next check makes sure that the 41st
  // is gone.
  EXPECT_TRUE(lang.contains(QString(40, 'x') + QChar(0x2026)));
  EXPECT_FALSE(lang.contains(QString(41, 'x')));
}

TEST(Eingabefelder, CharactersAWindows1252FileCannotHold) {
  EXPECT_EQ(NichtInCp1252("Übertrag € – „x“ © ÿ"), "");
  EXPECT_EQ(NichtInCp1252(QString(QChar(0x81)) + QChar(0x9D)), "") << "unassigned bytes go back to themselves";
  EXPECT_EQ(NichtInCp1252("/home/u/звук.sh"), "звук");
  // Each character is named once, in the order of its first appearance. The emoji takes two UTF-16
  // units and must come back as one whole character.
  EXPECT_EQ(NichtInCp1252("ααβ 音 😀 ok"), "αβ音😀");
  TBewahre sprache(Sprache);
  Sprache = 0;
  EXPECT_EQ(NichtSpeicherbarText("/home/u/звук.wav"),
            "Der Name „/home/u/звук.wav“ enthält Zeichen, die die Projektdatei nicht speichern kann: з, в, у, к.");
  EXPECT_EQ(NichtSpeicherbarText(QString(256, 'a'), 255),
            QStringLiteral("Der Name „%1“ ist länger als die 255 Zeichen, die die Projektdatei dafür speichern kann.")
                .arg(QString(256, 'a')));
  // The second argument is the greatest length allowed: 255 characters still pass and give an
  // empty text, 256 above do not.
  EXPECT_EQ(NichtSpeicherbarText(QString(255, 'a'), 255), "");
  Sprache = 1;
  EXPECT_EQ(NichtSpeicherbarText("/tmp/𝄞.wav"),
            "The name '/tmp/𝄞.wav' holds characters that the project file cannot store: 𝄞.");
}

// A small dialog: a number field on the second page of a tab widget, a spin
// box, a hidden and a disabled field, OK connected as dialogs connect it.
struct Probe : QDialog {
  QTabWidget* seiten = new QTabWidget(this);
  QWidget* eins = new QWidget;
  QWidget* zwei = new QWidget;
  QSpinBox* spin = new QSpinBox(eins);
  QLineEdit* zahl = new QLineEdit(zwei);
  QLineEdit* versteckt = new QLineEdit(this);
  QLineEdit* aus = new QLineEdit(this);
  QLineEdit* text = new QLineEdit(this);
  QPushButton* ok = new QPushButton("&OK", this);
  Probe() {
    setWindowTitle("Probe");
    // The tab widget takes ownership of both pages, which were made without a parent. The first
    // page added becomes the current one, so zahl starts out on a page that is not shown.
    seiten->addTab(eins, "eins");
    seiten->addTab(zwei, "zwei");
    spin->setRange(10, 50);
    spin->setValue(20);
    // No range is passed here; the spin box already has its own of 10 to 50.
    Zahlfeld(spin, QStringLiteral("Zahl der Dinge"));
    zahl->setText("1");
    Zahlfeld(zahl, {QStringLiteral("Wert"), 0, 5, TZahlSchrift::Punkt, {}});
    Zahlfeld(versteckt, {QStringLiteral("Versteckt"), 0, 5, TZahlSchrift::Punkt, {}});
    // Hidden by its own hide(), unlike zahl, which is out of sight just because its page lies
    // behind. The first is passed over by the check, the second is not.
    versteckt->hide();
    Zahlfeld(aus, {QStringLiteral("Aus"), 0, 5, TZahlSchrift::Punkt, {}});
    aus->setEnabled(false);
    Textfeld(text, QStringLiteral("Titel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  }
};

TEST(Eingabefelder, OkKeepsTheDialogOpenShowsTheFieldAndOnlyEntriesThatPassCloseIt) {
  TBewahre sprache(Sprache);
  Sprache = 0;
  ScriptedDialogHost host;
  Probe d;
  bool geklickt = false;
  // Runs in place of the user once Exec has prepared the dialog. click() calls the connected slots
  // before it returns, so the result can be read on the following line.
  host.dialogs.push_back([&](QDialog&) {
    d.versteckt->setText("x");  // hidden and disabled fields are no entries
    d.aus->setText("x");
    d.zahl->setText("7");
    d.ok->click();
    EXPECT_EQ(d.result(), 0) << "OK keeps the dialog open";
    EXPECT_EQ(d.seiten->currentWidget(), d.zwei) << "the field's page comes to the front";
    EXPECT_EQ(d.zahl->selectedText(), "7");
    d.zahl->setText("4,5");
    d.text->setText("Zähler ✓");
    d.ok->click();
    EXPECT_EQ(d.result(), 0);
    d.text->setText("Zähler");
    d.ok->click();
    geklickt = d.result() == QDialog::Accepted;
    return d.result();
  });
  EXPECT_EQ(DialogHost().Exec(d), mrOk);
  EXPECT_TRUE(geklickt);
  // Three clicks give two messages: one for 7, which is above 5, and one for the check mark. The x
  // in the hidden and disabled fields gave none.
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Das Feld „Wert“ nimmt „7“ nicht an. Es nimmt eine Zahl von 0 bis 5.");
  EXPECT_EQ(host.messages[0].caption, "Probe");
  EXPECT_EQ(host.messages[1].text, "Das Feld „Titel“ enthält Zeichen, die die Projektdatei nicht speichern kann: ✓.");
  // The comma was typed in a field with the Punkt notation, which reads both separators: "4,5" is
  // 4.5.
  EXPECT_EQ(Zahlwert(d.zahl), 4.5L);
}

// A spin box replaces an entry that is no value by its last value when it
// loses the focus; the check still sees what was typed.
TEST(Eingabefelder, ASpinBoxEntryThatIsNoValueIsRefusedAlsoAfterTheFocusLeft) {
  ScriptedDialogHost host;
  Probe d;
  QString wieder;
  host.dialogs.push_back([&](QDialog&) {
    // Empties the line edit inside the spin box, as a user would by deleting the entry. Setting
    // the box's value could not produce an empty entry.
    d.spin->findChild<QLineEdit*>()->setText("");
    QFocusEvent weg(QEvent::FocusOut);
    // The event is sent by hand, so the test does not depend on a window really having the focus.
    // sendEvent delivers it at once and does not take ownership, so it may live on the stack.
    QCoreApplication::sendEvent(d.spin, &weg);
    EXPECT_EQ(d.spin->text(), "20") << "the box put its value back";
    return int(mrOk);
  });
  // Played because the first mrOk is refused and the dialog is shown again. It records what the
  // box then displays before entering a valid 30.
  host.dialogs.push_back([&](QDialog&) {
    wieder = d.spin->text();
    d.spin->setValue(30);
    return int(mrOk);
  });
  EXPECT_EQ(DialogHost().Exec(d), mrOk);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.messages[0].text.startsWith("Das Feld „Zahl der Dinge“ ist leer.")) << host.messages[0].text.toStdString();
  EXPECT_EQ(wieder, "") << "shown again as it was typed";
  EXPECT_EQ(d.spin->value(), 30);
}

// A dialog left other than with OK is never checked.
TEST(Eingabefelder, CancelIsNeverChecked) {
  ScriptedDialogHost host;
  Probe d;
  host.dialogs.push_back([&](QDialog&) {
    // With OK this entry would be refused. mrCancel must come back unchanged and without a
    // message.
    d.zahl->setText("abc");
    return int(mrCancel);
  });
  EXPECT_EQ(DialogHost().Exec(d), mrCancel);
  EXPECT_TRUE(host.messages.empty());
}
}  // namespace
