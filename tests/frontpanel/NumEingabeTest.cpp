/*
 * Checks a numeric entry element, its settings dialog and the simulation component that passes its
 * value on. Text in the edit goes through TakeWert, which either stores it in Wert and fires
 * OnSetWert or refuses it with a message; the component's output follows the accepted value. The
 * edit's colours tell a pending entry from a taken one, so several tests read them. Sprache is a
 * global shared by the tests, and those that switch it set it back to 0.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "BTNumEingabe.h"
#include "DialogTexte.h"
#include "NumEingabe.h"
#include "NumEingabeDlg.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Zahlen.h"

using namespace zahlentest;

namespace {
QColor Grund(const TNumEingabe& e) { return e.Eingabe->palette().color(QPalette::Base); }
QColor Schrift(const TNumEingabe& e) { return e.Eingabe->palette().color(QPalette::Text); }

TEST(NumEingabe, ATypedEntryShowsBlackOnWhiteUntilItIsTaken) {
  TNumEingabe e;
  EXPECT_EQ(e.size(), QSize(100, 20));
  EXPECT_EQ(e.Eingabe->text(), "0");
  EXPECT_EQ(Grund(e), QColor(Qt::black));
  EXPECT_EQ(Schrift(e), QColor(Qt::cyan));
  int gesetzt = 0;
  e.OnSetWert = [&](TNumEingabe* sender) {
    EXPECT_EQ(sender, &e);
    ++gesetzt;
  };
  // The text shows at most eight significant digits here while Wert keeps the full number:
  // 123456789 appears as 1.2345679E0008. For "-0" only the text check tells whether the sign is
  // gone, since -0.0 == 0 holds for doubles.
  struct {
    const char* getippt;
    bool knopf;
    double wert;
    const char* gezeigt;
  } faelle[] = {{"3,5", false, 3.5, "3.5"},
                {"-12.25", true, -12.25, "-12.25"},
                {"1e3", false, 1000, "1000"},
                {"-0", true, 0, "0"},
                {"123456789", true, 123456789, "1.2345679E0008"},
                {"0,000012345678", false, 0.000012345678, "1.2345678E-0005"}};
  for (auto& f : faelle) {
    e.Eingabe->clear();
    QTest::keyClicks(e.Eingabe, f.getippt);
    EXPECT_EQ(Grund(e), QColor(Qt::white)) << f.getippt;
    EXPECT_EQ(Schrift(e), QColor(Qt::black)) << f.getippt;
    if (f.knopf)
      QTest::mouseClick(e.ReturnBtn, Qt::LeftButton);
    else
      QTest::keyClick(e.Eingabe, Qt::Key_Return);
    EXPECT_EQ(e.Wert, f.wert) << f.getippt;
    EXPECT_EQ(e.Eingabe->text(), f.gezeigt) << f.getippt;
    EXPECT_EQ(Grund(e), QColor(Qt::black)) << f.getippt;
    EXPECT_EQ(Schrift(e), QColor(Qt::cyan)) << f.getippt;
  }
  EXPECT_EQ(gesetzt, int(std::size(faelle)));
}

// Infinity never reaches the output, and a text that is no number is not 0:
// the entry is refused with a message, stays for correction, and the value
// and the output keep what was taken last.
TEST(NumEingabe, ATextThatIsNoFiniteNumberIsRefusedAndTheValueStays) {
  ScriptedDialogHost host;
  TNumEingabe e;
  int gesetzt = 0;
  e.OnSetWert = [&](TNumEingabe*) { ++gesetzt; };
  // Taking 2.5 first gives a refused entry something other than 0 to leave in place, so a text
  // wrongly read as 0 would show.
  e.Eingabe->setText("2.5");
  e.TakeWert();
  ASSERT_EQ(gesetzt, 1);
  for (const char* falsch : {"1e999", "-1E999", "abc", "1,5,5", "", "INF", "nan"}) {
    e.Eingabe->setText(QString::fromLatin1(falsch));
    QTest::keyClick(e.Eingabe, Qt::Key_Return);
    EXPECT_EQ(e.Wert, 2.5) << falsch;
    EXPECT_EQ(e.Eingabe->text(), QString::fromLatin1(falsch)) << "left for correction";
    EXPECT_EQ(Grund(e), QColor(Qt::white)) << "shown as not taken";
    ASSERT_FALSE(host.messages.empty()) << falsch;
    EXPECT_TRUE(host.messages.back().text.startsWith("Das Feld „Numerische Eingabe“")) << falsch;
  }
  EXPECT_EQ(gesetzt, 1);
  EXPECT_EQ(host.messages.size(), 7u);
  // The language counts at the moment the message is built, so it can go back before the text is
  // compared. The limits are those of a double in eight digits: 1.7976931348623157E308 becomes
  // 1.7976931E308.
  Sprache = 1;
  e.Eingabe->setText("1e999");
  e.TakeWert();
  Sprache = 0;
  EXPECT_EQ(host.messages.back().text,
            "The field 'Numeric input' does not take '1e999'. It takes a number from -1.7976931E308 to 1.7976931E308.");
}

TEST(NumEingabe, EditAndReturnButtonShareTheWidthAndTheFontFollowsTheHeight) {
  QWidget fenster;
  TNumEingabe& e = *new TNumEingabe(&fenster);
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  e.resize(120, 30);
  EXPECT_EQ(e.Eingabe->geometry(), QRect(0, 0, 102, 30));
  EXPECT_EQ(e.ReturnBtn->geometry(), QRect(102, 0, 18, 30));
  TFontData f;
  // The font height is the element's height less four: 30 - 4 = 26.
  f.Height = 26;
  EXPECT_EQ(e.Eingabe->font().pixelSize(), f.ToQFont(1.0).pixelSize());
  EXPECT_EQ(e.Eingabe->font().family(), "Liberation Sans");
  EXPECT_TRUE(e.BreiteVeraenderbar && e.HoeheVeraenderbar);
}

TEST(NumEingabe, EnteringTheEditSelectsNothing) {
  QWidget fenster;
  auto* vorher = new QLineEdit(&fenster);
  auto* e = new TNumEingabe(&fenster);
  e->move(0, 40);
  fenster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
  e->Eingabe->setText("12.5");
  vorher->setFocus();
  // A QLineEdit selects its whole text when focus arrives by Tab but not after a plain setFocus(),
  // so only a real Tab key tests this.
  QTest::keyClick(vorher, Qt::Key_Tab);
  ASSERT_TRUE(e->Eingabe->hasFocus());
  EXPECT_FALSE(e->Eingabe->hasSelectedText());
}

TEST(NumEingabe, RecordRoundTrip) {
  TNumEingabe e;
  e.ElementNummer = 1;
  e.resize(120, 24);
  e.DefaultWert = 2.5;
  e.HGFarbe = clNavy;
  e.TextFarbe = clYellow;
  const QByteArray satz = Schreibe(e);
  // 02 marks a one-byte integer and 08 is the boolean false. Width 120 (78), height 24 (18), the
  // double 2.5 and the two colours follow, low byte first: 3 + 2 + 2 + 8 + 4 + 4 = 23 bytes.
  EXPECT_EQ(satz.toHex(), QByteArray("020108" "0278" "0218" "0000000000000440" "00008000" "ffff0000"));
  TNumEingabe neu;
  Lies(neu, satz);
  EXPECT_EQ(neu.size(), QSize(120, 24));
  EXPECT_EQ(neu.DefaultWert, 2.5);
  EXPECT_EQ(neu.HGFarbe, clNavy);
  EXPECT_EQ(neu.TextFarbe, clYellow);
  EXPECT_EQ(neu.Eingabe->text(), "2.5");
  EXPECT_EQ(Grund(neu), ToQColor(clNavy));
  EXPECT_EQ(Schrift(neu), ToQColor(clYellow));
  EXPECT_EQ(neu.Wert, 0.0) << "reading takes no value";
  // Twelve bytes end inside the default value, which fills bytes 7 to 14, so the read must throw.
  EXPECT_THROW(Lies(neu, satz.left(12)), EReadError);

  // A default that is no finite number (the dialog once took "1e999") is
  // read as the 0 a run start made of it.
  QByteArray unendlich = satz;
  // The default starts at offset 7, after 3 bytes of number and flag and 2 each for width and
  // height. The bytes written are +infinity, low byte first.
  for (int i = 0; i < 8; ++i) unendlich[7 + i] = "\x00\x00\x00\x00\x00\x00\xf0\x7f"[i];
  TNumEingabe alt;
  Lies(alt, unendlich);
  EXPECT_EQ(alt.DefaultWert, 0.0);
  EXPECT_EQ(alt.Eingabe->text(), "0");
}

TEST(NumEingabeDlg, DefaultAndColoursAreTakenAndTheValueStays) {
  FarbHost host;
  TNumEingabe e;
  e.userEdit = true;
  e.Wert = 7;
  e.DefaultWert = 1.25;
  // The host hands these out in order, white to the first colour button and red to the second, and
  // notes in gefragt the colour each request started from.
  host.farben = {clWhite, clRed};
  host.dialogs.push_back([&host](QDialog& d) {
    auto& dlg = dynamic_cast<TNumEingabe_Dlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Numerische Eingabe");
    EXPECT_EQ(dlg.E_Default->text(), "1.25");
    EXPECT_EQ(dlg.Muster->text(), "1.475");
    dlg.P_BK->click();
    dlg.P_Font->click();
    EXPECT_EQ(host.gefragt, (std::vector<int>{clBlack, clAqua}));
    EXPECT_EQ(dlg.Muster->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(dlg.Muster->palette().color(QPalette::Text), QColor(Qt::red));
    dlg.E_Default->setText("-0,5");
    return int(mrOk);
  });
  e.ShowProperties();
  EXPECT_EQ(e.DefaultWert, -0.5);
  EXPECT_EQ(e.HGFarbe, clWhite);
  EXPECT_EQ(e.TextFarbe, clRed);
  EXPECT_EQ(e.Eingabe->text(), "-0.5");
  EXPECT_EQ(Grund(e), QColor(Qt::white));
  EXPECT_EQ(e.Wert, 7.0);
  e.userEdit = false;
  e.ShowProperties();
  EXPECT_EQ(host.dialogTitles.size(), 1u);
}

TEST(BTNumEingabe, TheStartTakesTheDefaultAndEachEntryReachesTheOutput) {
  auto b = std::make_unique<TBTNumEingabe>();
  EXPECT_EQ(b->Bezeichner, "NE");
  EXPECT_EQ(b->ElementKlasse, "TNumEingabe");
  EXPECT_EQ(b->EingangsAnz, 0);
  ASSERT_EQ(b->AusgangsAnz, 1);
  EXPECT_EQ(b->Ausgaenge[0]->Name, "A");
  b->SimStart();  // without an element

  TNumEingabe e;
  e.DefaultWert = 4.5;
  // 99 is never taken, so the start has to overwrite it with the default.
  e.Eingabe->setText("99");
  b->Element = &e;
  b->SimStart();
  EXPECT_EQ(b->Ausgangswerte[0], 4.5L);
  EXPECT_EQ(e.Eingabe->text(), "4.5");
  e.Eingabe->setText("6,25");
  e.TakeWert();
  EXPECT_EQ(b->Ausgangswerte[0], 6.25L);
  b->Berechne();
  EXPECT_EQ(b->Ausgangswerte[0], 6.25L) << "the pass keeps the value last taken";
  b->SimStop();
  EXPECT_EQ(b->Ausgangswerte[0], 4.5L);
  {
    ScriptedDialogHost host;
    e.Eingabe->setText("1e999");
    e.TakeWert();
    EXPECT_EQ(b->Ausgangswerte[0], 4.5L) << "infinity never reaches the output";
    EXPECT_EQ(host.messages.size(), 1u);
  }

  // The element outlives the component here, so the component's end must cut the link between
  // them; otherwise TakeWert would call into freed memory.
  b.reset();
  e.Eingabe->setText("1");
  e.TakeWert();  // the component is gone; the element must not reach it
  EXPECT_EQ(e.Wert, 1.0);

  Sprache = 1;
  // The name is set during construction, so a new component is built under the other language.
  EXPECT_EQ(TBTNumEingabe().Bezeichner, "NI");
  Sprache = 0;
}
TEST(NumEingabeDlg, TextsInBothLanguages) {
  // Each row pairs the German text with the English one. Without userEdit, ShowProperties would
  // open no dialog to read.
  ErwarteDialogTexte(
      [] {
        TNumEingabe e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"Numerische Eingabe", "Numeric input"},
          {"Defaultwert", "Default value"},
          {"Farben", "Colours"},
          {"Hintergrund:", "Background:"},
          {"Text:", "Text:"},
          {"Vorschau", "Preview"},
          {"&OK", "&OK"},
          {"&Abbrechen", "&Cancel"},
      });
}
}  // namespace
