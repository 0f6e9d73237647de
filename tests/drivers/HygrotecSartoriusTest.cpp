/*
 * Exercises two serial instrument components, TBTHygroTec and TBTSartorius, on simulated COM
 * ports. The tests build a component, look through Io at the TDMMInterface behind it, and open its
 * dialog, reload it from a stream or run it. Dialogs are answered by callbacks that must be queued
 * in host before Eigenschaften opens them. Sprache is global, so the test that changes it also
 * puts it back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "DMMDlg.h"
#include "Filer.h"
#include "HygrotecSartorius.h"
#include "Messgeraete.h"
#include "Messplatz.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
// The cast is unchecked, so k must be a component whose Interface really is a TDMMInterface.
TDMMInterface& Io(TBTHardware& k) { return static_cast<TDMMInterface&>(*k.Interface); }

QStringList Ausgaenge(const TBTHardware& k) {
  QStringList namen;
  for (const auto& p : k.Ausgaenge) namen << p->Name;
  return namen;
}

// Writes alt to a memory stream and loads a fresh T from the same bytes. The stream has to go back
// to position 0 in between, since writing leaves it at the end.
template <class T>
std::unique_ptr<T> Wiedergeladen(T& alt) {
  TMemoryStream s;
  TWriter w(s);
  alt.SaveToStream(s, w);
  s.SetPosition(0);
  TReader r(s);
  auto neu = std::make_unique<T>();
  neu->LoadFromStream(s, r, 2);
  return neu;
}

struct Instrumente : Messplatz {
  ScriptedDialogHost host;
};
}  // namespace

TEST_F(Instrumente, ANewHygrotecReadsAHygrometerAndTheDialogChoosesAnotherInstrument) {
  TSimCom& com = geraete.Port(2);
  TBTHygroTec k;
  EXPECT_EQ(k.Bezeichner, "HYG");
  EXPECT_EQ(k.Titel, "HYG");
  EXPECT_EQ(Io(k).Typ, 10);
  EXPECT_EQ(Io(k).Name, "Hygrometer 8711");
  EXPECT_EQ(Io(k).Port().Name, "Kanäle");
  EXPECT_EQ(Ausgaenge(k), (QStringList{"ERR", "K2", "K1"}));
  ASSERT_EQ(Io(k).Modelle.size(), 9);
  EXPECT_EQ(Io(k).Modelle.back(), "Thermometer 8856");
  Io(k).SetComIndex(2);
  k.SimStart();
  EXPECT_EQ(com.DCB.BaudRate, 1200u);
  EXPECT_EQ(com.DCB.ByteSize, 7);
  EXPECT_TRUE(com.Rahmen().empty()) << "it sends by itself";
  EXPECT_EQ(Io(k).Messgeraet()->PollTimer.Interval(), 3000);
  k.SimStop();

  QString auswahl;
  // The callback runs inside k.Eigenschaften(), so auswahl is captured by reference and is filled
  // by the time that call returns. The reference form of dynamic_cast throws if a different dialog
  // opens.
  host.dialogs.push_back([&auswahl](QDialog& d) {
    auto& dlg = dynamic_cast<TDMMDlg&>(d);
    auswahl = dlg.ModellListe->currentText();
    dlg.ModellListe->setCurrentIndex(dlg.ModellListe->findText("Schallpegel 89..."));
    dlg.Button1->click();
    return int(mrOk);
  });
  k.Eigenschaften();
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{"HYGROTEC"});
  EXPECT_EQ(auswahl, "Hygrometer 8711");
  EXPECT_EQ(Io(k).Typ, 17);
  EXPECT_EQ(Io(k).Name, "Schallpegel 89...");
  EXPECT_EQ(Ausgaenge(k), (QStringList{"ERR", "K1"}));
  struct Fall {
    const char* name;
    int code;
  };
  for (const Fall& f : {Fall{"Anemometer 89...", 9}, Fall{"Thermometer 8856", 18}, Fall{"pH/mV-Meter 86...", 17},
                        Fall{"M 3610 D", 0}, Fall{"VC 820", 0}})
    EXPECT_EQ(Io(k).GetModellTyp(f.name), f.code) << f.name;
  // Only the name changes here and Typ stays 17, so the 18 after reloading comes from the stored
  // name. The outputs follow it, from one channel back to two.
  Io(k).Name = "Thermometer 8856";
  auto neu = Wiedergeladen(k);
  EXPECT_EQ(Io(*neu).Typ, 18);
  EXPECT_EQ(Ausgaenge(*neu), (QStringList{"ERR", "K2", "K1"}));
}

TEST_F(Instrumente, ASartoriusHasTheOutputsErrRdyAndZNewAndLoadedInEitherLanguage) {
  const int sprache = Sprache;
  for (int s : {0, 1}) {
    Sprache = s;
    TBTSartorius k;
    EXPECT_EQ(k.Bezeichner, "SAT");
    EXPECT_EQ(Io(k).Typ, 12);
    EXPECT_EQ(Io(k).Name, s ? "Sartorius scale" : "Sartorius-Waage");
    EXPECT_EQ(Io(k).Port().Name, s ? "Sartorius scales" : "Sartorius-Waage");
    EXPECT_EQ(Ausgaenge(k), (QStringList{"ERR", "RDY", "Z"}));
    EXPECT_EQ(Io(k).Port().Pins[0]->Beschreibung, s ? "Value" : "Wert");
    EXPECT_EQ(Io(k).Port().Pins[1]->Beschreibung, "Ready");
    auto neu = Wiedergeladen(k);
    EXPECT_EQ(Io(*neu).Typ, 12);
    EXPECT_EQ(Io(*neu).Name, Io(k).Name);
    EXPECT_EQ(Ausgaenge(*neu), (QStringList{"ERR", "RDY", "Z"}));
    EXPECT_EQ(Io(*neu).Port().Pins[0]->Beschreibung, s ? "Value" : "Wert");
  }
  Sprache = 1;
  TBTSartorius k;
  QStringList gezeigt;
  host.dialogs.push_back([&gezeigt](QDialog& d) {
    auto& dlg = dynamic_cast<TDMMDlg&>(d);
    for (int i = 0; i < dlg.ModellListe->count(); ++i) gezeigt << dlg.ModellListe->itemText(i);
    dlg.ComListe->setCurrentIndex(4);
    dlg.Button1->click();
    return int(mrOk);
  });
  k.Eigenschaften();
  Sprache = sprache;
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Sartorius scales"});
  // The dialog title follows Sprache = 1, but the single model entry keeps its German name.
  EXPECT_EQ(gezeigt, QStringList{"Sartorius-Waage"});
  EXPECT_EQ(Io(k).Typ, 12);
  EXPECT_EQ(Io(k).ComIndex, 4);
  EXPECT_EQ(Ausgaenge(k), (QStringList{"ERR", "RDY", "Z"}));
}

TEST_F(Instrumente, ABalanceInARunShowsItsWeightAndWhetherItIsSettled) {
  TSimCom& com = geraete.Port(5);
  TComSkript waage;
  com.Geraet = &waage;
  // The escape \x1B ends before P because P is no hex digit, so the scripted request is ESC P CR
  // LF, twice.
  waage.Antwort("\x1BP\r\n\x1BP\r\n", "- 1234.567 g \r\n");
  TBTSartorius k;
  Io(k).SetComIndex(5);
  k.SimStart();
  TEmpfangsZaehler empfang(*Io(k).Messgeraet());
  ASSERT_TRUE(empfang.Warte(1));
  uhr.Weiter(200);
  k.Berechne();
  // The outputs run ERR, RDY, Z: no error, 5 for a settled reading, and the weight with its sign
  // although a blank separates the two.
  EXPECT_EQ(k.Ausgangswerte[0], 0.0L);
  EXPECT_EQ(k.Ausgangswerte[1], 5.0L);
  EXPECT_NEAR(double(k.Ausgangswerte[2]), -1234.567, 1e-9);
  uhr.Weiter(4000 - uhr.Jetzt());  // no further answers: the first missed tick
  k.Berechne();
  // One missed answer raises ERR but keeps the last weight; the second, 2000 later, sets Z to 0.
  EXPECT_EQ(k.Ausgangswerte[0], 5.0L);
  EXPECT_NEAR(double(k.Ausgangswerte[2]), -1234.567, 1e-9);
  uhr.Weiter(2000);  // the second
  k.Berechne();
  EXPECT_EQ(k.Ausgangswerte[2], 0.0L);
  k.SimStop();
}
