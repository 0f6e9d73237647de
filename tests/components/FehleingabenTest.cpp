/*
 * Opens the property dialogs of components through Eigenschaften() and drives their fields from
 * tables of cases. A row bundles closures that open the dialog, reach a field and read the
 * component's value back; the checkers in fehleingaben run it. One table covers number ranges, the
 * other texts outside Windows-1252. The last part scripts a dialog host directly: its answers are
 * queued first, then Eigenschaften() runs, then the messages and the stored command are compared.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>

#include "Analog.h"
#include "AnalogDlg.h"
#include "BTFormel.h"
#include "Diverse.h"
#include "DiverseDlg.h"
#include "Fehleingaben.h"
#include "FormelDlg.h"
#include "Gatter.h"
#include "HexEditor.h"
#include "MesswertRecorder.h"
#include "MesswertRecorderDlg.h"
#include "Mittelwert.h"
#include "MittelwertDlg.h"
#include "Speicher.h"
#include "Wandler.h"
#include "Zeitgeber.h"
#include "Zeitgeber_Dlg.h"

namespace {
// Casts to a reference, so a dialog of another class throws std::bad_cast, where a pointer cast
// would hand back null.
template <class D>
D& Als(QDialog& d) {
  return dynamic_cast<D&>(d);
}

// Seventeen significant digits tell any two doubles apart, so even a tiny change of a stored value
// shows: 16 gives "16", but 0.1 gives "0.10000000000000001".
QString Text(long double v) { return QString::number(double(v), 'g', 17); }
using fehleingaben::kExtendedBis;
using fehleingaben::kExtendedVon;

// Every number field of the component dialogs, with its name and range.
TEST(BauteilDialoge, RefuseEveryEntryThatIsNoNumberInTheFieldsRange) {
  // The rows below refer to these components, so they must be declared before the table and
  // outlive its last use.
  TBTADC adc;
  TBTFest fest;
  TBTTrigger trigger;
  TBTTaktgeber takt;
  TBTHiTakt hiTakt;
  TBTMonoFlop mono;
  TBTVerzoegerung verz;
  TBtSendMessage nachricht;
  TBTRandom zufall;
  TBTFormel formel;
  TBTMittelwert mittel;
  TBTMesswertRecorder recorder;
  TBTRAM ram;
  // Captures the component by reference: the dialog opened later edits the same object that the
  // row reads back.
  auto oeffne = [](TBauteil& b) { return [&b] { b.Eigenschaften(); }; };
  // Takes whichever QSpinBox findChild meets first, or null if there is none; rows that need a
  // particular member go through Als.
  auto spin = [](QDialog& d) -> QWidget* { return d.findChild<QSpinBox*>(); };

  // Order in a row: name, opener, field, German label, English label, lowest and highest value,
  // reader, extra entries. The extras lie outside the range, as 1 and 17 do for 2 to 16 bits, or
  // are no decimal number, like FF for the fill byte.
  const TFeldFall faelle[] = {
      {"converter minimum", oeffne(adc), [](QDialog& d) { return Als<TWandler_Dlg>(d).Min; },
       "Analogwerte, Minimaler Analogwert", "Range, Minimum", kExtendedVon, kExtendedBis, [&] { return Text(adc.Minimum); },
       {}},
      {"converter bits", oeffne(adc), [](QDialog& d) { return Als<TWandler_Dlg>(d).AusgangsAnz; },
       "Wandler-Auflösung in Bit", "Resolution [bits]", "2", "16", [&] { return Text(adc.AusgangsAnz); }, {"1", "17"}},
      {"fixed value", oeffne(fest), [](QDialog& d) { return Als<TFestwertDlg>(d).Wert; }, "Wert", "Value", kExtendedVon,
       kExtendedBis, [&] { return Text(fest.Wert); }, {}},
      {"trigger threshold", oeffne(trigger), [](QDialog& d) { return Als<TFestwertDlg>(d).Wert; }, "Wert", "Value",
       kExtendedVon, kExtendedBis, [&] { return Text(trigger.Schwelle); }, {}},
      {"clock interval", oeffne(takt), spin, "Periodendauer", "Interval", "1", "9999",
       [&] { return Text(takt.Faktor); }, {"0", "10000", "-5"}},
      {"fast clock", oeffne(hiTakt), spin, "Frequenz", "Frequency", "1", "1000", [&] { return Text(hiTakt.Frequenz); },
       {"0", "1001"}},
      {"monoflop", oeffne(mono), spin, "Zeitkonstante", "Time", "1", "9999", [&] { return Text(mono.Zeitkonstante); },
       {"0", "10000"}},
      {"delay", oeffne(verz), spin, "Systemtakte", "System clocks", "1", "10", [&] { return Text(verz.Takte); },
       {"0", "11"}},
      {"window message function", oeffne(nachricht), spin, "Funktion (wParam)", "Function (wParam)", "0", "65535",
       [&] { return Text(nachricht.Funktion); }, {"-1", "65536"}},
      {"random from", oeffne(zufall), [](QDialog& d) { return Als<TRandomDlg>(d).SE_Von; },
       "Einstellungen, Der Zufallswert soll schwanken von", "Output, Range from", "-999999", "999999",
       [&] { return Text(zufall.Von); }, {"1000000", "-1000000"}},
      {"formula inputs", oeffne(formel), [](QDialog& d) { return Als<TFormelDlg>(d).EingangsAnz; }, "Eingänge",
       "Inputs", "1", "16", [&] { return Text(formel.EingangsAnz); }, {"0", "17"}},
      {"mean value count", oeffne(mittel), [](QDialog& d) { return Als<TMittelwertDlg>(d).SE_Anzahl; },
       "Anzahl der Messwerte zur Bildung des Mittelwertes", "Number of samples for mean value", "2", "1000",
       [&] { return Text(mittel.N); }, {"1", "1001"}},
      {"recorder channels", oeffne(recorder), [](QDialog& d) { return Als<TMesswertRecorderDlg>(d).SE_Kanal; },
       "Kanäle", "Channels", "1", "16", [&] { return Text(recorder.Kanaele); }, {"0", "17"}},
      {"memory fill byte", oeffne(ram), [](QDialog& d) { return Als<THexEditor>(d).SE_Fill; }, "Füllbyte (dez)",
       "Fill byte [Dec]", "0", "255", [&] { return Text(ram.Inhalt[0]); }, {"256", "-1", "FF"}},
  };
  for (const TFeldFall& f : faelle) fehleingaben::Pruefe(f);
}

// Names of files and commands go into the project file as Windows-1252:
// one with other characters is refused where the user types or chooses it.
TEST(BauteilDialoge, NamesTheProjectFileCannotHoldAreRefused) {
  TBTEXE exe;
  exe.Befehl = QStringLiteral("alt.sh");
  TBTRAM ram;
  // The second closure puts the text straight into the line edit, as if typed, without a file
  // dialog.
  const fehleingaben::TTextFall faelle[] = {
      {"program start", [&] { exe.Eigenschaften(); },
       [](QDialog& d, const QString& t) { Als<TEXEDlg>(d).Befehl->setText(t); }, "Befehlszeile",
       [&] { return exe.Befehl; }},
      {"memory autoload", [&] { ram.Eigenschaften(); },
       [](QDialog& d, const QString& t) { Als<THexEditor>(d).E_Datei->setText(t); }, "Datei",
       [&] { return ram.Dateiname; }},
  };
  for (const auto& f : faelle) fehleingaben::PruefeText(f);

  // Chosen in a file dialog, such a name is refused at once and the file
  // dialog comes again.
  TBTSound sound;
  sound.Datei = QStringLiteral("alt.wav");
  // The last argument lists the characters of the path that Windows-1252 lacks, in order of
  // appearance; "/home/u/" and ".wav" add nothing to it.
  fehleingaben::PruefeDateiname([&] { sound.Eigenschaften(); }, [&] { return sound.Datei; },
                                QStringLiteral("/home/u/звук.wav"), QStringLiteral("з, в, у, к"));

  ScriptedDialogHost host;
  // The message expected below is the English one, so the language has to be set before the dialog
  // opens.
  TBewahre englisch(Sprache, 1);
  // One click on the browse button uses up both names: the first is refused because of 音, the
  // second is taken.
  host.files = {QStringLiteral("/home/u/音.exe"), QStringLiteral("/home/u/ok.exe")};
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = Als<TEXEDlg>(d);
    dlg.BrowseBtn->click();
    EXPECT_EQ(dlg.Befehl->text(), "/home/u/ok.exe");
    // Closes the dialog with OK, so that the chosen name reaches exe.Befehl.
    return int(mrOk);
  });
  exe.Eigenschaften();
  // Must be an ASSERT: without a message, messages[0] below would read past the end.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "The name '/home/u/音.exe' holds characters that the project file cannot store: 音.");
  EXPECT_EQ(exe.Befehl, "/home/u/ok.exe");
}
}  // namespace
