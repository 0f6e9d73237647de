/*
 * Tests the decorative front panel elements: scale, label, frame, shape, logo and macro. Most go
 * through the same stages: set properties, compare the record written by Schreibe byte by byte,
 * read it into a fresh element with Lies, and then change settings through a scripted dialog that
 * ends in OK or Cancel. Painting is checked by single pixels of a grabbed image. The last tests
 * put five kinds on a design surface, write and read them together, and check the dialog texts.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "Beschriftung.h"
#include "ClassRegistry.h"
#include "Codecs.h"
#include "Design.h"
#include "FarbQuadrat.h"
#include "Flaeche.h"
#include "FlaecheDlg.h"
#include "FPMakro.h"
#include "Frontplatte.h"
#include "LabelDialog.h"
#include "Logo.h"
#include "Rahmen.h"
#include "RahmenDlg.h"
#include "Skale.h"
#include "SkaleDlg.h"
#include "Sprache.h"
#include "Wiederherstellen.h"
#include "Zahlen.h"

using namespace zahlentest;

namespace {
// The base record of an element numbered 1, not transparent.
const QByteArray kBasis("\x02\x01\x08", 3);

// Builds the two bytes with the same PutInt16 layout that the records use. Negative values keep
// their sign bits, which the damaged scale record below needs for -4.
QByteArray Le16(int v) {
  uint8_t b[2];
  PutInt16(b, int16_t(v));
  return QByteArray(reinterpret_cast<const char*>(b), 2);
}
QByteArray Le32(int v) {
  uint8_t b[4];
  PutInt32(b, v);
  return QByteArray(reinterpret_cast<const char*>(b), 4);
}

// grab renders the widget into an image without showing it, so each call sees the current
// properties.
QColor Pixel(QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); }

// The three settings share one range, 1 to 100, and values outside move to the nearer end: 250
// becomes 100 and -5 becomes 1.
TEST(Skale, SettingsStayWithinOneToHundred) {
  TSkale s;
  EXPECT_EQ(s.size(), QSize(200, 30));
  EXPECT_EQ(s.SKOrientierung(), TSkale::oben);
  EXPECT_EQ(s.SKTeile(), 20);
  const std::pair<int, int> faelle[] = {{0, 1}, {250, 100}, {-5, 1}, {37, 37}};
  for (auto [ein, aus] : faelle) {
    s.SetSKTeile(ein);
    s.SetSKGrossStart(ein);
    s.SetSKGrossSchritt(ein);
    EXPECT_EQ(s.SKTeile(), aus) << ein;
    EXPECT_EQ(s.SKGrossStart(), aus) << ein;
    EXPECT_EQ(s.SKGrossSchritt(), aus) << ein;
  }
}

TEST(Skale, LongTicksFromTheStartEveryStep) {
  TSkale s;
  std::vector<int> lang;
  for (int b = 0; b <= s.SKTeile(); ++b)
    if (s.IstGross(b)) lang.push_back(b);
  EXPECT_EQ(lang, (std::vector<int>{0, 5, 10, 15, 20}));
  // The start counts from 1 while the divisions count from 0: start 3 with step 4 gives the
  // divisions 2, 6, 10, 14 and 18.
  s.SetSKGrossStart(3);
  s.SetSKGrossSchritt(4);
  lang.clear();
  for (int b = 0; b <= s.SKTeile(); ++b)
    if (s.IstGross(b)) lang.push_back(b);
  EXPECT_EQ(lang, (std::vector<int>{2, 6, 10, 14, 18}));
}

TEST(Skale, TicksAreDrawnAlongTheChosenSide) {
  // 201 wide: division b lies at x = 10 b. Long ticks cross the element,
  // short ones cover the half at the chosen side.
  const QColor schwarz(0, 0, 0), flaeche = ToQColor(clBtnFace);
  TSkale s;
  // 20 divisions over 201 pixels put a tick on every tenth pixel, including both ends. The height
  // of 30 puts y = 5 in the upper half and y = 25 in the lower half.
  s.resize(201, 30);
  EXPECT_EQ(Pixel(s, 0, 2), schwarz) << "long tick 0";
  EXPECT_EQ(Pixel(s, 50, 2), schwarz) << "long tick 5";
  EXPECT_EQ(Pixel(s, 10, 25), schwarz) << "short tick 1 at the bottom";
  EXPECT_EQ(Pixel(s, 10, 5), flaeche) << "short tick 1 only half way";
  EXPECT_EQ(Pixel(s, 15, 25), flaeche);
  // The sides with short ticks are the lower half for oben, the upper for unten, the left for
  // rechts and the right for links.
  s.SetSKOrientierung(TSkale::unten);
  EXPECT_EQ(Pixel(s, 10, 5), schwarz);
  EXPECT_EQ(Pixel(s, 10, 25), flaeche);
  s.SetSKOrientierung(TSkale::rechts);
  // The orientation setter does not have to swap the sides; the test sets the upright size itself.
  // The swap belongs to the dialog.
  s.resize(30, 201);
  EXPECT_EQ(Pixel(s, 5, 10), schwarz);
  EXPECT_EQ(Pixel(s, 25, 10), flaeche);
  EXPECT_EQ(Pixel(s, 25, 50), schwarz);
  s.SetSKOrientierung(TSkale::links);
  EXPECT_EQ(Pixel(s, 25, 10), schwarz);
  EXPECT_EQ(Pixel(s, 5, 10), flaeche);
}

TEST(Skale, RecordBytesAndReadingTakesTheSize) {
  TSkale s;
  s.ElementNummer = 1;
  s.SetSKTeile(12);
  s.SetSKGrossStart(2);
  s.SetSKGrossSchritt(3);
  s.SetSKOrientierung(TSkale::links);
  s.resize(40, 150);
  const QByteArray satz = Schreibe(s);
  // The order is parts, first long tick, step, one byte for the orientation, width and height.
  // links is stored as 1.
  EXPECT_EQ(satz, kBasis + Le16(12) + Le16(2) + Le16(3) + QByteArray(1, '\x01') + Le16(40) + Le16(150));
  TSkale t;
  Lies(t, satz);
  EXPECT_EQ(t.SKTeile(), 12);
  EXPECT_EQ(t.SKGrossStart(), 2);
  EXPECT_EQ(t.SKGrossSchritt(), 3);
  EXPECT_EQ(t.SKOrientierung(), TSkale::links);
  EXPECT_EQ(t.size(), QSize(40, 150));
  // A damaged record keeps its values within the limits.
  TSkale u;
  // Reading applies the same limits as the setters: 0 becomes 1, 999 becomes 100 and -4 becomes 1.
  // The orientation byte 9 matches no side and falls back to oben.
  Lies(u, kBasis + Le16(0) + Le16(999) + Le16(-4) + QByteArray(1, '\x09') + Le16(40) + Le16(150));
  EXPECT_EQ(u.SKTeile(), 1);
  EXPECT_EQ(u.SKGrossStart(), 100);
  EXPECT_EQ(u.SKGrossSchritt(), 1);
  EXPECT_EQ(u.SKOrientierung(), TSkale::oben);
}

TEST(Skale, DialogSwapsTheSidesWhenTheDirectionTurns) {
  // Starting from 200 by 30 with oben, a turn to rechts or links swaps the sides to 30 by 200,
  // while unten runs in the same direction and keeps them.
  struct {
    TSkale::TOrientierung neu;
    QSize groesse;
  } faelle[] = {{TSkale::rechts, {30, 200}}, {TSkale::links, {30, 200}}, {TSkale::unten, {200, 30}}};
  for (auto& f : faelle) {
    ScriptedDialogHost host;
    TSkale s;
    s.userEdit = true;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TSkaleDlg&>(d);
      EXPECT_TRUE(dlg.OKnopf->isChecked());
      EXPECT_EQ(dlg.STeile->value(), 20);
      dlg.STeile->setValue(8);
      dlg.GrossStart->setValue(2);
      dlg.GrossStrich->setValue(4);
      // The buttons stand in the numeric order of the orientations, since f.neu is the index into
      // this array.
      QRadioButton* knopf[] = {dlg.RKnopf, dlg.LKnopf, dlg.OKnopf, dlg.UKnopf};
      knopf[f.neu]->setChecked(true);
      return int(mrOk);
    });
    s.ShowProperties();
    EXPECT_EQ(s.size(), f.groesse) << int(f.neu);
    EXPECT_EQ(s.SKOrientierung(), f.neu);
    EXPECT_EQ(s.SKTeile(), 8);
    EXPECT_EQ(s.SKGrossStart(), 2);
    EXPECT_EQ(s.SKGrossSchritt(), 4);
  }
  // Outside edit mode no dialog opens.
  ScriptedDialogHost host;
  TSkale s;
  s.ShowProperties();
  EXPECT_TRUE(host.dialogTitles.empty());
}

TEST(Beschriftung, RecordBytesCutTheTextToSixty) {
  TBeschriftung b;
  EXPECT_EQ(b.size(), QSize(60, 20));
  EXPECT_EQ(b.Text, "Text");
  b.ElementNummer = 1;
  // 70 characters are ten more than the record holds. Each "ä" becomes the single byte E4, so the
  // length byte 60 counts characters and bytes alike.
  b.Text = QString(70, QChar(u'ä'));
  b.Hintergrundfarbe = clYellow;
  b.Schrift.Name = "Courier New";
  b.Schrift.Height = -16;
  b.Schrift.Style = fsBold | fsUnderline;
  b.Schrift.Color = clBlue;
  b.resize(90, 24);
  const QByteArray satz = Schreibe(b);
  TElementFont f;
  f.Name = "Courier New";
  f.Height = -16;
  f.Style = fsBold | fsUnderline;
  f.Color = clBlue;
  const auto font = f.Encode();
  // The font comes right after the base, then the background colour, the text with its length
  // byte, and the size last.
  const QByteArray erwartet = kBasis + QByteArray(reinterpret_cast<const char*>(font.data()), int(font.size())) +
                              Le32(clYellow) + QByteArray(1, char(60)) + QByteArray(60, '\xE4') + Le16(90) +
                              Le16(24);
  EXPECT_EQ(satz, erwartet);

  TBeschriftung t;
  Lies(t, satz);
  EXPECT_EQ(t.Text, QString(60, QChar(u'ä')));
  EXPECT_EQ(t.Hintergrundfarbe, clYellow);
  EXPECT_EQ(t.Schrift.Name, "Courier New");
  EXPECT_EQ(t.Schrift.Height, -16);
  EXPECT_EQ(t.Schrift.Style, fsBold | fsUnderline);
  EXPECT_EQ(t.Schrift.Color, clBlue);
  EXPECT_EQ(t.size(), QSize(90, 24));
}

TEST(Beschriftung, PaintsItsBackgroundUnlessTransparent) {
  TBeschriftung b;
  b.Hintergrundfarbe = clYellow;
  // An empty text leaves the background free of letters at the pixel tested.
  b.Text = "";
  EXPECT_EQ(Pixel(b, 2, 2), ToQColor(clYellow));
  b.Text = "WWWW";
  b.Schrift.Height = -16;
  // The text is centred: its middle lies at the element's middle.
  QImage img = b.grab().toImage();
  // Finds the leftmost and the rightmost column with a fully black pixel; smoothed edges of
  // letters are not counted. Their middle should be 30 in the 60 pixel wide element, and the
  // tolerance of 2 allows for the side bearings of the font.
  int links = -1, rechts = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixelColor(x, y) == QColor(0, 0, 0)) {
        if (links < 0) links = x;
        rechts = x;
      }
  // Without any black pixel the middle below would be meaningless, so the test ends here.
  ASSERT_GE(links, 0);
  EXPECT_NEAR((links + rechts) / 2.0, 30, 2);
  // In the transparent state the stored background picture shows through; green instead of yellow
  // proves that the own colour is no longer painted.
  b.Hintergrund = QImage(b.size(), QImage::Format_RGB32);
  b.Hintergrund.fill(Qt::green);
  b.SetBisteTransparent(true);
  EXPECT_EQ(Pixel(b, 1, 1), QColor(Qt::green));
}

TEST(Beschriftung, DialogOkTakesTextFontAndColourCancelNothing) {
  for (bool ok : {false, true}) {
    FarbHost host;
    // The answers for the inner dialogs are set up first: they are used when the font and colour
    // buttons are clicked. Both are accepted even in the Cancel round, so this round shows that
    // the outer Cancel discards them.
    host.farben.push_back(clAqua);
    host.font = [](TFontData& f) {
      f.Name = "Times New Roman";
      f.Height = -20;
      return true;
    };
    TBeschriftung b;
    b.userEdit = true;
    // A size other than the default, to show that a new text or font does not resize the label.
    b.resize(77, 33);
    const TFontData vorher = b.Schrift;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TLabelDialog&>(d);
      EXPECT_EQ(dlg.Edit1->text(), "Text");
      dlg.BitBtn1->click();
      dlg.BitBtn2->click();
      dlg.Edit1->setText("Pumpe 1");
      EXPECT_EQ(b.Schrift, vorher) << "the buttons change only the dialog's copies";
      EXPECT_EQ(b.Hintergrundfarbe, clSilver);
      return int(ok ? mrOk : mrCancel);
    });
    b.ShowProperties();
    EXPECT_EQ(host.dialogTitles, std::vector<QString>{"Beschriftung"});
    EXPECT_EQ(b.size(), QSize(77, 33));
    if (ok) {
      EXPECT_EQ(b.Text, "Pumpe 1");
      EXPECT_EQ(b.Schrift.Name, "Times New Roman");
      EXPECT_EQ(b.Schrift.Height, -20);
      EXPECT_EQ(b.Hintergrundfarbe, clAqua);
    } else {
      EXPECT_EQ(b.Text, "Text");
      EXPECT_EQ(b.Schrift, vorher);
      EXPECT_EQ(b.Hintergrundfarbe, clSilver);
    }
  }
}

TEST(Rahmen, RecordAndDialogWithItsPreview) {
  TRahmen r;
  r.ElementNummer = 1;
  r.resize(120, 80);
  r.Bevel()->SetShape(TBevel::bsLeftLine);
  r.Bevel()->SetStyle(TBevel::bsRaised);
  const QByteArray satz = Schreibe(r);
  // Unlike the other decorations here, the frame stores its size before its own settings: shape 4
  // and style 1 follow as one byte each.
  EXPECT_EQ(satz, kBasis + Le16(120) + Le16(80) + QByteArray("\x04\x01", 2));
  TRahmen t;
  Lies(t, satz);
  EXPECT_EQ(t.size(), QSize(120, 80));
  // The bevel has to fill the element again after reading, or the frame would be drawn at its old
  // size.
  EXPECT_EQ(t.Bevel()->geometry(), QRect(0, 0, 120, 80));
  EXPECT_EQ(t.Bevel()->Shape(), TBevel::bsLeftLine);
  EXPECT_EQ(t.Bevel()->Style(), TBevel::bsRaised);

  // Cancel comes first and leaves the frame as it was, so the OK round opens with the same buttons
  // checked.
  for (bool ok : {false, true}) {
    ScriptedDialogHost host;
    t.userEdit = true;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TRahmenDlg&>(d);
      EXPECT_TRUE(dlg.RadioButton4->isChecked());
      EXPECT_TRUE(dlg.RadioButton7->isChecked());
      EXPECT_EQ(dlg.Bevel->Shape(), TBevel::bsLeftLine);
      dlg.RadioButton6->click();
      dlg.RadioButton8->click();
      EXPECT_EQ(dlg.Bevel->Shape(), TBevel::bsBottomLine) << "the preview follows at once";
      EXPECT_EQ(dlg.Bevel->Style(), TBevel::bsLowered);
      return int(ok ? mrOk : mrCancel);
    });
    t.ShowProperties();
    EXPECT_EQ(t.Bevel()->Shape(), ok ? TBevel::bsBottomLine : TBevel::bsLeftLine);
    EXPECT_EQ(t.Bevel()->Style(), ok ? TBevel::bsLowered : TBevel::bsRaised);
  }
}

// A lowered box is dark on the left and light on the right, and a raised one is the reverse. A
// raised right line uses the last two columns, light at 48 and dark at 49, and leaves the left
// edge in the face colour.
TEST(Rahmen, BevelColoursByStyle) {
  const QColor hell = ToQColor(clBtnHighlight), dunkel = ToQColor(clBtnShadow);
  TRahmen r;
  r.resize(50, 40);
  r.Bevel()->SetShape(TBevel::bsBox);
  r.Bevel()->SetStyle(TBevel::bsLowered);
  EXPECT_EQ(Pixel(r, 0, 10), dunkel);
  EXPECT_EQ(Pixel(r, 49, 10), hell);
  r.Bevel()->SetStyle(TBevel::bsRaised);
  EXPECT_EQ(Pixel(r, 0, 10), hell);
  EXPECT_EQ(Pixel(r, 49, 10), dunkel);
  r.Bevel()->SetShape(TBevel::bsRightLine);
  EXPECT_EQ(Pixel(r, 0, 10), ToQColor(clBtnFace));
  EXPECT_EQ(Pixel(r, 48, 10), hell);
  EXPECT_EQ(Pixel(r, 49, 10), dunkel);
}

TEST(Flaeche, RecordAndDialogMapTheShapeTypes) {
  TFlaeche f;
  f.ElementNummer = 1;
  // The byte in the record is the number of the shape type, here 3, and not the position in the
  // dialog's list, where the rounded square is entry 5.
  f.theShape.Shape = TShape::stRoundSquare;
  f.theShape.BrushColor = clYellow;
  f.theShape.PenColor = clNavy;
  f.theShape.PenWidth = 3;
  f.resize(70, 50);
  const QByteArray satz = Schreibe(f);
  EXPECT_EQ(satz, kBasis + QByteArray(1, '\x03') + Le32(clYellow) + Le32(clNavy) + Le16(3) + Le16(70) + Le16(50));
  TFlaeche t;
  Lies(t, satz);
  EXPECT_EQ(t.theShape.Shape, TShape::stRoundSquare);
  EXPECT_EQ(t.theShape.BrushColor, clYellow);
  EXPECT_EQ(t.theShape.PenColor, clNavy);
  EXPECT_EQ(t.theShape.PenWidth, 3);
  EXPECT_EQ(t.size(), QSize(70, 50));

  // List entries: circle, ellipse, rectangle, rounded rectangle, square, rounded square.
  const TShape::TShapeType typen[] = {TShape::stCircle, TShape::stEllipse, TShape::stRectangle,
                                      TShape::stRoundRect, TShape::stSquare, TShape::stRoundSquare};
  for (int i = 0; i < 6; ++i) {
    FarbHost host;
    // The colours are handed out in the order of the clicks: the pen is chosen first and gets red,
    // then the brush gets green.
    host.farben = {clRed, clGreen};
    t.userEdit = true;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = dynamic_cast<TFlaecheDlg&>(d);
      EXPECT_EQ(dlg.StyleBox->count(), 6);
      dlg.StyleBox->setCurrentIndex(i);
      dlg.SpinEdit1->setValue(7);
      dlg.S_Stift->Waehlen();
      dlg.S_BK->Waehlen();
      return int(mrOk);
    });
    t.ShowProperties();
    // Checks the mapping from list entry to type; the second dialog below checks the way back. A
    // mistake in one direction alone would therefore show.
    EXPECT_EQ(t.theShape.Shape, typen[i]) << i;
    EXPECT_EQ(t.theShape.PenWidth, 7);
    EXPECT_EQ(t.theShape.PenColor, clRed);
    EXPECT_EQ(t.theShape.BrushColor, clGreen);
    // The next dialog opens on the entry of the shape's type.
    host.dialogs.push_back([&](QDialog& d) {
      EXPECT_EQ(dynamic_cast<TFlaecheDlg&>(d).StyleBox->currentIndex(), i);
      return int(mrCancel);
    });
    t.ShowProperties();
  }
}

TEST(Flaeche, ShapeFillsTheElementSquaresCentred) {
  TFlaeche f;
  f.theShape.Shape = TShape::stSquare;
  f.theShape.BrushColor = clYellow;
  f.theShape.PenColor = clBlack;
  // In 100 by 40 a square can be at most 40 wide, about x = 30 to 70, so x = 10 lies outside it.
  // The rectangle covers that pixel.
  f.resize(100, 40);
  EXPECT_EQ(Pixel(f, 50, 20), ToQColor(clYellow));
  EXPECT_EQ(Pixel(f, 10, 20), ToQColor(clBtnFace)) << "the square is centred";
  f.theShape.Shape = TShape::stRectangle;
  f.update();
  EXPECT_EQ(Pixel(f, 10, 20), ToQColor(clYellow));
  EXPECT_EQ(Pixel(f, 0, 20), QColor(0, 0, 0));
  f.resize(60, 90);
  EXPECT_EQ(Pixel(f, 59, 80), QColor(0, 0, 0)) << "the shape follows every resize";
}

TEST(Logo, PlaceholderAndRecord) {
  TLogo l;
  EXPECT_EQ(l.size(), QSize(40, 40));
  // The user cannot drag the logo to another size, because the size comes from the picture.
  EXPECT_FALSE(l.BreiteVeraenderbar || l.HoeheVeraenderbar);
  EXPECT_EQ(Pixel(l, 10, 2), QColor(Qt::white));
  EXPECT_EQ(Pixel(l, 0, 10), QColor(Qt::black));
  EXPECT_EQ(Pixel(l, 10, 10), QColor(Qt::black));
  EXPECT_EQ(Pixel(l, 29, 10), QColor(Qt::black));
  l.ElementNummer = 1;
  const QByteArray satz = Schreibe(l);
  // The file name takes a fixed 256 bytes, a length byte and 255 characters, even when there is no
  // name.
  EXPECT_EQ(satz, kBasis + QByteArray(256, '\0') + Le16(40) + Le16(40));
  // A zero size, or no file name, loads nothing and keeps the placeholder.
  for (int groesse : {0, 40}) {
    TLogo t;
    EXPECT_NO_THROW(Lies(t, kBasis + QByteArray(256, '\0') + Le16(groesse) + Le16(groesse)));
    EXPECT_EQ(t.size(), QSize(40, 40));
    EXPECT_EQ(Pixel(t, 10, 10), QColor(Qt::black));
  }
}

TEST(Logo, PictureFromItsFolderOrBesideTheProjectOrAFileError) {
  QTemporaryDir alt, projekt;
  QImage bild(12, 7, QImage::Format_RGB32);
  bild.fill(Qt::red);
  // The same name in different case in two folders: the first stands for the stored place of the
  // picture, the second for the project folder.
  ASSERT_TRUE(bild.save(alt.path() + "/Kessel.bmp", "BMP"));
  ASSERT_TRUE(bild.save(projekt.path() + "/KESSEL.BMP", "BMP"));
  // A logo record with a chosen file name and size; the name field is padded to its fixed length.
  auto satz = [](const QString& name, int w, int h) {
    return kBasis + EncodeShortString(name, 255) + Le16(w) + Le16(h);
  };
  TOrdnerwahl ordner(projekt.path());
  {
    TLogo l;
    Lies(l, satz(alt.path() + "/Kessel.bmp", 12, 7));
    EXPECT_EQ(l.DateiName, alt.path() + "/Kessel.bmp");
    EXPECT_EQ(l.size(), QSize(12, 7));
    EXPECT_EQ(Pixel(l, 5, 5), QColor(Qt::red));
  }
  // Moved: the stored folder is gone, the name is found beside the project.
  for (const QString& gespeichert : {QStringLiteral("C:\\Anlage\\kessel.bmp"), QStringLiteral("/weg/kessel.bmp")}) {
    TLogo l;
    Lies(l, satz(gespeichert, 12, 7));
    // The file on disk is KESSEL.BMP, so the search ignores case, but DateiName keeps the spelling
    // from the record. The folder is cut off at backslashes as well as slashes, so a path in
    // Windows style works on other platforms too.
    EXPECT_EQ(l.DateiName, projekt.path() + "/kessel.bmp") << gespeichert.toStdString();
    EXPECT_EQ(Pixel(l, 5, 5), QColor(Qt::red));
  }
  TLogo fehlt;
  EXPECT_THROW(Lies(fehlt, satz("/weg/pumpe.bmp", 12, 7)), EFileError);
  // A file that is no picture is an error too, not an empty element.
  QFile kaputt(projekt.path() + "/kaputt.bmp");
  ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
  kaputt.write("kein Bild");
  kaputt.close();
  EXPECT_THROW(Lies(fehlt, satz(projekt.path() + "/kaputt.bmp", 12, 7)), EFileError);
}

TEST(Logo, DialogLoadsThePictureAndTakesItsSize) {
  QTemporaryDir dir;
  QImage bild(30, 18, QImage::Format_RGB32);
  bild.fill(Qt::blue);
  ASSERT_TRUE(bild.save(dir.path() + "/logo.bmp", "BMP"));
  ScriptedDialogHost host;
  TLogo l;
  l.userEdit = true;
  // The file dialog of the host answers with this path, and the logo then takes 30 by 18 from the
  // picture in place of its 40 by 40.
  host.files.push_back(dir.path() + "/logo.bmp");
  l.ShowProperties();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].FileName, "*.BMP");
  EXPECT_EQ(l.DateiName, dir.path() + "/logo.bmp");
  EXPECT_EQ(l.size(), QSize(30, 18));
  // Not a picture: a message, and the picture stays.
  host.files.push_back(dir.path() + "/fehlt.bmp");
  l.ShowProperties();
  // The dialog reports a failed load with a message, whereas reading a record throws EFileError.
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(l.DateiName, dir.path() + "/logo.bmp");
  EXPECT_EQ(l.size(), QSize(30, 18));
  // Cancel changes nothing.
  l.ShowProperties();
  EXPECT_EQ(l.size(), QSize(30, 18));
}

TEST(FPMakro, FixedSizeAndOnlyTheBaseRecord) {
  TFPMakro m;
  EXPECT_FALSE(m.BreiteVeraenderbar || m.HoeheVeraenderbar);
  m.ElementNummer = 1;
  EXPECT_EQ(Schreibe(m), kBasis);
  // The fixed size binds the user, not the code: resize still works, and the black border follows
  // to the last pixel at (29, 19).
  m.resize(30, 20);
  EXPECT_EQ(Pixel(m, 0, 5), QColor(0, 0, 0));
  EXPECT_EQ(Pixel(m, 29, 19), QColor(0, 0, 0));
}

TEST(Dekorationen, SurfaceWritesAndReadsThemAllInTheirOrder) {
  RegisterElementKlassen();
  QWidget host;
  // Created on the stack after its parent, so the surface is destroyed first and has left the
  // parent by the time the parent deletes its children.
  TDesign d(&host);
  d.resize(400, 300);
  for (const char* name : {"TSkale", "TBeschriftung", "TRahmen", "TFlaeche", "TLogo"}) {
    TFP_Element* e = d.AddElement(name);
    ASSERT_TRUE(e) << name;
    EXPECT_TRUE(TDesign::isDecoration(e)) << name;
    EXPECT_EQ(e->pos(), QPoint(16, 16)) << name;
  }
  // The casts below rely on Elemente keeping the order of creation: 1 is the label, 3 the shape
  // and 4 the logo.
  d.Elemente[0]->move(100, 120);
  static_cast<TBeschriftung*>(d.Elemente[1])->Text = "Kessel";
  static_cast<TFlaeche*>(d.Elemente[3])->theShape.Shape = TShape::stCircle;
  d.Elemente[4]->SetBisteTransparent(true);
  // The elements are numbered before they are written, since the number is part of each base
  // record.
  d.NumberElements();
  TMemoryStream m;
  TWriter w(m);
  d.WriteDecorations(m, w);
  m.SetPosition(0);
  TReader r(m);
  TDesign e(&host);
  e.ReadDecorations(m, r, 2);
  e.RestoreZOrder();
  // Nothing may be left over: a class that reads fewer bytes than it wrote would shift all that
  // follows it in the stream.
  EXPECT_EQ(m.Remaining(), 0);
  ASSERT_EQ(e.Elemente.size(), 5u);
  const char* klassen[] = {"TSkale", "TBeschriftung", "TRahmen", "TFlaeche", "TLogo"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(e.Elemente[size_t(i)]->ClassName(), klassen[i]);
  EXPECT_EQ(e.Elemente[0]->pos(), QPoint(100, 120));
  EXPECT_EQ(static_cast<TBeschriftung*>(e.Elemente[1])->Text, "Kessel");
  EXPECT_EQ(static_cast<TFlaeche*>(e.Elemente[3])->theShape.Shape, TShape::stCircle);
  EXPECT_TRUE(e.Elemente[4]->BisteTransparent);
}

TEST(Dekorationen, EnglishDialogTexts) {
  // The dialogs take their texts when they are constructed, so Sprache can go back to 0 before the
  // comparisons. The later TSkaleDlg is built in German and shows that the switch back works.
  Sprache = 1;
  TSkaleDlg s;
  TLabelDialog l;
  TRahmenDlg r;
  TFlaecheDlg f;
  Sprache = 0;
  EXPECT_EQ(s.windowTitle(), "Scale");
  EXPECT_EQ(s.BT_Abbrechen->text(), "&Cancel");
  EXPECT_EQ(s.UKnopf->text(), "Down");
  EXPECT_EQ(l.windowTitle(), "Label");
  EXPECT_EQ(l.BitBtn1->text(), "&Font");
  EXPECT_EQ(r.windowTitle(), "Frame");
  EXPECT_EQ(r.RadioButton2->text(), "Panel");
  EXPECT_EQ(f.windowTitle(), "Shape");
  EXPECT_EQ(f.StyleBox->itemText(3), "Rounded rectangle");
  TSkaleDlg sd;
  EXPECT_EQ(sd.BT_Abbrechen->text(), "&Abrechen");
  EXPECT_EQ(sd.windowTitle(), "Skale");
}
}  // namespace
