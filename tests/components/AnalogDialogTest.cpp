/*
 * Drives the settings dialogs of the analog components through Eigenschaften, with a scripted host
 * in the user's place. Each test queues one callback per expected dialog, calls Eigenschaften, and
 * then looks at the component's fields, pins and computed output. Inside a callback the widgets
 * are found by object name, and the returned mrOk or mrCancel decides whether the entries are
 * taken over. Callbacks are used up in the order they were queued, so they must be pushed before
 * the call that opens the dialog. The global Sprache selects the language of captions and
 * messages.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

#include "Analog.h"
#include "BTFormel.h"
#include "Belegung.h"
#include "E_Anz_dlg.h"
#include "Integrierer.h"
#include "Rechner.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Wandler.h"

namespace {
// Shared setup: the host exists before any dialog opens, and the language a test switches to is
// undone afterwards.
struct AnalogDialogs : ::testing::Test {
  ScriptedDialogHost host;
  // Taken when the fixture is built, before the test body can change the global, so TearDown
  // restores the value that was really there.
  int sprache = Sprache;
  void TearDown() override { Sprache = sprache; }

  // A missing widget is reported under its name, but the test goes on and the caller receives
  // null. Knoepfe therefore checks both pointers before using them.
  template <class T>
  T* Kind(QDialog& dlg, const char* name) {
    auto* w = dlg.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // OK and Cancel as the dialogs show them in the current language.
  void Knoepfe(QDialog& dlg) {
    auto* ok = Kind<QPushButton>(dlg, "Button1");
    auto* abbrechen = Kind<QPushButton>(dlg, "Button2");
    if (!ok || !abbrechen) return;
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(abbrechen->text(), Sprache ? "&Cancel" : "&Abbrechen");
  }
};

TEST_F(AnalogDialogs, TheConverterTakesResolutionAndRangeOnOk) {
  TBTADC adc;
  adc.Minimum = -2.5L;
  host.dialogs.push_back([&](QDialog& dlg) {
    EXPECT_EQ(Kind<QSpinBox>(dlg, "AusgangsAnz")->value(), 8);
    // The spin box limits are what keeps the resolution between 2 and 16 bits while the user edits
    // it.
    EXPECT_EQ(Kind<QSpinBox>(dlg, "AusgangsAnz")->minimum(), 2);
    EXPECT_EQ(Kind<QSpinBox>(dlg, "AusgangsAnz")->maximum(), 16);
    EXPECT_EQ(Kind<QLineEdit>(dlg, "Min")->text(), "-2.5");
    EXPECT_EQ(Kind<QLineEdit>(dlg, "Max")->text(), "5");
    Kind<QSpinBox>(dlg, "AusgangsAnz")->setValue(10);
    Kind<QLineEdit>(dlg, "Min")->setText("0.001");
    Kind<QLineEdit>(dlg, "Max")->setText("1,5E3");  // a comma counts as the point
    return int(mrOk);
  });
  adc.Eigenschaften();
  EXPECT_EQ(adc.AusgangsAnz, 10);
  // The outputs run from the highest bit down, so 10 bits give D9 first and D0 last.
  EXPECT_EQ(PinNamen(adc.Ausgaenge), Reihe("D", 9, 0));
  EXPECT_EQ(adc.EingangsAnz, 1);
  // Compared with a long double literal: where long double is wider than double, parsing the text
  // as a double would give a different value and fail here.
  EXPECT_EQ(adc.Minimum, 0.001L);
  EXPECT_EQ(adc.Maximum, 1500.0L);

  TBTDAC dac;
  host.dialogs.push_back([&](QDialog& dlg) {
    // The D/A converter is edited through the same spin box name, although the count there means
    // its input pins. Setting 2 leaves the inputs D0 and D1 and still one output.
    EXPECT_EQ(Kind<QSpinBox>(dlg, "AusgangsAnz")->value(), 8);
    Kind<QSpinBox>(dlg, "AusgangsAnz")->setValue(2);
    Kind<QLineEdit>(dlg, "Max")->setText("10");
    return int(mrOk);
  });
  dac.Eigenschaften();
  EXPECT_EQ(PinNamen(dac.Eingaenge), "D0 D1");
  EXPECT_EQ(dac.AusgangsAnz, 1);
  // The callback did not touch the Min field, so the old minimum has to survive the trip through
  // text and back.
  EXPECT_EQ(dac.Minimum, 0.0L);
  EXPECT_EQ(dac.Maximum, 10.0L);
}

TEST_F(AnalogDialogs, CancelKeepsEverySetting) {
  TBTADC adc;
  TBTIntegrierer in;
  TBTFest fw;
  fw.Wert = 3;
  TBTTrigger trg;
  TBTFormel frm;
  frm.SetFormel("E0");
  // Changes every kind of field the dialogs offer, to values unlike the ones checked below, so
  // that anything taken over despite Cancel would show.
  auto aendere = [](QDialog& dlg) {
    for (auto* s : dlg.findChildren<QSpinBox*>()) s->setValue(s->maximum());
    for (auto* e : dlg.findChildren<QLineEdit*>()) e->setText("7");
    for (auto* c : dlg.findChildren<QComboBox*>()) c->setCurrentIndex(c->count() - 1);
    return int(mrCancel);
  };
  for (int i = 0; i < 5; ++i) host.dialogs.push_back(aendere);
  adc.Eigenschaften();
  in.Eigenschaften();
  fw.Eigenschaften();
  trg.Eigenschaften();
  frm.Eigenschaften();
  // Five titles prove that each component really opened its dialog; without this the unchanged
  // values below would prove little.
  EXPECT_EQ(host.dialogTitles.size(), 5u);
  EXPECT_EQ(adc.AusgangsAnz, 8);
  EXPECT_EQ(adc.Maximum, 5.0L);
  EXPECT_EQ(in.ZeitbasisIndex, 0);
  // The default time base is 0.1 s, and at 20 ticks a second that makes 2 ticks per step.
  EXPECT_EQ(in.TakteProSchritt, 2);
  EXPECT_EQ(fw.Wert, 3.0L);
  EXPECT_EQ(trg.Schwelle, 0.0L);
  EXPECT_EQ(frm.EingangsAnz, 1);
  EXPECT_EQ(frm.Formel(), "E0");
}

TEST_F(AnalogDialogs, TheTimeBaseListChoosesTheStep) {
  TBTDifferenzierer dif;
  dif.SetZeitbasis(4);
  host.dialogs.push_back([&](QDialog& dlg) {
    auto* liste = Kind<QComboBox>(dlg, "CB_Timebase");
    EXPECT_EQ(liste->count(), 14);
    EXPECT_EQ(liste->currentIndex(), 4);
    liste->setCurrentIndex(13);
    return int(mrOk);
  });
  dif.Eigenschaften();
  EXPECT_EQ(dif.ZeitbasisIndex, 13);
  EXPECT_EQ(dif.Zeitbasis, 1800.0);
  // Row 13 is 30 minutes: 1800 s times 20 ticks a second is 36000. The tick counter is primed to
  // one below that.
  EXPECT_EQ(dif.TakteProSchritt, 36000);
  EXPECT_EQ(dif.Takte, 35999) << "the next tick makes a step";
  // OK without a chosen row changes nothing.
  host.dialogs.push_back([&](QDialog& dlg) {
    // Index -1 is how a combo box says that no row is selected; it must not reach the time base
    // table as an index.
    Kind<QComboBox>(dlg, "CB_Timebase")->setCurrentIndex(-1);
    return int(mrOk);
  });
  dif.Eigenschaften();
  EXPECT_EQ(dif.ZeitbasisIndex, 13);
  EXPECT_EQ(dif.TakteProSchritt, 36000);
}

TEST_F(AnalogDialogs, FixedValueAndThreshold) {
  TBTFest fw;
  // This value and the ones entered below are exact in binary, so they can be compared without a
  // tolerance.
  fw.Wert = 0.125L;
  host.dialogs.push_back([&](QDialog& dlg) {
    EXPECT_EQ(Kind<QLineEdit>(dlg, "Wert")->text(), "0.125");
    Kind<QLineEdit>(dlg, "Wert")->setText("-3.75");
    return int(mrOk);
  });
  fw.Eigenschaften();
  EXPECT_EQ(fw.Wert, -3.75L);
  TBTTrigger trg;
  host.dialogs.push_back([&](QDialog& dlg) {
    EXPECT_EQ(Kind<QLineEdit>(dlg, "Wert")->text(), "0");
    Kind<QLineEdit>(dlg, "Wert")->setText("2.5");
    return int(mrOk);
  });
  trg.Eigenschaften();
  EXPECT_EQ(trg.Schwelle, 2.5L);
}

TEST_F(AnalogDialogs, TextsInBothLanguages) {
  struct Texte {
    const char* titel;
    QStringList texte;  // group boxes and labels in order, then the list rows 0 and 13
    bool obenauf;
  };
  for (int sprache : {0, 1}) {
    Sprache = sprache;
    const bool en = sprache == 1;
    // Built anew in each language round because the expected texts depend on en.
    const struct {
      std::function<std::unique_ptr<TBauteil>()> neu;
      Texte texte;
    } faelle[] = {
        {[] { return std::make_unique<TBTADC>(); },
         {en ? "Converter" : "Wandler",
          en ? QStringList{"Resolution [bits]", "Range", "Minimum", "Maximum"}
             : QStringList{"Wandler-Auflösung in Bit", "Analogwerte", "Minimaler Analogwert:", "Maximaler Analogwert:"},
          true}},
        {[] { return std::make_unique<TBTIntegrierer>(); },
         {en ? "Timebase" : "Zeitbasis", en ? QStringList{"0.1 Second", "30 Minutes"} : QStringList{"0.1 Sekunden", "30 Minuten"},
          false}},
        {[] { return std::make_unique<TBTFest>(); }, {en ? "Fixed value" : "Festwert", {}, false}},
        {[] { return std::make_unique<TBTTrigger>(); }, {en ? "Treshold" : "Triggergrenze", {}, false}},
        {[] { return std::make_unique<TBTFormel>(); },
         {en ? "Formula" : "Formeleingabe",
          en ? QStringList{"Inputs", "Formula  (Variables E0 ... E0)"} : QStringList{"Eingänge", "Formel  (Variablen E0 ... E0)"},
          false}},
    };
    for (const auto& f : faelle) {
      auto b = f.neu();
      SCOPED_TRACE(std::string(b->ClassName()) + (en ? " English" : " German"));
      host.dialogs.push_back([&](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), f.texte.titel);
        QStringList texte;
        // A box or label the dialog lacks adds nothing to the list, so the comparison also catches
        // a widget too many or too few.
        for (const char* g : {"GroupBox1", "GroupBox2"})
          if (auto* box = dlg.findChild<QGroupBox*>(g)) texte << box->title();
        for (const char* l : {"Label1", "Label2"})
          if (auto* label = dlg.findChild<QLabel*>(l)) texte << label->text();
        if (auto* liste = dlg.findChild<QComboBox*>("CB_Timebase")) texte << liste->itemText(0) << liste->itemText(13);
        EXPECT_EQ(texte, f.texte.texte);
        // In this table the converter's dialog is the one expected to stay on top of other
        // windows.
        EXPECT_EQ(dlg.windowFlags().testFlag(Qt::WindowStaysOnTopHint), f.texte.obenauf);
        Knoepfe(dlg);
        return int(mrCancel);
      });
      b->Eigenschaften();
    }
  }
}

TEST_F(AnalogDialogs, TheArithmeticComponentsUseTheSharedInputCountDialog) {
  // One dialog object serves all four components; the address check in the callback proves that
  // none of them builds its own.
  TE_Anz_dlg geteilt;
  for (auto* b : std::initializer_list<TBTRechner*>{new TBTAdd, new TBTSub, new TBTMul, new TBTDiv}) {
    // An initializer_list hands out const elements, from which a unique_ptr cannot be moved. Raw
    // pointers are listed instead, and each is owned from here on.
    std::unique_ptr<TBTRechner> halter(b);
    EXPECT_TRUE(b->HatEigenschaften);
    host.dialogs.push_back([&](QDialog& dlg) {
      EXPECT_EQ(&dlg, &geteilt);
      // The round before left 5 in this shared spin box, so reading 2 shows that the dialog is
      // filled from the component each time it opens.
      EXPECT_EQ(geteilt.EingangsAnz->value(), 2);
      geteilt.EingangsAnz->setValue(5);
      return int(mrOk);
    });
    b->Eigenschaften();
    EXPECT_EQ(PinNamen(b->Eingaenge), "E0 E1 E2 E3 E4") << b->ClassName();
    EXPECT_EQ(b->Quellen.size(), 5u);
  }
}

TEST_F(AnalogDialogs, TheFormulaDialogStoresCountAndFormulaInCapitals) {
  TBTFormel frm;
  frm.SetFormel("E0+1");
  host.dialogs.push_back([&](QDialog& dlg) {
    auto* anzahl = Kind<QSpinBox>(dlg, "EingangsAnz");
    EXPECT_EQ(anzahl->value(), 1);
    EXPECT_EQ(anzahl->minimum(), 1);
    EXPECT_EQ(anzahl->maximum(), 16);
    EXPECT_EQ(Kind<QLineEdit>(dlg, "Formel")->text(), "E0+1");
    anzahl->setValue(12);
    // The caption follows the spin box while the dialog is open: 12 inputs are E0 to E11.
    EXPECT_EQ(Kind<QGroupBox>(dlg, "GroupBox2")->title(), "Formel  (Variablen E0 ... E11)");
    Kind<QLineEdit>(dlg, "Formel")->setText("sin(e11)+abs(e0)");
    return int(mrOk);
  });
  frm.Eigenschaften();
  EXPECT_EQ(frm.EingangsAnz, 12);
  EXPECT_EQ(PinNamen(frm.Eingaenge), Reihe("E", 0, 11));
  EXPECT_EQ(frm.Formel(), "SIN(E11)+ABS(E0)");
  TBelegung pins(frm);
  // Pin 0 is E0. E11 stays open and reads 0.0, so the result is SIN(0) + ABS(-2) = 2.
  pins.Wert(0, -2.0L);
  frm.Berechne();
  EXPECT_EQ(frm.Ausgangswerte[0], 2.0L);
}

// A text that is no formula is not taken: its reason is shown and the
// dialog comes again with the text, until it is mended or cancelled.
TEST_F(AnalogDialogs, TheFormulaDialogShowsWhyATextIsNoFormula) {
  Sprache = 1;
  TBTFormel frm;
  frm.SetFormel("E0");
  QString zweitesMal;
  int cursor = -1;
  // One call to Eigenschaften uses up three callbacks: an unknown input, an unclosed parenthesis,
  // then a valid formula. Two rejected texts mean two messages.
  host.dialogs.push_back([&](QDialog& dlg) {
    Kind<QSpinBox>(dlg, "EingangsAnz")->setValue(2);
    Kind<QLineEdit>(dlg, "Formel")->setText("(E0+E2");
    return int(mrOk);
  });
  host.dialogs.push_back([&](QDialog& dlg) {
    zweitesMal = Kind<QLineEdit>(dlg, "Formel")->text();
    cursor = Kind<QLineEdit>(dlg, "Formel")->cursorPosition();
    Kind<QLineEdit>(dlg, "Formel")->setText("(E0+E1");
    return int(mrOk);
  });
  host.dialogs.push_back([&](QDialog& dlg) {
    Kind<QLineEdit>(dlg, "Formel")->setText("(E0+E1)/2");
    return int(mrOk);
  });
  frm.Eigenschaften();
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "There is no input 'E2' at position 5 (inputs E0 ... E1).");
  EXPECT_EQ(host.messages[0].caption, "Formula");
  // Masked so that other flags, such as the choice of buttons, may be set as well.
  EXPECT_EQ(host.messages[0].flags & MB_ICONWARNING, MB_ICONWARNING);
  EXPECT_EQ(host.messages[1].text, "Parenthesis error: the '(' at position 1 has no ')'.");
  EXPECT_EQ(zweitesMal, "(E0+E2");
  // The message counts characters from 1 and the line edit from 0: in "(E0+E2" the name E2 is at
  // position 5, which is cursor position 4.
  EXPECT_EQ(cursor, 4);
  EXPECT_EQ(frm.EingangsAnz, 2);
  EXPECT_EQ(frm.Formel(), "(E0+E1)/2");

  // This text is rejected too, which gives the third message. The dialog then opens again with no
  // callback left.
  host.dialogs.push_back([&](QDialog& dlg) {
    Kind<QLineEdit>(dlg, "Formel")->setText("LOG(");
    return int(mrOk);
  });
  frm.Eigenschaften();  // the next answer is Cancel
  EXPECT_EQ(frm.Formel(), "(E0+E1)/2");
  EXPECT_EQ(host.messages.size(), 3u);
}

// Length and nesting are bounded, and the message says the bound; what the
// formula computes follows arithmetic.
TEST_F(AnalogDialogs, TheFormulaDialogNamesTheBoundsAndComputesAsArithmetic) {
  TBTFormel frm;
  frm.SetFormel("E0");
  // The nested text has 301 characters, well below the length limit, so only its depth can be
  // refused. The 101st parenthesis is the first beyond 100 levels, hence position 101 in the
  // message.
  const QString lang = QString(5000, QChar('1')), tief = QString(150, QChar('(')) + "1" + QString(150, QChar(')'));
  for (const QString& text : {lang, tief}) {
    // The text is captured by value because the list it comes from is gone when Eigenschaften runs
    // the callback.
    host.dialogs.push_back([this, text](QDialog& dlg) {
      Kind<QLineEdit>(dlg, "Formel")->setText(text);
      return int(mrOk);
    });
  }
  host.dialogs.push_back([this](QDialog& dlg) {
    Kind<QSpinBox>(dlg, "EingangsAnz")->setValue(3);
    Kind<QLineEdit>(dlg, "Formel")->setText("E0-E1+E2");
    return int(mrOk);
  });
  frm.Eigenschaften();
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Die Formel ist länger als 4096 Zeichen.");
  EXPECT_EQ(host.messages[1].text, "Die Formel ist an Stelle 101 tiefer als 100 Ebenen verschachtelt.");
  EXPECT_EQ(frm.Formel(), "E0-E1+E2");
  TBelegung pins(frm);
  // Working from the left, 5 - (-2) + 1 is 8; grouping from the right would give 5 - (-2 + 1) = 6.
  pins.Wert(0, 5.0L).Wert(1, -2.0L).Wert(2, 1.0L);
  frm.Berechne();
  EXPECT_EQ(frm.Ausgangswerte[0], 8.0L);
}

TEST_F(AnalogDialogs, ComponentsWithoutSettingsHaveNoDialog) {
  TBTAnalogVgl vgl;
  TBTSample sh;
  TBTRelais rel;
  for (TGrundBT* b : std::initializer_list<TGrundBT*>{&vgl, &sh, &rel}) {
    EXPECT_FALSE(b->HatEigenschaften) << b->ClassName();
    // Called although the component reports no settings: the call itself must open nothing.
    b->Eigenschaften();
  }
  EXPECT_TRUE(host.dialogTitles.empty());
}
}  // namespace
