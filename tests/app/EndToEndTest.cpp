#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "Bibo.h"
#include "BiboGenerator.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"

namespace {
// The whole way a user goes: categories from the menu, components pressed in
// the palette and dropped on the sheet, wires drawn with the mouse.
class EndToEnd : public Hauptfenster {
 protected:
  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    GenerateLibraryFiles(*form, program.path() + "/ZYK_BIBO");
    form->show();
    form->showNormal();
    form->resize(1100, 800);
    sheet = form->HauptPlatine;
  }
  void Category(const QString& caption) {
    for (QMenu* group : form->BiboGruppen)
      for (QAction* a : group->actions())
        if (a->text() == caption) return a->trigger();
    FAIL() << caption.toStdString();
  }
  // Presses the palette entry of the class and drops the block with its centre at the sheet pixel.
  TIOBauteil* Drop(const char* klasse, QPoint at) {
    TBibo* bibo = form->Bibliothek;
    for (size_t i = 0; i < bibo->Eintraege.size(); ++i) {
      if (qstrcmp(bibo->Eintraege[i]->ClassName(), klasse) != 0) continue;
      TCanvas m;
      bibo->SetMapping(m);
      QTest::mousePress(bibo, Qt::LeftButton, {}, m.LPtoDP({50, bibo->Positionen[i] - 40}));
      QTest::mouseMove(sheet, at);
      QTest::mouseRelease(sheet, Qt::LeftButton, {}, at);
      return static_cast<TIOBauteil*>(LastComponent());
    }
    ADD_FAILURE() << klasse << " is not in the palette";
    return nullptr;
  }
  TBauteil* LastComponent() const {
    for (auto it = sheet->Bauteile.rbegin(); it != sheet->Bauteile.rend(); ++it)
      if ((*it)->IstIOBauteil) return *it;
    return nullptr;
  }
  QPoint Px(QPoint logical) const { return sheet->LogicalToClient(logical); }
  // A wire from a pin end through the corner to another pin end, drawn in select mode.
  void Wire(QPoint from, QPoint to) {
    QTest::mousePress(sheet, Qt::LeftButton, {}, Px(from));
    QPoint corner(to.x(), from.y());
    QTest::mouseMove(sheet, Px(corner));
    QTest::mousePress(sheet, Qt::LeftButton, {}, Px(corner));
    QTest::mouseMove(sheet, Px(to));
    QTest::mousePress(sheet, Qt::LeftButton, {}, Px(to));
    QTest::mousePress(sheet, Qt::RightButton, {}, Px(to));
    QTest::mousePress(sheet, Qt::RightButton, {}, Px(to));  // back to select mode
  }

  TPlatine* sheet = nullptr;
};
}  // namespace

TEST_F(EndToEnd, AGateAndTwoLedsFromThePaletteWiredWithTheMouse) {
  QPoint origin(sheet->ScrollX, sheet->ScrollY);
  Category("Gatter");
  EXPECT_EQ(form->BiboButton->text(), "Gatter");
  TIOBauteil* gate = Drop("TBTAnd", origin + QPoint(150, 150));
  Category("Anzeigen");
  TIOBauteil* led1 = Drop("TBTLed", origin + QPoint(400, 100));
  TIOBauteil* led2 = Drop("TBTLed", origin + QPoint(400, 250));
  ASSERT_TRUE(gate && led1 && led2);
  EXPECT_EQ(led1->Nummer, 1);
  EXPECT_EQ(led2->Nummer, 2);
  EXPECT_TRUE(led1->Element && led2->Element) << "the LEDs have their elements on the front panel";
  EXPECT_TRUE(dialogs.messages.empty());

  QPoint out(gate->Ausgaenge[0]->X, gate->Ausgaenge[0]->Y);
  Wire(out, {led1->Eingaenge[0]->X, led1->Eingaenge[0]->Y});
  Wire(out, {led2->Eingaenge[0]->X, led2->Eingaenge[0]->Y});
  EXPECT_EQ(sheet->Modus, pmAuswahl);
  EXPECT_TRUE(gate->Ausgaenge[0]->Verbunden);
  EXPECT_TRUE(led1->Eingaenge[0]->Verbunden);
  EXPECT_TRUE(led2->Eingaenge[0]->Verbunden);
  EXPECT_FALSE(gate->Eingaenge[0]->Verbunden);

  // One net: the gate's output drives both LEDs.
  sheet->PrepareRun();
  EXPECT_FALSE(sheet->Kurzschluss);
  EXPECT_EQ(led1->Quellen[0], &gate->Ausgangswerte[0]);
  EXPECT_EQ(led2->Quellen[0], &gate->Ausgangswerte[0]);
  sheet->StopRun();
}
