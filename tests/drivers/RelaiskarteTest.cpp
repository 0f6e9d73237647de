/*
 * Drives the relay card against a recording port environment and checks which printers are opened,
 * what bytes reach them and when they are closed. The fixture wires eight input levels to the card
 * by pointer, so a test changes a level in place and the next Berechne packs the eight into one
 * byte. A run keeps a fixed order: Drucker sets the printer number, SimStart opens the printer,
 * Berechne does one pass and SimStop closes it. Number 0 stands for no printer, also in the
 * settings file and the dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "CLabDlg.h"
#include "IniFile.h"
#include "PortUmgebung.h"
#include "Relaiskarte.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
struct RelayCard : ::testing::Test {
  TPortUmgebung umgebung;
  TBTRelaiskarte karte;
  // Quellen holds the addresses of these elements, so the vector must keep its size and storage;
  // the tests assign eight values at a time.
  std::vector<TSignal> relais = std::vector<TSignal>(8, 0.0L);
  TRelaiskarte& io = static_cast<TRelaiskarte&>(*karte.Interface);

  void SetUp() override {
    for (size_t i = 0; i < 8; ++i) karte.Quellen[i] = &relais[i];
  }
  void Drucker(uint16_t n) {
    io.Adresse = n;
    io.PortsAktualisieren();
  }
};
}  // namespace

TEST_F(RelayCard, WritesOneByteOfTheRelayLevelsPerPassToItsPrinterAndClosesItAtTheStop) {
  Drucker(2);
  karte.SimStart();
  EXPECT_EQ(umgebung.drucker.Geoeffnet, std::vector<int>{2});
  // A level counts as on above 2.5: the first 5 sets bit 0, 2.5 sets nothing, 2.51 sets bit 3 and
  // the last 5 sets bit 7, giving 0x01 + 0x08 + 0x80 = 0x89.
  relais = {5, 0, 2.5L, 2.51L, 0, 0, 0, 5};
  karte.Berechne();
  relais = {0, 0, 0, 0, 0, 0, 0, 0};
  karte.Berechne();
  for (auto& q : karte.Quellen) q = nullptr;  // open inputs are high
  karte.Berechne();
  EXPECT_EQ(umgebung.drucker.Bytes[2], (std::vector<uint8_t>{0x89, 0x00, 0xFF}));
  karte.SimStop();
  EXPECT_EQ(umgebung.drucker.Geschlossen, std::vector<int>{2});
  EXPECT_TRUE(umgebung.ports.Protokoll.empty()) << "no register is touched";
}

TEST_F(RelayCard, WithoutAPrinterNumberNothingIsOpenedOrWritten) {
  Drucker(0);
  karte.SimStart();
  for (int i = 0; i < 5; ++i) karte.Berechne();
  karte.SimStop();
  EXPECT_TRUE(umgebung.drucker.Geoeffnet.empty());
  EXPECT_TRUE(umgebung.drucker.Bytes.empty());
  EXPECT_TRUE(umgebung.drucker.Verloren.empty());
  io.GetBelegung();
  EXPECT_EQ(io.Belegung, QStringList{"LPT-Relaiskarte: keine"});
}

TEST_F(RelayCard, APrinterThatCannotBeOpenedTakesNothingAndNothingComplains) {
  ScriptedDialogHost host;
  umgebung.drucker.Fehlt = true;
  Drucker(1);
  karte.SimStart();
  karte.Berechne();
  karte.SimStop();
  // The single pass still offers its byte, which ends up in Verloren; with printer number 0 that
  // list stays empty.
  EXPECT_EQ(umgebung.drucker.Verloren.size(), 1u);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(RelayCard, Every401stPassLetsOneWindowMessageThrough) {
  Drucker(1);
  karte.SimStart();
  int bearbeitet = 0;
  // The queued call runs when events are processed, and the test itself never does that, so a rise
  // of the counter has to come from inside Berechne.
  QMetaObject::invokeMethod(qApp, [&] { ++bearbeitet; }, Qt::QueuedConnection);
  for (int i = 0; i < 400; ++i) karte.Berechne();
  EXPECT_EQ(bearbeitet, 0);
  EXPECT_EQ(io.Port().Zaehler, 400u);
  // Pass 401 handles the message, sets the count from 400 back to 0 and still writes its byte,
  // hence 401 bytes.
  karte.Berechne();
  EXPECT_EQ(bearbeitet, 1);
  EXPECT_EQ(io.Port().Zaehler, 0u) << "the count starts again";
  EXPECT_EQ(umgebung.drucker.Bytes[1].size(), 401u);
  karte.SimStop();
}

TEST_F(RelayCard, The401stPassDoesNotWaitForAMessageWhenNoneIsQueued) {
  Drucker(1);
  karte.SimStart();
  QCoreApplication::processEvents();  // nothing left queued
  bool spaeter = false;
  QTimer naechste;  // the next message that will come, as the run's tick would
  naechste.setSingleShot(true);
  QObject::connect(&naechste, &QTimer::timeout, [&] { spaeter = true; });
  // Three seconds is long against 401 passes, so the flag is set only if a pass blocks until the
  // timer fires.
  naechste.start(3000);
  for (int i = 0; i < 401; ++i) karte.Berechne();
  EXPECT_EQ(io.Port().Zaehler, 0u);
  EXPECT_FALSE(spaeter) << "the pass waited for the next message";
  karte.SimStop();
}

TEST_F(RelayCard, AResetOutsideARunOpensTheCardClearsItAndClosesItAgain) {
  Drucker(3);
  io.Port().Zaehler = 77;
  io.Port().Pins[4]->Wert = 5;
  io.ResetHardware();
  EXPECT_EQ(io.Port().Pins[4]->Wert, 0);
  EXPECT_EQ(io.Port().Zaehler, 0u);
  EXPECT_FALSE(io.Laeuft);
  EXPECT_EQ(umgebung.drucker.Geoeffnet, std::vector<int>{3});
  EXPECT_EQ(umgebung.drucker.Geschlossen, std::vector<int>{3});
}

TEST_F(RelayCard, TheDeviceSettingsFileKeepsThePrinterNumber) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath("HARDWARE.INI"));
  karte.Nummer = 1;
  Drucker(2);
  karte.SaveToIni(ini, 1);
  EXPECT_EQ(ini.ReadString("1.PREL1", "LPT", ""), "2");
  EXPECT_FALSE(ini.ValueExists("1.PREL1", "Basisadresse"));
  TBTRelaiskarte b;
  b.Nummer = 1;
  b.LoadFromIni(ini, 1);
  EXPECT_EQ(b.Interface->Adresse, 2);
  EXPECT_EQ(b.Interface->Ports[0]->Adresse, 2) << "passed down to the port";
  // b still holds 2 from the load before. Index 2 has no entry, and the load must then set 0
  // instead of keeping the old number.
  b.LoadFromIni(ini, 2);
  EXPECT_EQ(b.Interface->Adresse, 0);
  ini.WriteInteger("1.PREL1", "LPT", 9);
  b.LoadFromIni(ini, 1);
  EXPECT_EQ(b.Interface->Adresse, 0) << "there is no ninth printer";
}

TEST_F(RelayCard, TheDialogOffersThePrintersAndOkTakesTheChosenOne) {
  ScriptedDialogHost host;
  const int sprache = Sprache;
  for (int s : {0, 1}) {
    Sprache = s;
    TBTRelaiskarte b;
    auto& r = static_cast<TRelaiskarte&>(*b.Interface);
    r.Adresse = 2;
    QStringList liste;
    int gewaehlt = -1;
    QString memo, feld;
    // The script runs inside Eigenschaften and copies what it sees into the locals, which are
    // checked after the call. List index and printer number agree: LPT2 is preselected at index 2,
    // and choosing index 3 gives Adresse 3.
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TCLabDlg&>(d);
      for (int i = 0; i < dlg.ComListe->count(); ++i) liste << dlg.ComListe->itemText(i);
      gewaehlt = dlg.ComListe->currentIndex();
      memo = dlg.Memo1->toPlainText();
      feld = dlg.FeldTitel->title();
      dlg.ComListe->setCurrentIndex(3);
      dlg.Button2->click();
      return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(liste, (QStringList{s ? "NONE" : "KEIN", "LPT1", "LPT2", "LPT3"}));
    EXPECT_EQ(gewaehlt, 2);
    EXPECT_EQ(memo.split('\n').first(), s ? "The relay card is connected " : "Die Conrad-Relaiskarte wird ");
    EXPECT_EQ(feld, s ? "LPT-Port" : "Anschluß");
    EXPECT_EQ(r.Adresse, 3);
    EXPECT_EQ(r.Port().Adresse, 3);
    EXPECT_EQ(r.Belegung, QStringList{QString(s ? "Relay card (LPT)" : "LPT-Relaiskarte") + ": LPT 3"});
    EXPECT_EQ(host.dialogTitles.back(), s ? "Relay card (LPT)" : "LPT-Relaiskarte");

    host.dialogs.push_back([](QDialog& d) {
      static_cast<TCLabDlg&>(d).ComListe->setCurrentIndex(0);
      return int(mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(r.Adresse, 3) << "cancel keeps the printer";
  }
  Sprache = sprache;
}
