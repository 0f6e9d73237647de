#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Bibo.h"
#include "BiboGenerator.h"
#include "ClassRegistry.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "IOBauteil.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "Quellklassen.h"
#include "ScriptedDialogHost.h"

namespace {
class Generator : public Hauptfenster {
 protected:
  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    written = GenerateLibraryFiles(*form, out.path());
  }
  QTemporaryDir out;
  QStringList written;
};
}  // namespace

TEST_F(Generator, EveryCategoryFileExistsAndLoadsBackWhatWasWritten) {
  QStringList loaded;
  for (const TBiboInhalt& inhalt : BiboInhalte()) {
    ASSERT_TRUE(QFile::exists(QDir(out.path()).filePath(inhalt.Datei))) << inhalt.Datei;
    form->Bibliothek->BiboPfad = out.path() + "/";
    form->Bibliothek->LoadLibraryFile(inhalt.Datei);
    for (auto& entry : form->Bibliothek->Eintraege) loaded << entry->ClassName();
  }
  EXPECT_EQ(loaded, written);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Generator, ThePaletteOffersEveryComponentThatExists) {
  // Only the base classes and the free text are not offered.
  const QStringList notOffered = {"TBauteil", "TIOBauteil", "TSegment", "TGrundBT", "TText", "TMakro"};
  // The program's own classes: other tests register classes of their own.
  const auto quelle = QuellKlassen(VEKTRONA_SOURCE_DIR);
  for (const QString& name : RegisteredClasses()) {
    if (notOffered.contains(name) || !quelle.count(name) || !GetClass(name)) continue;
    std::unique_ptr<TPersistent> obj(CreateByName(name));
    if (!dynamic_cast<TIOBauteil*>(obj.get())) continue;
    EXPECT_TRUE(written.contains(name)) << name.toStdString() << " is registered but in no library file";
  }
  EXPECT_TRUE(written.contains("TBTAnd"));
}

TEST_F(Generator, LibraryFilesHoldNoElementFlags) {
  // A library stream is readable by a sheet that expects no element data.
  TMemoryStream s;
  s.LoadFromFile(QDir(out.path()).filePath("gatter.bib"));
  ASSERT_GT(s.Size(), 5);
  s.SetPosition(5);
  TReader r(s);
  QWidget view;
  TPlatine sheet(&view);
  sheet.OhneElemente = true;
  sheet.ReadBauteile(s, r, 2);
  EXPECT_EQ(r.Remaining(), s.Size() - s.Position());
  int decorations = r.ReadInteger();
  EXPECT_EQ(decorations, 0);
}

#include <QTest>

TEST_F(Generator, APressInThePaletteStartsPlacingACopyOnTheSheet) {
  form->Bibliothek->BiboPfad = out.path() + "/";
  form->Bibliothek->LoadLibraryFile("gatter.bib");
  ASSERT_FALSE(form->Bibliothek->Eintraege.empty());
  TCanvas m;
  form->Bibliothek->SetMapping(m);
  QTest::mousePress(form->Bibliothek, Qt::LeftButton, {}, m.LPtoDP({50, form->Bibliothek->Positionen[1] - 40}));
  TPlatine* sheet = form->HauptPlatine;
  ASSERT_EQ(sheet->Modus, pmEinfuegen);
  TIOBauteil* placed = nullptr;
  for (TBauteil* b : sheet->Bauteile)
    if (b->IstIOBauteil) placed = static_cast<TIOBauteil*>(b);
  ASSERT_TRUE(placed);
  EXPECT_STREQ(placed->ClassName(), form->Bibliothek->Eintraege[1]->ClassName());
  EXPECT_TRUE(sheet->AusBibliothek);
  QPoint p(sheet->ScrollX + 200, sheet->ScrollY + 200);
  QTest::mouseMove(sheet, p);
  QTest::mouseRelease(sheet, Qt::LeftButton, {}, p);
  EXPECT_EQ(sheet->Modus, pmAuswahl);
  EXPECT_GT(placed->X, 0);
  EXPECT_EQ(placed->Nummer, 1);
}
