/*
 * Opens the setting dialogs of four timer components without a user. A test puts a callback into
 * host.dialogs and then calls Eigenschaften; the callback receives the dialog, finds its controls
 * by object name, reads or changes them and returns the result code. It has to be queued first,
 * and it refers to locals of the test, so it must run within that call. kDialoge holds what
 * differs between the dialogs, and the fixture puts Sprache back after each test.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Zeitgeber.h"

namespace {
// One row per component with a setting dialog.
struct Dialog {
  std::function<std::unique_ptr<TIOBauteil>()> neu;
  int& (*einstellung)(TIOBauteil&);
  const char* spin;
  int min, max;
  const char* titel[2];
  const char* gruppe[2];
  const char* einheit;  // "" for none
  const char* ok;
  const char* abbrechen;
  bool obenauf;
};

// The member pointer is a template argument, so each instance is a plain function that fits the
// field einstellung. The cast is unchecked: a row must name the same class in neu and in Feld.
template <class T, int T::*Zeiger>
int& Feld(TIOBauteil& b) {
  return static_cast<T&>(b).*Zeiger;
}

const Dialog kDialoge[] = {
    {[] { return std::make_unique<TBTTaktgeber>(); }, Feld<TBTTaktgeber, &TBTTaktgeber::Faktor>, "TaktFaktor", 1, 9999,
     {"Taktgeber", "Pulse generator"}, {"Periodendauer", "Interval"}, "* 100 ms", "Button1", "Button2", false},
    {[] { return std::make_unique<TBTHiTakt>(); }, Feld<TBTHiTakt, &TBTHiTakt::Frequenz>, "SE_Frequenz", 1, 1000,
     {"FastClock", "FastClock"}, {"Frequenz", "Frequency"}, "Hz", "OKBtn", "CancelBtn", false},
    {[] { return std::make_unique<TBTMonoFlop>(); }, Feld<TBTMonoFlop, &TBTMonoFlop::Zeitkonstante>, "Zeitkonstante",
     1, 9999, {"Monoflop", "Monoflop"}, {"Zeitkonstante", "Time"}, "* 50 ms", "Button1", "Button2", false},
    {[] { return std::make_unique<TBTVerzoegerung>(); }, Feld<TBTVerzoegerung, &TBTVerzoegerung::Takte>, "VerzTakte", 1,
     10, {"Verzögerung", "Delay"}, {"Systemtakte", "System clocks"}, "", "Button1", "Button2", true},
};

struct SettingDialogs : ::testing::Test {
  ScriptedDialogHost host;
  int sprache = Sprache;
  void TearDown() override { Sprache = sprache; }
};

TEST_F(SettingDialogs, ShowTheSettingAndTakeTheChosenValueOnOk) {
  for (const Dialog& d : kDialoge) {
    SCOPED_TRACE(d.spin);
    auto b = d.neu();
    // 7 lies within the narrowest range of the table, 1 to 10, so no spin box clips it, and it
    // differs from the max of each row.
    d.einstellung(*b) = 7;
    // -1 stays if the dialog does not open or has no such spin box, and the checks below then
    // fail.
    int gesehen = -1, min = -1, max = -1;
    host.dialogs.push_back([&](QDialog& dlg) {
      auto* spin = dlg.findChild<QSpinBox*>(d.spin);
      if (!spin) return int(mrCancel);
      gesehen = spin->value();
      min = spin->minimum();
      max = spin->maximum();
      spin->setValue(d.max);
      return int(mrOk);
    });
    b->Eigenschaften();
    EXPECT_EQ(gesehen, 7);
    EXPECT_EQ(min, d.min);
    EXPECT_EQ(max, d.max);
    EXPECT_EQ(d.einstellung(*b), d.max);
  }
}

TEST_F(SettingDialogs, CancelKeepsTheSetting) {
  for (const Dialog& d : kDialoge) {
    auto b = d.neu();
    d.einstellung(*b) = 3;
    host.dialogs.push_back([&](QDialog& dlg) {
      // The value is changed before the cancel, so a dialog that writes straight into the
      // component would be noticed.
      if (auto* spin = dlg.findChild<QSpinBox*>(d.spin)) spin->setValue(5);
      return int(mrCancel);
    });
    b->Eigenschaften();
    EXPECT_EQ(d.einstellung(*b), 3) << d.spin;
  }
  // Without this count the test would hold even if no dialog had opened, since the setting would
  // still be 3.
  EXPECT_EQ(host.dialogTitles.size(), std::size(kDialoge));
}

TEST_F(SettingDialogs, TextsInBothLanguages) {
  for (int sprache : {0, 1}) {
    Sprache = sprache;
    for (const Dialog& d : kDialoge) {
      SCOPED_TRACE(std::string(d.spin) + (sprache ? " English" : " German"));
      auto b = d.neu();
      host.dialogs.push_back([&](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(d.titel[sprache]));
        auto* gruppe = dlg.findChild<QGroupBox*>("GroupBox1");
        EXPECT_TRUE(gruppe && gruppe->title() == QString::fromUtf8(d.gruppe[sprache]));
        // The texts of the labels are joined, so a second label fails as well; a dialog with no
        // label gives the empty string.
        QStringList labels;
        for (auto* l : dlg.findChildren<QLabel*>()) labels << l->text();
        EXPECT_EQ(labels.join('|'), QString::fromLatin1(d.einheit));
        auto* ok = dlg.findChild<QPushButton*>(d.ok);
        auto* abbrechen = dlg.findChild<QPushButton*>(d.abbrechen);
        EXPECT_TRUE(ok && ok->text() == "&OK" && ok->isDefault());
        EXPECT_TRUE(abbrechen && abbrechen->text() == (sprache ? "&Cancel" : "&Abbrechen"));
        EXPECT_EQ(dlg.windowFlags().testFlag(Qt::WindowStaysOnTopHint), d.obenauf);
        return int(mrCancel);
      });
      b->Eigenschaften();
    }
  }
}

TEST_F(SettingDialogs, ThePowerOnResetHasNone) {
  TBTPowerOnReset pon;
  EXPECT_FALSE(pon.HatEigenschaften);
  // No callback is queued here; the empty title list shows that no dialog was opened.
  pon.Eigenschaften();
  EXPECT_TRUE(host.dialogTitles.empty());
}
}  // namespace
