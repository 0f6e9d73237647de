/*
 * Takes a simulated instrument through its cycle of request, reception and evaluation, then checks
 * the number and text helpers, the real timer class, the multimeter component with its dialog and
 * stored record, and its shutdown while timer threads are busy. In the cycle tests bytes go into a
 * simulated port, its event thread hands them over, and moving the clock by hand completes the
 * frame and triggers the next request. The last fixture runs without that clock, so the timers
 * tick on threads of their own. What counts there is that stopping, changing the model and freeing
 * return after a write in progress has ended.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "DMMDlg.h"
#include "DMMInterface.h"
#include "Filer.h"
#include "Messgeraete.h"
#include "MeterProtokolle.h"
#include "Messplatz.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
// An instrument whose answer is one number.
class TZahlMeter : public TSerialMultimeter {
 public:
  // SetWert counts channels from 0 and GetKanalWert from 1, so the tests read this number back as
  // channel 1.
  void Auswerten() override { SetWert(0, ZahlLesen(QString::fromLatin1(Antwort))); }
};

// The order of the members matters: com is bound to a port of the base's geraete, and empfang
// hooks itself into m.Comm, so m must exist first. On destruction empfang goes before m while the
// handler still points to it, which is why the port is closed in TearDown and not left to the
// destructors.
struct Zyklus : Messplatz {
  TSimCom& com = geraete.Port(3);
  TZahlMeter m;
  TEmpfangsZaehler empfang{m};

  void TearDown() override {
    // Timers and port are shut before the base runs, because the base waits up to 10 seconds for
    // the last event thread to end, and an open port could keep one alive.
    m.TimerAus();
    m.SetPort(0);
    Messplatz::TearDown();
  }

  int Anfragen() const { return int(com.Rahmen().size()); }
  void Antworte(const std::string& text) {
    // The count is taken before the bytes go out. Taken afterwards, it might already include this
    // reception, and Warte would then wait for one that never comes.
    const int vorher = empfang.Anzahl;
    com.Senden(text);
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after a
    // timeout still run and may fail as well.
    ASSERT_TRUE(empfang.Warte(vorher + 1));
  }
};
}  // namespace

// The times add up like this: the first request goes out at 0, the first characters arrive at 100
// and start the 200 ms frame timer, and its tick at 300 completes the answer and sends the second
// request.
TEST_F(Zyklus, AnAnswerIsCompleteAFrameTimeAfterItsFirstCharacterAndTheNextRequestGoesOutAtOnce) {
  m.SetPort(3);
  EXPECT_TRUE(com.Offen());
  EXPECT_EQ(com.Rahmen(), (std::vector<std::vector<uint8_t>>{Bytes("D")}));
  uhr.Weiter(100);
  Antworte("12.");
  EXPECT_TRUE(m.Empfangen);
  EXPECT_EQ(m.Antwort, "12.");
  EXPECT_TRUE(uhr.Laeuft(&m.FrameTimer));
  Antworte("5");  // more of the same answer: the frame timer runs, the queue is left
  EXPECT_EQ(m.Antwort, "12.");
  // This brings the clock to 299, one millisecond before the frame timer is due, so the next step
  // pins the tick to exactly 300.
  uhr.Weiter(199);
  EXPECT_EQ(Anfragen(), 1);
  uhr.Weiter(1);
  EXPECT_EQ(Anfragen(), 2) << "300 ms after the previous request";
  // The tick fetched the "5" still waiting in the port and appended it to "12." before the
  // evaluation. Evaluating at the first reception would have given 12.
  EXPECT_EQ(m.Antwort, "12.5");
  EXPECT_DOUBLE_EQ(m.GetKanalWert(1), 12.5);
  EXPECT_TRUE(m.Beantwortet);
  EXPECT_FALSE(uhr.Laeuft(&m.FrameTimer));
}

// The answer "7" is complete at 200, and the request sent at that moment stays unanswered. The
// tick at 2000 still finds Empfangen set and asks nothing. The tick at 4000 counts the first miss
// and keeps 7, the one at 6000 counts the second and clears the value, and at 8000 the counter
// stays at 2 while the requests go on.
TEST_F(Zyklus, AMeterThatStopsAnsweringIsAskedAgainEveryPollTickAndLosesItsValuesAtTheSecondMissedTick) {
  m.SetPort(3);
  Antworte("7");
  uhr.Weiter(200);
  ASSERT_DOUBLE_EQ(m.GetKanalWert(1), 7.0);
  ASSERT_EQ(Anfragen(), 2);
  struct Schritt {
    int zeit;  // of the poll tick
    int anfragen, fehlzaehler;
    bool empfangen;
    double wert;
  };
  for (const Schritt& s : {Schritt{2000, 2, 0, true, 7.0},  // answered since the last tick
                           Schritt{4000, 3, 1, false, 7.0}, Schritt{6000, 4, 2, false, 0.0},
                           Schritt{8000, 5, 2, false, 0.0}}) {
    // The table holds absolute times but Weiter takes a step, so the first row moves the clock
    // from 200 by 1800.
    uhr.Weiter(s.zeit - uhr.Jetzt());
    EXPECT_EQ(Anfragen(), s.anfragen) << s.zeit;
    EXPECT_EQ(m.Fehlzaehler, s.fehlzaehler) << s.zeit;
    EXPECT_EQ(m.Empfangen, s.empfangen) << s.zeit;
    EXPECT_DOUBLE_EQ(m.GetKanalWert(1), s.wert) << s.zeit;
  }
}

TEST_F(Zyklus, AtMost99BytesAreTakenAtOnceAndTheAnswerEndsAtAZeroByte) {
  m.SetPort(3);
  // The reception takes 99 of the 120 bytes and leaves 21 in the port, which the frame timer's
  // tick then fetches.
  Antworte(std::string(120, '1'));
  EXPECT_EQ(m.Antwort.size(), 99);
  EXPECT_EQ(com.Wartend(), 21u);
  uhr.Weiter(200);
  EXPECT_EQ(m.Antwort.size(), 120);
  // The length 5 is passed explicitly because a string built from the bare literal would end at
  // the zero byte, and the "99" behind it would never be sent.
  Antworte(std::string("42\0" "99", 5));
  EXPECT_EQ(m.Antwort, "42");
}

TEST_F(Zyklus, AClosedPortTakesTheRequestsWithoutComplaintAndTheErrorFollows) {
  // Port 0 opens nothing, yet the poll timer runs: its ticks at 2000 and 4000 are the two misses
  // counted below.
  m.SetPort(0);
  EXPECT_FALSE(com.Offen());
  EXPECT_NO_THROW(uhr.Weiter(4000));
  EXPECT_EQ(m.Fehlzaehler, 2);
  EXPECT_TRUE(com.Rahmen().empty());
}

TEST_F(Zyklus, AWriteErrorOnThePollTickOrTheFrameTimerIsAMissedAnswerNotAFault) {
  m.SetPort(3);
  Antworte("1");
  com.SchreibFehler = EIO;
  // The frame timer's tick evaluates the answer although its own request fails, so the value 1
  // survives the write error.
  EXPECT_NO_THROW(uhr.Weiter(200));
  EXPECT_DOUBLE_EQ(m.GetKanalWert(1), 1.0);
  // The clock goes from 200 to 6200 and passes the ticks at 2000, 4000 and 6000. The first still
  // counts as answered, the other two are misses.
  EXPECT_NO_THROW(uhr.Weiter(6000));
  EXPECT_EQ(m.Fehlzaehler, 2);
}

TEST(MultimeterTexte, FactorsNumbersAndChannelNames) {
  TMultimeter m;
  struct Faktor {
    const char* einheit;
    long double faktor;
  };
  // The unit has to match exactly: " mV" with its leading blank counts as unknown and gives 1, so
  // a caller has to trim first. Both spellings of kOhm are known. The literals are long double
  // because EXPECT_EQ compares without tolerance.
  for (const Faktor& f : {Faktor{"kOhm", 1e3L}, Faktor{"KOhm", 1e3L}, Faktor{"psi", 1}, Faktor{"pF", 1e-12L},
                          Faktor{"V", 1}, Faktor{"", 1}, Faktor{"GOhm", 1e9L}, Faktor{"MOhm", 1e6L},
                          Faktor{"mV", 1e-3L}, Faktor{"uA", 1e-6L}, Faktor{"nF", 1e-9L}, Faktor{" mV", 1}})
    EXPECT_EQ(m.GetFaktor(f.einheit), f.faktor) << f.einheit;
  struct Zahl {
    const char* text;
    const char* gefiltert;
    double wert;  // of the filtered text
  };
  // The filter keeps characters that can belong to a number and doesn't check their order.
  // ZahlLesen then reads as far as the text makes sense: "1.2.3" gives 1.2, "12E" gives 12 and
  // "--" gives 0.
  for (const Zahl& z : {Zahl{"DC -12.34 V", "-12.34", -12.34}, Zahl{"OL", "", 0}, Zahl{"AC 1.5E3Hz", "1.5E3", 1500},
                        Zahl{"x+0.5y", "+0.5", 0.5}, Zahl{"1.2.3", "1.2.3", 1.2}, Zahl{"--", "--", 0},
                        Zahl{"12E", "12E", 12}, Zahl{".5", ".5", 0.5}}) {
    EXPECT_EQ(TMultimeter::ZahlFiltern(z.text), z.gefiltert) << z.text;
    EXPECT_DOUBLE_EQ(ZahlLesen(TMultimeter::ZahlFiltern(z.text)), z.wert) << z.text;
  }
  EXPECT_EQ(m.Trimmen("  mV \r"), "mV");
  // Sprache is global, so it is put back after the loop; otherwise later tests in the same process
  // would see the other language.
  const int sprache = Sprache;
  for (int s : {0, 1}) {
    Sprache = s;
    m.SetKanalAnz(2);
    EXPECT_EQ(m.KanalNamen, s ? QStringList({"Channel 1", "Channel 2"}) : QStringList({"Kanal 1", "Kanal 2"}));
    EXPECT_EQ(m.KanalKurz, s ? QStringList({"CH1", "CH2"}) : QStringList({"K1", "K2"}));
  }
  Sprache = sprache;
  m.SetWert(1, 3.0);
  EXPECT_EQ(m.GetKanalWert(2), 3.0);
  EXPECT_EQ(m.GetKanalWert(3), 0.0);
  EXPECT_EQ(m.GetKanalWert(0), 0.0);
  m.WerteLoeschen();
  EXPECT_EQ(m.GetKanalWert(2), 0.0);
}

TEST(MMTimer, TicksOnAThreadOfItsOwnUntilItStopsItself) {
  ASSERT_EQ(TimerUhr(), nullptr);
  TMMTimer t;
  t.SetInterval(5);
  std::atomic<int> ticks{0};
  // It starts as true and a single tick on the test's own thread clears it for good, so one stray
  // tick is enough to fail the check.
  std::atomic<bool> fremd{true};
  const auto ui = QThread::currentThread();
  t.OnTimer = [&] {
    if (QThread::currentThread() == ui) fremd = false;
    // The comparison is with exactly 3, so after the restart the count goes on at 4 and the
    // handler no longer stops the timer.
    if (++ticks == 3) t.SetEnabled(false);
  };
  t.SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !t.Enabled(); }, 5000));
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(fremd);
  t.SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 4; }, 5000));
  // The handler uses ticks and fremd, which are declared after t and so destroyed before it. The
  // timer must be off before the scope ends.
  t.SetEnabled(false);
}

namespace {
struct Multimeter : Messplatz {
  ScriptedDialogHost host;

  // Chooses a model and a COM entry in the next settings dialog.
  void Waehle(const QString& modell, int com, bool ok, QStringList* gezeigt = nullptr, QString* auswahl = nullptr) {
    // The script runs later, inside Eigenschaften, so it copies its arguments; gezeigt and auswahl
    // must stay alive until then.
    host.dialogs.push_back([=](QDialog& d) {
      auto& dlg = dynamic_cast<TDMMDlg&>(d);
      if (gezeigt) {
        gezeigt->clear();
        for (int i = 0; i < dlg.ModellListe->count(); ++i) *gezeigt << dlg.ModellListe->itemText(i);
      }
      // The preselected model is read before the next line changes the selection.
      if (auswahl) *auswahl = dlg.ModellListe->currentText();
      dlg.ModellListe->setCurrentIndex(dlg.ModellListe->findText(modell));
      dlg.ComListe->setCurrentIndex(com);
      (ok ? dlg.Button1 : dlg.Button2)->click();
      return ok ? int(mrOk) : int(mrCancel);
    });
  }
  static QStringList Ausgaenge(const TBTHardware& k) {
    QStringList namen;
    for (const auto& p : k.Ausgaenge) namen << p->Name;
    return namen;
  }
};

TDMMInterface& Io(TBTDMM& k) { return static_cast<TDMMInterface&>(*k.Interface); }
}  // namespace

TEST_F(Multimeter, TheModelListHoldsThe31ModelsAndEachNameFindsItsCode) {
  TDMMInterface io;
  ASSERT_EQ(io.Modelle.size(), 31);
  EXPECT_EQ(io.Modelle.front(), "M 3610 D");
  EXPECT_EQ(io.Modelle.back(), "DMM 750");
  struct Fall {
    const char* name;
    int code;
  };
  // Unknown, empty and wrongly cased names give 0, which is also the code of "M 3610 D", so a
  // result of 0 doesn't tell whether the name was found.
  for (const Fall& f : {Fall{"M 3610 D", 0}, Fall{"Protek 506", 2}, Fall{"M 4660", 1}, Fall{"GDM 704", 3},
                        Fall{"ME-42", 11}, Fall{"VC 350 (neu)", 8}, Fall{"VC 820", 14}, Fall{"VC 608", 15},
                        Fall{"DMM 750", 19}, Fall{"vc 820", 0}, Fall{"", 0}, Fall{"Unbekannt", 0}})
    EXPECT_EQ(io.GetModellTyp(f.name), f.code) << f.name;
  EXPECT_EQ(io.Name, "M 3610 D");
  EXPECT_EQ(io.Typ, 0);
  EXPECT_EQ(io.EingangsPinAnz, 0);
}

TEST_F(Multimeter, AnInstrumentWithoutAnswersShowsFiveOnItsErrorPinAndReadsZeroBeyondItsPins) {
  TBTDMM k;
  EXPECT_EQ(k.EingangsAnz, 0);
  EXPECT_EQ(k.Bezeichner, "DMM");
  EXPECT_EQ(k.Titel, "DMM");
  EXPECT_EQ(Ausgaenge(k).front(), "ERR");
  k.Berechne();
  EXPECT_EQ(k.Ausgangswerte.front(), 5.0L);
  TDMMInPort& port = Io(k).Port();
  EXPECT_EQ(port.Name, "DMM-Kanäle");
  EXPECT_TRUE(port.Eingang);
  // GetPinAnz() is the first index past the last pin, so this and -1 test both edges.
  EXPECT_EQ(port.GetMesswert(port.GetPinAnz()), 0.0L);
  EXPECT_EQ(port.GetMesswert(-1), 0.0L);
  for (auto& p : port.Pins) EXPECT_TRUE(p->Analog);
  port.Messgeraet->Empfangen = true;
  k.Berechne();
  EXPECT_EQ(k.Ausgangswerte.front(), 0.0L);
}

TEST_F(Multimeter, TheDialogShowsTheModelsSortedAndOkTakesModelAndPort) {
  TBTDMM k;
  Io(k).SetModellTyp(14);
  Io(k).Name = "VC 820";
  QStringList gezeigt;
  QString auswahl;
  Waehle("VC 608", 2, true, &gezeigt, &auswahl);
  k.Eigenschaften();
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Multimeter-Interface"});
  EXPECT_EQ(auswahl, "VC 820");
  ASSERT_EQ(gezeigt.size(), 31);
  QStringList sortiert = gezeigt;
  std::sort(sortiert.begin(), sortiert.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(gezeigt, sortiert);
  EXPECT_EQ(Io(k).Name, "VC 608");
  EXPECT_EQ(Io(k).Typ, 15);
  EXPECT_EQ(Io(k).ComIndex, 2);
  EXPECT_EQ(Io(k).Belegung, QStringList{"VC 608: Com 2"});
  // The script changes both lists before it cancels, so the checks show that the dialog's choices
  // don't reach the component without OK.
  Waehle("VC 820", 5, false);
  k.Eigenschaften();
  EXPECT_EQ(Io(k).Typ, 15) << "cancelled";
  EXPECT_EQ(Io(k).ComIndex, 2);
  Waehle("VC 820", 0, true);
  k.Eigenschaften();
  EXPECT_EQ(Io(k).Typ, 14);
  EXPECT_EQ(Io(k).Name, "VC 820");
  EXPECT_EQ(Io(k).ComIndex, 0);
}

TEST_F(Multimeter, AProjectFindsTheModelByItsNameWhateverCodeItStored) {
  struct Fall {
    const char* name;
    int gespeichert, geladen;
  };
  // The name decides: "VC 820" stored with code 0 loads as 14. A name not in the list loads as
  // code 0 even though 14 was stored, and the name itself is kept.
  for (const Fall& f : {Fall{"VC 820", 0, 14}, Fall{"ME-32", 5, 5}, Fall{"Kein Modell", 14, 0}}) {
    TBTDMM alt;
    Io(alt).SetModellTyp(uint8_t(f.gespeichert));
    Io(alt).Name = f.name;
    Io(alt).SetComIndex(4);
    TMemoryStream s;
    TWriter w(s);
    alt.SaveToStream(s, w);
    s.SetPosition(0);
    TReader r(s);
    TBTDMM neu;
    neu.LoadFromStream(s, r, 2);
    EXPECT_EQ(Io(neu).Name, f.name);
    EXPECT_EQ(Io(neu).Typ, f.geladen) << f.name;
    EXPECT_EQ(Io(neu).ComIndex, 4);
    // The one extra output is ERR, which stands in front of the channels.
    EXPECT_EQ(neu.AusgangsAnz, Io(neu).Messgeraet()->KanalAnz + 1) << "the pins of the loaded model";
    EXPECT_EQ(Ausgaenge(neu).front(), "ERR");
    // The record has to be read to its last byte, or whatever follows it in a stream would be read
    // from the wrong position.
    EXPECT_EQ(s.Position(), s.Size());
  }
}

TEST_F(Multimeter, ADamagedRecordIsRefusedWithAReadError) {
  TBTDMM alt;
  TMemoryStream s;
  TWriter w(s);
  alt.SaveToStream(s, w);
  // One and three bytes are missing at the end, so reading starts normally and runs out late in
  // the record.
  for (int64_t laenge : {s.Size() - 1, s.Size() - 3}) {
    TMemoryStream kurz;
    kurz.Write(s.Memory(), laenge);
    kurz.SetPosition(0);
    TReader r(kurz);
    TBTDMM neu;
    EXPECT_THROW(neu.LoadFromStream(kurz, r, 2), EReadError) << laenge;
  }
}

TEST_F(Multimeter, ARunOpensTheInstrumentsOwnPortSendsTheRequestAndTheStopClosesIt) {
  TSimCom& com = geraete.Port(2);
  TBTDMM k;
  Io(k).SetComIndex(2);
  EXPECT_FALSE(com.Offen()) << "no port outside a run";
  k.SimStart();
  EXPECT_TRUE(com.Offen());
  EXPECT_EQ(com.Oeffnungen(), 1);
  EXPECT_EQ(geraete.Versuche(), (std::vector<int>{2, 2})) << "the table's object finds the port taken";
  ASSERT_NE(ComPortTabelle[2], nullptr);
  EXPECT_FALSE(ComPortTabelle[2]->IsOpen());
  EXPECT_FALSE(com.Rahmen().empty());
  EXPECT_EQ(Text(com.Rahmen().front()), "D");
  TSerialMultimeter* m = Io(k).Messgeraet();
  EXPECT_TRUE(uhr.Laeuft(&m->PollTimer));
  k.SimStop();
  EXPECT_FALSE(com.Offen());
  EXPECT_FALSE(uhr.Laeuft(&m->PollTimer));
  EXPECT_FALSE(uhr.Laeuft(&m->FrameTimer));
  EXPECT_EQ(m->PortNr, 0);
}

namespace {
// A meter that answers every request at once with one Metex line.
class TSofortGeraet : public TComEmulator {
 public:
  // A write of several D bytes gets one line for each of them, and every line has the 14
  // characters of a Metex line.
  void Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) override {
    for (uint8_t b : bytes)
      if (b == 'D') port.Senden(std::string("DC  1.5    V \r"));
  }
};

// The instrument cycle on the real timer threads, with fast timers, while
// every write that a timer thread makes is held for a while by the port.
struct EchteTimer : ::testing::Test {
  TPortUmgebung umgebung;
  TSimComGeraete geraete;
  TSimCom& com = geraete.Port(3);
  TSofortGeraet geraet;
  // Set while the fixture is built, on the thread that also runs the test body, so the write hook
  // can tell the test's own writes from those of a timer.
  const std::thread::id testThread = std::this_thread::get_id();
  std::atomic<int> gehalten{0};  // writes of timer threads held right now

  void SetUp() override {
    ASSERT_EQ(TimerUhr(), nullptr) << "the real timers";
    FreeSerialPortTable();
    com.Geraet = &geraet;
    // The hook runs on the thread that writes. The test's own writes pass at once, while a timer
    // thread stays inside the write for 30 ms with gehalten raised, which gives the test time to
    // stop or free the component in the middle of it.
    com.BeimSchreiben = [this] {
      if (std::this_thread::get_id() == testThread) return;
      ++gehalten;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      --gehalten;
    };
  }
  void TearDown() override {
    FreeSerialPortTable();
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }

  // A multimeter component on COM3 in a run, its cycle under way on a timer
  // thread that is inside a held write.
  std::unique_ptr<TBTDMM> Laufend(uint8_t code) {
    auto k = std::make_unique<TBTDMM>();
    TDMMInterface& io = Io(*k);
    io.SetModellTyp(code);
    io.SetComIndex(3);
    TSerialMultimeter& m = *io.Messgeraet();
    m.FrameTimer.SetInterval(2);
    // In this family the request waits for the delay timer, so that one is shortened too; for
    // other models the cast gives null and nothing happens.
    if (auto* me = dynamic_cast<TME32*>(&m)) me->Verzoegerung.SetInterval(2);
    k->SimStart();
    // Waiting this way keeps the event loop running, so receptions can still be delivered while
    // the cycle gets under way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gehalten > 0; }, 10000));
    return k;
  }
};
}  // namespace

TEST_F(EchteTimer, StopFreeAndModelChangeWaitForATimerThreadInsideTheInstrument) {
  enum TEnde { StopUndFreigeben, StopUndModellwechsel, Freigeben };
  // The Metex writes its next request from the frame timer's tick, the
  // ME-22 from its delay timer's; both ticks stop their own timers first.
  for (uint8_t code : {uint8_t(0), uint8_t(4)})
    for (TEnde ende : {StopUndFreigeben, StopUndModellwechsel, Freigeben})
      for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(testing::Message() << "code " << int(code) << ", end " << int(ende) << ", round " << runde);
        std::unique_ptr<TBTDMM> k = Laufend(code);
        // Freigeben skips the stop, so there the destructor alone has to wait for the timer
        // thread.
        if (ende != Freigeben) k->SimStop();
        if (ende == StopUndModellwechsel) Io(*k).SetModellTyp(14);
        if (ende != StopUndModellwechsel) k.reset();
        EXPECT_EQ(gehalten, 0) << "returned while a timer thread was still in the instrument's write";
        // After a model change the component is still alive and is freed here; in the other two
        // cases k is already empty and this does nothing.
        k.reset();
      }
}
