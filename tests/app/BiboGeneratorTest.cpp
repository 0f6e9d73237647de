/*
 * Generates the component library files into a temporary folder and checks them from several
 * sides. The Generator tests load the files back and compare them with the list of class names the
 * generator returned, with the captions and with the registered classes. The PaletteClick tests
 * load one library into the palette and send mouse events by hand, following a block from the
 * press on its entry to its placing or deletion on the sheet.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "Bibo.h"
#include "BiboGenerator.h"
#include "ClassRegistry.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "IOBauteil.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"

namespace {
class Generator : public Hauptfenster {
 protected:
  // The form must exist before the generator can use it, so the base set-up and Start come first.
  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    written = GenerateLibraryFiles(*form, out.path());
  }
  // The folder and its files are removed when the fixture is destroyed, so each test generates its
  // own set.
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
  // Compares order as well as content: the entries of all files, joined in the order of
  // BiboInhalte, must equal the generator's list.
  EXPECT_EQ(loaded, written);
  EXPECT_TRUE(dialogs.messages.empty());
}

// The palette and the parts list show every entry with a caption.
TEST_F(Generator, EveryPaletteEntryHasACaptionInBothLanguages) {
  form->Bibliothek->BiboPfad = out.path() + "/";
  int entries = 0;
  for (const TBiboInhalt& inhalt : BiboInhalte()) {
    form->Bibliothek->LoadLibraryFile(inhalt.Datei);
    for (auto& entry : form->Bibliothek->Eintraege) {
      const QString klasse = QString::fromLatin1(entry->ClassName());
      for (int sprache : {0, 1})
        EXPECT_FALSE(TBibo::GetCaption(klasse, sprache).trimmed().isEmpty())
            << inhalt.Datei << ": " << klasse.toStdString() << " has no caption in language " << sprache;
      ++entries;
    }
  }
  // The count shows that the loops really met every entry written; with empty libraries the
  // caption checks alone would pass.
  EXPECT_EQ(entries, written.size());
}

TEST_F(Generator, ThePaletteOffersEveryComponentThatExists) {
  // Only the base classes and the free text are not offered.
  const QStringList notOffered = {"TBauteil", "TIOBauteil", "TSegment", "TGrundBT", "TText", "TMakro"};
  for (const QString& name : RegisteredClasses()) {
    if (notOffered.contains(name)) continue;
    std::unique_ptr<TPersistent> obj(CreateByName(name));
    // Registered classes that are not IO blocks have no place in the palette and are skipped.
    if (!dynamic_cast<TIOBauteil*>(obj.get())) continue;
    EXPECT_TRUE(written.contains(name)) << name.toStdString() << " is registered but in no library file";
  }
  // One known name guards against a loop that skipped everything and so checked nothing.
  EXPECT_TRUE(written.contains("TBTAnd"));
}

TEST_F(Generator, LibraryFilesHoldNoElementFlags) {
  // A library stream is readable by a sheet that expects no element data.
  TMemoryStream s;
  s.LoadFromFile(QDir(out.path()).filePath("gatter.bib"));
  // Reading starts at byte 5, so the file must be longer than that.
  ASSERT_GT(s.Size(), 5);
  s.SetPosition(5);
  TReader r(s);
  QWidget view;
  TPlatine sheet(&view);
  // Set before reading, as it tells the sheet to expect no element data.
  sheet.OhneElemente = true;
  sheet.ReadBauteile(s, r, 2);
  // Reader and stream must agree on how much is left, or the integer read next would come from the
  // wrong place.
  EXPECT_EQ(r.Remaining(), s.Size() - s.Position());
  int decorations = r.ReadInteger();
  EXPECT_EQ(decorations, 0);
}

namespace {
// The palette on the main window; mouse events go where the platform sends
// them: to the widget that holds the mouse, else to the one pressed.
class PaletteClick : public Generator {
 protected:
  void SetUp() override {
    Generator::SetUp();
    form->show();
    form->Bibliothek->BiboPfad = out.path() + "/";
    form->Bibliothek->LoadLibraryFile("gatter.bib");
    // Entry() aims at index 1, so at least two entries are needed.
    ASSERT_GE(form->Bibliothek->Eintraege.size(), 2u);
    sheet = form->HauptPlatine;
  }
  // The position is given in the target's coordinates and goes through global ones, so it stays
  // the same point on the screen when another widget holds the mouse.
  void Send(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint pos, Qt::MouseButtons held = {}) {
    QWidget* receiver = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : target;
    QPoint global = target->mapToGlobal(pos);
    // A press counts its own button among those held, while a release does not. A drag has to pass
    // the held button itself.
    if (type == QEvent::MouseButtonPress) held |= button;
    QMouseEvent e(type, receiver->mapFromGlobal(global), global, button, held, {});
    QApplication::sendEvent(receiver, &e);
  }
  QPoint Entry() const {
    TCanvas m;
    form->Bibliothek->SetMapping(m);
    // The point is worked out in the palette's logical units and turned into pixels with the
    // palette's own mapping.
    return m.LPtoDP({50, form->Bibliothek->Positionen[1] - 40});
  }
  // Press and release on the second entry without moving.
  void ClickEntry() {
    Send(form->Bibliothek, QEvent::MouseButtonPress, Qt::LeftButton, Entry());
    Send(form->Bibliothek, QEvent::MouseButtonRelease, Qt::LeftButton, Entry());
  }
  void MoveTo(QPoint p) { Send(sheet, QEvent::MouseMove, Qt::NoButton, p); }
  void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    Send(sheet, QEvent::MouseButtonPress, button, p);
    Send(sheet, QEvent::MouseButtonRelease, button, p);
  }
  // Gives the first IO block on the sheet, or nullptr when there is none. Centre() uses the result
  // unchecked, so it needs a placed block.
  TIOBauteil* Placed() const {
    for (TBauteil* b : sheet->Bauteile)
      if (b->IstIOBauteil) return static_cast<TIOBauteil*>(b);
    return nullptr;
  }
  QPoint Centre() const { return Placed()->GetBounds().Center(); }
  // A point of the sheet inside the view.
  QPoint Inside(int dx, int dy) const { return QPoint(sheet->ScrollX + dx, sheet->ScrollY + dy); }
  TPlatine* sheet = nullptr;
};
}  // namespace

TEST_F(PaletteClick, APressDraggedOntoTheSheetPlacesACopyWhereItIsReleased) {
  // The press alone already puts the copy on the sheet in insert mode; the release over the sheet
  // ends the insertion.
  Send(form->Bibliothek, QEvent::MouseButtonPress, Qt::LeftButton, Entry());
  ASSERT_EQ(sheet->Modus, pmEinfuegen);
  TIOBauteil* placed = Placed();
  ASSERT_TRUE(placed);
  EXPECT_STREQ(placed->ClassName(), form->Bibliothek->Eintraege[1]->ClassName());
  EXPECT_TRUE(sheet->AusBibliothek);
  // The left button is passed as held, which makes this move a drag.
  Send(sheet, QEvent::MouseMove, Qt::NoButton, Inside(200, 200), Qt::LeftButton);
  Send(sheet, QEvent::MouseButtonRelease, Qt::LeftButton, Inside(200, 200));
  EXPECT_EQ(sheet->Modus, pmAuswahl);
  EXPECT_GT(placed->X, 0);
  EXPECT_EQ(placed->Nummer, 1);
}

TEST_F(PaletteClick, TheBlockFollowsTheMouseUntilALeftClickPlacesIt) {
  ClickEntry();
  ASSERT_EQ(sheet->Modus, pmEinfuegen);
  ASSERT_TRUE(Placed());
  MoveTo(Inside(200, 150));
  QPoint first = Centre();
  QPoint mouse = sheet->ClientToLogical(Inside(200, 150));
  // The block snaps to the grid, so its centre may be off the mouse by up to one grid step in each
  // direction.
  EXPECT_LE(std::abs(first.x() - mouse.x()), sheet->Raster);
  EXPECT_LE(std::abs(first.y() - mouse.y()), sheet->Raster);
  // The mouse goes 120 pixels right and 100 down with no button held, and the block must follow
  // both ways.
  MoveTo(Inside(320, 250));
  QPoint second = Centre();
  EXPECT_GT(second.x(), first.x());
  EXPECT_GT(second.y(), first.y());
  // Both positions lie on the grid, so the distance between them is a whole number of grid steps.
  EXPECT_EQ((second - first).x() % sheet->Raster, 0);
  EXPECT_EQ(sheet->Modus, pmEinfuegen);
  // The click comes at the point of the last move, so placing must leave the block exactly where
  // it was.
  Click(Inside(320, 250));
  EXPECT_EQ(sheet->Modus, pmAuswahl);
  EXPECT_EQ(Centre(), second);
  EXPECT_FALSE(sheet->Ziehen);
}

TEST_F(PaletteClick, ARightPressDeletesTheBlock) {
  ClickEntry();
  MoveTo(Inside(200, 150));
  // No release is sent: the press alone must remove the block and end insert mode.
  Send(sheet, QEvent::MouseButtonPress, Qt::RightButton, Inside(200, 150));
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_EQ(sheet->Modus, pmAuswahl);
}
