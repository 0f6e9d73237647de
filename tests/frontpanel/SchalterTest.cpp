/*
 * Follows the front-panel switch through its stored record, its looks, the mouse and its
 * properties dialog. TSchalter shows itself either as a picture chosen by kind and colour or as a
 * TGradBtn inside it, and that choice decides whether its size is fixed. Records are written and
 * read in memory, with the version passed beside the stream. Dialog tests queue a function in
 * ScriptedDialogHost, which ShowProperties runs in the user's place, or they call Fuellen and
 * Uebernehmen directly to move settings between element and dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include "Canvas.h"
#include "DialogTexte.h"
#include "GradBtn.h"
#include "Schalter.h"
#include "SchalterDlg.h"
#include "ScriptedDialogHost.h"

namespace {
QByteArray Bytes(const TMemoryStream& s) { return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size())); }

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// A switch in the button look with every field set apart from its default.
void Einrichten(TSchalter& s) {
  s.ElementNummer = 3;
  s.SetFarbe(rot);
  s.SetTyp(Wippschalter);
  s.DefaultZustand = true;
  s.SetSchaltflaeche(true);
  // The size comes after the look, since in the picture look the picture sets it.
  s.resize(60, 30);
  TGradBtn* k = s.Knopf();
  k->SetCaption("Los");
  k->SetBeginColor(0x00112233);
  k->SetEndColor(clGray);
  k->SetGradientStyle(gsVertical);
  k->SetTextStyle(tsInset);
  TFontData f;
  f.Name = "Arial";
  f.Height = -11;
  f.Style = fsBold;
  f.Color = clBlack;
  k->SetFont(f);
}

// Element number 3 and not transparent; red (3), rocker (2), default on.
const char* kV1Kopf = "0203" "08" "03" "02" "09";
// Button look, "Los", the colours, vertical, inset, 60 x 30, and the font
// record: "Arial" in 32 bytes, height -11, bold, black.
const char* kV2Rest =
    "09" "06034c6f73" "33221100" "80808000" "01" "02" "023c" "021e"
    "05417269616c" "0000000000000000000000000000000000000000000000000000"
    "f5ff" "01" "00000000";

TEST(Schalter, Version2RecordHasTheFieldsInOrder) {
  TSchalter s;
  Einrichten(s);
  TMemoryStream m;
  TWriter w(m);
  s.WriteData(m, w);
  // Numbers are stored low byte first: the colour 0x00112233 becomes 33221100 and the height -11
  // becomes f5ff.
  EXPECT_EQ(Bytes(m).toHex(), (Hex(kV1Kopf) + Hex(kV2Rest)).toHex());

  TSchalter t;
  // The reader is a push button to show that the record overrides its kind but leaves Taster
  // alone: the button checked below must still not latch.
  t.SetTaster(true);
  m.SetPosition(0);
  TReader r(m);
  t.ReadData(m, r, 2);
  EXPECT_EQ(m.Remaining(), 0);
  EXPECT_EQ(t.ElementNummer, 3);
  EXPECT_EQ(t.Farbe(), rot);
  EXPECT_EQ(t.Typ(), Wippschalter);
  EXPECT_TRUE(t.DefaultZustand);
  // Reading also switches the element to its stored default.
  EXPECT_TRUE(t.Eingeschaltet());
  EXPECT_TRUE(t.Schaltflaeche());
  // isVisibleTo is asked because the switch itself is never shown, and isVisible would then be
  // false for its children too.
  EXPECT_TRUE(t.Knopf()->isVisibleTo(&t));
  EXPECT_TRUE(t.BreiteVeraenderbar && t.HoeheVeraenderbar);
  EXPECT_EQ(t.size(), QSize(60, 30));
  EXPECT_EQ(t.Knopf()->size(), QSize(60, 30));
  EXPECT_EQ(t.Knopf()->Caption(), "Los");
  EXPECT_EQ(t.Knopf()->BeginColor(), 0x00112233);
  EXPECT_EQ(t.Knopf()->EndColor(), clGray);
  EXPECT_EQ(t.Knopf()->TxtHiliteClr(), 0x00112233) << "the light caption copy takes the first colour";
  EXPECT_EQ(t.Knopf()->TxtShadowClr(), clGray);
  EXPECT_EQ(t.Knopf()->GradientStyle(), gsVertical);
  EXPECT_EQ(t.Knopf()->TextStyle(), tsInset);
  EXPECT_EQ(t.Knopf()->Font().Height, -11);
  EXPECT_EQ(t.Knopf()->Font().Style, fsBold);
  EXPECT_FALSE(t.Knopf()->BisteKnopf()) << "a push button's button does not latch";
  EXPECT_FALSE(t.Knopf()->IsUp()) << "on shows the button pressed";
  EXPECT_TRUE(t.IstAn());
}

TEST(Schalter, Version1RecordKeepsThePictureLookAndButtonDefaults) {
  TMemoryStream m;
  QByteArray v1 = Hex(kV1Kopf) + Hex("0207");  // followed by the next value of the stream
  m.Write(v1.constData(), v1.size());
  m.SetPosition(0);
  TReader r(m);
  TSchalter s;
  // The version comes from the caller; nothing in the bytes tells ReadData where a version 1
  // record ends.
  s.ReadData(m, r, 1);
  EXPECT_EQ(r.ReadInteger(), 7) << "fields 4 to 12 are not read";
  EXPECT_EQ(s.Farbe(), rot);
  EXPECT_EQ(s.Typ(), Wippschalter);
  EXPECT_TRUE(s.Eingeschaltet());
  EXPECT_FALSE(s.Schaltflaeche());
  EXPECT_FALSE(s.BreiteVeraenderbar || s.HoeheVeraenderbar);
  EXPECT_EQ(s.size(), QSize(25, 34));
  EXPECT_TRUE(s.Knopf()->Caption().isEmpty());
  EXPECT_EQ(s.Knopf()->BeginColor(), clSilver);
  EXPECT_EQ(s.Knopf()->EndColor(), clGray);
  EXPECT_EQ(s.Knopf()->GradientStyle(), gsHorizontal);
}

TEST(Schalter, DamagedKindsKeepThePictureAndATruncatedRecordRaises) {
  TMemoryStream m;
  // 9 and 7 lie beyond the known colours (up to 4) and kinds (up to 3), so the switch keeps blue
  // and toggle, which it was created with.
  QByteArray b = Hex("0203" "08" "09" "07" "08");
  m.Write(b.constData(), b.size());
  m.SetPosition(0);
  TReader r(m);
  TSchalter s;
  s.ReadData(m, r, 1);
  EXPECT_EQ(s.Farbe(), blau);
  EXPECT_EQ(s.Typ(), Kippschalter);
  EXPECT_EQ(s.size(), QSize(20, 20));

  TSchalter t;
  Einrichten(t);
  TMemoryStream voll;
  TWriter w(voll);
  t.WriteData(voll, w);
  TMemoryStream kurz;
  // The missing five bytes are the font's style and colour, so the record breaks off near its very
  // end.
  kurz.Write(voll.Memory(), voll.Size() - 5);
  kurz.SetPosition(0);
  TReader rk(kurz);
  TSchalter u;
  EXPECT_THROW(u.ReadData(kurz, rk, 2), EReadError);
}

TEST(Schalter, KindAndColourChooseThePicturesAndTheSize) {
  TSchalter s;
  s.move(30, 40);
  EXPECT_EQ(s.size(), QSize(20, 20));
  EXPECT_EQ(s.Farbe(), blau);
  s.SetTyp(Drehschalter);
  EXPECT_EQ(s.size(), QSize(40, 40));
  EXPECT_EQ(s.pos(), QPoint(30, 40));
  EXPECT_EQ(s.BildAn(), SchalterBild(blau, Drehschalter, true));
  s.SetFarbe(gelb);
  EXPECT_EQ(s.BildAus(), SchalterBild(gelb, Drehschalter, false));
  s.SetTaster(true);
  // SetTaster forces the push-button picture, here over the rotary kind.
  EXPECT_EQ(s.Typ(), Druckschalter);
  EXPECT_FALSE(s.Knopf()->BisteKnopf());
  s.SetTaster(false);
  EXPECT_TRUE(s.Knopf()->BisteKnopf());
}

TEST(Schalter, MouseTogglesTheSwitchAndHoldsThePushButton) {
  TSchalter s;
  s.show();
  // A latching switch changes on the press; the release has to leave it alone.
  QTest::mousePress(&s, Qt::LeftButton, {}, {5, 5});
  EXPECT_TRUE(s.IstAn());
  QTest::mouseRelease(&s, Qt::LeftButton, {}, {5, 5});
  EXPECT_TRUE(s.IstAn());
  QTest::mousePress(&s, Qt::RightButton, {}, {15, 15});
  EXPECT_FALSE(s.IstAn()) << "any button toggles";
  s.SetTaster(true);
  // A push button is on only while held, so its release switches it off.
  QTest::mousePress(&s, Qt::LeftButton, {}, {5, 5});
  EXPECT_TRUE(s.Eingeschaltet());
  QTest::mouseRelease(&s, Qt::LeftButton, {}, {5, 5});
  EXPECT_FALSE(s.Eingeschaltet());
  s.DefaultZustand = true;
  // ResetState goes back to DefaultZustand, not simply to off.
  s.ResetState();
  EXPECT_TRUE(s.Eingeschaltet());
}

// The toggle switch is laid over what lies behind it; the other kinds cover their area.
TEST(Schalter, ToggleSwitchLeavesTheBackgroundOutsideItsMask) {
  // Both kinds have 20 x 20 pictures, so one loop fits both; only the toggle switch uses the mask.
  for (TSchalterTyp typ : {Kippschalter, Druckschalter}) {
    TSchalter s;
    s.SetTyp(typ);
    s.Hintergrund = QImage(20, 20, QImage::Format_RGB32);
    s.Hintergrund.fill(QColor(0, 200, 100));
    s.SetBisteTransparent(true);
    // RGB32 gives every pixel full opacity, so it compares equal to values made with qRgb.
    QImage bild = s.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage maske = SchalterMaske();
    QImage vorn = SchalterBild(blau, typ, false);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        // White in the mask lets the background through. The picture itself is black there, so
        // drawing it without the mask would show.
        bool durch = typ == Kippschalter && maske.pixel(x, y) == qRgb(255, 255, 255);
        QRgb soll = durch ? qRgb(0, 200, 100) : vorn.pixel(x, y);
        ASSERT_EQ(bild.pixel(x, y), soll) << int(typ) << " at " << x << "," << y;
      }
  }
}

// The dialog as the user would leave it: the given look, list entries and default.
struct DialogAntwort {
  bool flaeche;
  int typIndex, farbIndex;
  bool an;
  // OK unless stated, so only the cancelling answer names it.
  int result = mrOk;
};

// Sets the controls and returns the result the dialog is to close with. The cast to a reference
// throws if another dialog was opened.
int Beantworte(QDialog& d, const DialogAntwort& a) {
  auto& dlg = dynamic_cast<TSchalterDlg&>(d);
  (a.flaeche ? dlg.RB_Flaeche : dlg.RB_Schalter)->setChecked(true);
  dlg.CB_Typ->setCurrentIndex(a.typIndex);
  dlg.CB_Farbe->setCurrentIndex(a.farbIndex);
  (a.an ? dlg.RB_An : dlg.RB_Aus)->setChecked(true);
  return a.result;
}

// The lists run toggle, rocker, push, rotary and black, red, yellow, green, blue, while the enums
// swap the middle kinds and red with green. Index 1 is therefore Wippschalter with value 2 and rot
// with value 3, so an index must not be cast to the enum.
TEST(SchalterDialog, ListsMapToKindsAndColoursInTheirOwnOrder) {
  struct {
    int typIndex, farbIndex;
    TSchalterTyp typ;
    TFarbe farbe;
  } faelle[] = {
      {0, 0, Kippschalter, schwarz}, {1, 1, Wippschalter, rot}, {2, 2, Druckschalter, gelb},
      {3, 3, Drehschalter, gruen},   {0, 4, Kippschalter, blau},
  };
  for (auto& f : faelle) {
    ScriptedDialogHost host;
    TSchalter s;
    s.userEdit = true;
    host.dialogs.push_back([&](QDialog& d) { return Beantworte(d, {false, f.typIndex, f.farbIndex, true}); });
    s.ShowProperties();
    EXPECT_EQ(s.Typ(), f.typ) << f.typIndex;
    EXPECT_EQ(s.Farbe(), f.farbe) << f.farbIndex;
    EXPECT_EQ(s.size(), SchalterBildGroesse(f.typ));
    EXPECT_TRUE(s.DefaultZustand);
    EXPECT_TRUE(s.Eingeschaltet());
  }
  // And back: the lists show the element's kind and colour.
  TSchalter s;
  s.SetTyp(Druckschalter);
  s.SetFarbe(gruen);
  TSchalterDlg dlg;
  dlg.Fuellen(s);
  EXPECT_EQ(dlg.CB_Typ->currentIndex(), 2);
  EXPECT_EQ(dlg.CB_Farbe->currentIndex(), 3);
}

TEST(SchalterDialog, OpensOnlyInEditModeAndCancelChangesNothing) {
  ScriptedDialogHost host;
  TSchalter s;
  host.dialogs.push_back([](QDialog& d) { return Beantworte(d, {true, 3, 3, true}); });
  s.ShowProperties();
  // The queued answer is still there, so the host was not asked.
  EXPECT_EQ(host.dialogs.size(), 1u) << "no dialog outside edit mode";
  s.userEdit = true;
  // Each choice differs from a new switch's setting, so look, kind and default checked below would
  // reveal a change made despite Cancel.
  host.dialogs.front() = [](QDialog& d) { return Beantworte(d, {true, 3, 3, true, mrCancel}); };
  s.ShowProperties();
  EXPECT_FALSE(s.Schaltflaeche());
  EXPECT_EQ(s.Typ(), Kippschalter);
  EXPECT_FALSE(s.DefaultZustand);
}

TEST(SchalterDialog, PushButtonShowsOffAndNoDefaultWhateverWasStored) {
  TSchalter s;
  s.SetTaster(true);
  // The dialog ignores this stored default, and Uebernehmen then clears it in the element.
  s.DefaultZustand = true;
  TSchalterDlg dlg;
  dlg.Fuellen(s);
  EXPECT_TRUE(dlg.RB_Aus->isChecked());
  EXPECT_FALSE(dlg.GB_Default->isEnabled());
  EXPECT_FALSE(dlg.RB_Aus->isEnabled());
  EXPECT_FALSE(dlg.RB_An->isEnabled());
  dlg.Uebernehmen(s);
  EXPECT_FALSE(s.DefaultZustand);
}

TEST(SchalterDialog, ButtonLookTakesThePreviewsSettings) {
  ScriptedDialogHost host;
  TSchalter s;
  s.userEdit = true;
  // Stands in for the font dialog that BT_Schrift opens; true means that the user accepted.
  host.font = [](TFontData& f) {
    f.Name = "Times New Roman";
    f.Height = -16;
    return true;
  };
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TSchalterDlg&>(d);
    // The dialog opens in the picture look, so the button's group stays disabled until RB_Flaeche
    // is checked.
    EXPECT_TRUE(dlg.RB_Schalter->isChecked());
    EXPECT_TRUE(dlg.GB_Bild->isEnabled());
    EXPECT_FALSE(dlg.GB_Knopf->isEnabled());
    dlg.RB_Flaeche->setChecked(true);
    EXPECT_FALSE(dlg.GB_Bild->isEnabled());
    EXPECT_TRUE(dlg.GB_Knopf->isEnabled());
    dlg.ED_Beschriftung->setText("&Pumpe");
    // Each gradient colour also sets a caption colour: the first goes to TxtHiliteClr, the last to
    // TxtShadowClr.
    dlg.SetVonFarbe(clRed);
    dlg.SetBisFarbe(clYellow);
    dlg.RB_Vertikal->setChecked(true);
    dlg.RB_Lowered->setChecked(true);
    dlg.BT_Schrift->click();
    // The preview follows every change at once.
    EXPECT_EQ(dlg.Vorschau->Caption(), "&Pumpe");
    EXPECT_EQ(dlg.Vorschau->BeginColor(), clRed);
    EXPECT_EQ(dlg.Vorschau->TxtHiliteClr(), clRed);
    EXPECT_EQ(dlg.Vorschau->EndColor(), clYellow);
    EXPECT_EQ(dlg.Vorschau->TxtShadowClr(), clYellow);
    EXPECT_EQ(dlg.Vorschau->GradientStyle(), gsVertical);
    EXPECT_EQ(dlg.Vorschau->TextStyle(), tsInset);
    EXPECT_EQ(dlg.Vorschau->Font().Height, -16);
    // The preview keeps its own size and does not take that of the element.
    EXPECT_EQ(dlg.Vorschau->size(), QSize(109, 41));
    EXPECT_FALSE(dlg.Vorschau->ShowFocus());
    return int(mrOk);
  });
  s.ShowProperties();
  TGradBtn* k = s.Knopf();
  EXPECT_TRUE(s.Schaltflaeche());
  EXPECT_TRUE(k->isVisibleTo(&s));
  EXPECT_TRUE(s.BreiteVeraenderbar && s.HoeheVeraenderbar);
  EXPECT_EQ(k->Caption(), "&Pumpe");
  EXPECT_EQ(k->BeginColor(), clRed);
  EXPECT_EQ(k->TxtHiliteClr(), clRed);
  EXPECT_EQ(k->EndColor(), clYellow);
  EXPECT_EQ(k->TxtShadowClr(), clYellow);
  EXPECT_EQ(k->GradientStyle(), gsVertical);
  EXPECT_EQ(k->TextStyle(), tsInset);
  EXPECT_EQ(k->Font().Name, "Times New Roman");

  // Back to the picture look: the button hides and the picture gives the size again.
  s.resize(80, 30);
  // Toggle, blue and off: the size has to fall from 80 x 30 back to the picture's 20 x 20.
  host.dialogs.push_back([](QDialog& d) { return Beantworte(d, {false, 0, 4, false}); });
  s.ShowProperties();
  EXPECT_FALSE(s.Schaltflaeche());
  EXPECT_FALSE(k->isVisibleTo(&s));
  EXPECT_FALSE(s.BreiteVeraenderbar || s.HoeheVeraenderbar);
  EXPECT_EQ(s.size(), QSize(20, 20));
}
TEST(SchalterDlg, TextsInBothLanguages) {
  // The first argument opens the dialog, and the table pairs each German text with its English
  // one. List entries are included beside the captions.
  ErwarteDialogTexte(
      [] {
        TSchalter e;
        e.userEdit = true;
        e.ShowProperties();
      },
      {
          {"Schalter / Taster", "Switch / Push button"},
          {"Darstellung als &Schalter", "Classic"},
          {"Darstellung als Schalt&fläche", "Modern"},
          {"Kippschalter", "Flip switch"},
          {"Wippschalter", "Bob switch"},
          {"Druckschalter", "Button switch"},
          {"Drehschalter", "Rotary switch"},
          {"schwarz/weiß", "black/white"},
          {"rot", "red"},
          {"gelb", "yellow"},
          {"grün", "green"},
          {"blau", "blue"},
          {"Typ:", "Type:"},
          {"Farbe:", "Colour:"},
          {"Beschriftung", "Inscription"},
          {"&Schriftart...", "&Font"},
          {"Farbverlauf", "Colour"},
          {"&Horizontal", "&Horizontal"},
          {"&Vertikal", "&Vertikal"},
          {"von:", "From:"},
          {"bis:", "To:"},
          {"Texteffekt", "Text"},
          {"&kein", "&Normal"},
          {"&raised", "&Raised"},
          {"&lowered", "&Lowered"},
          {"Vorschau", "Preview"},
          {"Default", "Default"},
          {"O&ff", "O&ff"},
          {"O&n", "O&n"},
          {"&OK", "&OK"},
          {"&Abbrechen", "&Cancel"},
      });
}
}  // namespace
