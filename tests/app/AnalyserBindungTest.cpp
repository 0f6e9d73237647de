/*
 * Checks how analyser blocks on the sheet and their windows belong together. The tests place
 * blocks on the main form's sheet and then look at the windows through each block's Fenster
 * pointer. They cover deletion with renumbering, saving and loading a project, and the order in
 * which windows come to the front.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Analyser.h"
#include "BtAnal.h"
#include "Filer.h"
#include "Hauptfenster.h"
#include "Platine.h"
#include "Stream.h"

namespace {
struct AnalyserBindung : GezeigtesHauptfenster {};
}  // namespace

TEST_F(AnalyserBindung, EachPlacedAnalyserHasItsWindowUntilDeleted) {
  TBT_Analyser* a = Place<TBT_Analyser>();
  TBT_Analyser* b = Place<TBT_Analyser>();
  ASSERT_TRUE(a && b && a->Fenster && b->Fenster);
  EXPECT_NE(a->Fenster, b->Fenster);
  EXPECT_EQ(a->Fenster->windowTitle(), "8-Kanal-Analyser [1]");
  EXPECT_EQ(b->Fenster->windowTitle(), "8-Kanal-Analyser [2]");
  EXPECT_TRUE(b->Fenster->isVisible());

  // QPointer turns null when its window is destroyed, so the check after the deletion never
  // touches a dangling pointer.
  QPointer<TMyAnalyser> fa = a->Fenster;
  // DeleteMarked works on the marked blocks, so the other marks are cleared first; otherwise b
  // could go as well.
  form->HauptPlatine->MarkiereAlle(false);
  form->HauptPlatine->Markiere(a, true);
  form->HauptPlatine->DeleteMarked();
  EXPECT_TRUE(fa.isNull());
  EXPECT_EQ(b->Fenster->windowTitle(), "8-Kanal-Analyser [1]");  // renumbered
}

TEST_F(AnalyserBindung, TheWindowSettingsTravelWithTheProject) {
  TBT_Analyser* a = Place<TBT_Analyser>();
  a->Fenster->Labels[3]->setText("Strobe");
  a->Fenster->CB_Systemtakt->setCurrentIndex(4);
  const QString datei = program.path() + "/analyser.prj";
  ASSERT_TRUE(form->SaveProjekt(datei));
  // The new project comes between saving and loading, so that the values checked below come from
  // the file. The pointer a is not used after this.
  form->NeuesProjekt();
  ASSERT_TRUE(form->LoadProjekt(datei));
  auto* b = dynamic_cast<TBT_Analyser*>(form->HauptPlatine->Bauteile.back());
  ASSERT_TRUE(b && b->Fenster);
  EXPECT_EQ(b->Fenster->Labels[3]->text(), "Strobe");
  EXPECT_EQ(b->Fenster->CB_Systemtakt->currentIndex(), 4);
}

namespace {
// Notes, in order, each window that was brought to the front.
class NachVorneLog : public QObject {
 public:
  std::vector<std::string> log;
  void Watch(QWidget* w, std::string name) {
    names_[w] = std::move(name);
    w->installEventFilter(this);
  }
  // Returning false lets the event go on to its window, so watching does not change what happens.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ZOrderChange && names_.count(o)) log.push_back(names_[o]);
    return false;
  }

 private:
  std::map<QObject*, std::string> names_;
};
}  // namespace

// F12, the menu item and the tool button show the front panel, and first
// bring every open analyser window to the front.
TEST_F(AnalyserBindung, ShowingTheFrontPanelBringsTheAnalysersToTheFront) {
  TBT_Analyser* a = Place<TBT_Analyser>();
  TBT_Analyser* b = Place<TBT_Analyser>();
  ASSERT_TRUE(a && b && a->Fenster && b->Fenster);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Each way is a name for the failure message and the command that triggers it.
  const struct {
    const char* name;
    std::function<void()> command;
  } ways[] = {
      {"F12", [this] { QTest::keyClick(form.get(), Qt::Key_F12); }},
      {"menu", [this] { form->FPAnzeigen->trigger(); }},
      {"button", [this] { form->SB_Front->click(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // A new log for each way starts empty, and its destruction at the end of the pass removes the
    // event filters.
    NachVorneLog watch;
    watch.Watch(a->Fenster, "A1");
    watch.Watch(b->Fenster, "A2");
    watch.Watch(front.get(), "FP");
    way.command();
    ASSERT_EQ(watch.log.size(), 3u);
    EXPECT_EQ(watch.log.back(), "FP");
    // The order of the two analysers is free, so they are sorted; the last entry stays out of the
    // sort because the front panel must come last.
    std::sort(watch.log.begin(), watch.log.end() - 1);
    EXPECT_EQ(watch.log, (std::vector<std::string>{"A1", "A2", "FP"}));
    EXPECT_TRUE(front->isVisible());
    // The main window must be active again, or the next way would start from a different window
    // order.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
}
