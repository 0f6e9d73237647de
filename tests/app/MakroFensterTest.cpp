/*
 * Drives the real main window through saving, importing, opening, renaming and deleting macros,
 * and checks that circuit sheets, tabs and front panel areas stay in step. Most tests build a
 * small circuit on the shown sheet, save it as a macro file, clear the project and import the
 * file, so what they compare has gone through the stream format. User input is simulated: file
 * names, message answers and dialog handlers are queued in the scripted dialog host before the
 * action that asks for them. The macro's inner sheet and its area are then reached from the
 * imported component itself.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <random>

#include "BTPin.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "DateiListen.h"
#include "Design.h"
#include "DesignBereich.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Gatter.h"
#include "Makro.h"
#include "MakroDialoge.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "Quellen.h"
#include "QtPrinters.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"
#include "ScrollBoxEx.h"

namespace {
// The element of the display test component, with one setting of its own.
class TMakroAnzeige : public TFP_Element {
  DECLARE_CLASS(TMakroAnzeige, TFP_Element)
 public:
  // Stored behind the base class's data. A value other than the default 0 that survives a save and
  // a load shows that the element's own data went through the macro file too.
  int Wert = 0;
  void WriteData(TStream& s, TWriter& w) override {
    TFP_Element::WriteData(s, w);
    w.WriteInteger(Wert);
  }
  // Mirrors WriteData field by field: base data first, then Wert. A different order would shift
  // all that follows in the stream.
  void ReadData(TStream& s, TReader& r, uint8_t version) override {
    TFP_Element::ReadData(s, r, version);
    Wert = r.ReadInteger();
  }
};

// The element class is given as text, so TMakroAnzeige has to be registered as well as this
// component; SetUp registers both.
class TBTMakroAnzeige : public TGrundBT {
  DECLARE_CLASS(TBTMakroAnzeige, TGrundBT)
 public:
  TBTMakroAnzeige() {
    Bezeichner = "MA";
    ElementKlasse = "TMakroAnzeige";
    SetEingangsAnz(1);
  }
};

// Records its input in every pass and ends the run after a few.
class TBTMitschrift : public TGrundBT {
  DECLARE_CLASS(TBTMitschrift, TGrundBT)
 public:
  std::vector<TSignal> Werte;
  TBTMitschrift() { SetEingangsAnz(1); }
  // The stop comes from inside the running simulation, in the pass that stores the 20th value. The
  // equality test clicks it once only; the gate test relies on exactly 20 entries and on the run
  // ending here.
  void Berechne() override {
    Werte.push_back(GetEingangAnalog(0));
    if (Werte.size() == 20) Form1()->SB_StopClick();
  }
};

// Searches from the back, so it finds the most recently added component of the type; a class
// derived from T matches too. Null if the sheet has none. Nested sheets are not searched.
template <class T>
T* Letztes(const TPlatine& p) {
  for (auto it = p.Bauteile.rbegin(); it != p.Bauteile.rend(); ++it)
    if (auto* t = dynamic_cast<T*>(*it)) return t;
  return nullptr;
}

// Adds 1 for each successful cast. It counts this sheet only; macros inside macros are counted by
// MakrosIn.
template <class T>
int Anzahl(const TPlatine& p) {
  int n = 0;
  for (TBauteil* b : p.Bauteile) n += dynamic_cast<T*>(b) != nullptr;
  return n;
}

// The sheet's components in their stored form, so two circuits can be compared as a whole. The
// writer buffers, so without the flush the tail could be missing from the copied bytes.
QByteArray Bytes(TPlatine& p) {
  TMemoryStream s;
  TWriter w(s);
  p.WriteBauteile(s, w, false);
  w.FlushBuffer();
  const std::vector<uint8_t> b = s.Bytes();
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that compare
// two files therefore assert first that both were saved.
QByteArray Datei(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the order of the list, so a comparison checks the sorting as well as the entries.
QStringList Eintraege(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// One entry per pin in pin order. An unnamed pin stays in as an empty string, so the length is the
// number of pins.
QStringList Namen(const std::vector<std::unique_ptr<TAnschluss>>& pins) {
  QStringList out;
  for (auto& p : pins) out << p->Name;
  return out;
}

// The main window with its front panel, a macro folder beside the program.
class Makros : public Hauptfenster {
 protected:
  // The folder and the two classes are set up before Start, so the program finds them when it
  // comes up. The file dialog is later expected to open in this folder although no test sets that
  // path first.
  void SetUp() override {
    Hauptfenster::SetUp();
    QDir(program.path()).mkdir("Makros");
    makros = QDir(program.path() + "/Makros");
    RegisterClass<TMakroAnzeige>();
    RegisterClass<TBTMakroAnzeige>();
    Start();
    form->show();
    form->activateWindow();
    // The key tests send their keys to the focused control, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    haupt = form->HauptPlatine;
  }

  // A component placed on the shown sheet as the palette places it.
  template <class T>
  T* Setze(int x, int y, const std::function<void(T&)>& vorher = {}) {
    // The component travels through a stream: a prototype is written and the sheet reads a new one
    // from it. The returned pointer is that new component, so a change made in vorher arrives only
    // if SaveToStream stores it.
    TMemoryStream s;
    {
      // The inner block ends the writer's and the prototype's lives before the sheet reads the
      // stream.
      TWriter w(s);
      T proto;
      proto.X = x;
      proto.Y = y;
      proto.LayoutPins();
      if (vorher) vorher(proto);
      // The layout of a component list: the count, then class name and data of each component,
      // then a closing false. The hand-written record in OlderMacroRecordsTakeTheStoredBounds has
      // the same shape.
      w.WriteInteger(1);
      w.WriteString(QString::fromLatin1(proto.ClassName()));
      proto.SaveToStream(s, w);
      w.WriteBoolean(false);
      w.FlushBuffer();
    }
    // Pasting leaves the part hanging on the mouse; EndDrag plays the release of the button that
    // sets it down.
    form->AktPlatine->Einfuegen(s, 2);
    form->AktPlatine->EndDrag(Qt::LeftButton);
    return Letztes<T>(*form->AktPlatine);
  }

  // The components belong to the sheet. These pointers are for use before the next NeuesProjekt,
  // which clears it. anzeige stays null when the circuit is built without a display.
  struct Innenleben {
    TBTPin *ein = nullptr, *aus = nullptr;
    TBTMakroAnzeige* anzeige = nullptr;
  };
  // On the shown sheet: macro pins "ein" and "aus", and a display at "ein"
  // whose element lies at (40, 30).
  Innenleben BaueInnenleben(bool mitAnzeige) {
    Innenleben i;
    i.ein = Setze<TBTPin>(300, 300, [](TBTPin& p) { p.PinName = "ein"; });
    i.aus = Setze<TBTPin>(300, 700, [](TBTPin& p) { p.PinName = "aus"; });
    if (mitAnzeige) {
      i.anzeige = Setze<TBTMakroAnzeige>(700, 300);
      i.anzeige->Element->move(40, 30);
      // Differs from the default 0, so a lost or skipped value shows after the import.
      static_cast<TMakroAnzeige*>(i.anzeige->Element)->Wert = 7;
      Verbinde(*form->AktPlatine, EingangAn(i.ein), EingangAn(i.anzeige));
      form->AktPlatine->RecomputeConnections();
    }
    return i;
  }
  // The path is queued first because the click opens the file dialog and takes its answer at once.
  // The circuit stays on the sheet afterwards; callers that need an empty one call NeuesProjekt.
  QString AlsMakro(const QString& name) {
    QString path = makros.filePath(name);
    dialogs.files.push_back(path);
    form->MakroSpeichern1Click();
    return path;
  }
  // Import ends in insert mode, so EndDrag is needed to place the macro. Tests that examine the
  // state before placing, or a failed import, call Makroimportieren1Click or the browser directly
  // instead.
  TMakro* Importiere(const QString& path) {
    dialogs.files.push_back(path);
    form->Makroimportieren1Click();
    form->AktPlatine->EndDrag(Qt::LeftButton);
    return Letztes<TMakro>(*form->AktPlatine);
  }
  // A macro file holding "innen.mak" as a macro beside two pins of its own.
  QString VerschachtelteDatei() {
    // Leaves an empty project, and both files remain in the macro folder; later steps of some
    // tests import "innen.mak" or "aussen.mak" again by name.
    BaueInnenleben(true);
    QString innen = AlsMakro("innen.mak");
    form->NeuesProjekt();
    Setze<TBTPin>(1200, 300, [](TBTPin& p) { p.PinName = "a"; });
    Setze<TBTPin>(1200, 700, [](TBTPin& p) { p.PinName = "b"; });
    Importiere(innen);
    QString aussen = AlsMakro("aussen.mak");
    form->NeuesProjekt();
    return aussen;
  }
  // Bearbeiten2Click takes no argument and works on the marked components, so older marks are
  // cleared before the macro is marked.
  void Oeffne(TMakro* m) {
    TPlatine* p = form->AktPlatine;
    p->MarkiereAlle(false);
    p->Markiere(m, true);
    form->Bearbeiten2Click();
  }
  // A key as the window system delivers it: to the focused control of the window.
  void Taste(int key, Qt::KeyboardModifiers mods) {
    // If the focus is nowhere or in another window, such as the front panel, the key goes to the
    // main window itself.
    QWidget* w = QApplication::focusWidget() && QApplication::focusWidget()->window() == form.get()
                     ? QApplication::focusWidget()
                     : form.get();
    QTest::keyClick(w, Qt::Key(key), mods);
  }

  QDir makros;
  // The main sheet remains the same object across NeuesProjekt and LoadProjekt, only its contents
  // change. Tests may therefore keep using this pointer, but must fetch the components on it
  // again.
  TPlatine* haupt = nullptr;
};
}  // namespace

TEST_F(Makros, SavingAsAMacroNeedsMacroPinsAndStartsInTheMacroFolder) {
  Setze<TBTMakroAnzeige>(700, 300);
  form->MakroSpeichern1Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.startsWith("Diese Schaltung hat keine Pins für Makros definiert."));
  EXPECT_EQ(dialogs.messages[0].flags, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  EXPECT_TRUE(dialogs.fileRequests.empty()) << "no dialog, nothing written";

  // With one macro pin on the sheet the same command now gets as far as the file dialog.
  Setze<TBTPin>(300, 300);
  QString path = AlsMakro("x.mak");
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  const TFileDialogRequest& r = dialogs.fileRequests[0];
  EXPECT_EQ(WithSlash(r.InitialDir), makros.absolutePath() + "/");
  EXPECT_EQ(r.FilterIndex, 2);
  EXPECT_EQ(r.DefaultExt, "mak");
  EXPECT_EQ(r.FileName, "*.mak");
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(form->Dateiname.isEmpty()) << "a macro file does not become the project";
}

TEST_F(Makros, SaveAsMacroThenImportGivesTheSameInnerCircuitAndArea) {
  BaueInnenleben(true);
  QString path = AlsMakro("zaehlerbaustein.mak");
  // Taken while the circuit is still on the sheet; NeuesProjekt clears it in the next step.
  const QByteArray vorher = Bytes(*haupt);
  form->NeuesProjekt();
  // Points away from the macro folder, so the check after the import proves that importing sets
  // the path again.
  form->Makropfad = program.path() + "/";

  TMakro* m = Importiere(path);
  ASSERT_TRUE(m);
  EXPECT_EQ(form->Makropfad, makros.absolutePath() + "/");
  EXPECT_EQ(Anzahl<TMakro>(*haupt), 1) << "the cut and paste leaves one macro";
  // The name is the file name without its extension, cut to ten characters: "zaehlerbaustein" has
  // 15, and "zaehlerbau" is left.
  EXPECT_EQ(m->MakroName, "zaehlerbau");
  // Rendering the sheet into an image forces a paint, and painting is what turns the name into
  // capitals.
  haupt->grab();
  EXPECT_EQ(m->MakroName, "ZAEHLERBAU") << "in capitals once drawn";
  EXPECT_EQ(Namen(m->Eingaenge), QStringList{"ein"});
  EXPECT_EQ(Namen(m->Ausgaenge), QStringList{"aus"});

  TPlatine* innen = m->Innenschaltung;
  ASSERT_TRUE(innen);
  EXPECT_EQ(innen->Makro, m);
  EXPECT_EQ(innen->VerknuepftePlatine, haupt);
  EXPECT_EQ(innen->Wurzel, haupt);
  EXPECT_EQ(Bytes(*innen), vorher) << "the inner circuit is the saved one, element data included";

  TDesign* bereich = BereichVon(m);
  ASSERT_TRUE(bereich);
  EXPECT_GE(front->HauptDesign->IndexOfElement(bereich), 0);
  EXPECT_TRUE(bereich->isVisible);
  EXPECT_EQ(bereich->Bezeichnung, "Makro: zaehlerbau");
  auto* anzeige = Letztes<TBTMakroAnzeige>(*innen);
  ASSERT_TRUE(anzeige && anzeige->Element);
  EXPECT_EQ(anzeige->Element->parentWidget(), bereich);
  EXPECT_EQ(anzeige->Element->pos(), QPoint(40, 30));
  EXPECT_EQ(static_cast<TMakroAnzeige*>(anzeige->Element)->Wert, 7);
  // The element's geometry is relative to the area, the area's own to its parent. Moving the first
  // by the area's position brings both into the same coordinates: an element at (40, 30) on an
  // area at (10, 20) is compared at (50, 50).
  EXPECT_TRUE(bereich->geometry().contains(anzeige->Element->geometry().translated(bereich->pos())))
      << "the area takes the size of its elements";
}

TEST_F(Makros, ADamagedMacroFileIsReportedAndLeavesNothingBehind) {
  BaueInnenleben(true);
  QString path = AlsMakro("m.mak");
  form->NeuesProjekt();
  // Read before the file is opened for writing, since that opening empties it.
  QByteArray bytes = Datei(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.left(bytes.size() / 2));
  f.close();
  dialogs.files.push_back(path);
  // Called directly and not through Importiere, whose EndDrag could end the insert mode that the
  // last check looks for.
  form->Makroimportieren1Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].flags, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  EXPECT_TRUE(haupt->Bauteile.empty());
  EXPECT_TRUE(front->HauptDesign->Elemente.empty()) << "no area is left on the front panel";
  EXPECT_NE(haupt->Modus, pmEinfuegen);
}

TEST_F(Makros, AProjectWithNestedMacrosReadsBackAsWritten) {
  TMakro* m1 = Importiere(VerschachtelteDatei());
  ASSERT_TRUE(m1);
  TMakro* m2 = Letztes<TMakro>(*m1->Innenschaltung);
  ASSERT_TRUE(m2);
  EXPECT_EQ(BereichVon(m2)->parentWidget(), BereichVon(m1)) << "a nested area lies on the area of its macro";
  // Position and transparency are set to chosen values, so that the reloaded project has to take
  // them from the file.
  BereichVon(m1)->move(50, 60);
  BereichVon(m1)->SetBisteTransparent(true);

  const QString a = program.filePath("a.prj"), b = program.filePath("b.prj");
  ASSERT_TRUE(form->SaveProjekt(a));
  dialogs.answers.push_back(IDNO);
  ASSERT_TRUE(form->LoadProjekt(a));
  // Loading has replaced the components, so the old m1 and m2 must not be used any more.
  m1 = Letztes<TMakro>(*haupt);
  ASSERT_TRUE(m1);
  m2 = Letztes<TMakro>(*m1->Innenschaltung);
  ASSERT_TRUE(m2);
  EXPECT_EQ(BereichVon(m1)->pos(), QPoint(50, 60));
  EXPECT_TRUE(BereichVon(m1)->BisteTransparent);
  EXPECT_EQ(Namen(m1->Eingaenge), QStringList{"a"});
  EXPECT_EQ(Namen(m2->Eingaenge), QStringList{"ein"});
  EXPECT_EQ(m2->Innenschaltung->Wurzel, haupt);
  EXPECT_EQ(m2->Innenschaltung->VerknuepftePlatine, m1->Innenschaltung);
  // Saving the loaded project again and comparing the bytes also catches stored fields that the
  // checks above do not name.
  ASSERT_TRUE(form->SaveProjekt(b));
  EXPECT_EQ(Datei(b), Datei(a));
}

namespace {
// Counts areas at all depths: one for each area found plus those on it. An area with one nested
// area gives 1 + 1 = 2. The surface passed in is not counted.
int Flaechen(const TDesign* d) {
  int n = 0;
  for (TFP_Element* e : d->Elemente)
    if (auto* inner = dynamic_cast<TDesign*>(e)) n += 1 + Flaechen(inner);
  return n;
}

// The counterpart of Flaechen on the circuit side, and it also expects each macro to have both a
// sheet and an area. Equal totals mean that no area was left over and none is missing.
int MakrosIn(const TPlatine* p) {
  int n = 0;
  for (TBauteil* b : p->Bauteile)
    if (auto* m = dynamic_cast<TMakro*>(b)) {
      EXPECT_TRUE(m->Innenschaltung && BereichVon(m));
      n += 1 + (m->Innenschaltung ? MakrosIn(m->Innenschaltung) : 0);
    }
  return n;
}
}  // namespace

TEST_F(Makros, DamagedProjectsWithMacrosLeaveNoAreaWithoutItsMacro) {
  Importiere(VerschachtelteDatei());
  const QString a = program.filePath("a.prj"), b = program.filePath("b.prj");
  ASSERT_TRUE(form->SaveProjekt(a));
  const QByteArray original = Datei(a);
  // The fixed seed makes the damage repeatable, so a failing round number can be looked at again
  // with the same standard library.
  std::mt19937 random(1107);
  auto pick = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };
  for (int i = 0; i < 200; ++i) {
    QByteArray bytes = original;
    // Even rounds cut the file short, odd rounds change bytes at three random places. The XOR
    // value lies in 1 to 255, since 0 would leave the byte as it was. Both start at offset 5, so
    // the file's first five bytes stay whole and the damage falls into the data behind them.
    if (i % 2 == 0)
      bytes.truncate(5 + pick(bytes.size() - 5));
    else
      for (int k = 0; k < 3; ++k) bytes[5 + pick(bytes.size() - 5)] ^= char(1 + pick(255));
    QFile f(b);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // Assigned, not appended, so an answer left unused by one round does not pile up for the next.
    dialogs.answers = {IDNO};
    // The result is ignored on purpose: a damaged file may load or be refused, and the totals have
    // to match in either case.
    form->LoadProjekt(b);
    EXPECT_EQ(Flaechen(front->HauptDesign), MakrosIn(haupt)) << i;
  }
}

TEST_F(Makros, OlderMacroRecordsTakeTheStoredBounds) {
  // The record is written by hand because saving from the program would give today's layout. The
  // order of the writes is the file format; the false values close the component lists, the inner
  // one before the outer.
  TMemoryStream s;
  {
    TWriter w(s);
    const uint8_t header[5] = {2, 0x3D, 0xBC, 2, 0};
    w.Write(header, 5);
    w.WriteInteger(1);
    w.WriteString("TMakro");
    for (int v : {3, 600, 600, 1, 1}) w.WriteInteger(v);
    w.WriteBoolean(false);
    w.WriteString("alt");
    for (int v : {40, 50, 120, 90}) w.WriteInteger(v);  // no -1: Left, Top, Width, Height
    w.WriteInteger(1);                                   // the inner circuit: one macro pin
    w.WriteString("TBTPin");
    for (int v : {4, 300, 300, 1, 0}) w.WriteInteger(v);
    w.WriteBoolean(false);
    w.WriteString("p1");
    w.WriteBoolean(false);
    w.WriteInteger(0);  // the area's decorations
    w.WriteBoolean(false);
    w.WriteInteger(0);  // the root surface's decorations
    uint8_t fenster[8] = {};
    PutInt16(fenster, 60);
    PutInt16(fenster + 2, 60);
    PutInt16(fenster + 4, 220);
    PutInt16(fenster + 6, 180);
    w.Write(fenster, 8);
    QByteArray titel = EncodeShortString("Frontplatte", 50);
    w.Write(titel.constData(), titel.size());
    w.FlushBuffer();
  }
  const QString path = program.filePath("alt.prj");
  s.SaveToFile(path);
  ASSERT_TRUE(form->LoadProjekt(path));
  TMakro* m = Letztes<TMakro>(*haupt);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->MakroName, "alt");
  EXPECT_EQ(Namen(m->Eingaenge), QStringList{"p1"});
  // The only pin inside becomes the input; the macro still has one output, and its name is empty.
  EXPECT_EQ(Namen(m->Ausgaenge), QStringList{""});
  TDesign* bereich = BereichVon(m);
  ASSERT_TRUE(bereich);
  EXPECT_EQ(bereich->geometry(), QRect(40, 50, 120, 90));
  EXPECT_FALSE(bereich->isVisible) << "nothing inside has an element";
}

TEST_F(Makros, TabsOpenSwitchAndCloseAndTheFrontPanelFollows) {
  BaueInnenleben(true);
  QString path = AlsMakro("m.mak");
  form->NeuesProjekt();
  TMakro* m = Importiere(path);
  TDesign* bereich = BereichVon(m);
  // Noted before the tab is opened, because the area is then moved to the front panel's surface
  // and fills it.
  const QRect platz = bereich->geometry();

  Oeffne(m);
  ASSERT_EQ(form->TabSet->count(), 2);
  EXPECT_EQ(form->TabSet->tabText(1), m->MakroName);
  EXPECT_EQ(form->TabSet->currentIndex(), 1);
  EXPECT_EQ(form->AktPlatine, m->Innenschaltung);
  EXPECT_EQ(form->PlatineScrollbox->Content(), m->Innenschaltung);
  EXPECT_TRUE(m->Innenschaltung->isVisible());
  EXPECT_FALSE(haupt->isVisible());
  EXPECT_EQ(form->AktDesign, bereich);
  EXPECT_EQ(front->GezeigtesDesign, bereich) << "the area fills the front panel";
  EXPECT_EQ(bereich->parentWidget(), front->Flaeche);

  // A component placed on the macro's sheet takes its element onto the area.
  auto* neu = Setze<TBTMakroAnzeige>(700, 900);
  ASSERT_TRUE(neu->Element);
  EXPECT_EQ(neu->Element->parentWidget(), bereich);

  // With two tabs, Ctrl+Tab goes from the last one round to the first, and the next press comes
  // back.
  Taste(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form->AktPlatine, haupt);
  EXPECT_EQ(form->TabSet->currentIndex(), 0);
  EXPECT_EQ(front->GezeigtesDesign, front->HauptDesign);
  EXPECT_EQ(bereich->parentWidget(), front->HauptDesign);
  EXPECT_EQ(bereich->geometry(), platz) << "the area is back at its place and size";
  Taste(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form->AktPlatine, m->Innenschaltung);
  Oeffne(Letztes<TMakro>(*haupt));
  EXPECT_EQ(form->TabSet->count(), 2) << "an open macro's tab is selected, not added";

  Taste(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(form->TabSet->count(), 1);
  EXPECT_EQ(form->Platinen.size(), 1u);
  EXPECT_EQ(form->AktPlatine, haupt);
  EXPECT_TRUE(haupt->isVisible());
  EXPECT_TRUE(m->Innenschaltung) << "the sheet stays with its macro";
  Taste(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(form->TabSet->count(), 1) << "the main tab does not close";
  EXPECT_EQ(form->AktPlatine, haupt);
}

TEST_F(Makros, TheNextTabWrapsAndClosingTheLastShowsTheOneBefore) {
  TMakro* m1 = Importiere(VerschachtelteDatei());
  Oeffne(m1);
  Oeffne(Letztes<TMakro>(*m1->Innenschaltung));
  ASSERT_EQ(form->TabSet->count(), 3);
  EXPECT_EQ(form->TabSet->currentIndex(), 2);
  form->naechstes1Click();
  EXPECT_EQ(form->AktPlatine, haupt) << "after the last the first";
  // Selecting the tab on the control itself has to switch the sheet too, not just the menu
  // command.
  form->TabSet->setCurrentIndex(2);
  EXPECT_EQ(form->AktPlatine, Letztes<TMakro>(*m1->Innenschaltung)->Innenschaltung);
  form->Makrofensterschliessen1Click();
  EXPECT_EQ(form->TabSet->count(), 2);
  EXPECT_EQ(form->TabSet->currentIndex(), 1);
  EXPECT_EQ(form->AktPlatine, m1->Innenschaltung);
  EXPECT_EQ(front->GezeigtesDesign, BereichVon(m1));
}

TEST_F(Makros, RemovingAMacroFreesItsSheetsAndAreas) {
  TMakro* m1 = Importiere(VerschachtelteDatei());
  TMakro* m2 = Letztes<TMakro>(*m1->Innenschaltung);
  // A QPointer turns null when its object is destroyed, so the checks below can tell whether
  // sheets and areas were really freed. Plain pointers would dangle.
  QPointer<TPlatine> innen1 = m1->Innenschaltung, innen2 = m2->Innenschaltung;
  QPointer<TDesign> bereich1 = BereichVon(m1), bereich2 = BereichVon(m2);
  Oeffne(m1);
  Oeffne(m2);
  ASSERT_EQ(form->TabSet->count(), 3);
  // The macro to be deleted lies on the main sheet. Its own tab and that of the nested macro stay
  // open, so deleting it has to close both.
  form->ShowSheet(0);
  haupt->MarkiereAlle(false);
  haupt->Markiere(m1, true);
  haupt->DeleteMarked();
  EXPECT_TRUE(haupt->Bauteile.empty());
  EXPECT_FALSE(innen1);
  EXPECT_FALSE(innen2);
  EXPECT_FALSE(bereich1);
  EXPECT_FALSE(bereich2);
  EXPECT_EQ(form->TabSet->count(), 1);
  EXPECT_EQ(form->Platinen.size(), 1u);
  EXPECT_TRUE(front->HauptDesign->Elemente.empty());

  // A new project while a macro's tab is shown goes back to the main sheet first.
  TMakro* m = Importiere(makros.filePath("innen.mak"));
  Oeffne(m);
  innen1 = m->Innenschaltung;
  form->NeuesProjekt();
  EXPECT_FALSE(innen1);
  EXPECT_EQ(form->AktPlatine, haupt);
  EXPECT_EQ(form->PlatineScrollbox->Content(), haupt);
  EXPECT_EQ(form->TabSet->count(), 1);
}

TEST_F(Makros, AnAreaIsVisibleWhileSomeComponentInsideHasAnElement) {
  TMakro* m1 = Importiere(VerschachtelteDatei());
  TMakro* m2 = Letztes<TMakro>(*m1->Innenschaltung);
  TDesign *b1 = BereichVon(m1), *b2 = BereichVon(m2);
  EXPECT_TRUE(b1->isVisible && b2->isVisible) << "the display inside the inner macro";

  // This display is the only component with an element in the whole nest. Removing it must hide
  // the inner area, and then the outer one, which held nothing else.
  TPlatine* innen2 = m2->Innenschaltung;
  auto* anzeige = Letztes<TBTMakroAnzeige>(*innen2);
  innen2->MarkiereAlle(false);
  innen2->Markiere(anzeige, true);
  innen2->DeleteMarked();
  EXPECT_FALSE(b2->isVisible);
  EXPECT_FALSE(b1->isVisible) << "nothing with an element is left inside either";
  EXPECT_TRUE(b1->isHidden());

  // On the macro's own tab its area stays in the window while it fills up.
  Oeffne(m1);
  Setze<TBTMakroAnzeige>(700, 1300);
  EXPECT_TRUE(b1->isVisible);
  EXPECT_FALSE(b2->isVisible);
  form->ShowSheet(0);
  EXPECT_FALSE(b1->isHidden()) << "back on the root surface and shown there";

  // Removing the inner macro takes the last element out of the outer one.
  form->NeuesProjekt();
  // NeuesProjekt has freed the earlier macros, so m1 is fetched anew before it is used.
  m1 = Importiere(makros.filePath("aussen.mak"));
  ASSERT_TRUE(BereichVon(m1)->isVisible);
  m1->Innenschaltung->MarkiereAlle(false);
  m1->Innenschaltung->Markiere(Letztes<TMakro>(*m1->Innenschaltung), true);
  m1->Innenschaltung->DeleteMarked();
  EXPECT_FALSE(BereichVon(m1)->isVisible);

  form->NeuesProjekt();
  BaueInnenleben(false);
  const QString leer = AlsMakro("leer.mak");
  form->NeuesProjekt();
  EXPECT_FALSE(BereichVon(Importiere(leer))->isVisible) << "a macro without elements inside";
}

TEST_F(Makros, RenamingAMacroRenamesItsTabAndItsArea) {
  BaueInnenleben(false);
  // The saved circuit is still on the sheet here; the imported macro is added beside it.
  TMakro* m = Importiere(AlsMakro("m.mak"));
  Oeffne(m);
  form->ShowSheet(0);
  // Runs in place of the user when the properties dialog opens, so it must be queued before
  // ShowMarkedProperties. The cast to a reference throws if some other dialog comes up.
  dialogs.dialogs.push_back([](QDialog& d) {
    dynamic_cast<TMakro_Dlg&>(d).E_Bez->setText("Uhr");
    return int(mrOk);
  });
  haupt->MarkiereAlle(false);
  haupt->Markiere(m, true);
  haupt->ShowMarkedProperties();
  EXPECT_EQ(m->MakroName, "Uhr");
  EXPECT_EQ(form->TabSet->tabText(1), "Uhr");
  EXPECT_EQ(BereichVon(m)->Bezeichnung, "Makro: Uhr");
}

TEST_F(Makros, TheMacroBrowserListsImportsAndDeletesMacroFiles) {
  BaueInnenleben(false);
  AlsMakro("b.MAK");
  form->NeuesProjekt();
  // Opening for writing creates the files and the temporary objects close them again at once. They
  // stay empty, which is enough for listing; "c.prj" is there to be filtered out, "b.MAK" to show
  // that capitals match.
  for (const char* name : {"a.mak", "c.prj"}) QFile(makros.filePath(name)).open(QIODevice::WriteOnly);
  makros.mkdir("Unter");
  QFile(makros.filePath("Unter/d.mak")).open(QIODevice::WriteOnly);

  form->Makros1->trigger();
  EXPECT_EQ(form->BiboButton->text(), "Makros");
  EXPECT_EQ(form->BiboTag, -1);
  EXPECT_FALSE(form->CB_NurText->isVisible());
  EXPECT_FALSE(form->SB_BiboPlus->isVisible());
  EXPECT_FALSE(form->SB_Bibliothek->isVisible());
  EXPECT_TRUE(form->FileListBox->isVisible() && form->DirectoryListBox->isVisible() &&
              form->DriveComboBox->isVisible() && form->SB_DelMakro->isVisible());
  EXPECT_EQ(Eintraege(form->FileListBox), (QStringList{"a.mak", "b.MAK"}));
  EXPECT_EQ(Eintraege(form->DirectoryListBox), (QStringList{"..", "Unter"}));

  // Row 1 is "Unter" and row 0 is "..", as checked above. The signals are emitted directly, so no
  // mouse positions are needed.
  emit form->DirectoryListBox->itemActivated(form->DirectoryListBox->item(1));
  EXPECT_EQ(form->Makropfad, makros.absolutePath() + "/Unter/");
  EXPECT_EQ(Eintraege(form->FileListBox), QStringList{"d.mak"});
  emit form->DirectoryListBox->itemActivated(form->DirectoryListBox->item(0));
  EXPECT_EQ(form->Makropfad, makros.absolutePath() + "/");

  // A double click imports the file; it follows the mouse until placed.
  form->FileListBox->setCurrentRow(1);
  emit form->FileListBox->itemDoubleClicked(form->FileListBox->item(1));
  EXPECT_EQ(haupt->Modus, pmEinfuegen);
  haupt->EndDrag(Qt::LeftButton);
  ASSERT_EQ(Anzahl<TMakro>(*haupt), 1);
  EXPECT_EQ(Letztes<TMakro>(*haupt)->MakroName, "b");

  // The first click on delete is answered with Cancel and must keep the file; the second gets OK
  // and removes it.
  dialogs.answers = {IDCANCEL, IDOK};
  form->SB_DelMakro->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Möchten Sie die Datei \"b.MAK\" wirklich löschen?");
  EXPECT_EQ(dialogs.messages[0].caption, "Vektrona");
  EXPECT_EQ(dialogs.messages[0].flags, MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  EXPECT_TRUE(QFile::exists(makros.filePath("b.MAK")));
  form->SB_DelMakro->click();
  EXPECT_FALSE(QFile::exists(makros.filePath("b.MAK")));
  EXPECT_EQ(Eintraege(form->FileListBox), QStringList{"a.mak"});
  form->FileListBox->clearSelection();
  form->SB_DelMakro->click();
  EXPECT_EQ(dialogs.messages.size(), 2u) << "no file selected, no question";

  form->SelectBibliothek(nullptr);
  EXPECT_FALSE(form->FileListBox->isVisible() || form->SB_DelMakro->isVisible());
  EXPECT_TRUE(form->SB_Bibliothek->isVisible() && form->CB_NurText->isVisible());
}

TEST_F(Makros, AGateInsideAMacroRunsBetweenTheGatesOutside) {
  TBTPin* ein = Setze<TBTPin>(300, 300, [](TBTPin& p) { p.PinName = "ein"; });
  TBTPin* aus = Setze<TBTPin>(1100, 300, [](TBTPin& p) { p.PinName = "aus"; });
  // The pins lie on either side of the inverter, so the signal has to cross the macro's border
  // twice: in through "ein" and out through "aus".
  auto* nicht = Setze<TBTInverter>(700, 300);
  ASSERT_TRUE(ein && aus && nicht);
  Verbinde(*haupt, EingangAn(ein), EingangAn(nicht));
  Verbinde(*haupt, AusgangAn(nicht), EingangAn(aus));
  QString path = AlsMakro("nicht.mak");
  form->NeuesProjekt();

  TMakro* m = Importiere(path);
  auto* vcc = Platziere<TBTVcc>(*haupt, 60, 300);
  auto* zweites = Platziere<TBTInverter>(*haupt, 700, 300);
  auto* mitschrift = Platziere<TBTMitschrift>(*haupt, 1100, 300);
  Verbinde(*haupt, AusgangAn(vcc), EingangAn(m));
  Verbinde(*haupt, AusgangAn(m), EingangAn(zweites));
  Verbinde(*haupt, AusgangAn(zweites), EingangAn(mitschrift));
  // Returns only when the run is over. The recorder ends it after 20 passes, which is why the
  // results can be checked directly below.
  form->StartSimulation();
  EXPECT_TRUE(dialogs.messages.empty()) << "no short circuit";
  EXPECT_FALSE(form->SimLaeuft);
  ASSERT_EQ(mitschrift->Werte.size(), 20u);
  // VCC gives 5, the inverter inside makes it low, and the one outside makes it 5 again. Only the
  // last value is checked, since earlier passes may still be settling.
  EXPECT_EQ(mitschrift->Werte.back(), 5.0L) << "high, inverted inside and inverted again outside";
  // Compares addresses, not levels: the macro's input has to be driven by the VCC output's own
  // value and by nothing else.
  EXPECT_EQ(m->EingangsTreiber, std::vector<const TSignal*>{&vcc->Ausgangswerte[0]});
}
