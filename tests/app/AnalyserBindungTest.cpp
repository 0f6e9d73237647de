#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>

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

  QPointer<TMyAnalyser> fa = a->Fenster;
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
  form->NeuesProjekt();
  ASSERT_TRUE(form->LoadProjekt(datei));
  auto* b = dynamic_cast<TBT_Analyser*>(form->HauptPlatine->Bauteile.back());
  ASSERT_TRUE(b && b->Fenster);
  EXPECT_EQ(b->Fenster->Labels[3]->text(), "Strobe");
  EXPECT_EQ(b->Fenster->CB_Systemtakt->currentIndex(), 4);
}
