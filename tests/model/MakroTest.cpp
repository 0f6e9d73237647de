/*
 * Tests the macro component TMakro, which carries a sheet of its own and shows the TBTPin
 * components on that sheet as its inputs and outputs. The helpers Makro and Pin build the nesting
 * and tell the macro to rebuild its pins after each addition. The tests follow the pins through
 * deleting, pasting, renaming and streaming, then check dialog and drawing. The run tests nest an
 * inverter in one or two macros, let PrepareRun resolve the connections across the boundaries, and
 * then step the circuit.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <functional>
#include <utility>
#include <vector>

#include "BTPin.h"
#include "ClassRegistry.h"
#include "LaufBauteile.h"
#include "Makro.h"
#include "MakroDialoge.h"
#include "Platine.h"
#include "QtPrinters.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"

namespace {
// Its input inverted, in every pass.
class TNicht : public TGrundBT {
  DECLARE_CLASS(TNicht, TGrundBT)
 public:
  TNicht() {
    SetEingangsAnz(1);
    SetAusgangsAnz(1);
  }
  void Berechne() override { SetAusgangDigital(0, !GetEingangDigital(0)); }
};

// A source whose value the test sets between passes.
class TStellbar : public TGrundBT {
  DECLARE_CLASS(TStellbar, TGrundBT)
 public:
  // A new value reaches the output when Berechne runs in the next pass, not at the assignment.
  TSignal Wert = 0.0L;
  TStellbar() { SetAusgangsAnz(1); }
  void SimStart() override { SetAusgangAnalog(0, Wert); }
  void Berechne() override { SetAusgangAnalog(0, Wert); }
};

// Records what its input reads in every pass.
class TProtokoll : public TGrundBT {
  DECLARE_CLASS(TProtokoll, TGrundBT)
 public:
  // One entry for each pass, in order, so the index is the number of the pass.
  std::vector<TSignal> Werte;
  TProtokoll() { SetEingangsAnz(1); }
  void Berechne() override { Werte.push_back(GetEingangAnalog(0)); }
};

// A macro on the sheet, its inner sheet part of the same circuit as the
// main window makes it.
TMakro* Makro(TPlatine& p, int x, int y) {
  auto* m = Platziere<TMakro>(p, x, y);
  auto* innen = new TPlatine(nullptr);
  // Taken from the surrounding sheet, so macros nested to any depth through this helper share one
  // root.
  innen->Wurzel = p.Wurzel;
  innen->Makro = m;
  innen->VerknuepftePlatine = &p;
  m->Innenschaltung = innen;
  return m;
}

// A macro pin on the macro's inner sheet, numbered after those already there.
TBTPin* Pin(TMakro* m, int x, int y, const QString& name = {}) {
  TPlatine& innen = *m->Innenschaltung;
  auto* pin = Platziere<TBTPin>(innen, x, y);
  innen.NeueNummer(pin);
  pin->PinName = name;
  // Comes last, because the macro builds its inputs and outputs from the numbers and names set
  // above.
  m->PinsAktualisieren();
  return pin;
}

QStringList Namen(const std::vector<std::unique_ptr<TAnschluss>>& pins) {
  QStringList out;
  for (auto& p : pins) out.push_back(p->Name);
  return out;
}

// Counts the segments that belong to the given component; wires and the stubs of others have a
// different owner or none.
int StubsOf(const TPlatine& p, const TIOBauteil* owner) {
  int n = 0;
  for (TBauteil* b : p.Bauteile)
    if (auto* s = dynamic_cast<TSegment*>(b); s && s->Besitzer == owner) ++n;
  return n;
}

// The run tests compare addresses, so a match means that an input reads this very output and not
// merely an equal value. Needs a component with at least one output.
const TSignal* Out(TIOBauteil* b) { return &b->Ausgangswerte[0]; }
}  // namespace

// The pin count is rounded up to an even number n. Numbers 1 to n/2 become inputs and the rest up
// to n outputs; a number without a pin gives an empty name, and a pin numbered above n is left
// out. Pins 2 and 5 give n = 2: input 1 is nameless, output 2 is "a", and 5 is dropped.
TEST(MacroPins, TheMacroTakesHalfAsInputsAndHalfAsOutputsByNumber) {
  struct Fall {
    const char* name;
    std::vector<std::pair<int, QString>> pins;  // number and name of each macro pin
    QStringList eingaenge, ausgaenge;
  } faelle[] = {
      {"no macro pins", {}, {}, {}},
      {"one pin: one input, an output that leads nowhere", {{1, "a"}}, {"a"}, {""}},
      {"three pins: the fourth has no name", {{1, "a"}, {2, "b"}, {3, "c"}}, {"a", "b"}, {"c", ""}},
      {"four pins", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}, {"a", "b"}, {"c", "d"}},
      {"a gap in the numbers", {{1, "a"}, {3, "b"}, {4, "c"}}, {"a", ""}, {"b", "c"}},
      {"a number beyond the pins", {{2, "a"}, {5, "b"}}, {""}, {"a"}},
  };
  for (const Fall& f : faelle) {
    TPlatine p(nullptr);
    TMakro* m = Makro(p, 600, 300);
    int y = 300;
    for (auto& [nummer, name] : f.pins) {
      auto* pin = Platziere<TBTPin>(*m->Innenschaltung, 300, y += 200);
      // Set by hand instead of through Pin, whose running numbers could never leave a gap.
      pin->Nummer = nummer;
      pin->PinName = name;
    }
    m->PinsAktualisieren();
    EXPECT_EQ(m->PinAnz % 2, 0) << f.name;
    EXPECT_EQ(Namen(m->Eingaenge), f.eingaenge) << f.name;
    EXPECT_EQ(Namen(m->Ausgaenge), f.ausgaenge) << f.name;
    // Old stubs that survived a rebuild would make this count larger than the pin count.
    EXPECT_EQ(StubsOf(p, m), m->PinAnz) << f.name << ": the sheet rebuilt the macro's stubs";
  }
}

TEST(MacroPins, DeletingAPinRenumbersTheOthersAndTheMacroFollows) {
  TPlatine p(nullptr);
  TMakro* m = Makro(p, 600, 300);
  TBTPin* a = Pin(m, 300, 300, "a");
  Pin(m, 300, 500, "b");
  Pin(m, 300, 700, "c");
  ASSERT_EQ(m->PinAnz, 4);
  TPlatine& innen = *m->Innenschaltung;
  // DeleteMarked takes everything that is marked, so pin a has to be the only one.
  innen.MarkiereAlle(false);
  innen.Markiere(a, true);
  innen.DeleteMarked();
  // Pins b and c move up to numbers 1 and 2. The macro shrinks from four pins to two without the
  // test calling PinsAktualisieren.
  EXPECT_EQ(m->PinAnz, 2);
  EXPECT_EQ(Namen(m->Eingaenge), QStringList{"b"});
  EXPECT_EQ(Namen(m->Ausgaenge), QStringList{"c"});
  EXPECT_EQ(StubsOf(p, m), 2);
}

TEST(MacroPins, APastedPinJoinsTheMacroAndItsDialogRenamesTheMacrosPin) {
  RegisterClass<TBTPin>();
  TPlatine p(nullptr);
  TMakro* m = Makro(p, 600, 300);
  Pin(m, 300, 300, "a");
  // The palette's stream of one macro pin named "clk".
  TMemoryStream s;
  {
    // The inner block ends the writer before the stream is rewound, so that nothing remains in its
    // buffer when the reading starts.
    TWriter w(s);
    TBTPin proto;
    proto.PinName = "clk";
    w.WriteInteger(1);
    w.WriteString("TBTPin");
    proto.SaveToStream(s, w);
    w.WriteBoolean(false);
  }
  s.SetPosition(0);
  {
    TReader r(s);
    // The test does not update the macro itself; reading the pin onto the inner sheet has to do
    // it. The pin gets number 2 and so becomes the output.
    m->Innenschaltung->ReadBauteile(s, r, 2);
  }
  EXPECT_EQ(Namen(m->Eingaenge), QStringList{"a"});
  EXPECT_EQ(Namen(m->Ausgaenge), QStringList{"clk"});

  auto* pin = dynamic_cast<TBTPin*>(m->Innenschaltung->Bauteile.back());
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->Nummer, 2);
  ScriptedDialogHost host;
  QStringList vorher;
  // The host answers the dialogs in the order of this list: the first call is accepted, the second
  // cancelled.
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TPin_Dlg&>(d);
    vorher.push_back(dlg.E_Bez->text());
    dlg.E_Bez->setText("takt12");
    return int(mrOk);
  });
  host.dialogs.push_back([](QDialog& d) {
    dynamic_cast<TPin_Dlg&>(d).E_Bez->setText("nein");
    return int(mrCancel);
  });
  pin->Eigenschaften();
  pin->Eigenschaften();
  EXPECT_EQ(vorher, QStringList{"clk"});
  // Five characters of "takt12" are kept, and the cancelled "nein" changes nothing.
  EXPECT_EQ(pin->PinName, "takt1");
  EXPECT_EQ(Namen(m->Ausgaenge), QStringList{"takt1"});
  // A name the file cannot hold is refused; the dialog comes again.
  host.dialogs.push_back([](QDialog& d) {
    dynamic_cast<TPin_Dlg&>(d).E_Bez->setText("такт");
    return int(mrOk);
  });
  pin->Eigenschaften();
  ASSERT_EQ(host.messages.size(), 1u);
  // The message names each refused character once, in order of appearance: the second т of the
  // input is not repeated.
  EXPECT_EQ(host.messages[0].text,
            "Das Feld „Bezeichnung“ enthält Zeichen, die die Projektdatei nicht speichern kann: т, а, к.");
  EXPECT_EQ(pin->PinName, "takt1");
}

TEST(MacroPins, PinRecordsKeepTheNameAndRefuseOtherPinCounts) {
  // The reader creates components from the class names in the stream, so the classes must be
  // registered first.
  RegisterClass<TBTPin>();
  RegisterClass<TSegment>();
  TPlatine a(nullptr), b(nullptr);
  auto* pin = Platziere<TBTPin>(a, 300, 300);
  pin->PinName = "Ü1";
  TMemoryStream s;
  {
    TWriter w(s);
    a.WriteBauteile(s, w, false);
  }
  s.SetPosition(0);
  {
    TReader r(s);
    b.ReadBauteile(s, r, 2);
  }
  auto* gelesen = dynamic_cast<TBTPin*>(b.Bauteile.back());
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(gelesen->PinName, "Ü1");
  // The name stays with the pin component and is not passed to its own connection point.
  EXPECT_EQ(gelesen->Eingaenge[0]->Name, "");
  // The handler is not part of the record and has to be set again on reading; without it a later
  // rename would not reach the macro.
  EXPECT_TRUE(gelesen->OnNameChanged) << "the sheet's pin-name handler";

  // The same record claiming two inputs.
  TMemoryStream d;
  {
    TWriter w(d);
    w.WriteInteger(1);
    w.WriteString("TBTPin");
    // The second and third numbers are the position, the fourth is the count of inputs and the
    // fifth that of outputs.
    for (int v : {4, 300, 300, 2, 0}) w.WriteInteger(v);
    w.WriteBoolean(false);
    w.WriteString("x");
    w.WriteBoolean(false);
  }
  d.SetPosition(0);
  TPlatine c(nullptr);
  TReader r(d);
  EXPECT_THROW(c.ReadBauteile(d, r, 2), EReadError);
  // The refused component must not stay behind half read on the sheet.
  EXPECT_TRUE(c.Bauteile.empty());
}

TEST(MacroRecord, NeedsTheSheetsHooksBothWays) {
  // A macro that stands on no sheet has nobody to write its inner circuit, so saving must raise.
  TMakro m;
  TMemoryStream s;
  TWriter w(s);
  EXPECT_THROW(m.SaveToStream(s, w), EStreamError);
  // Without the flush, bytes still waiting in the writer would go unnoticed and the size would be
  // 0 in any case.
  w.FlushBuffer();
  EXPECT_EQ(s.Size(), 0) << "nothing of a record that could not be finished";
}

TEST(MacroDialog, RenamesTheMacroCutToTenCharacters) {
  TMakro m;
  m.MakroName = "ALT";
  int gemeldet = 0;
  // Called for the accepted dialog only; the cancelled one leaves the count at 1.
  m.OnNameChanged = [&](TMakro* sender) {
    EXPECT_EQ(sender, &m);
    ++gemeldet;
  };
  ScriptedDialogHost host;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TMakro_Dlg&>(d);
    EXPECT_EQ(dlg.E_Bez->text(), "ALT");
    dlg.E_Bez->setText("Zaehlerbaustein");
    return int(mrOk);
  });
  host.dialogs.push_back([](QDialog&) { return int(mrCancel); });
  m.Eigenschaften();
  m.Eigenschaften();
  // The first ten of the fifteen characters typed.
  EXPECT_EQ(m.MakroName, "Zaehlerbau");
  EXPECT_EQ(gemeldet, 1);
}

TEST(MacroDrawing, TheNameGoesToCapitalsAndTheNotchMarksTheTop) {
  struct Fall {
    bool gespiegelt, markiert;
    QColor koerper;
  } faelle[] = {{false, false, Qt::black}, {true, false, Qt::black}, {false, true, Qt::red}};
  for (const Fall& f : faelle) {
    TMakro m;
    m.MakroName = "zähler";
    m.X = 300;
    m.Y = 300;
    m.SetGespiegelt(f.gespiegelt);
    m.Markiert = f.markiert;
    QImage image(800, 800, QImage::Format_RGB32);
    // The white ground makes an untouched pixel recognisable, so the notch can be told from the
    // body.
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TCanvas c(&painter);
      m.Paint(c);
    }
    // The stored name itself is in capitals now, not just the drawn text, and that includes the
    // umlaut.
    EXPECT_EQ(m.MakroName, "ZÄHLER");
    // The body runs from (300, 300) to (400, 380); the notch is 40 wide and 20 deep.
    const int kerbe = f.gespiegelt ? 374 : 306, gegenueber = f.gespiegelt ? 306 : 374;
    // The notch is centred, from x = 330 to 370, and the probe lies 6 units inside the edge: y =
    // 306 at the top, or 374 at the bottom when mirrored. The probes at x = 312 and 388 lie beside
    // it and must show the body.
    EXPECT_EQ(QColor(image.pixel(350, kerbe)), QColor(Qt::white)) << f.gespiegelt;
    EXPECT_EQ(QColor(image.pixel(312, kerbe)), f.koerper) << f.gespiegelt;
    EXPECT_EQ(QColor(image.pixel(388, gegenueber)), f.koerper) << f.gespiegelt;
  }
}

namespace {
// Outer source q drives the macro's input; inside, an inverter between the
// macro's two pins; the macro's output drives the recorder outside.
struct Durchlauf {
  TPlatine p{nullptr};
  TStellbar* q = nullptr;
  TProtokoll* rec = nullptr;
  TNicht* nicht = nullptr;
  // From the outside in: the front stands on p, the back holds the inverter.
  std::vector<TMakro*> makros;

  // An inverter behind `tiefe` macros, each inside the one before.
  explicit Durchlauf(int tiefe) {
    q = Platziere<TStellbar>(p, 300, 300);
    TPlatine* sheet = &p;
    // Only the outermost macro is wired to the source; the pointer is cleared after the first
    // round.
    TStellbar* quelle = q;
    for (int i = 0; i < tiefe; ++i) {
      TMakro* m = Makro(*sheet, 600, 300);
      // The order matters: the pin placed first gets number 1 and becomes the macro's input, the
      // second becomes its output.
      TBTPin* ein = Pin(m, 200, 300);
      TBTPin* aus = Pin(m, 900, 300);
      if (quelle) Verbinde(*sheet, AusgangAn(quelle), EingangAn(m));
      quelle = nullptr;
      if (sheet != &p) {
        // The pins of the macro one level up.
        Verbinde(*sheet, EingangAn(innenEin_), EingangAn(m));
        Verbinde(*sheet, AusgangAn(m), EingangAn(innenAus_));
      }
      // Replaced only now, because the wiring above still needs the pins of the level before.
      innenEin_ = ein;
      innenAus_ = aus;
      makros.push_back(m);
      sheet = m->Innenschaltung;
    }
    nicht = Platziere<TNicht>(*sheet, 500, 300);
    Verbinde(*sheet, EingangAn(innenEin_), EingangAn(nicht));
    // A macro pin is wired at its input in both directions, also where the signal leaves the
    // macro.
    Verbinde(*sheet, AusgangAn(nicht), EingangAn(innenAus_));
    rec = Platziere<TProtokoll>(p, 900, 300);
    Verbinde(p, AusgangAn(makros.front()), EingangAn(rec));
  }

 private:
  TBTPin* innenEin_ = nullptr;
  TBTPin* innenAus_ = nullptr;
};
}  // namespace

TEST(MacroRun, AnInverterInsideMacrosIsDrivenFromOutsideAndDrivesOutside) {
  for (int tiefe : {1, 2}) {
    Durchlauf d(tiefe);
    d.p.PrepareRun();
    ASSERT_FALSE(d.p.Kurzschluss) << tiefe;
    // The macros drop out of the signal path: the inverter reads the outer source directly,
    // however many boundaries lie between them.
    EXPECT_EQ(d.nicht->Quellen[0], Out(d.q)) << tiefe;
    EXPECT_EQ(d.rec->Quellen[0], Out(d.nicht)) << tiefe;
    for (TMakro* m : d.makros) {
      EXPECT_EQ(m->EingangsTreiber, std::vector<const TSignal*>{Out(d.q)}) << tiefe;
      EXPECT_EQ(m->AusgangsTreiber, std::vector<const TSignal*>{Out(d.nicht)}) << tiefe;
    }
    // Pass 1 records 0, since the inverter has not yet run, and then the inverter gives 5. Pass 2
    // records 5. With the source at 5, pass 3 still records 5 before the inverter falls to 0,
    // which pass 4 records.
    d.p.Step();
    d.p.Step();
    d.q->Wert = 5.0L;
    d.p.Step();
    d.p.Step();
    // Inner sheets come after their parent: the recorder sees the inverter one pass late.
    EXPECT_EQ(d.rec->Werte, (std::vector<TSignal>{0.0L, 5.0L, 5.0L, 0.0L})) << tiefe;
    d.p.StopRun();
  }
}

TEST(MacroRun, TwoOutputsMeetingAcrossAMacroBoundaryRefuseTheRun) {
  struct Fall {
    const char* name;
    int tiefe;
    // Adds a second output to the finished circuit, before PrepareRun looks at the connections.
    std::function<void(Durchlauf&)> kurzschluss;
  } faelle[] = {
      {"an output inside drives the macro's input pin", 1,
       [](Durchlauf& d) {
         // The inverter's input net already has a driver, the source q outside the macro.
         TPlatine& innen = *d.makros[0]->Innenschaltung;
         auto* q2 = Platziere<TQuelle>(innen, 100, 900);
         Verbinde(innen, AusgangAn(q2), EingangAn(d.nicht));
       }},
      {"an output outside drives the macro's output net", 1,
       [](Durchlauf& d) {
         // The recorder's net is already driven by the inverter inside the macro.
         auto* q2 = Platziere<TQuelle>(d.p, 300, 900);
         Verbinde(d.p, AusgangAn(q2), EingangAn(d.rec));
       }},
      {"an output two macros down meets the outer source", 2,
       [](Durchlauf& d) {
         // Here the two outputs are two boundaries apart, so the search for drivers has to go
         // through both macros.
         TPlatine& innen = *d.makros[1]->Innenschaltung;
         auto* q2 = Platziere<TQuelle>(innen, 100, 900);
         Verbinde(innen, AusgangAn(q2), EingangAn(d.nicht));
       }},
  };
  for (const Fall& f : faelle) {
    Durchlauf d(f.tiefe);
    f.kurzschluss(d);
    d.p.PrepareRun();
    EXPECT_TRUE(d.p.Kurzschluss) << f.name;
    d.p.StopRun();
  }
}
