/*
 * Checks that a circuit component on the sheet and its element on the front panel stay paired
 * while components are placed, deleted, copied, streamed and saved, and while the panel closes or
 * is destroyed. The fixture registers small test classes, starts the main window and feeds
 * components to the sheet as item streams built by hand. Such a stream holds a count, then for
 * each item its class name, its record, an element flag and, if the flag is true, the element's
 * data; readers and writers must keep that order. Most checks then compare the component's Element
 * pointer with the surface's element list.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "ClassRegistry.h"
#include "Design.h"
#include "ElementBindung.h"
#include "FPTitelDlg.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "GrundBT.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"

namespace {
// The element of the test components, with one setting of its own.
class TTestAnzeige : public TFP_Element {
  DECLARE_CLASS(TTestAnzeige, TFP_Element)
 public:
  int Wert = 0;
  // The base data go first and Wert last, and ReadData takes them in the same order. The
  // hand-written element record in the flag test relies on this: its final 5 is Wert.
  void WriteData(TStream& s, TWriter& w) override {
    TFP_Element::WriteData(s, w);
    w.WriteInteger(Wert);
  }
  void ReadData(TStream& s, TReader& r, uint8_t version) override {
    TFP_Element::ReadData(s, r, version);
    Wert = r.ReadInteger();
  }
};

class TBTTestAnzeige : public TGrundBT {
  DECLARE_CLASS(TBTTestAnzeige, TGrundBT)
 public:
  TBTTestAnzeige() {
    Bezeichner = "TA";
    // The element class is given as text, so it must be registered under exactly this name before
    // a component is placed. The captions expected below, TA1 and TA2, start with the Bezeichner.
    ElementKlasse = "TTestAnzeige";
    SetEingangsAnz(1);
  }
};

// A component whose element class is not built yet.
class TBTKuenftig : public TGrundBT {
  DECLARE_CLASS(TBTKuenftig, TGrundBT)
 public:
  TBTKuenftig() {
    Bezeichner = "K";
    // SetUp registers no class of this name. The component itself loads, but an element record
    // behind it cannot be read.
    ElementKlasse = "TNochNichtGebaut";
    SetEingangsAnz(1);
  }
};

class TBTOhneElement : public TGrundBT {
  DECLARE_CLASS(TBTOhneElement, TGrundBT)
 public:
  // ElementKlasse keeps its default here, so a true element flag has no class that could read what
  // follows.
  TBTOhneElement() {
    Bezeichner = "OE";
    SetEingangsAnz(1);
  }
};

// The main window with its front panel, shown.
class Binding : public Hauptfenster {
 protected:
  // The classes are registered before any stream is read, because streams name them by text. The
  // surface belongs to the front panel, so design can be fetched only after Start has made both
  // windows.
  void SetUp() override {
    Hauptfenster::SetUp();
    RegisterClass<TTestAnzeige>();
    RegisterClass<TBTTestAnzeige>();
    RegisterClass<TBTKuenftig>();
    RegisterClass<TBTOhneElement>();
    Start();
    form->show();
    sheet = form->HauptPlatine;
    design = front->HauptDesign;
  }

  // The palette's click stream of one component, placed on the sheet.
  template <class T = TBTTestAnzeige>
  T* Place() {
    // Place and Last hide the templates of the same names in Hauptfenster and add a default class,
    // which lets the tests write Place() without an argument.
    TMemoryStream s;
    TWriter w(s);
    T proto;
    // The item count. Einfuegen then reads one class name, one record and one flag.
    w.WriteInteger(1);
    w.WriteString(QString::fromLatin1(proto.ClassName()));
    proto.SaveToStream(s, w);
    // False means that no element data follow, so the new element starts with its default position
    // and values.
    w.WriteBoolean(false);
    sheet->Einfuegen(s, 2);
    sheet->EndDrag(Qt::LeftButton);
    return Last<T>();
  }
  template <class T = TBTTestAnzeige>
  T* Last() const {
    // The search runs from the back, so the component placed last wins if there are several of the
    // class. Derived classes match too, and nullptr means there is none.
    for (auto it = sheet->Bauteile.rbegin(); it != sheet->Bauteile.rend(); ++it)
      if (auto* b = dynamic_cast<T*>(*it)) return b;
    return nullptr;
  }
  template <class T = TBTTestAnzeige>
  std::vector<T*> All() const {
    // The order is that of the sheet, so index 0 is the component placed first. With a base class
    // such as TIOBauteil it gathers the test components whatever their own class.
    std::vector<T*> out;
    for (TBauteil* b : sheet->Bauteile)
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
  }
  // DeleteMarked acts on whatever is marked, so the other marks are cleared first or their
  // components would go as well. The pointer b must not be used after this.
  void Delete(TBauteil* b) {
    sheet->MarkiereAlle(false);
    sheet->Markiere(b, true);
    sheet->DeleteMarked();
  }
  // One component's record with whatever follows it in the item stream.
  template <class T>
  static void WriteItem(TWriter& w, TStream& s) {
    // Only the class name and the record are written. The caller adds the count before it and,
    // where the format has one, the element flag after it.
    T proto;
    w.WriteString(QString::fromLatin1(proto.ClassName()));
    proto.SaveToStream(s, w);
  }

  // Both pointers are borrowed: form and front in Hauptfenster own the windows. After
  // front.reset() design must not be touched.
  TPlatine* sheet = nullptr;
  TDesign* design = nullptr;
};
}  // namespace

TEST_F(Binding, PlacingAComponentCreatesItsNamedElementOnTheShownSurface) {
  EXPECT_EQ(form->HauptDesign, design);
  EXPECT_EQ(form->AktDesign, design);
  TBTTestAnzeige* a = Place();
  ASSERT_TRUE(a);
  auto* e = dynamic_cast<TTestAnzeige*>(a->Element);
  ASSERT_TRUE(e);
  // The whole list is compared, so a second or leftover element would fail here as well.
  EXPECT_EQ(design->Elemente, (std::vector<TFP_Element*>{e}));
  EXPECT_EQ(e->Bezeichnung, "TA1");
  EXPECT_EQ(e->Design, design);
  EXPECT_EQ(e->pos(), QPoint(16, 16));
  EXPECT_TRUE(e->userEdit);
  EXPECT_EQ(Place()->Element->Bezeichnung, "TA2");
}

TEST_F(Binding, DeletingAComponentDeletesItsElementAndRenamesTheOthers) {
  Place();
  Place();
  Place();
  std::vector<TBTTestAnzeige*> items = All();
  // The element about to go is selected first, which shows that deleting it also takes it out of
  // Auswahl.
  design->SelectElement(design->IndexOfElement(items[0]->Element));
  Delete(items[0]);
  ASSERT_EQ(design->Elemente.size(), 2u);
  EXPECT_TRUE(design->Auswahl.empty());
  // Names follow the remaining order: TA1, TA2, TA3 without the first leaves the former TA2 as TA1
  // and the former TA3 as TA2.
  EXPECT_EQ(items[1]->Element->Bezeichnung, "TA1");
  EXPECT_EQ(items[2]->Element->Bezeichnung, "TA2");
  Delete(items[1]);
  Delete(items[2]);
  EXPECT_TRUE(design->Elemente.empty());
}

TEST_F(Binding, ElementDataTravelWithTheItemStream) {
  TBTTestAnzeige* a = Place();
  TBTTestAnzeige* b = Place();
  a->Element->move(40, 30);
  static_cast<TTestAnzeige*>(a->Element)->Wert = 11;
  b->Element->move(120, 30);
  static_cast<TTestAnzeige*>(b->Element)->Wert = 22;
  b->Element->SetBisteTransparent(true);
  design->SelectElement(design->IndexOfElement(b->Element));
  // Numbering comes before writing; the first element is expected to carry the number 1 after the
  // stream is read back.
  design->NumberElements();

  TMemoryStream s;
  TWriter w(s);
  sheet->WriteBauteile(s, w, false);
  // A marker behind the items. If the reader takes too few or too many bytes, the integer read
  // after it is not -7.
  w.WriteInteger(-7);
  // This empties the sheet and the surface, so a and b are gone and the values checked below can
  // come only from the stream.
  form->NeuesProjekt();
  EXPECT_TRUE(design->Elemente.empty());

  s.SetPosition(0);
  TReader r(s);
  sheet->ReadBauteile(s, r, 2);
  EXPECT_EQ(r.ReadInteger(), -7);
  std::vector<TBTTestAnzeige*> items = All();
  ASSERT_EQ(items.size(), 2u);
  auto* ea = static_cast<TTestAnzeige*>(items[0]->Element);
  auto* eb = static_cast<TTestAnzeige*>(items[1]->Element);
  ASSERT_TRUE(ea && eb);
  EXPECT_EQ(ea->pos(), QPoint(40, 30));
  EXPECT_EQ(ea->Wert, 11);
  EXPECT_EQ(ea->ElementNummer, 1);
  EXPECT_EQ(eb->pos(), QPoint(120, 30));
  EXPECT_EQ(eb->Wert, 22);
  EXPECT_TRUE(eb->BisteTransparent);
  EXPECT_EQ(eb->Bezeichnung, "TA2");
}

TEST_F(Binding, TheElementFlagIsReadForEveryComponent) {
  struct Case {
    const char* name;
    std::function<void(TWriter&, TStream&)> item;
    bool fails;
    // In each row, fails says that ReadBauteile must throw, and element says whether the component
    // ends up with an element.
    bool element;
  } cases[] = {
      {"no element class, flag false", [](TWriter& w, TStream& s) { WriteItem<TBTOhneElement>(w, s); w.WriteBoolean(false); },
       false, false},
      {"no element class, flag true", [](TWriter& w, TStream& s) { WriteItem<TBTOhneElement>(w, s); w.WriteBoolean(true); },
       true, false},
      {"element class not built, flag false",
       [](TWriter& w, TStream& s) { WriteItem<TBTKuenftig>(w, s); w.WriteBoolean(false); }, false, false},
      {"element class not built, record follows",
       [](TWriter& w, TStream& s) {
         // The record is complete, but without its class nothing knows how long it is. The read
         // has to fail, since going on would take element data for the next item.
         WriteItem<TBTKuenftig>(w, s);
         w.WriteBoolean(true);
         for (int v : {10, 10, 1}) w.WriteInteger(v);
         w.WriteBoolean(false);
       },
       true, false},
      {"element record cut short",
       [](TWriter& w, TStream& s) {
         // The record stops after two of its three integers. The -7 written behind it is taken for
         // the third, and then nothing is left for the boolean.
         WriteItem<TBTTestAnzeige>(w, s);
         w.WriteBoolean(true);
         w.WriteInteger(10);
         w.WriteInteger(10);
       },
       true, false},
      {"element with its record",
       [](TWriter& w, TStream& s) {
         WriteItem<TBTTestAnzeige>(w, s);
         w.WriteBoolean(true);
         // The layout of a full record: three integers and a boolean for the base data, then Wert.
         for (int v : {10, 10, 1}) w.WriteInteger(v);
         w.WriteBoolean(false);
         w.WriteInteger(5);
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty sheet, because exactly one component is expected afterwards.
    form->NeuesProjekt();
    TMemoryStream s;
    TWriter w(s);
    w.WriteInteger(1);
    c.item(w, s);
    w.WriteInteger(-7);
    s.SetPosition(0);
    TReader r(s);
    if (c.fails) {
      EXPECT_THROW(sheet->ReadBauteile(s, r, 2), EReadError);
      // An element begun before the error must not stay behind on the surface.
      EXPECT_TRUE(design->Elemente.empty());
      continue;
    }
    sheet->ReadBauteile(s, r, 2);
    EXPECT_EQ(r.ReadInteger(), -7);
    ASSERT_EQ(All<TIOBauteil>().size(), 1u);
    TIOBauteil* b = All<TIOBauteil>()[0];
    EXPECT_EQ(b->Element != nullptr, c.element);
    EXPECT_EQ(design->Elemente.size(), c.element ? 1u : 0u);
  }
}

TEST_F(Binding, LibraryModeMakesNoElementsAndTheComponentStillWorks) {
  TMemoryStream lib;
  {
    TWriter w(lib);
    w.WriteInteger(1);
    WriteItem<TBTTestAnzeige>(w, lib);  // library files carry no element flag
    w.WriteInteger(-7);
  }
  // While BiboLaden is set the reader expects no element flag, so -7 follows the component record
  // directly. It is cleared again before the paste below, whose stream does carry flags.
  form->BiboLaden = true;
  lib.SetPosition(0);
  TReader r(lib);
  sheet->ReadBauteile(lib, r, 2);
  form->BiboLaden = false;
  EXPECT_EQ(r.ReadInteger(), -7);
  TBTTestAnzeige* a = Last();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Element, nullptr);
  EXPECT_TRUE(design->Elemente.empty());

  // Without its element it is copied, pasted and deleted like any other.
  sheet->MarkiereAlle(false);
  sheet->Markiere(a, true);
  sheet->CopyMarked();
  sheet->Einfuegen(*sheet->Zwischenablage, 2);
  sheet->EndDrag(Qt::LeftButton);
  EXPECT_EQ(All().size(), 2u);
  EXPECT_EQ(design->Elemente.size(), 1u);  // the pasted copy is placed like any other
  Delete(a);
  EXPECT_EQ(All().size(), 1u);
}

TEST_F(Binding, ClassRulesSeeTheNewElement) {
  TIOBauteil* seenB = nullptr;
  TFP_Element* seenE = nullptr;
  // The rule is looked up by the component's class name and gets the component together with its
  // new element.
  RegisterElementBindung("TBTTestAnzeige", [&](TIOBauteil* b, TFP_Element* e) {
    seenB = b;
    seenE = e;
  });
  TBTTestAnzeige* a = Place();
  // The lambda refers to local variables of this test, so its entry is taken out before they go
  // out of scope.
  RegisterElementBindung("TBTTestAnzeige", nullptr);
  EXPECT_EQ(seenB, a);
  EXPECT_EQ(seenE, a->Element);
}

TEST_F(Binding, RenameCommandSetsTheFrontPanelCaption) {
  QString shown;
  // The callback stands in for the user: it runs when the command opens its dialog, and its return
  // value is the dialog's result.
  dialogs.dialogs.push_back([&](QDialog& d) {
    auto& dlg = static_cast<TFPTitelDlg&>(d);
    shown = dlg.Titel->text();
    dlg.Titel->setText("Anlage 1");
    return int(mrOk);
  });
  form->Benennen1->trigger();
  EXPECT_EQ(shown, "Frontplatte");
  EXPECT_EQ(front->windowTitle(), "Anlage 1");
  // The text is changed here too, so only the mrCancel result can keep the caption at "Anlage 1".
  dialogs.dialogs.push_back([](QDialog& d) {
    static_cast<TFPTitelDlg&>(d).Titel->setText("Anders");
    return int(mrCancel);
  });
  form->Benennen1->trigger();
  EXPECT_EQ(front->windowTitle(), "Anlage 1");
}

TEST_F(Binding, ClosingTheFrontPanelDuringARunStopsTheRun) {
  front->show();
  // No loop is running; the flag alone makes the panel believe so. The first close is therefore
  // refused and presses Stop, and the second succeeds once the flag is cleared.
  form->SimLaeuft = true;
  form->SB_Start->setChecked(true);
  EXPECT_FALSE(front->close());
  // The qualified call asks QWidget itself, whatever TFrontplatte declares under that name.
  EXPECT_TRUE(front->QWidget::isVisible());
  EXPECT_TRUE(form->SB_Stop->isChecked());
  form->SimLaeuft = false;
  EXPECT_TRUE(front->close());
}

TEST_F(Binding, ComponentsOutliveAFrontPanelThatGoesFirst) {
  TBTTestAnzeige* a = Place();
  // The panel normally goes after form->FormClose(). Here it goes while components still exist, so
  // their Element pointers and the form's HauptDesign must become null, and writing and deleting
  // must work without an element.
  front.reset();
  EXPECT_EQ(a->Element, nullptr);
  EXPECT_EQ(form->HauptDesign, nullptr);
  TMemoryStream s;
  TWriter w(s);
  sheet->WriteBauteile(s, w, false);
  Delete(a);
  EXPECT_TRUE(All().empty());
}

namespace {
// A decoration for the project round trip: the surface writes decorations by their class names.
class TRahmen : public TTestAnzeige {
  // Wert and its stream format are inherited. The class of its own lets the test tell the
  // decoration from the component's element after loading.
  DECLARE_CLASS(TRahmen, TTestAnzeige)
};

std::vector<uint8_t> Bytes(const QString& path) {
  TMemoryStream s;
  s.LoadFromFile(path);
  return s.Bytes();
}
}  // namespace

TEST_F(Binding, ProjectCarriesElementsAndDecorationsThroughSaveAndLoad) {
  RegisterClass<TRahmen>();
  QTemporaryDir projects;
  auto* b = Place();
  auto* element = static_cast<TTestAnzeige*>(b->Element);
  ASSERT_TRUE(element);
  element->Wert = 4711;
  element->move(40, 30);
  // The class is found by name, so it has to be registered first. No component owns this element,
  // so it can return only through the surface's own data.
  auto* rahmen = dynamic_cast<TRahmen*>(design->AddElement("TRahmen"));
  ASSERT_TRUE(rahmen);
  rahmen->Wert = -5;
  rahmen->setGeometry(100, 80, 60, 40);
  QString file = projects.path() + "/panel.prj";
  ASSERT_TRUE(form->SaveProjekt(file));

  form->NeuesProjekt();
  EXPECT_TRUE(design->Elemente.empty());
  ASSERT_TRUE(form->LoadProjekt(file));
  auto* loaded = Last();
  ASSERT_TRUE(loaded && loaded->Element);
  EXPECT_EQ(static_cast<TTestAnzeige*>(loaded->Element)->Wert, 4711);
  EXPECT_EQ(loaded->Element->pos(), QPoint(40, 30));
  TRahmen* back = nullptr;
  for (TFP_Element* e : design->Elemente)
    if (auto* r = dynamic_cast<TRahmen*>(e)) back = r;
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Wert, -5);
  EXPECT_EQ(back->pos(), QPoint(100, 80));  // its size belongs to its own record

  QString again = projects.path() + "/again.prj";
  ASSERT_TRUE(form->SaveProjekt(again));
  // The loaded project is saved again and must give the same bytes. This also catches losses and
  // changes of order that the single checks above do not look at.
  EXPECT_EQ(Bytes(again), Bytes(file));
}
