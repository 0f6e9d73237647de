/*
 * Drives the property dialogs of the front-panel elements as a user would and checks what reaches
 * the elements. The number, range and text tests run over tables, where a row holds callables that
 * open a dialog, fill or fetch its input and read the element's value back. For number fields,
 * texts and file names the steps and checks live in the fehleingaben helpers. The range and
 * untouched-dialog tests script the dialog themselves: a callback is queued in ScriptedDialogHost
 * before the dialog is opened, and refusals are then read from the host's messages.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <memory>

#include "BTNumDisplay.h"
#include "BTTabelle.h"
#include "Beschriftung.h"
#include "CountDlg.h"
#include "Counter.h"
#include "FPGraf.h"
#include "FPXY.h"
#include "Fehleingaben.h"
#include "Flaeche.h"
#include "FlaecheDlg.h"
#include "GradBtn.h"
#include "HexInputDlg.h"
#include "HexZiffer.h"
#include "KanalAnzDlg.h"
#include "LEDBar.h"
#include "Lampe.h"
#include "LampeDlg.h"
#include "LabelDialog.h"
#include "LedbarDialog.h"
#include "Logo.h"
#include "Meter.h"
#include "MeterDlg.h"
#include "NDDialog.h"
#include "NumDisplay.h"
#include "NumEingabe.h"
#include "NumEingabeDlg.h"
#include "PLED.h"
#include "Poti.h"
#include "PotiDlg.h"
#include "SchaltUhr.h"
#include "Schalter.h"
#include "SchalterDlg.h"
#include "Skale.h"
#include "SkaleDlg.h"
#include "Slider.h"
#include "SliderDlg.h"
#include "SltUhrDlg.h"
#include "TabDlg.h"
#include "Tabelle.h"
#include "TextDisplayDlg.h"
#include "XYDlg.h"
#include "YRangeDlg.h"

using fehleingaben::kDoubleBis;
using fehleingaben::kDoubleVon;

namespace {
// Casting to a reference makes a wrong dialog class throw std::bad_cast, so a row that opens the
// wrong dialog fails there instead of going on with a null pointer.
template <class D>
D& Als(QDialog& d) {
  return dynamic_cast<D&>(d);
}

// Seventeen significant digits tell any two different doubles apart, so comparing texts is as
// strict as comparing the values. Whole numbers stay plain: 20 gives "20", while 0.1 gives
// "0.10000000000000001".
QString Text(double v) { return QString::number(v, 'g', 17); }

// Every number field of the element dialogs, with its name and range.
TEST(ElementDialoge, RefuseEveryEntryThatIsNoNumberInTheFieldsRange) {
  // The rows below hold references to these objects, so they must outlive the table. Rows for the
  // same element also share its state: what the first meter row leaves in the meter is still there
  // for the second.
  TMeter meter;
  TPoti poti;
  TSlider slider;
  TNumEingabe eingabe;
  TCounter zaehler;
  TLEDBAR bar;
  TNumDisplay anzeige;
  THexInput hex;
  TPLampe lampe;
  TFlaeche flaeche;
  TSkale skale;
  TSchaltUhr uhr;
  TFPXY xy;
  TFPGraf graf;
  TBTTabelle tabelle;
  // The element type has to be spelled out, because a braced list of different pointer types has
  // no common type to deduce. userEdit is the flag that a run clears and the end of the run sets
  // again, so these elements stand as they do while the panel is being edited.
  for (TFP_Element* e : std::initializer_list<TFP_Element*>{&meter, &poti, &slider, &eingabe, &zaehler, &bar, &anzeige,
                                                             &hex, &lampe, &flaeche, &skale, &uhr})
    e->userEdit = true;
  // Yields the opener for a row. The inner lambda refers to the element itself and not to a copy,
  // so the dialog works on the same object that the row's reader looks at later.
  auto oeffne = [](TFP_Element& e) { return [&e] { e.ShowProperties(); }; };

  // A row gives the trace name, the opener, the field finder, the field's label in German and in
  // English, the lowest and highest value as text, the reader, and extra entries to refuse. Those
  // extras sit where a check could slip: 9 and 1001 just outside 10 to 1000, 2.5 in a whole-number
  // field, "F" in the hex input's default, which is typed in decimal, and 1e309, which is beyond
  // the largest double of about 1.8e308.
  const TFeldFall faelle[] = {
      {"meter left end", oeffne(meter), [](QDialog& d) { return Als<TMeterDlg>(d).ED_Links; }, "Endwert links", "Left",
       kDoubleVon, kDoubleBis, [&] { return Text(meter.MLinks()); }, {"1e309", "-"}},
      {"meter inertia", oeffne(meter), [](QDialog& d) { return Als<TMeterDlg>(d).SE_Traegheit; }, "Trägheit",
       "Slowness", "0", "100", [&] { return Text(meter.MTraegheit()); }, {"-1", "101", "2.5"}},
      {"meter divisions", oeffne(meter), [](QDialog& d) { return Als<TMeterDlg>(d).SE_Skalenteile; }, "Skalenteile",
       "Main-divisions", "0", "100", [&] { return Text(meter.MSkalenteile()); }, {"-1", "101"}},
      {"knob left end", oeffne(poti), [](QDialog& d) { return Als<TPotiDlg>(d).ED_Links; },
       "Einstellbereich, Endwert links", "Range, Left", kDoubleVon, kDoubleBis, [&] { return Text(poti.PLinks()); },
       {"1e309"}},
      {"knob start value", oeffne(poti), [](QDialog& d) { return Als<TPotiDlg>(d).ED_Start; },
       "Simulationsstart, Startwert", "Simulation, Start value", "0", "100", [&] { return Text(poti.Startwert); },
       {"-1", "100.5"}},
      {"knob steps", oeffne(poti), [](QDialog& d) { return Als<TPotiDlg>(d).SE_Schritte; },
       "Einstellbereich, Schritte", "Range, Steps", "10", "1000", [&] { return Text(poti.PAufloesung()); },
       {"9", "1001", "-10"}},
      {"slider maximum", oeffne(slider), [](QDialog& d) { return Als<TSliderDlg>(d).SE_Max; },
       "Einstellbereich, Maximum", "Range, Maximum", "-32768", "32767", [&] { return Text(slider.MaxWert()); },
       {"32768", "-32769", "999999"}},
      {"slider default", oeffne(slider), [](QDialog& d) { return Als<TSliderDlg>(d).SE_Default; }, "Default", "Default",
       "-50", "50", [&] { return Text(slider.DefaultWert); }, {"51", "-51", "1999"}},
      {"numeric input default", oeffne(eingabe), [](QDialog& d) { return Als<TNumEingabe_Dlg>(d).E_Default; },
       "Defaultwert", "Default value", kDoubleVon, kDoubleBis, [&] { return Text(eingabe.DefaultWert); },
       {"1e309", "INF", "NAN"}},
      {"counter default", oeffne(zaehler), [](QDialog& d) { return Als<TCountDlg>(d).Stand; }, "Default", "Default",
       "0", "9999", [&] { return Text(zaehler.Startwert()); }, {"-1", "10000", "2.5"}},
      {"counter digits", oeffne(zaehler), [](QDialog& d) { return Als<TCountDlg>(d).Stellen; }, "Stellen", "Digits",
       "1", "8", [&] { return Text(zaehler.CStellen()); }, {"0", "9"}},
      {"LED bar minimum", oeffne(bar), [](QDialog& d) { return Als<TLedbarDialog>(d).ED_Min; }, "Messbereich, Min",
       "Range, Min", kDoubleVon, kDoubleBis, [&] { return Text(bar.Von); }, {}},
      {"LED bar count", oeffne(bar), [](QDialog& d) { return Als<TLedbarDialog>(d).SE_Anzahl; }, "Anzahl", "LEDs", "3",
       "100", [&] { return Text(bar.LEDAnzahl()); }, {"2", "101"}},
      {"LED bar size", oeffne(bar), [](QDialog& d) { return Als<TLedbarDialog>(d).SE_Groesse; }, "Groesse", "Size",
       "1", "200", [&] { return Text(bar.LEDGroesse); }, {"0", "201"}},
      {"LED bar ascent", oeffne(bar), [](QDialog& d) { return Als<TLedbarDialog>(d).SE_Anstieg; },
       "Trägheit, Anstiegszeit", "Slowness, Ascent", "0", "655", [&] { return Text(bar.LEDAttack()); }, {"-1", "656"}},
      {"display digits", oeffne(anzeige), [](QDialog& d) {
         // A finder may also prepare the dialog: the button is pressed first, so the digits field
         // is handed out with the fixed format already chosen.
         Als<TNDDialog>(d).FixedBtn->click();
         return Als<TNDDialog>(d).VK;
       }, "Anzeige, Vorkomma",
       "Display format, Digits", "0", "12", [&] { return Text(anzeige.NDVorKomma()); }, {"13", "-1"}},
      {"hex input default", oeffne(hex), [](QDialog& d) { return Als<THexInputDlg>(d).Default; }, "Default", "Default",
       "0", "15", [&] { return Text(hex.DefaultStand); }, {"16", "-1", "F"}},
      {"lamp border", oeffne(lampe), [](QDialog& d) { return Als<TLampeDlg>(d).SE_Rand; }, "Design, Randstärke",
       "Style, Borderwidth", "0", "100", [&] { return Text(lampe.LED()->OuterBorderDepth()); }, {"101", "-1"}},
      {"shape pen", oeffne(flaeche), [](QDialog& d) { return Als<TFlaecheDlg>(d).SpinEdit1; }, "Stift, Breite",
       "Pen, Width", "0", "100", [&] { return Text(flaeche.theShape.PenWidth); }, {"101", "-1"}},
      {"scale divisions", oeffne(skale), [](QDialog& d) { return Als<TSkaleDlg>(d).STeile; },
       "Skalenteile, Insgesamt", "Divisions, Number of divsions", "1", "100", [&] { return Text(skale.SKTeile()); },
       {"0", "101"}},
      {"time switch hour", oeffne(uhr), [](QDialog& d) { return Als<TSltUhr_Dlg>(d).STD; }, "Alarmzeit, Stunde",
       "Alarm time, hour", "0", "23", [&] { return Text(uhr.Alarmzeit); }, {"24", "-1"}},
      {"plotter y minimum", oeffne(xy), [](QDialog& d) { return Als<TXYDlg>(d).yvon; }, "Y-Skale, Min", "Y-Range, Min",
       kDoubleVon, kDoubleBis, [&] { return Text(xy.ymin); }, {"1e309"}},
      {"plotter x maximum", oeffne(xy), [](QDialog& d) { return Als<TXYDlg>(d).XBis; }, "X-Skale, Max", "X-Range, Max",
       kDoubleVon, kDoubleBis, [&] { return Text(xy.xmax); }, {}},
      {"recorder y minimum", oeffne(graf), [](QDialog& d) { return Als<TYRangeDlg>(d).von; }, "Messbereich, Min",
       "Range, Min", kDoubleVon, kDoubleBis, [&] { return Text(graf.ymin); }, {}},
      {"table channels", [&] { tabelle.Eigenschaften(); }, [](QDialog& d) { return Als<TKanalAnz_Dlg>(d).KanalAnz; },
       "Kanäle", "Channels", "1", "10", [&] { return Text(tabelle.EingangsAnz); }, {"0", "11"}},
  };
  // The rows run in table order and hold no checks themselves, so covering another field takes
  // only another row.
  for (const TFeldFall& f : faelle) fehleingaben::Pruefe(f);
}

// Ends that the element cannot show as a range are refused together, and
// the range the element had stays.
TEST(ElementDialoge, RangesTheElementCannotShowAreRefused) {
  // Nothing sets a range on these three before their dialogs open, so the expected old ranges in
  // the table are those of newly made elements.
  TMeter meter;
  TLEDBAR bar;
  TFPXY xy;
  meter.userEdit = bar.userEdit = true;
  // Fills both ends before OK is pressed, so that the pair is judged as a whole and not one end
  // against the other's old value.
  auto tippe = [](QLineEdit* von, QLineEdit* bis, const char* a, const char* b) {
    von->setText(a);
    bis->setText(b);
  };
  // Each pair of ends is a valid number on its own and fails only in combination. 5 and 5.0000001
  // differ by 1E-7, less than the 1E-6 asked for; 10 and 10.00005 differ by 0.00005, not more than
  // 0.0001; -1e16 to 1e16 spans 2E16, above the limit of 1E15. The last member is the range the
  // element must still hold afterwards.
  const struct {
    const char* name;
    std::function<void()> oeffne;
    std::function<void(QDialog&)> tippe;
    const char* text;
    std::function<std::pair<double, double>()> bereich;
    std::pair<double, double> vorher;
  } faelle[] = {
      {"meter", [&] { meter.ShowProperties(); },
       [&](QDialog& d) { tippe(Als<TMeterDlg>(d).ED_Links, Als<TMeterDlg>(d).ED_Rechts, "5", "5.0000001"); },
       "Die Werte in „Endwert links“ und „Endwert rechts“ müssen sich um mindestens 1E-6 unterscheiden.",
       [&] { return std::pair{meter.MLinks(), meter.MRechts()}; }, {0, 100}},
      // The Part kept the old range without a word; now it says why.
      {"LED bar", [&] { bar.ShowProperties(); },
       [&](QDialog& d) { tippe(Als<TLedbarDialog>(d).ED_Min, Als<TLedbarDialog>(d).ED_Max, "10", "10.00005"); },
       "Der Wert in „Messbereich, Max“ muss um mehr als 0.0001 über dem in „Messbereich, Min“ liegen.",
       [&] { return std::pair{bar.Von, bar.Bis}; }, {0, 100}},
      // The chart could not show it, and the element would keep it.
      {"plotter", [&] { xy.ShowProperties(); },
       [&](QDialog& d) { tippe(Als<TXYDlg>(d).xVon, Als<TXYDlg>(d).XBis, "-1e16", "1e16"); },
       "Die Werte in „X-Skale, Min“ und „X-Skale, Max“ müssen sich um mindestens 1E-15 und höchstens 1E15 unterscheiden.",
       [&] { return std::pair{xy.xmin, xy.xmax}; }, {-10, 10}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new host for each row starts with no messages, so the count below belongs to this row
    // alone.
    ScriptedDialogHost host;
    // Queued before the opener runs, since the callback has to be waiting when the dialog comes
    // up. It may capture f by reference because it is used within this pass of the loop.
    host.dialogs.push_back([&](QDialog& d) {
      f.tippe(d);
      fehleingaben::OK(d)->click();
      // Hands back the result the dialog has reached by itself, not a fixed "accepted", so the
      // dialog decides whether OK went through.
      return d.result();
    });
    f.oeffne();
    // Has to be an ASSERT, as the next line reads messages[0]. A failure here ends the whole test,
    // so the rows after it do not run.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QString::fromUtf8(f.text));
    // Compares the doubles exactly: even a tiny change to one end counts as a range that was not
    // kept.
    EXPECT_EQ(f.bereich(), f.vorher);
  }
}

// OK on a dialog left alone keeps what the element holds, also values beyond
// what the dialogs once offered.
TEST(ElementDialoge, OkOnADialogLeftAloneChangesNothing) {
  // One host serves all the elements of this test, so its messages add up and a single check at
  // the end covers every dialog.
  ScriptedDialogHost host;
  // Opens the element's dialog and presses OK on it as it comes.
  auto ok = [&](TFP_Element& e) {
    e.userEdit = true;
    host.dialogs.push_back([](QDialog& d) {
      fehleingaben::OK(d)->click();
      return d.result();
    });
    e.ShowProperties();
  };
  // The meter is shared by the four checks after OK, each on a different field of the same dialog.
  TMeter meter;
  // Pins the inertia of a new meter, which the test never sets; without it, a changed default
  // would look like a fault of the OK button further down.
  ASSERT_EQ(meter.MTraegheit(), 20) << "a new meter";
  meter.SetMSkalenteile(0);
  // At eight digits the fields show 0.12345679 and 0.66666667. Reading these texts back would
  // alter both ends, so the exact comparisons below hold only if untouched fields are not written
  // to the element.
  meter.SetBereich(0.123456789012, 2.0 / 3);  // the fields show 8 digits of them
  ok(meter);
  EXPECT_EQ(meter.MTraegheit(), 20);
  EXPECT_EQ(meter.MSkalenteile(), 0);
  EXPECT_EQ(meter.MLinks(), 0.123456789012);
  EXPECT_EQ(meter.MRechts(), 2.0 / 3);

  TNumEingabe eingabe;
  // A third has no finite decimal or binary form, so any detour through a shortened text would
  // show up in the exact comparison.
  eingabe.DefaultWert = 1.0 / 3;
  ok(eingabe);
  EXPECT_EQ(eingabe.DefaultWert, 1.0 / 3);

  TPoti poti;
  // About 14.2857, well inside the field's 0 to 100; the only thing that could go wrong here is
  // rounding.
  poti.Startwert = 100.0 / 7;
  ok(poti);
  EXPECT_EQ(poti.Startwert, 100.0 / 7);

  TLEDBAR bar;
  bar.SetLEDAnzahl(80);
  bar.LEDGroesse = 150;
  bar.SetLEDAttack(75);   // between two steps of the spin edit
  bar.SetLEDDecay(1000);  // beyond the ten steps once offered
  // Just below 100 on purpose: rounded to eight digits it would turn into 100.
  bar.Bis = 99.999999999;
  ok(bar);
  EXPECT_EQ(bar.LEDAnzahl(), 80);
  EXPECT_EQ(bar.LEDGroesse, 150);
  EXPECT_EQ(bar.LEDAttack(), 75);
  EXPECT_EQ(bar.LEDDecay(), 1000);
  EXPECT_EQ(bar.Bis, 99.999999999);

  TPLED led;
  led.SetGroesse(180);
  ok(led);
  EXPECT_EQ(led.Groesse(), 180);

  TNumDisplay anzeige;
  // Zero is the lowest number of digits the field takes, so this also shows that a zero is not
  // replaced by some default.
  anzeige.SetNDVorKomma(0);
  ok(anzeige);
  EXPECT_EQ(anzeige.NDVorKomma(), 0);

  TPLampe lampe;
  lampe.LED()->SetOuterBorderDepth(40);
  ok(lampe);
  EXPECT_EQ(lampe.LED()->OuterBorderDepth(), 40);

  TFlaeche flaeche;
  flaeche.theShape.PenWidth = 60;
  ok(flaeche);
  EXPECT_EQ(flaeche.theShape.PenWidth, 60);

  TSlider slider;
  slider.SetMaxWert(30000);
  slider.SetMinWert(-30000);
  // The same 1999 is refused in the number table, where the slider's default may run from -50 to
  // 50. Here the slider reaches from -30000 to 30000, so the value is in range and must survive OK
  // without a message.
  slider.DefaultWert = 1999;
  ok(slider);
  EXPECT_EQ(slider.MaxWert(), 30000);
  EXPECT_EQ(slider.MinWert(), -30000);
  EXPECT_EQ(slider.DefaultWert, 1999);
  // Covers all the dialogs above: none of them may complain about a value that its element already
  // holds.
  EXPECT_TRUE(host.messages.empty());
}

// Texts that go into the project file as Windows-1252 are refused when they
// hold other characters, in line edits and in grid cells alike.
TEST(ElementDialoge, TextsTheProjectFileCannotHoldAreRefused) {
  TMeter meter;
  TNumDisplay anzeige;
  TBeschriftung beschriftung;
  TSchalter schalter;
  TFPXY xy;
  TBTTextDisplay textanzeige;
  TTabelle tabelle;
  for (TFP_Element* e : std::initializer_list<TFP_Element*>{&meter, &anzeige, &beschriftung, &schalter, &tabelle})
    e->userEdit = true;
  // Writes into an existing cell. QTableWidget::item returns null for a cell without an item, so
  // the dialog must have filled the grid before this is called.
  auto zeile = [](QTableWidget* t, int row, int col, const QString& text) { t->item(row, col)->setText(text); };
  // A row gives the trace name, the opener, a function that types the text, the field's label and
  // the reader. The grid labels count differently: row 4 of the text grid is Texte[3] and is
  // called "Text 3", while column 1 of the heading grid is Ueberschrift(0) and is called "Kanal
  // 1".
  const fehleingaben::TTextFall faelle[] = {
      {"meter title", [&] { meter.ShowProperties(); },
       [](QDialog& d, const QString& t) { Als<TMeterDlg>(d).ED_Titel->setText(t); }, "Titel",
       [&] { return meter.Caption(); }},
      {"meter unit", [&] { meter.ShowProperties(); },
       [](QDialog& d, const QString& t) { Als<TMeterDlg>(d).ED_Einheit->setText(t); }, "Einheit",
       [&] { return meter.MEinheit(); }},
      {"display unit", [&] { anzeige.ShowProperties(); },
       [](QDialog& d, const QString& t) { Als<TNDDialog>(d).EEinheit->setText(t); }, "Einheit",
       [&] { return anzeige.NDEinheit(); }},
      {"label", [&] { beschriftung.ShowProperties(); },
       [](QDialog& d, const QString& t) { Als<TLabelDialog>(d).Edit1->setText(t); }, "Text",
       [&] { return beschriftung.Text; }},
      {"switch caption", [&] { schalter.ShowProperties(); },
       [](QDialog& d, const QString& t) {
         Als<TSchalterDlg>(d).RB_Flaeche->setChecked(true);  // the caption belongs to the button kind
         Als<TSchalterDlg>(d).ED_Beschriftung->setText(t);
       },
       "Beschriftung",
       [&] { return schalter.Knopf()->Caption(); }},
      {"plotter unit", [&] { xy.ShowProperties(); },
       [](QDialog& d, const QString& t) { Als<TXYDlg>(d).yEinheit->setText(t); }, "Y-Skale, Einheit",
       [&] { return xy.YEinheit; }},
      {"text display", [&] { textanzeige.Eigenschaften(); },
       [&](QDialog& d, const QString& t) { zeile(Als<TTextDisplayDlg>(d).SG, 4, 1, t); }, "Text 3",
       [&] { return textanzeige.Texte[3]; }},
      {"table heading", [&] { tabelle.ShowProperties(); },
       [&](QDialog& d, const QString& t) { zeile(Als<TTabDlg>(d).SG_Einheiten, 0, 1, t); }, "Kanal 1",
       [&] { return tabelle.Ueberschrift(0); }},
  };
  // As with the numbers, the table only says where the text goes in and where it comes out; the
  // texts typed are chosen by the helper.
  for (const auto& f : faelle) fehleingaben::PruefeText(f);
}

// A picture whose file name the project file cannot hold is not taken; the
// file dialog comes again.
TEST(ElementDialoge, APictureNameTheProjectFileCannotHoldIsRefused) {
  TLogo logo;
  logo.userEdit = true;
  // Only the Cyrillic letters are outside Windows-1252; the folder and the ending would fit. The
  // last argument names each such character once, in order of appearance, so the second "о" of
  // "фото" is not listed again.
  fehleingaben::PruefeDateiname([&] { logo.ShowProperties(); }, [&] { return logo.DateiName; },
                                QStringLiteral("/home/u/фото.bmp"), QStringLiteral("ф, о, т"));
}
}  // namespace
