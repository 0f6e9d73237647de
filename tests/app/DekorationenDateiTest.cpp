/*
 * Saves a project whose front panel holds decoration elements, moves it to a second folder and
 * loads it there, then compares the elements with what was set before. Both tests go through the
 * main window's own save and load commands. File names and answers come from the scripted dialog
 * queues, so each has to be queued before the command that asks for it.
 */
#include <gtest/gtest.h>

#include "Hauptfenster.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Beschriftung.h"
#include "Design.h"
#include "Flaeche.h"
#include "Logo.h"
#include "Rahmen.h"
#include "Skale.h"

namespace {
struct DekorationenDatei : Hauptfenster {
  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    form->show();
  }
  TDesign* Design() const { return front->HauptDesign; }
  template <class T>
  T* Add() {
    // The cast gives null when the created element is not a T.
    return dynamic_cast<T*>(Design()->AddElement(QString::fromLatin1(T::StaticClassName)));
  }
  bool SaveAs(const QString& path) {
    dialogs.files.push_back(path);
    return form->Speichernals1Click();
  }
  QTemporaryDir alt, neu;
};

TEST_F(DekorationenDatei, DecorationsComeBackWithTheProjectAndItsPicturesFromItsNewFolder) {
  QImage bild(14, 9, QImage::Format_RGB32);
  bild.fill(Qt::red);
  ASSERT_TRUE(bild.save(alt.path() + "/logo.bmp", "BMP"));
  auto* rahmen = Add<TRahmen>();
  auto* text = Add<TBeschriftung>();
  auto* skale = Add<TSkale>();
  auto* flaeche = Add<TFlaeche>();
  auto* logo = Add<TLogo>();
  ASSERT_TRUE(rahmen && text && skale && flaeche && logo);
  rahmen->setGeometry(8, 8, 200, 120);
  rahmen->Bevel()->SetShape(TBevel::bsFrame);
  text->move(20, 30);
  text->Text = "Kessel 2";
  skale->SetSKOrientierung(TSkale::unten);
  flaeche->theShape.Shape = TShape::stEllipse;
  ASSERT_TRUE(logo->LadeBild(alt.path() + "/logo.bmp"));
  logo->DateiName = alt.path() + "/logo.bmp";
  logo->move(150, 90);
  // The frame goes to the back of the list's order: the file keeps the stacking.
  Design()->SelectElement(Design()->IndexOfElement(flaeche));
  // The shape was added fourth; sent to the back it takes index 0 and the three before it move up
  // by one, while the logo stays last. The class list checked after loading is in this order.
  Design()->SendSelectedToBack();
  Design()->Deselect(-1);
  ASSERT_TRUE(SaveAs(alt.path() + "/anlage.prj"));

  // The project and its picture move; the old folder is gone.
  ASSERT_TRUE(QFile::copy(alt.path() + "/anlage.prj", neu.path() + "/anlage.prj"));
  // The copy is named in upper case while the project refers to logo.bmp, so the picture must be
  // found whatever the case of its name. DateiName keeps the lower-case spelling after loading.
  ASSERT_TRUE(QFile::copy(alt.path() + "/logo.bmp", neu.path() + "/LOGO.BMP"));
  // With the old folder gone, the absolute path set before saving leads nowhere, and the picture
  // can only come from the project's new folder.
  alt.remove();
  ASSERT_TRUE(form->LoadProjekt(neu.path() + "/anlage.prj"));
  EXPECT_TRUE(dialogs.messages.empty());
  const auto& e = Design()->Elemente;
  ASSERT_EQ(e.size(), 5u);
  const char* klassen[] = {"TFlaeche", "TRahmen", "TBeschriftung", "TSkale", "TLogo"};
  for (size_t i = 0; i < 5; ++i) EXPECT_STREQ(e[i]->ClassName(), klassen[i]) << i;
  EXPECT_EQ(static_cast<TFlaeche*>(e[0])->theShape.Shape, TShape::stEllipse);
  EXPECT_EQ(e[1]->geometry(), QRect(8, 8, 200, 120));
  EXPECT_EQ(static_cast<TRahmen*>(e[1])->Bevel()->Shape(), TBevel::bsFrame);
  EXPECT_EQ(static_cast<TBeschriftung*>(e[2])->Text, "Kessel 2");
  EXPECT_EQ(e[2]->pos(), QPoint(20, 30));
  EXPECT_EQ(static_cast<TSkale*>(e[3])->SKOrientierung(), TSkale::unten);
  auto* l = static_cast<TLogo*>(e[4]);
  EXPECT_EQ(l->DateiName, neu.path() + "/logo.bmp");
  // Position from the move, size from the picture itself, 14 by 9.
  EXPECT_EQ(l->geometry(), QRect(150, 90, 14, 9));
  EXPECT_EQ(l->Bild.pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(DekorationenDatei, AMissingPictureStopsTheLoadingWithAFileError) {
  QImage bild(14, 9, QImage::Format_RGB32);
  bild.fill(Qt::red);
  ASSERT_TRUE(bild.save(alt.path() + "/pumpe.bmp", "BMP"));
  auto* logo = Add<TLogo>();
  ASSERT_TRUE(logo->LadeBild(alt.path() + "/pumpe.bmp"));
  logo->DateiName = alt.path() + "/pumpe.bmp";
  Add<TLogo>();  // never given a picture: loads as the placeholder
  ASSERT_TRUE(SaveAs(alt.path() + "/anlage.prj"));
  ASSERT_TRUE(QFile::copy(alt.path() + "/anlage.prj", neu.path() + "/anlage.prj"));
  // The picture was not copied to the new folder, so after this neither place can supply it.
  QFile::remove(alt.path() + "/pumpe.bmp");
  EXPECT_FALSE(form->LoadProjekt(neu.path() + "/anlage.prj"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains("pumpe.bmp")) << dialogs.messages[0].text.toStdString();

  // With the picture back beside the project both bitmaps load.
  ASSERT_TRUE(bild.save(neu.path() + "/pumpe.bmp", "BMP"));
  // Queued ahead, so that a question put by this second load is answered with No.
  dialogs.answers.push_back(IDNO);
  ASSERT_TRUE(form->LoadProjekt(neu.path() + "/anlage.prj"));
  ASSERT_EQ(Design()->Elemente.size(), 2u);
  // The first logo takes the size of its bitmap, the second the 40 by 40 of the placeholder.
  EXPECT_EQ(Design()->Elemente[0]->size(), QSize(14, 9));
  EXPECT_EQ(Design()->Elemente[1]->size(), QSize(40, 40));
}
}  // namespace
