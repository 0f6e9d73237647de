/*
 * Checks the numeric display and the two blocks that feed it, one with a number and one with a
 * text chosen by four inputs. A value set on the display becomes one character per cell; the cells
 * whose characters changed, and if needed the unit, are marked for redrawing, and that region is
 * kept for the tests to compare. The record tests write a display or block, check the bytes and
 * read them into a new object. The dialog tests queue functions in a host; these run while the
 * dialog is open, and afterwards the object shows what was taken over.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <limits>

#include "BTNumDisplay.h"
#include "Codecs.h"
#include "DialogTexte.h"
#include "ElementBindung.h"
#include "NDDialog.h"
#include "NumberText.h"
#include "NumDisplay.h"
#include "TextDisplayDlg.h"
#include "Zahlen.h"
#include "ZahlenBauteile.h"

using namespace zahlentest;

namespace {
using enum TFormatOption;

// Whether any pixel of the rectangle has the colour.
bool Enthaelt(const QImage& bild, const QRect& r, QColor farbe) {
  // The rectangle is cut to the picture first, because pixelColor outside an image yields no valid
  // colour; a rectangle wholly outside contains nothing.
  for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), bild.height() - 1); ++y)
    for (int x = std::max(r.left(), 0); x <= std::min(r.right(), bild.width() - 1); ++x)
      if (bild.pixelColor(x, y) == farbe) return true;
  return false;
}

TEST(NumDisplay, StartsAsAFloatDisplayOfSixDigitsInVolts) {
  TNumDisplay d;
  EXPECT_EQ(d.size(), QSize(154, 32));
  EXPECT_EQ(d.Color, clBtnShadow);
  EXPECT_EQ(d.NDFormat(), TFormatOptions({Float}));
  EXPECT_EQ(d.NDVorKomma(), 6);
  EXPECT_EQ(d.NDNachKomma(), 2);
  EXPECT_EQ(d.NDEinheit(), "V");
  EXPECT_TRUE(d.NDEingeschaltet());
  EXPECT_FALSE(d.TextModus() || d.Autorange);
  EXPECT_EQ(d.Font().Name, "Arial");
  EXPECT_EQ(d.Font().Height, 20);
  EXPECT_EQ(d.Font().Style, fsBold);
  EXPECT_TRUE(d.BreiteVeraenderbar && d.HoeheVeraenderbar);
  // The first character is the place for the sign; six digits follow, five of them decimals for
  // the value 0.
  EXPECT_EQ(d.Texte().first, " 0,00000");
  for (int n : {13, 40, -1}) {
    d.SetNDVorKomma(n);
    d.SetNDNachKomma(n);
  }
  EXPECT_EQ(d.NDVorKomma(), 0);
  EXPECT_EQ(d.NDNachKomma(), 0);
  d.SetNDVorKomma(40);
  EXPECT_EQ(d.NDVorKomma(), 12);
}

TEST(NumDisplay, CellIsTheWidestDigitPlusATenth) {
  TNumDisplay d;
  TCanvas m;
  m.Font = d.Font();
  int breitest = 0;
  for (char c = '0'; c <= '9'; ++c) breitest = std::max(breitest, m.TextWidth(QString(QChar(c))));
  EXPECT_EQ(d.Zelle(), int(std::lround(1.1 * breitest)));
  TFontData gross = d.Font();
  gross.Height = 40;
  d.SetFont(gross);
  EXPECT_GT(d.Zelle(), int(std::lround(1.1 * breitest)));
  // Cells count from 1, and this is the middle of a cell. Halving is integer division: with a cell
  // width of 13, cell 1 has its middle at 13 - 6 = 7 and cell 3 at 39 - 6 = 33.
  EXPECT_EQ(d.ZeichenX(1), d.Zelle() - d.Zelle() / 2);
  EXPECT_EQ(d.ZeichenX(3), 3 * d.Zelle() - d.Zelle() / 2);
}

TEST(NumDisplay, AutorangePicksThePrefixAndScalesTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double v;
    const char *text, *einheit;
  } faelle[] = {
      {0.0047, "   4,70", "mV"}, {0.0, "   0,00", "V"},      {1e-12, "   0,00", "V"},     {5e-11, "  50,00", "pV"},
      {2e-9, "   2,00", "nV"},   {-3e-6, "  -3,00", "\u00b5V"}, {0.5, " 500,00", "mV"},  {1.0, "   1,00", "V"},
      {999.9, " 999,90", "V"},   {2500, "   2,50", "kV"},     {-4.2e6, "  -4,20", "MV"}, {3e9, "   3,00", "GV"},
      {7e12, " >>>>>>", "GV"},   {nan, " ------", "V"},
  };
  TNumDisplay d;
  // The sign place, three digits, the comma and two decimals make 7 characters. 0.0047 becomes
  // 4,70 with an m in front of the unit, while 1e-12 is shown as 0 V without a prefix. 7e12 would
  // be 7000 GV, more than three digits, so the places fill with >, and a value that is no number
  // fills them with dashes.
  d.SetNDFormat({Fixed, NoZero});
  d.SetNDVorKomma(3);
  d.SetNDNachKomma(2);
  d.Autorange = true;
  for (auto& f : faelle) {
    d.SetNDValue(f.v);
    EXPECT_EQ(d.Texte(), std::pair(QString(f.text), QString::fromUtf8(f.einheit))) << f.v;
  }
  d.Autorange = false;
  d.SetNDValue(0.0047);
  EXPECT_EQ(d.Texte(), std::pair(QStringLiteral("   0,00"), QStringLiteral("V")));
}

// A value change asks for the cells whose characters changed, and for the
// unit's area when the unit or the length of the text changed.
TEST(NumDisplay, AValueChangeRedrawsOnlyTheCellsThatChanged) {
  TNumDisplay d;
  d.SetNDFormat({Fixed});
  d.SetNDVorKomma(3);
  d.SetNDNachKomma(2);
  d.SetNDValue(1.5);
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(d.LetzteAenderung().contains(d.ZellRect(i))) << i;
  EXPECT_TRUE(d.LetzteAenderung().contains(QPoint(d.ZeichenX(9) + 1, d.height() / 2))) << "the unit";

  struct {
    double v;
    std::vector<int> zellen;
  } schritte[] = {{1.6, {6}}, {1.6, {}}, {1.604, {}}, {21.6, {3}}, {-21.65, {1, 7}}};
  // Traced through the texts: " 001,50" to " 001,60" changes cell 6, 1.604 rounds to the same
  // text, 21.6 changes cell 3, and "-021,65" changes the sign in cell 1 and the last decimal in
  // cell 7.
  for (auto& s : schritte) {
    d.SetNDValue(s.v);
    QRegion erwartet;
    for (int i : s.zellen) erwartet += d.ZellRect(i);
    EXPECT_EQ(d.LetzteAenderung(), erwartet) << s.v;
  }

  // A shorter text clears the cells behind it and draws the unit again.
  SetDecimalSeparator(',');
  d.SetNDFormat({Expo});
  d.SetNDValue(12.5);
  EXPECT_EQ(d.Gezeichnet, "12,5");
  // From "12,5" to "3" the length drops from 4 to 1: cell 1 gets the new digit, cells 2 to 4 must
  // be cleared, and the unit is drawn again.
  d.SetNDValue(3);
  SetDecimalSeparator(QChar());
  const QRegion& r = d.LetzteAenderung();
  EXPECT_TRUE(r.contains(d.ZellRect(1)));
  EXPECT_TRUE(r.contains(d.ZellRect(4)));
  EXPECT_TRUE(r.contains(QPoint(d.width() - d.Rand - 2, d.height() / 2)));
  EXPECT_EQ(d.Gezeichnet, "3");

  // In text mode and switched off the value draws nothing.
  d.SetNDUserText("x");
  d.SetNDValue(4);
  EXPECT_TRUE(d.LetzteAenderung().isEmpty());
}

TEST(NumDisplay, PaintsTheFrameTheCharactersAndTheFreeText) {
  TNumDisplay d;
  TFontData f = d.Font();
  f.Color = clRed;
  d.SetFont(f);
  d.SetFarbe(clBlue);
  d.SetNDFormat({Fixed, NoZero});
  d.SetNDVorKomma(3);
  d.SetNDNachKomma(2);
  d.SetNDValue(1.5);  // "   1,50"
  QImage bild = d.grab().toImage();
  // The frame looks sunken and is two pixels wide: black at the left and top, white at the right
  // and bottom. The background begins at column 2.
  EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(bild.pixelColor(1, 5), QColor(Qt::black));
  EXPECT_EQ(bild.pixelColor(d.width() - 1, d.height() - 1), QColor(Qt::white));
  EXPECT_EQ(bild.pixelColor(d.width() - 2, 5), QColor(Qt::white));
  EXPECT_EQ(bild.pixelColor(2, 5), QColor(Qt::blue));
  // Cell 1 is the empty sign place, cells 2 and 3 are suppressed zeros. Cell 5 holds the comma and
  // is left out of both loops.
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Enthaelt(bild, d.ZellRect(i), Qt::red)) << "blank cell " << i;
  for (int i : {4, 6, 7}) EXPECT_TRUE(Enthaelt(bild, d.ZellRect(i), Qt::red)) << "digit cell " << i;
  EXPECT_EQ(d.Gezeichnet, "   1,50");
  EXPECT_EQ(d.EinheitGezeichnet, "V");

  d.SetNDEingeschaltet(false);
  bild = d.grab().toImage();
  EXPECT_FALSE(Enthaelt(bild, d.rect(), Qt::red)) << "switched off";
  d.SetNDEingeschaltet(true);
  d.SetTextModus(true);
  d.SetNDUserText("Hallo");
  bild = d.grab().toImage();
  const int x = d.height() / 10 + 5;
  EXPECT_TRUE(Enthaelt(bild, QRect(x, 0, 40, d.height()), Qt::red));
  d.SetTextModus(false);
  bild = d.grab().toImage();
  EXPECT_FALSE(Enthaelt(bild, d.rect(), Qt::red)) << "a free text outside text mode hides the value";
}

// Sets colours, autorange, unit, format and digits to values a new display does not have, so
// equality after reading shows that they came from the record. Size and font name keep their
// defaults.
TNumDisplay* Eingerichtet(TNumDisplay& d) {
  d.ElementNummer = 3;
  TFontData f = d.Font();
  f.Color = clRed;
  d.SetFont(f);
  d.SetFarbe(RGBColor(64, 0, 0));
  d.Autorange = true;
  d.SetNDEinheit("mV");
  d.SetNDFormat({Fixed, NoZero});
  d.SetNDVorKomma(3);
  d.SetNDNachKomma(1);
  return &d;
}

TEST(NumDisplay, RecordHoldsFontColourUnitFormatAndSize) {
  TNumDisplay d;
  Eingerichtet(d);
  // Behind the 3 bytes of the base record lie the font name in 32 bytes, the height 20 in 16 bits,
  // style, font colour, background colour and autorange; then the unit at offset 44 in 256 bytes,
  // the format byte at 300, and digits, decimals, width 154 and height 32 in 16 bits each, 309
  // bytes in all.
  const QByteArray erwartet = QByteArray::fromHex("020308")  // number 3, not transparent
                              + QByteArray::fromHex("05417269616c") + Nullen(26) + QByteArray::fromHex("1400" "01" "ff000000")
                              + QByteArray::fromHex("40000000" "01") + QByteArray::fromHex("026d56") + Nullen(253)
                              + QByteArray::fromHex("03" "0300" "0100" "9a00" "2000");
  const QByteArray satz = Schreibe(d);
  EXPECT_EQ(satz.size(), 3 + TNumDisplay::RecordSize);
  EXPECT_EQ(satz.toHex(), erwartet.toHex());

  TNumDisplay neu;
  neu.resize(50, 60);
  Lies(neu, satz);
  EXPECT_EQ(neu.ElementNummer, 3);
  EXPECT_EQ(neu.Font(), d.Font());
  EXPECT_EQ(neu.Color, RGBColor(64, 0, 0));
  EXPECT_TRUE(neu.Autorange);
  EXPECT_EQ(neu.NDEinheit(), "mV");
  EXPECT_EQ(neu.NDFormat(), TFormatOptions({Fixed, NoZero}));
  EXPECT_EQ(neu.NDVorKomma(), 3);
  EXPECT_EQ(neu.NDNachKomma(), 1);
  EXPECT_EQ(neu.size(), QSize(154, 32));
  EXPECT_EQ(neu.Zelle(), d.Zelle());
}

TEST(NumDisplay, StoredSystemColoursKeepTheDefaults) {
  TNumDisplay lcd;
  TFontData f = lcd.Font();
  // clWindowText is a system colour; after reading, the font has the default black instead of it,
  // and the background has its default clBtnShadow.
  f.Color = clWindowText;
  lcd.SetFont(f);
  lcd.SetFarbe(clBtnShadow);
  QByteArray satz = Schreibe(lcd);
  TNumDisplay neu;
  Lies(neu, satz);
  EXPECT_EQ(neu.Color, clBtnShadow);
  EXPECT_EQ(neu.Font().Color, clBlack);
}

TEST(NumDisplay, DamagedRecordsAreHeldToTheirRanges) {
  TNumDisplay d;
  QByteArray satz = Schreibe(d);
  const int o = 3;  // behind the base record
  // The upper four bits of 0xF3 are dropped on reading, which leaves 3. 500 digits are cut to 12,
  // -4 decimals are raised to 0, and 30000 pixels give the default width.
  satz[o + 300] = char(0xF3);
  satz.replace(o + 301, 2, QByteArray::fromHex("f401"));  // 500 digits
  satz.replace(o + 303, 2, QByteArray::fromHex("fcff"));  // -4 decimals
  satz.replace(o + 305, 2, QByteArray::fromHex("3075"));  // 30000 pixels wide
  satz[o + 44] = char(0xFF);                              // unit length 255
  TNumDisplay neu;
  Lies(neu, satz);
  EXPECT_EQ(neu.NDFormat().Byte(), 3);
  EXPECT_EQ(neu.NDVorKomma(), 12);
  EXPECT_EQ(neu.NDNachKomma(), 0);
  EXPECT_EQ(neu.size(), QSize(154, 32));
  EXPECT_EQ(neu.NDEinheit().size(), 255);
  EXPECT_THROW(Lies(neu, satz.left(200)), EReadError);
}

TEST(NDDialog, RangeLabelsFollowFormatDigitsAndUnit) {
  TNDDialog dlg;
  dlg.EEinheit->setText("V");
  dlg.FixedBtn->setChecked(true);
  dlg.VK->setValue(3);
  dlg.NK->setValue(2);
  // The first label shows the smallest step, the second the largest number: 3 digits and 2
  // decimals give 000,01 and 999,99. The labels follow the controls without any further call.
  EXPECT_EQ(dlg.von->text(), "von  +/- 000,01 V");
  EXPECT_EQ(dlg.bis->text(), "bis    +/- 999,99 V");
  dlg.Zero->setChecked(true);
  EXPECT_EQ(dlg.von->text(), "von  +/- 0,01 V");
  dlg.NK->setValue(0);
  EXPECT_EQ(dlg.von->text(), "von  +/- 1 V") << "no decimals: the step is a whole unit";
  EXPECT_EQ(dlg.bis->text(), "bis    +/- 999 V");
  dlg.Zero->setChecked(false);
  EXPECT_EQ(dlg.von->text(), "von  +/- 001 V");
  EXPECT_TRUE(dlg.VK->isEnabled() && dlg.NK->isEnabled() && dlg.Zero->isEnabled());
  EXPECT_FALSE(dlg.fStellen->isEnabled());
  dlg.FloatBtn->setChecked(true);
  EXPECT_FALSE(dlg.VK->isEnabled() || dlg.NK->isEnabled() || dlg.Zero->isEnabled());
  dlg.fStellen->setValue(4);
  dlg.EEinheit->setText("mA");
  EXPECT_EQ(dlg.von->text(), "von  +/- 0,001 mA");
  EXPECT_EQ(dlg.bis->text(), "bis    +/- 9999 mA");
  EXPECT_EQ(dlg.Format(), TFormatOptions({Float}));
}

TEST(NDDialog, ShowsTheDisplayAndTakesItsSettingsOnOk) {
  FarbHost host;
  TNumDisplay d;
  d.userEdit = true;
  d.Seite = 1;
  // The font hook changes name and height only. The colour set by the red preset must therefore
  // survive, which the check for clRed after OK shows.
  host.font = [](TFontData& f) {
    f.Name = "Courier New";
    f.Height = 30;
    return true;
  };
  host.farben = {clYellow};
  host.dialogs.push_back([](QDialog& dd) {
    auto& dlg = dynamic_cast<TNDDialog&>(dd);
    EXPECT_TRUE(dlg.FloatBtn->isChecked());
    EXPECT_EQ(dlg.fStellen->value(), 6);
    EXPECT_EQ(dlg.VK->value(), 4) << "the fixed digits keep their start values";
    EXPECT_EQ(dlg.EEinheit->text(), "V");
    EXPECT_EQ(dlg.Seiten->currentIndex(), 1);
    dlg.LEDRotBtn->click();
    EXPECT_EQ(dlg.Schrift().Color, clRed);
    EXPECT_EQ(dlg.Hintergrund(), RGBColor(64, 0, 0));
    dlg.SchriftBtn->click();
    dlg.HintergrundBtn->click();
    dlg.Seiten->setCurrentIndex(0);
    dlg.FixedBtn->setChecked(true);
    dlg.VK->setValue(3);
    dlg.NK->setValue(1);
    dlg.Zero->setChecked(true);
    dlg.EEinheit->setText("A");
    dlg.Autorange->setChecked(true);
    return int(mrOk);
  });
  EXPECT_TRUE(d.EditProperties());
  ASSERT_TRUE(host.dialogs.empty());
  // The colour dialog was asked once and was offered the background of the preset, not the old one
  // of the display.
  EXPECT_EQ(host.gefragt, std::vector<int>{RGBColor(64, 0, 0)});
  EXPECT_EQ(d.Font().Name, "Courier New");
  EXPECT_EQ(d.Font().Height, 30);
  EXPECT_EQ(d.Font().Color, clRed);
  EXPECT_EQ(d.Color, clYellow);
  EXPECT_EQ(d.NDFormat(), TFormatOptions({Fixed, NoZero}));
  EXPECT_EQ(d.NDVorKomma(), 3);
  EXPECT_EQ(d.NDNachKomma(), 1);
  EXPECT_EQ(d.NDEinheit(), "A");
  EXPECT_TRUE(d.Autorange);
  EXPECT_EQ(d.Seite, 0);

  // Cancel takes nothing; outside edit mode no dialog opens.
  host.dialogs.push_back([](QDialog& dd) {
    auto& dlg = dynamic_cast<TNDDialog&>(dd);
    EXPECT_TRUE(dlg.FixedBtn->isChecked() && dlg.Zero->isChecked());
    EXPECT_EQ(dlg.VK->value(), 3);
    dlg.EEinheit->setText("W");
    return int(mrCancel);
  });
  d.ShowProperties();
  EXPECT_EQ(d.NDEinheit(), "A");
  d.userEdit = false;
  d.ShowProperties();
  EXPECT_EQ(host.dialogTitles.size(), 2u);
}

TEST(NDDialog, TextModeOffersOnlyTheStylePage) {
  ScriptedDialogHost host;
  TNumDisplay d;
  d.userEdit = true;
  d.SetTextModus(true);
  host.dialogs.push_back([](QDialog& dd) {
    auto& dlg = dynamic_cast<TNDDialog&>(dd);
    EXPECT_EQ(dlg.Seiten->currentWidget(), dlg.DesignSeite);
    EXPECT_FALSE(dlg.Seiten->isTabVisible(dlg.Seiten->indexOf(dlg.Ausgabeformat)));
    dlg.LEDGruenBtn->click();
    // These two controls lie on the hidden page. Their changes are ignored on OK, so unit and
    // format stay as they were.
    dlg.EEinheit->setText("A");
    dlg.FixedBtn->setChecked(true);
    return int(mrOk);
  });
  d.ShowProperties();
  EXPECT_EQ(d.Font().Color, clLime);
  EXPECT_EQ(d.Color, RGBColor(0, 64, 0));
  EXPECT_EQ(d.NDEinheit(), "V");
  EXPECT_EQ(d.NDFormat(), TFormatOptions({Float}));
}

TEST(BTNumDisplay, PushesTheInputIntoTheDisplayOnlyWhenItChanges) {
  TBTNumDisplay b;
  EXPECT_EQ(b.Bezeichner, "ND");
  EXPECT_EQ(b.ElementKlasse, "TNumDisplay");
  ASSERT_EQ(b.EingangsAnz, 1);
  EXPECT_TRUE(b.Eingaenge[0]->Name.isEmpty());
  EXPECT_EQ(b.AusgangsAnz, 0);
  b.Berechne();  // without an element

  TNumDisplay d;
  d.SetNDFormat({Fixed});
  d.SetNDVorKomma(3);
  b.Element = &d;
  d.SetNDValue(42);
  b.SimStart();
  EXPECT_EQ(d.NDValue(), 0.0);

  TSignal wert = 0;
  b.Quellen[0] = &wert;
  wert = 1.5L;
  b.Berechne();
  EXPECT_EQ(d.NDValue(), 1.5);
  EXPECT_FALSE(d.LetzteAenderung().isEmpty());
  // The same value again leaves the element alone: its last change stays what it was.
  const QRegion vorher = d.LetzteAenderung();
  b.Berechne();
  // Setting 1.5 again would leave an empty region, as equal texts do; the unchanged region
  // therefore shows that nothing was pushed.
  EXPECT_EQ(d.LetzteAenderung(), vorher);
  wert = std::numeric_limits<TSignal>::quiet_NaN();
  b.Berechne();
  const QRegion nan = d.LetzteAenderung();
  EXPECT_FALSE(nan.isEmpty());
  // NaN is unequal even to itself, so a plain comparison with the last value would push it on
  // every call. The block has to treat two of them as the same.
  b.Berechne();
  EXPECT_EQ(d.LetzteAenderung(), nan) << "a value that is no number is pushed once";
  b.Quellen[0] = nullptr;
  b.Berechne();
  EXPECT_EQ(d.NDValue(), 0.0) << "an open input reads 0";
}

TEST(BTTextDisplay, FourInputsChooseOneOfSixteenTexts) {
  TBTTextDisplay b;
  EXPECT_EQ(b.Bezeichner, "TD");
  EXPECT_EQ(b.ElementKlasse, "TNumDisplay");
  EXPECT_TRUE(b.HatEigenschaften);
  ASSERT_EQ(b.EingangsAnz, 4);
  EXPECT_EQ(b.Eingaenge[3]->Name, "E3");
  for (int i = 0; i < 16; ++i) b.Texte[size_t(i)] = QStringLiteral("T%1").arg(i);
  TNumDisplay d;
  b.Element = &d;
  b.SimStart();
  EXPECT_EQ(d.NDUserText(), "Text");
  b.Berechne();
  EXPECT_EQ(d.NDUserText(), "T15") << "open inputs count as high";
  TSignal hoch = 5, tief = 0, mitte = 2.5L;
  struct {
    const TSignal *e0, *e1, *e2, *e3;
    const char* text;
  } faelle[] = {{&tief, &tief, &tief, &tief, "T0"},   {&hoch, &tief, &tief, &tief, "T1"},
                {&tief, &mitte, &tief, &tief, "T2"},  {&tief, &tief, &hoch, &tief, "T4"},
                {&hoch, &tief, &tief, &hoch, "T9"},   {&tief, nullptr, &tief, &tief, "T2"}};
  // The text number is E0 + 2*E1 + 4*E2 + 8*E3: high, low, low, high gives 1 + 8 = 9. 2.5 already
  // counts as high, and so does an open input, here on E1.
  for (auto& f : faelle) {
    b.Quellen = {f.e0, f.e1, f.e2, f.e3};
    b.Berechne();
    EXPECT_EQ(d.NDUserText(), f.text);
  }
}

TEST(BTTextDisplay, RecordHoldsSixteenShortStringsOfFifty) {
  TBTTextDisplay b;
  b.Texte[0] = "Aus";
  b.Texte[15] = QString::fromUtf8("Über");
  const QByteArray satz = Satz(b);
  // Kind 4, at (300, 300), four inputs, no output, not mirrored; then the texts.
  const QByteArray kopf = QByteArray::fromHex("0204" "032c01" "032c01" "0204" "0200" "08");
  // Each text takes a length byte and 50 characters, hence 51, whether used or not.
  ASSERT_EQ(satz.size(), kopf.size() + 16 * 51);
  EXPECT_EQ(satz.left(kopf.size()).toHex(), kopf.toHex());
  const QByteArray texte = satz.right(16 * 51);
  EXPECT_EQ(texte.left(51).toHex(), (QByteArray::fromHex("03417573") + Nullen(47)).toHex());
  EXPECT_EQ(texte.mid(51, 51), Nullen(51));
  // Ü is the single byte dc here, not the two bytes of UTF-8, so "Über" has length 4 and 46 zeros
  // follow.
  EXPECT_EQ(texte.right(51).toHex(), (QByteArray::fromHex("04dc626572") + Nullen(46)).toHex());

  TBTTextDisplay neu;
  LiesSatz(neu, satz);
  EXPECT_EQ(neu.Texte, b.Texte);
  EXPECT_THROW(LiesSatz(neu, satz.left(satz.size() - 10)), EReadError);
}

TEST(BTTextDisplay, DialogEditsTheTextsCutToFifty) {
  ScriptedDialogHost host;
  TBTTextDisplay b;
  b.Texte[2] = "zwei";
  host.dialogs.push_back([](QDialog& dd) {
    auto& dlg = dynamic_cast<TTextDisplayDlg&>(dd);
    EXPECT_EQ(dlg.SG->rowCount(), 17);
    EXPECT_EQ(dlg.SG->columnCount(), 2);
    EXPECT_EQ(dlg.SG->item(0, 0)->text(), "Adr.");
    EXPECT_EQ(dlg.SG->item(0, 1)->text(), "Text");
    EXPECT_EQ(dlg.SG->item(16, 0)->text(), "15");
    EXPECT_EQ(dlg.SG->item(3, 1)->text(), "zwei");
    // Row 0 and column 0 are headings, so text n sits in row n + 1: row 1 is text 0, which is cut
    // from 60 to 50 characters, and row 3 is text 2.
    dlg.SG->item(1, 1)->setText(QString(60, 'x'));
    return int(mrOk);
  });
  b.Eigenschaften();
  EXPECT_EQ(b.Texte[0], QString(50, 'x'));
  EXPECT_EQ(b.Texte[2], "zwei");
  host.dialogs.push_back([](QDialog& dd) {
    dynamic_cast<TTextDisplayDlg&>(dd).SG->item(3, 1)->setText("drei");
    return int(mrCancel);
  });
  b.Eigenschaften();
  EXPECT_EQ(b.Texte[2], "zwei");
}

TEST(BTTextDisplay, BindingPutsTheDisplayIntoTextMode) {
  RegisterZahlenBauteile();
  TBTTextDisplay text;
  TBTNumDisplay zahl;
  TNumDisplay a, b;
  BindeElement(&text, &a);
  BindeElement(&zahl, &b);
  // Both blocks name the same element class, so the mode depends on which block is bound, not on
  // the element.
  EXPECT_TRUE(a.TextModus());
  EXPECT_FALSE(b.TextModus());
}
// The numeric display's dialog: the format page, then the design page, which
// alone is there in text mode.
const std::vector<TDialogText> kDesignTexte = {
    {"Vorschau", "Preview"},
    {"Vorgaben", "Style"},
    {"L&CD", "L&CD"},
    {"LED &rot", "LED (red)"},
    {"LED grü&n", "LED (green)"},
    {"Frei definiert", "Font && Colour"},
    {"&Schriftart...", "&Font"},
    {"&Hintergrundfarbe...", "&Background"},
};
// The range labels are those of a new display: six floating digits in V give a step of 0,00001 and
// a maximum of 999999. The decimal comma stays in the English texts.
const std::vector<TDialogText> kFormatTexte = {
    {"Anzeige", "Display format"},
    {"Komma &fest:", "&Fixed"},
    {"&Komma", "F&loat"},
    {"führende &Nullen unterdrücken", "Suppress leading zero"},
    {"Vorkomma", "Digits"},
    {"Nachkomma", "Digits"},
    {"fließend:", ""},
    {"Stellen", "Digits"},
    {"Anzeigebereich", "Range"},
    {"von  +/- 0,00001 V", "from  +/- 0,00001 V"},
    {"bis    +/- 999999 V", "to    +/- 999999 V"},
    {"Einheit", "Unit"},
    {"&Autorange", "&Autorange"},
};

// Builds the list as title, page names, design page, format page, buttons. In text mode the name
// and the controls of the format page are left out.
std::vector<TDialogText> NDTexte(bool textModus) {
  std::vector<TDialogText> t{{"Display", "Display"}};
  if (!textModus) t.push_back({"Ausgabeformat", "Format"});
  t.push_back({"Design", "Style"});
  t.insert(t.end(), kDesignTexte.begin(), kDesignTexte.end());
  if (!textModus) t.insert(t.end(), kFormatTexte.begin(), kFormatTexte.end());
  t.insert(t.end(), {{"&OK", "&OK"}, {"&Abbrechen", "&Cancel"}});
  return t;
}

TEST(NDDialog, TextsInBothLanguages) {
  for (bool textModus : {false, true}) {
    SCOPED_TRACE(textModus ? "text mode" : "number mode");
    ErwarteDialogTexte(
        [textModus] {
          TNumDisplay e;
          e.SetTextModus(textModus);
          e.userEdit = true;
          e.ShowProperties();
        },
        NDTexte(textModus));
  }
}
}  // namespace
