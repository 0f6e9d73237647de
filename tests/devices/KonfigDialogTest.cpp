/*
 * Plays a user in the settings dialog of a hardware block and checks what arrives in its pins. A
 * typical test queues a function in host.dialogs and calls Eigenschaften(); the function is handed
 * the dialog, works its widgets and returns mrOk or mrCancel. Edits go into the pins as soon as
 * the user moves to another pin or port, so the tests look at the pins both while the dialog runs
 * and after it. Language and decimal separator are global, which is why they are put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "CLabDlg.h"
#include "Fehleingaben.h"
#include "IOPorts.h"
#include "KleineSchrift.h"
#include "NumberText.h"
#include "PinEdit.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "TestGeraet.h"

namespace {
// Analog outputs, digital inputs and a port without pins.
class TAnalogTreiber : public TIOInterface {
 public:
  // The tests address the ports by position: 0 has the two analog pins, 1 the digital inputs, 2 no
  // pins. PinsSammeln() comes last because it collects from the ports that are in the list by
  // then.
  TAnalogTreiber() {
    Name = QStringLiteral("Analogkarte");
    auto aus = std::make_unique<TAOutPort>();
    aus->NeuerPin("Kanal 1", "AO1", -2.5L, 10, true);
    aus->NeuerPin("Kanal 2", "AO2", 0, 5, true);
    Ports.push_back(std::move(aus));
    Ports.push_back(std::make_unique<TDInPort>());
    Ports.push_back(std::make_unique<TAInPort>());
    PinsSammeln();
  }
  std::unique_ptr<QDialog> CreateKonfigDialog() override { return std::make_unique<TCLabDlg>(); }
  // Hands the editor the driver's own port list, so what is edited are the live pins. A dialog of
  // another type is left unfilled.
  void getKonfigData() override {
    if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) dlg->PinEdit1->SetPortliste(Ports);
  }
};

// Seen from the circuit the directions swap: the card's 2 analog outputs become the block's inputs
// and its 8 digital inputs the block's outputs.
class TBTAnalog : public TBTHardware {
  DECLARE_CLASS(TBTAnalog, TBTHardware)
 public:
  TBTAnalog() : TBTHardware(std::make_unique<TAnalogTreiber>(), "AK", "Analogkarte") {}
};

// Needs a dialog with a child named PinEdit1; the result of the search is dereferenced without a
// check.
TPinEdit& Editor(QDialog& d) { return *d.findChild<TPinEdit*>("PinEdit1"); }

// Types a description into row `row` of the grid; the editor stays open.
void Tippe(TPinEdit& e, int row, const QString& text) {
  // Choosing the cell first also makes the editor take over whatever was pending for the pin shown
  // before.
  e.PinGrid->setCurrentCell(row, 1);
  e.PinGrid->editItem(e.PinGrid->item(row, 1));
  // The open cell editor is a child of the grid's viewport. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  auto* editor = e.PinGrid->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  // Without the selection the typed keys would be added to the old description instead of
  // replacing it.
  editor->selectAll();
  QTest::keyClicks(editor, text);
}

// Clicks OK and reports how the dialog took it. A refused OK leaves the dialog open without an
// Accepted result, so mrCancel here can also mean "still open".
int DrueckeOK(QDialog& d) {
  d.findChild<QPushButton*>("Button2")->click();
  return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
}

// Remembers the language when the fixture is built and restores it after the test, also when the
// test stopped at a failed ASSERT. The null QChar takes back a separator set by a test.
struct SettingsDialog : ::testing::Test {
  ScriptedDialogHost host;
  int sprache = Sprache;
  void TearDown() override {
    Sprache = sprache;
    SetDecimalSeparator(QChar());
  }
};
}  // namespace

TEST_F(SettingsDialog, OpensNarrowAndTheExpanderBringsThePinEditorIntoView) {
  // Where the captions fit, the form keeps its designed sizes.
  TKleineSchrift schrift;
  // 0 is German, 1 English. The language is set before the dialog is built, and the sizes must be
  // the same in both.
  for (int s : {0, 1}) {
    Sprache = s;
    TCLabDlg d;
    EXPECT_EQ(d.FeldTitel->x(), 8);
    EXPECT_EQ(d.FeldTitel->width(), 161);
    EXPECT_EQ(d.width(), 181);
    EXPECT_EQ(d.height(), 317);
    EXPECT_FALSE(d.Erweitert);
    d.OptionsBtn->click();
    EXPECT_TRUE(d.Erweitert);
    EXPECT_EQ(d.width(), 403);
    EXPECT_GE(d.width(), d.PinEdit1->geometry().right()) << "the pin editor is in view";
    d.OptionsBtn->click();
    EXPECT_EQ(d.width(), 181);
    // One entry for "none" and COM1 to COM19, so that the position in the list is the COM number
    // itself.
    ASSERT_EQ(d.ComListe->count(), 20);
    EXPECT_EQ(d.ComListe->itemText(0), s ? "None" : "KEIN");
    EXPECT_EQ(d.ComListe->itemText(19), "COM19");
    EXPECT_EQ(d.ComListe->currentIndex(), 0);
    EXPECT_TRUE(d.PortEdit->isHidden());
    EXPECT_EQ(d.Button1->text(), s ? "&Cancel" : "&Abbruch");
    EXPECT_EQ(d.OptionsBtn->text(), s ? "&Pin information >>>" : "&erweitert >>>");
    // value(4) is the fifth line; on a shorter text it yields an empty string, which fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(d.Memo1->toPlainText().split('\n').value(4), s ? "8 digital outputs" : "- 8 digitale Ausgänge");
    EXPECT_TRUE(d.Memo1->isReadOnly());
  }
}

TEST_F(SettingsDialog, OnlyAnalogPinsOfferTheirRangeAndAPortWithoutPinsOffersNothing) {
  SetDecimalSeparator(',');
  TBTAnalog b;
  // What the editor showed at one moment, copied out so that it can be checked after the dialog
  // has closed.
  struct Gesehen {
    bool minAn, maxAn, gridAn;
    QString min, max;
  };
  std::vector<Gesehen> gesehen;
  host.dialogs.push_back([&](QDialog& d) {
    TPinEdit& e = Editor(d);
    auto sieh = [&] {
      gesehen.push_back({e.MinEdit->isEnabled(), e.MaxEdit->isEnabled(), e.PinGrid->isEnabled(), e.MinEdit->text(),
                         e.MaxEdit->text()});
    };
    sieh();                          // the first analog pin is shown at once
    e.PinGrid->setCurrentCell(1, 1);  // the second
    sieh();
    e.PortBox->setCurrentRow(1);  // digital inputs
    sieh();
    e.PortBox->setCurrentRow(2);  // no pins
    sieh();
    return int(mrCancel);
  });
  b.Eigenschaften();
  ASSERT_EQ(gesehen.size(), 4u);
  EXPECT_TRUE(gesehen[0].minAn && gesehen[0].maxAn && gesehen[0].gridAn);
  EXPECT_EQ(gesehen[0].min, "-2,5") << "in the system's number format";
  EXPECT_EQ(gesehen[0].max, "10");
  EXPECT_EQ(gesehen[1].min, "0");
  EXPECT_EQ(gesehen[1].max, "5");
  EXPECT_FALSE(gesehen[2].minAn || gesehen[2].maxAn);
  EXPECT_TRUE(gesehen[2].gridAn);
  // Without pins even the grid is disabled, and both ends show 0 instead of the range of the pin
  // shown before.
  EXPECT_FALSE(gesehen[3].minAn || gesehen[3].maxAn || gesehen[3].gridAn);
  EXPECT_EQ(gesehen[3].min, "0");
  EXPECT_EQ(gesehen[3].max, "0");
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Analogkarte"}) << "captioned with the interface name";
}

// Covers the three places an edit can be in at Cancel: in the pin after a change of row, in the
// pin after a change of port, and in a cell editor that is still open.
TEST_F(SettingsDialog, EditsReachThePinsWhenTheUserMovesOnAndCancelPutsThemBack) {
  TBTTestGeraet b;
  TTestTreiber& t = b.Treiber();
  QString imPin;
  host.dialogs.push_back([&](QDialog& d) {
    TPinEdit& e = Editor(d);
    Tippe(e, 2, "Pumpe");
    e.PinGrid->setCurrentCell(5, 1);  // another pin
    // Read while the dialog is open, since after Cancel the pin has its old text again.
    imPin = t.Aus().Pins[2]->Beschreibung;
    Tippe(e, 0, "Ventil");
    e.PortBox->setCurrentRow(1);  // another port
    Tippe(e, 7, "Schwimmer");
    d.findChild<QPushButton*>("Button1")->click();
    return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
  });
  b.Eigenschaften();
  EXPECT_EQ(imPin, "Pumpe") << "taken into the pin when another pin was chosen";
  EXPECT_EQ(t.Aus().Pins[2]->Beschreibung, "Bit 2");
  EXPECT_EQ(t.Aus().Pins[0]->Beschreibung, "Bit 0");
  EXPECT_EQ(t.Ein().Pins[7]->Beschreibung, "Bit 7");
  EXPECT_EQ(t.Dialog, nullptr);
}

// Pin 1 gets the range -1 to 1, which is taken over on the move to pin 0. There "abc" blocks first
// the move back and then OK, with one message each, until "0,5" replaces it and OK goes through.
TEST_F(SettingsDialog, OkKeepsEveryEditAlsoOneStillBeingTyped) {
  TBTAnalog b;
  TIOInterface& io = *b.Interface;
  const long double max0 = io.Ports[0]->Pins[0]->Max;
  host.dialogs.push_back([&](QDialog& d) {
    TPinEdit& e = Editor(d);
    e.PinGrid->setCurrentCell(1, 1);
    e.MinEdit->setText("-1");
    e.MaxEdit->setText("1");
    e.PinGrid->setCurrentCell(0, 1);
    e.MinEdit->setText("abc");
    Tippe(e, 0, "Heizung");
    // A range that is no number keeps its pin selected and the dialog open.
    e.PinGrid->setCurrentCell(1, 1);
    EXPECT_EQ(e.PinGrid->currentRow(), 0);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(DrueckeOK(d), int(mrCancel));
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages.back().text.startsWith("Das Feld „Bereich, Min“ nimmt „abc“ nicht an."));
    EXPECT_EQ(e.MaxEdit->text(), FloatToStrGeneral(max0, 15, 0, ',')) << "the other end is left as it is";
    e.MinEdit->setText("0,5");
    return DrueckeOK(d);
  });
  // Sets the comma for both dialogs below. The queued function runs only inside Eigenschaften(),
  // so it is early enough here, although the function stands above.
  struct Komma {
    Komma() { SetDecimalSeparator(','); }
    ~Komma() { SetDecimalSeparator(QChar()); }
  } komma;
  b.Eigenschaften();
  const TPin& p0 = *io.Ports[0]->Pins[0];
  const TPin& p1 = *io.Ports[0]->Pins[1];
  EXPECT_EQ(p0.Beschreibung, "Heizung");
  EXPECT_EQ(io.GetEingangText(0), "Heizung") << "the flat list follows";
  EXPECT_EQ(p0.Min, 0.5L);
  EXPECT_EQ(p0.Max, max0);
  EXPECT_EQ(p1.Min, -1);
  EXPECT_EQ(p1.Max, 1);
  EXPECT_EQ(b.EingangsAnz, 2);
  EXPECT_EQ(b.AusgangsAnz, 8);
  EXPECT_EQ(b.Eingaenge[0]->Name, "AO1");

  // Cancelled the next time: the OK edits stay.
  host.dialogs.push_back([&](QDialog& d) {
    Tippe(Editor(d), 0, "Kuehlung");
    Editor(d).PinGrid->setCurrentCell(1, 1);
    return int(mrCancel);
  });
  b.Eigenschaften();
  EXPECT_EQ(p0.Beschreibung, "Heizung");
  EXPECT_EQ(p1.Min, -1);
}

// The range of an analog pin: Min and Max each refuse what is no number, and
// one refused end never resets the other.
TEST(SettingsDialogRange, RefusesEveryEntryThatIsNoNumber) {
  TBTAnalog b;
  TIOInterface& io = *b.Interface;
  auto ende = [](QDialog& d) -> QWidget* { return Editor(d).MinEdit; };
  const TFeldFall fall{"pin minimum", [&] { b.Eigenschaften(); }, ende, "Bereich, Min", "Range, Min",
                       fehleingaben::kExtendedVon, fehleingaben::kExtendedBis,
                       [&] {
                         const TPin& p = *io.Ports[0]->Pins[0];
                         return QStringLiteral("%1 %2 %3").arg(double(p.Min)).arg(double(p.Max)).arg(p.Beschreibung);
                       },
                       {"1.5.5"}};
  fehleingaben::Pruefe(fall);
}

// A pin description goes into the project file: one it cannot hold keeps
// its port shown and the dialog open.
TEST_F(SettingsDialog, ADescriptionTheProjectFileCannotHoldIsRefused) {
  TBTAnalog b;
  TIOInterface& io = *b.Interface;
  const QString vorher = io.Ports[0]->Pins[0]->Beschreibung;
  host.dialogs.push_back([&](QDialog& d) {
    TPinEdit& e = Editor(d);
    e.PinGrid->item(0, 1)->setText("Насос");  // typed keys are ASCII in the test library
    e.PortBox->setCurrentRow(1);
    EXPECT_EQ(e.PortBox->currentRow(), 0) << "the port stays shown";
    return DrueckeOK(d);
  });
  b.Eigenschaften();
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_TRUE(host.messages[0].text.startsWith("Das Feld „"));
  EXPECT_TRUE(host.messages[0].text.endsWith("nicht speichern kann: Н, а, с, о."));
  EXPECT_EQ(io.Ports[0]->Pins[0]->Beschreibung, vorher);
}

// The range shows 15 digits; OK on a range left alone keeps the pin's own values.
TEST_F(SettingsDialog, ARangeLeftAloneKeepsItsValues) {
  TBTAnalog b;
  TPin& p = *b.Interface->Ports[0]->Pins[0];
  p.Min = -1.0L / 3;
  p.Max = 10.0L / 3;
  host.dialogs.push_back([&](QDialog& d) {
    Editor(d).PinGrid->setCurrentCell(1, 1);  // another pin, and back
    Editor(d).PinGrid->setCurrentCell(0, 1);
    return DrueckeOK(d);
  });
  b.Eigenschaften();
  EXPECT_EQ(p.Min, -1.0L / 3);
  EXPECT_EQ(p.Max, 10.0L / 3);
}

// The plain TIOInterface offers no settings dialog of its own. Eigenschaften() must then return
// without opening one, and the host would have noted its title.
TEST_F(SettingsDialog, ADriverWithoutADialogShowsNothing) {
  struct TOhne : TBTHardware {
    TOhne() : TBTHardware(std::make_unique<TIOInterface>(), "X", "X") {}
    const char* ClassName() const override { return "TOhne"; }
  } b;
  b.Eigenschaften();
  EXPECT_TRUE(host.dialogTitles.empty());
}
