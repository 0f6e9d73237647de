/*
 * Checks the chart's range dialog, both by reading its widgets directly and by running it modally
 * against a scripted host. One test compares captions and time base rows in each language. The
 * other fills the dialog, lets a queued callback play the user, and reads the parsed results back
 * after Exec. The callback has to be queued before Exec, which takes its answer from the host.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QtPrinters.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "YRangeDlg.h"

namespace {
TEST(YRangeDlg, TextsAndTimeBasesInBothLanguages) {
  struct {
    int sprache;
    QStringList texte;
    QString erste, vierte, neunte, letzte;
  } faelle[] = {
      {0, {"Messbereich", "Messbereich", "Zeitbasis", "Min:", "Max:", "Einheit:", "&Soft-Scrolling", "&OK", "&Abbrechen"},
       "0.1 Sekunden", "1 Sekunde", "2 Minuten", "30 Minuten"},
      {1, {"Range", "Range", "Timebase", "Min:", "Max:", "Unit:", "&Soft-Scrolling", "&OK", "&Cancel"},
       "0.1 Second", "1 Second", "2 Minutes", "30 Minutes"},
  };
  for (auto& f : faelle) {
    Sprache = f.sprache;
    TYRangeDlg d;
    EXPECT_EQ((QStringList{d.windowTitle(), d.GroupBox1->title(), d.GB_Timebase->title(), d.Label1->text(),
                           d.Label2->text(), d.Label3->text(), d.CB_SoftScroll->text(), d.Button1->text(),
                           d.Button2->text()}),
              f.texte);
    ASSERT_EQ(d.CB_Timebase->count(), 14);
    EXPECT_EQ(d.CB_Timebase->itemText(0), f.erste);
    EXPECT_EQ(d.CB_Timebase->itemText(3), f.vierte);
    EXPECT_EQ(d.CB_Timebase->itemText(9), f.neunte);
    EXPECT_EQ(d.CB_Timebase->itemText(13), f.letzte);
    EXPECT_TRUE(d.Button1->isDefault());
  }
  // Sprache is global and outlives the test, so German is put back for whatever runs next.
  Sprache = 0;
}

TEST(YRangeDlg, FilledAndReadAsTheRecorderDoes) {
  ScriptedDialogHost host;
  TYRangeDlg d;
  d.Fuellen(-10, 2.5e-7, "mV", 3, true);
  struct {
    const char *von, *bis, *einheit;
    double min, max;
    const char* gekuerzt;
  } faelle[] = {
      {"-5", "12,5", "Millivolt pro Meter", -5, 12.5, "Millivolt "},
      {"1e3", " 7 ", "", 1000, 7, ""},
  };
  for (auto& f : faelle) {
    // The captured f is a reference; the callback runs inside Exec in the same round, while f
    // still exists.
    host.dialogs.push_back([&](QDialog& dlg) {
      auto& r = dynamic_cast<TYRangeDlg&>(dlg);
      r.von->setText(f.von);
      r.bis->setText(f.bis);
      r.Einheit->setText(f.einheit);
      r.CB_Timebase->setCurrentIndex(13);
      r.CB_SoftScroll->setChecked(false);
      return int(mrOk);
    });
    // Refilling clears what the round before left behind, such as row 13 and the unticked box, so
    // each case starts alike.
    d.Fuellen(-10, 10, "mV", 0, true);
    EXPECT_EQ(d.von->text(), "-10");
    EXPECT_EQ(d.bis->text(), "10");
    ASSERT_EQ(DialogHost().Exec(d), mrOk);
    EXPECT_DOUBLE_EQ(d.Von(), f.min) << f.von;
    EXPECT_DOUBLE_EQ(d.Bis(), f.max) << f.bis;
    // The unit is cut to ten characters: "Millivolt pro Meter" comes back as "Millivolt ", with
    // its space.
    EXPECT_EQ(d.EinheitText(), f.gekuerzt);
    EXPECT_EQ(d.CB_Timebase->currentIndex(), 13);
    EXPECT_FALSE(d.CB_SoftScroll->isChecked());
  }
  d.Fuellen(0.1, 2.5e-7, "", 0, false);
  EXPECT_EQ(d.von->text(), "0.1");
  EXPECT_EQ(d.bis->text(), "2.5E-0007");
}
}  // namespace
