/*
 * Checks the pointer instrument: how a value becomes a needle angle, how ticks move the needle
 * there, how scale, texts and colours are set up, and how record and dialog carry the settings.
 * SetMWert sets a target angle on the inner movement; its timer handler then closes the gap step
 * by step, or the needle jumps at once when the inertia is 0. Tests that count steps stop the
 * timer and call the handler themselves. The record tests write a meter, compare or alter bytes at
 * known offsets and read them into a new one.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

#include "DialogTexte.h"
#include "Frame.h"
#include "Messwerk.h"
#include "Meter.h"
#include "MeterDlg.h"
#include "NumberText.h"
#include "ScriptedDialogHost.h"

namespace {
QByteArray Bytes(const TMemoryStream& s) { return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size())); }

// A meter whose needle moves only when the test ticks it.
struct StillesMeter {
  // Members are built before the constructor body runs, so the timer of m already exists here.
  // Once it is stopped, no tick can slip in between two checks.
  StillesMeter() { m.Messwerk()->Timer()->stop(); }
  TMeter m;
  tmesswerk& w() { return *m.Messwerk(); }
};

// The value's share of the range, cut to 0..1, is mapped linearly from 3.87 at the left to 2.41 at
// the right. For 25 on a scale from 100 to 0 the share is 75/100, giving 3.87 - 0.75 * 1.46 =
// 2.775.
TEST(Meter, ValueToTargetAngle) {
  struct {
    double links, rechts, v, winkel;
  } faelle[] = {
      {0, 100, 50, 3.14},  {0, 100, 150, 2.41}, {0, 100, 100, 2.41},  {0, 100, 0, 3.87},   {0, 100, -5, 3.87},
      {100, 0, 100, 3.87}, {100, 0, 0, 2.41},   {100, 0, 25, 2.775}, {-10, 10, 5, 2.775},
  };
  for (auto& f : faelle) {
    double w = 0;
    ASSERT_TRUE(TMeter::ZielWinkel(f.v, f.links, f.rechts, w)) << f.links << ".." << f.rechts;
    EXPECT_NEAR(w, f.winkel, 1e-12) << f.links << ".." << f.rechts << " " << f.v;
  }
  double w = 1;
  EXPECT_FALSE(TMeter::ZielWinkel(5, 1, 1 + 1e-7, w)) << "a range narrower than 1e-6 moves nothing";

  StillesMeter s;
  s.m.SetMWert(150);
  EXPECT_DOUBLE_EQ(s.m.MWert(), 150.0) << "the value is kept as given";
  EXPECT_DOUBLE_EQ(s.w().Ziel, 2.41);
}

TEST(Meter, NeedleCoversAFixedShareOfTheGapPerTick) {
  StillesMeter s;
  ASSERT_EQ(s.m.MTraegheit(), 20);
  EXPECT_DOUBLE_EQ(s.w().Aktuell, tmesswerk::kLinks);
  s.m.SetMWert(100);  // the right end: a gap of 1.4585
  EXPECT_DOUBLE_EQ(s.w().Aktuell, tmesswerk::kLinks) << "with inertia only the ticks move the needle";
  int ersteKleine = 0;
  for (int tick = 1; tick <= 30; ++tick) {
    // The gap is negative while the needle moves to the right, as the target angle is the smaller
    // one; the sign cancels in the quotient below.
    double vorher = s.w().Ziel - s.w().Aktuell;
    s.w().Timer1Timer();
    double nachher = s.w().Ziel - s.w().Aktuell;
    // A large gap loses 5/120 of itself per tick, a gap below 0.6 radians 5/60.
    bool klein = std::fabs(vorher) < 0.6;
    if (klein && !ersteKleine) ersteKleine = tick;
    EXPECT_NEAR(nachher / vorher, klein ? 1 - 5.0 / 60 : 1 - 5.0 / 120, 1e-12) << "tick " << tick;
    EXPECT_EQ(s.w().GezeichneteSpitze(), s.w().Spitze(s.w().Aktuell)) << "each tick draws the needle";
  }
  // 1.4585 * (115/120)^20 is about 0.623 and one more factor gives about 0.597, so after 21 large
  // steps the 22nd is the first at the small-gap rate.
  EXPECT_EQ(ersteKleine, 22);

  // Without inertia the needle goes at once and the ticks do nothing.
  s.m.SetMTraegheit(0);
  s.m.SetMWert(50);
  EXPECT_DOUBLE_EQ(s.w().Aktuell, 3.14);
  EXPECT_EQ(s.w().GezeichneteSpitze(), s.w().Spitze(3.14));
  s.w().Ziel = 3.5;
  s.w().Timer1Timer();
  EXPECT_DOUBLE_EQ(s.w().Aktuell, 3.14);
}

TEST(Meter, NeedleIsHeldAtTheLeftEndOfTheScale) {
  StillesMeter s;
  s.m.SetMWert(50);
  for (int i = 0; i < 200; ++i) s.w().Timer1Timer();
  s.m.SetMWert(0);
  EXPECT_DOUBLE_EQ(s.w().Ziel, 3.87) << "the target lies a little beyond the left end";
  // The target 3.87 lies 0.0015 beyond the left limit, so the needle would creep past it; the
  // exact comparison below shows that it is cut off there.
  for (int i = 0; i < 300; ++i) s.w().Timer1Timer();
  EXPECT_DOUBLE_EQ(s.w().Aktuell, tmesswerk::kLinks);
}

// A scale of n parts has n + 1 marks, counted from 1, while the vector counts from 0. With 10
// parts, start 3 and step 4 the large marks are 3, 7 and 11, the last of the 11. Start 0 and a
// start behind the last mark give none.
TEST(Meter, MajorMarks) {
  struct {
    int teile, start, schritt;
    std::vector<int> gross;
  } faelle[] = {
      {20, 1, 5, {1, 6, 11, 16, 21}}, {10, 3, 4, {3, 7, 11}}, {10, 0, 5, {}},
      {4, 1, 1, {1, 2, 3, 4, 5}},     {5, 9, 1, {}},          {0, 1, 5, {1}},
  };
  for (auto& f : faelle) {
    std::vector<bool> marken = tmesswerk::GrosseStriche(f.teile, f.start, f.schritt);
    ASSERT_EQ(marken.size(), size_t(f.teile + 1));
    std::vector<int> gross;
    for (size_t k = 0; k < marken.size(); ++k)
      if (marken[k]) gross.push_back(int(k + 1));
    EXPECT_EQ(gross, f.gross) << f.teile << " " << f.start << " " << f.schritt;
  }
}

TEST(Meter, HeightFollowsTheWidthOfAtLeast160) {
  TMeter m;
  EXPECT_EQ(m.size(), QSize(243, 133));
  EXPECT_TRUE(m.BreiteVeraenderbar);
  EXPECT_FALSE(m.HoeheVeraenderbar);
  EXPECT_EQ(m.Frame()->geometry(), QRect(1, 1, 235, 126));
  EXPECT_EQ(m.Frame()->Stiftbreite, 3);
  EXPECT_EQ(m.Messwerk()->geometry(), QRect(2, 2, 231, 116));
  EXPECT_EQ(m.Messwerk()->Drehpunkt(), QPoint(115, 174));
  m.show();
  // The height keeps the proportion 133 to 243, cut to whole pixels: 160 * 133 / 243 = 87.6 gives
  // 87, and 300 gives 164. The requested height 20 has no effect, and a width of 120 is raised to
  // 160.
  for (auto [breite, groesse] : {std::pair{120, QSize(160, 87)}, {300, QSize(300, 164)}, {243, QSize(243, 133)}}) {
    m.resize(breite, 20);
    EXPECT_EQ(m.size(), groesse) << breite;
  }
}

TEST(Meter, TextsAndColourStyles) {
  SetDecimalSeparator(',');
  TMeter m;
  m.SetBereich(-2.5, 7.5);
  m.SetCaption("Strom");
  auto& t = m.Messwerk()->Texte;
  EXPECT_EQ(t[tmesswerk::Links].Text, "-2,5") << "the end values use the system separator";
  EXPECT_EQ(t[tmesswerk::Rechts].Text, "7,5");
  EXPECT_EQ(t[tmesswerk::Einheit].Text, "mA");
  EXPECT_EQ(t[tmesswerk::Titel].Text, "Strom");
  EXPECT_EQ(t[tmesswerk::Einheit].Font.Height, -22);
  EXPECT_EQ(t[tmesswerk::Einheit].Pos.y(), 79);
  EXPECT_EQ(t[tmesswerk::Links].Pos, QPoint(17, 95));
  EXPECT_EQ(t[tmesswerk::Titel].Font.Height, -13);
  EXPECT_EQ(t[tmesswerk::Titel].Pos.y(), 14);
  // Drops the separator set above; it lives outside the meter and would change the number texts of
  // later tests.
  SetDecimalSeparator(QChar());

  struct {
    TMeter::TFarbStil stil;
    TColor zeiger, skala, flaeche;
  } stile[] = {{TMeter::schwarz, clRed, clWhite, clBlack},
               {TMeter::weiss, clTeal, clBlack, clWhite},
               {TMeter::gelb, clTeal, clTeal, RGBColor(255, 255, 172)}};
  for (auto& s : stile) {
    m.SetFarbStil(s.stil);
    EXPECT_EQ(m.Messwerk()->ZeigerFarbe, s.zeiger);
    EXPECT_EQ(m.Messwerk()->SkalenFarbe, s.skala);
    EXPECT_EQ(m.FlaechenFarbe(), s.flaeche);
  }
  EXPECT_EQ(TMeter().FarbStil(), TMeter::weiss);
}

TEST(Meter, NeedleIsDrawnInExclusiveOrOverTheFace) {
  // Exclusive or with the face gives the visible colour: red on black stays red, while teal (0,
  // 128, 128) on white leaves (255, 127, 127). The inertia is 0, so the needle stands upright
  // without a tick.
  for (auto [stil, nadel] : {std::pair{TMeter::schwarz, QColor(255, 0, 0)}, {TMeter::weiss, QColor(255, 127, 127)}}) {
    StillesMeter s;
    s.m.SetFarbStil(stil);
    s.m.SetMTraegheit(0);
    s.m.SetMWert(50);  // straight up above the pivot at x 115 of the movement
    QImage bild = s.m.grab().toImage();
    // The movement starts 2 pixels inside the meter, so the pivot at 115 lands on column 117; the
    // needle covers 117 and 118.
    EXPECT_EQ(bild.pixelColor(117, 65), nadel) << int(stil);
    EXPECT_EQ(bild.pixelColor(118, 65), nadel) << int(stil);
    EXPECT_EQ(bild.pixelColor(119, 65), ToQColor(s.m.FlaechenFarbe())) << int(stil);
  }
}

TEST(Meter, RecordOf304BytesAtItsOffsets) {
  TMeter m;
  m.ElementNummer = 2;
  m.SetBereich(-1, 1);
  m.SetMEinheit("V");
  m.SetCaption("Eine Anzeige mit langem Titel");
  m.SetMTraegheit(7);
  m.SetMSkalenteile(10);
  m.SetMGrossStart(2);
  m.SetMGrossSchritt(3);
  m.SetFarbStil(TMeter::schwarz);
  m.show();
  m.resize(300, 10);
  TMemoryStream s;
  TWriter w(s);
  m.WriteData(s, w);
  QByteArray b = Bytes(s);
  ASSERT_EQ(b.size(), 3 + TMeter::RecordSize);
  EXPECT_EQ(b.left(3).toHex(), "020208");
  // The two ends lie as doubles at 0 and 8, the unit at 16 with a length byte and room for 255
  // characters, the title at 272 with room for 20. From 293 follow inertia, parts, start and step
  // in 16 bits each, the style byte at 301 and the width at 302. The height is not stored; it
  // follows from the width on reading.
  QByteArray r = b.mid(3);
  EXPECT_EQ(r.mid(0, 8).toHex(), "000000000000f0bf");
  EXPECT_EQ(r.mid(8, 8).toHex(), "000000000000f03f");
  EXPECT_EQ(r.mid(16, 2).toHex(), "0156");
  // The literal is split because E is a hex digit and would otherwise become part of the escape
  // \x14.
  EXPECT_EQ(r.mid(272, 21), QByteArray("\x14" "Eine Anzeige mit lan")) << "the title is cut to 20";
  EXPECT_EQ(r.mid(293, 11).toHex(), "07000a00020003000" "02c01");

  TMeter neu;
  neu.Messwerk()->Timer()->stop();
  s.SetPosition(0);
  TReader rd(s);
  neu.ReadData(s, rd, 2);
  EXPECT_EQ(s.Remaining(), 0);
  EXPECT_DOUBLE_EQ(neu.MLinks(), -1);
  EXPECT_DOUBLE_EQ(neu.MRechts(), 1);
  EXPECT_EQ(neu.MEinheit(), "V");
  EXPECT_EQ(neu.Caption(), "Eine Anzeige mit lan");
  EXPECT_EQ(neu.MTraegheit(), 7);
  EXPECT_EQ(neu.MSkalenteile(), 10);
  EXPECT_EQ(neu.MGrossStart(), 2);
  EXPECT_EQ(neu.MGrossSchritt(), 3);
  EXPECT_EQ(neu.FarbStil(), TMeter::schwarz);
  EXPECT_EQ(neu.size(), QSize(300, 164));
}

TEST(Meter, FallingRangeComesBackAndDamagedFieldsStaySound) {
  TMeter m;
  m.SetBereich(100, 0);
  TMemoryStream s;
  TWriter w(s);
  m.WriteData(s, w);
  QByteArray b = Bytes(s);
  // Scale settings beyond 100, an unknown style and no width.
  b[3 + 295] = char(0xe8);
  // Together with the byte before it this makes 0x03e8 = 1000 parts, which are held to 100; style
  // 7 falls back to white and width 0 to the default size.
  b[3 + 296] = 0x03;
  b[3 + 301] = 7;
  b[3 + 302] = 0;
  b[3 + 303] = 0;
  TMemoryStream d;
  d.Write(b.constData(), b.size());
  d.SetPosition(0);
  TReader r(d);
  // A new meter spans 0 to 100, so setting the left end to 100 first would hit the refusal of
  // equal ends; ReadData has to set both ends together.
  TMeter neu;
  neu.ReadData(d, r, 2);
  EXPECT_DOUBLE_EQ(neu.MLinks(), 100.0) << "both ends come back, though one at a time could not";
  EXPECT_DOUBLE_EQ(neu.MRechts(), 0.0);
  EXPECT_EQ(neu.MSkalenteile(), 100);
  EXPECT_EQ(neu.FarbStil(), TMeter::weiss);
  EXPECT_EQ(neu.size(), QSize(243, 133));

  neu.SetMLinks(0.0);
  EXPECT_DOUBLE_EQ(neu.MLinks(), 100.0) << "an end equal to the other is refused";
  neu.SetMEinheit(QString(300, 'x'));
  EXPECT_EQ(neu.MEinheit().size(), 255);
}

TEST(MeterDlg, OpensOnTheLastPageAndTakesTheSettingsInOrder) {
  ScriptedDialogHost host;
  TMeter m;
  m.userEdit = true;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TMeterDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Zeigerinstrument");
    EXPECT_EQ(dlg.Seiten->currentWidget(), dlg.Instrument);
    EXPECT_EQ(dlg.ED_Links->text(), "0");
    EXPECT_EQ(dlg.ED_Rechts->text(), "100");
    EXPECT_EQ(dlg.ED_Einheit->text(), "mA");
    EXPECT_EQ(dlg.SE_Traegheit->value(), 20) << "the spin edit takes the new meter's inertia";
    for (QSpinBox* s : {dlg.SE_Traegheit, dlg.SE_Skalenteile, dlg.SE_GrossSchritt, dlg.SE_GrossStart}) {
      EXPECT_EQ(s->minimum(), 0) << "every value the meter holds";
      EXPECT_EQ(s->maximum(), 100);
    }
    EXPECT_EQ(dlg.SE_Skalenteile->value(), 20);
    EXPECT_EQ(dlg.SE_GrossSchritt->value(), 5);
    EXPECT_EQ(dlg.SE_GrossStart->value(), 1);
    EXPECT_TRUE(dlg.RB_Weiss->isChecked());
    dlg.ED_Titel->setText("Druck");
    dlg.ED_Links->setText("10");
    dlg.ED_Rechts->setText("-10");
    dlg.ED_Einheit->setText("bar");
    dlg.SE_Traegheit->setValue(3);
    dlg.SE_Skalenteile->setValue(8);
    dlg.SE_GrossSchritt->setValue(2);
    dlg.SE_GrossStart->setValue(1);
    dlg.RB_Gelb->setChecked(true);
    dlg.Seiten->setCurrentWidget(dlg.Farben);
    dlg.BT_OK->click();
    return dlg.result();
  });
  m.ShowProperties();
  EXPECT_EQ(m.Caption(), "Druck");
  EXPECT_DOUBLE_EQ(m.MLinks(), 10.0);
  EXPECT_DOUBLE_EQ(m.MRechts(), -10.0);
  EXPECT_EQ(m.MEinheit(), "bar");
  EXPECT_EQ(m.MTraegheit(), 3);
  EXPECT_EQ(m.MSkalenteile(), 8);
  EXPECT_EQ(m.MGrossSchritt(), 2);
  EXPECT_EQ(m.FarbStil(), TMeter::gelb);
  EXPECT_EQ(m.LetzteSeite, "Farben");

  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TMeterDlg&>(d);
    EXPECT_EQ(dlg.Seiten->currentWidget(), dlg.Farben);
    EXPECT_EQ(dlg.ED_Links->text(), "10");
    dlg.Seiten->setCurrentWidget(dlg.Skalierung);
    // A lone minus sign cannot be converted: the click leaves the result at 0, and the host
    // records one message.
    dlg.ED_Rechts->setText("-");
    dlg.BT_OK->click();
    EXPECT_EQ(dlg.result(), 0) << "a text that is no number keeps the dialog open";
    EXPECT_EQ(host.messages.size(), 1u);
    return int(mrCancel);
  });
  m.ShowProperties();
  EXPECT_EQ(m.LetzteSeite, "Farben") << "the page is kept only at OK";
  EXPECT_DOUBLE_EQ(m.MRechts(), -10.0);
}
}  // namespace
TEST(Meter, TheFrameDrawsItsBevelRowsAndCornersInItsOwnPixels) {
  // The frame of a new meter: 235 x 126 pixels, 7 bevel rows inside a rim of the outline colour.
  TFrame f;
  f.resize(235, 126);
  f.Stiftbreite = 3;
  const QImage b = f.grab().toImage();
  // The sides are sampled at their middle, away from the corners. Row k lies k pixels from the
  // left or top edge and at W - 1 - k or H - 1 - k on the other sides, so row 7 on the right is W
  // - 8.
  const int W = 235, H = 126, mx = W / 2, my = H / 2;
  struct {
    int x, y;
    TColor farbe;
    const char* was;
  } punkte[] = {
      {0, my, clBtnFace, "rim left"},           {mx, 0, clBtnFace, "rim top"},
      {W - 1, my, clBtnFace, "rim right"},      {mx, H - 1, clBtnFace, "rim bottom"},
      {1, my, clWhite, "row 1 left"},           {mx, 1, clWhite, "row 1 top"},
      {2, my, clGray, "row 2 left"},            {mx, 7, clBlack, "row 7 top"},
      {W - 2, my, clBlack, "row 1 right"},      {mx, H - 2, clBlack, "row 1 bottom"},
      {W - 3, my, clSilver, "row 2 right"},     {mx, H - 7, clWhite, "row 6 bottom"},
      {W - 8, my, clGray, "row 7 right"},       {mx, H - 8, clGray, "row 7 bottom"},
      {mx, 8, clWhite, "the face"},
      {4, 4, clBlack, "top left corner"},       {W - 7, 5, clBlack, "top right corner"},
      {4, H - 5, clBlack, "bottom left corner"}, {W - 6, H - 6, clWhite, "bottom right corner"},
  };
  for (const auto& p : punkte) EXPECT_EQ(b.pixelColor(p.x, p.y), ToQColor(p.farbe)) << p.was;
}

// The pairs are German and English; two English labels begin with a line break that belongs to the
// text.
TEST(MeterDlg, TextsInBothLanguages) {
  ErwarteDialogTexte(
      [] {
        TMeter m;
        m.userEdit = true;
        m.ShowProperties();
      },
      {
          {"Zeigerinstrument", "Zeigerinstrument"},
          {"Instrument", "Range"},
          {"Skalierung", "Scale"},
          {"Farben", "Colour"},
          {"weiß", "&White"},
          {"schwarz", "&Black"},
          {"gelb", "&Yellow"},
          {"Skalenteile:", "Main-divisions:"},
          {"Skalenteile zwichen großen Skalenstrichen:", "\nSub-divisions:"},
          {"Große Skalenstriche  beginnen bei Skalenstrich:", "\nStart of Main-divisions:"},
          {"Titel:", "Inscription:"},
          {"Endwert links:", "Left:"},
          {"Endwert rechts:", "Right:"},
          {"Einheit:", "Unit:"},
          {"Trägheit:", "Slowness:"},
          {"&OK", "&OK"},
          {"&Abbruch", "&Cancel"},
      });
}
