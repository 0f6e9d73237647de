/*
 * Checks a free text on a sheet: its fixed-size record, the box it occupies, and the dialog that
 * edits it. The dialog tests queue one function per expected dialog in the scripted host, and that
 * function acts as the user by typing, clicking and returning the button. The fixture shares its
 * dialog through SetLabel_Dlg before a test runs and withdraws it afterwards, because
 * Eigenschaften and the sheet work with the shared one. The last tests add a whole sheet, where a
 * mouse press or a paste creates the text.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <memory>

#include "Label_Dlg.h"
#include "ScriptedDialogHost.h"
#include "SheetHelper.h"
#include "Sprache.h"

namespace {

std::vector<uint8_t> Record(TText& t) {
  TMemoryStream s;
  TWriter w(s);
  t.SaveToStream(s, w);
  // Without this, values still held by the writer could be missing from the bytes.
  w.FlushBuffer();
  return s.Bytes();
}

TEST(TextRecord, IsTheTaggedKindAndNinetyFourRawBytes) {
  TText t;
  t.Font.Name = QStringLiteral("Courier");
  t.Font.Height = -24;
  t.Font.Style = fsBold | fsUnderline;
  t.Font.Color = 0x00123456;
  t.X = 19980;
  t.Y = 260;
  t.Text = QStringLiteral("Pumpe ä");

  std::vector<uint8_t> expected = {0x02, 0x00};  // Integer 0 in its shortest form
  // The block holds the font name (length at 0, characters from 1), height at 32, style at 34,
  // colour at 35, X at 39, Y at 41, and the text (length at 43, up to 50 characters from 44). That
  // is 44 + 50 = 94 bytes; unused places are zero.
  std::vector<uint8_t> raw(94, 0);
  const char name[] = "Courier";
  raw[0] = 7;
  std::copy(name, name + 7, raw.begin() + 1);
  // Numbers are stored low byte first: -24 is 0xFFE8 in 16 bits, and 19980 below is 0x4E0C.
  raw[32] = 0xE8;  // -24
  raw[33] = 0xFF;
  raw[34] = 0x05;
  raw[35] = 0x56;
  raw[36] = 0x34;
  raw[37] = 0x12;
  raw[38] = 0x00;
  raw[39] = 0x0C;  // 19980
  raw[40] = 0x4E;
  raw[41] = 0x04;  // 260
  raw[42] = 0x01;
  // The ä takes a single byte, so the length of 7 counts both characters and bytes.
  const uint8_t text[] = {'P', 'u', 'm', 'p', 'e', ' ', 0xE4};
  raw[43] = 7;
  std::copy(text, text + 7, raw.begin() + 44);
  expected.insert(expected.end(), raw.begin(), raw.end());

  EXPECT_EQ(Record(t), expected);
}

TEST(TextRecord, ReadsBackWhatItWrote) {
  TText t;
  t.Font = {QStringLiteral("Times New Roman"), 48, fsItalic | fsStrikeOut, clRed};
  t.X = 340;
  t.Y = 19800;
  // Fifty characters fill the text field to its last byte, the longest text the record can hold.
  t.Text = QString(50, QChar('x'));
  std::vector<uint8_t> bytes = Record(t);

  TMemoryStream s;
  s.Write(bytes.data(), int64_t(bytes.size()));
  s.SetPosition(0);
  TReader r(s);
  TText back;
  back.LoadFromStream(s, r, 2);
  EXPECT_EQ(back.Font, t.Font);
  EXPECT_EQ(back.X, 340);
  EXPECT_EQ(back.Y, 19800);
  EXPECT_EQ(back.Text, t.Text);
  EXPECT_EQ(back.Art, baText);
  EXPECT_EQ(s.Position(), s.Size());
}

TEST(TextRecord, ACutRecordIsAReadError) {
  TText t;
  std::vector<uint8_t> bytes = Record(t);
  TMemoryStream s;
  // A single missing byte must be enough, since the block has a fixed size whatever the length of
  // the text.
  s.Write(bytes.data(), int64_t(bytes.size()) - 1);
  s.SetPosition(0);
  TReader r(s);
  TText back;
  EXPECT_THROW(back.LoadFromStream(s, r, 2), EReadError);
}

TEST(TextBox, IsTwoHundredSquareUntilThePaintMeasuresIt) {
  TText t;
  t.X = 100;
  t.Y = 60;
  t.Text = QStringLiteral("Hi");
  EXPECT_EQ(t.GetBounds(), TRect(100, 60, 300, 260));

  TCanvas mapping;
  mapping.SetMapping(254, 80);
  // Lies inside the first box, which reaches from (100, 60) to (300, 260), but outside the
  // measured one. The same point is tested before and after the paint.
  QPoint inLoadedBox = mapping.LPtoDP({280, 240});
  EXPECT_TRUE(t.HitTest(inLoadedBox, mapping));

  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  TCanvas c(&p);
  c.SetMapping(254, 80);
  t.Paint(c);
  p.end();

  // Measures with the same mapping and font as the paint, so both extents are in the same units.
  // The box is 30 units wider than the text.
  TCanvas measure;
  measure.SetMapping(254, 80);
  measure.Font = t.Font;
  QSize extent = measure.TextExtent(QStringLiteral("Hi"));
  EXPECT_EQ(t.GetBounds(), TRect(100, 60, 100 + extent.width() + 30, 60 + extent.height()));
  EXPECT_FALSE(t.HitTest(inLoadedBox, mapping));
}

// The text dialog as the program shares it, for the life of a test.
class TextDialog : public testing::Test {
 protected:
  void SetUp() override { SetLabel_Dlg(&dlg); }
  // Withdraws the dialog while it still exists; the member is destroyed only after this.
  void TearDown() override { SetLabel_Dlg(nullptr); }
  ScriptedDialogHost host;
  TLabel_Dlg dlg;
};

struct DialogCase {
  const char* name;
  int answer;
  QString typed;
  bool chooseFont;
  QString expectedText;
  // Whether the text must end up with the chosen font. It is false both when the font button is
  // not used and when the dialog is cancelled.
  bool fontTaken;
};

TEST_F(TextDialog, OkTakesTextAndFontCancelKeepsThem) {
  const TFontData chosen{QStringLiteral("Courier"), 60, fsBold, clBlue};
  const DialogCase cases[] = {
      {"ok", mrOk, QStringLiteral("Motor"), true, QStringLiteral("Motor"), true},
      {"ok cuts to 50", mrOk, QString(60, QChar('a')), false, QString(50, QChar('a')), false},
      {"cancel", mrCancel, QStringLiteral("Motor"), true, QStringLiteral("Alt"), false},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    TText t;
    t.Text = QStringLiteral("Alt");
    // An empty name makes the dialog fall back to its default, which is checked inside the
    // scripted dialog.
    t.Font.Name.clear();
    int redraws = 0;
    t.OnNeuZeichnen = [&](TText* sender) {
      EXPECT_EQ(sender, &t);
      ++redraws;
    };
    host.font = [&](TFontData& f) {
      f = chosen;
      return true;
    };
    host.dialogs.push_back([&](QDialog& d) {
      EXPECT_EQ(&d, &dlg);
      EXPECT_EQ(dlg.Bezeichner->text(), QStringLiteral("Alt"));
      EXPECT_EQ(dlg.Font.Name, QStringLiteral("ARIAL"));  // an empty name is shown as Arial
      EXPECT_TRUE(dlg.FontKnopf->isEnabled());
      dlg.Bezeichner->setText(c.typed);
      if (c.chooseFont) dlg.FontKnopf->click();
      return c.answer;
    });
    t.Eigenschaften();
    // The host has used up its script, so the dialog was really shown.
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(t.Text, c.expectedText);
    // Without a new font the name is still ARIAL and no longer empty, even after a cancel: the
    // default is put into the text itself.
    if (c.fontTaken)
      EXPECT_EQ(t.Font, chosen);
    else
      EXPECT_EQ(t.Font.Name, QStringLiteral("ARIAL"));
    EXPECT_EQ(redraws, c.answer == mrOk ? 1 : 0);
  }
}

// A free text the project file cannot hold is refused, and the dialog comes again.
TEST_F(TextDialog, ATextTheProjectFileCannotHoldIsRefused) {
  TText t;
  t.Text = QStringLiteral("Alt");
  // The first answer is OK with letters the file cannot store, the second is Cancel. The second
  // dialog must still show the refused text, so that the user can correct it.
  host.dialogs.push_back([&](QDialog&) {
    dlg.Bezeichner->setText(QStringLiteral("Мотор 1"));
    return int(mrOk);
  });
  QString wieder;
  host.dialogs.push_back([&](QDialog&) {
    wieder = dlg.Bezeichner->text();
    return int(mrCancel);
  });
  t.Eigenschaften();
  ASSERT_EQ(host.messages.size(), 1u);
  // Each refused character is named once: the second о is not repeated, and the space and the
  // digit are not listed.
  EXPECT_EQ(host.messages[0].text,
            "Das Feld „Text“ enthält Zeichen, die die Projektdatei nicht speichern kann: М, о, т, р.");
  EXPECT_EQ(wieder, "Мотор 1");
  EXPECT_EQ(t.Text, "Alt");
}

TEST_F(TextDialog, ACancelledFontDialogKeepsTheFont) {
  TText t;
  // Changes the font and then reports a cancel, so the changed name must not reach the text.
  host.font = [](TFontData& f) {
    f.Name = QStringLiteral("Wingdings");
    return false;
  };
  host.dialogs.push_back([&](QDialog&) {
    dlg.FontKnopf->click();
    return mrOk;
  });
  t.Eigenschaften();
  EXPECT_EQ(t.Font.Name, QStringLiteral("Arial"));
}

TEST(LabelDialog, TextsInBothLanguages) {
  struct Case {
    int sprache;
    const char *caption, *font, *cancel;
  };
  const Case cases[] = {{0, "Beschriftung", "&Schriftart...", "&Abbrechen"}, {1, "Label", "&Font", "&Cancel"}};
  // The language is a global that other tests share, so it is put back at the end.
  int saved = Sprache;
  for (const Case& c : cases) {
    Sprache = c.sprache;
    TLabel_Dlg d;
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(d.GroupBox1->title(), QStringLiteral("Text"));
    EXPECT_EQ(d.FontKnopf->text(), QString::fromUtf8(c.font));
    EXPECT_EQ(d.Button1->text(), QStringLiteral("&OK"));
    EXPECT_EQ(d.Button2->text(), QString::fromUtf8(c.cancel));
    EXPECT_EQ(d.Font, (TFontData{QStringLiteral("Arial"), 36, 0, clBlack}));
  }
  Sprache = saved;
}

TEST(LabelDialog, TheSharedOneIsForgottenWhenDestroyed) {
  auto d = std::make_unique<TLabel_Dlg>();
  SetLabel_Dlg(d.get());
  EXPECT_EQ(Label_Dlg(), d.get());
  // Destroying the dialog must clear the shared pointer, or Label_Dlg would go on returning a dead
  // object.
  d.reset();
  EXPECT_EQ(Label_Dlg(), nullptr);
}

class NewText : public TextDialog {
 protected:
  TestSheet t;
};

TEST_F(NewText, APressPlacesAMarkedTextInTheDialogFontAndReturnsToSelect) {
  TSegment* wire = t.sheet->NewSegment({0, 0}, {100, 0});
  t.sheet->Markiere(wire, true);
  // The name is left empty on purpose; the new text must come out with ARIAL but keep size, style
  // and colour.
  dlg.Font = {QString(), 48, fsItalic, clGreen};
  host.dialogs.push_back([&](QDialog& d) {
    dlg.Bezeichner->setText(QStringLiteral("Ventil"));
    return mrOk;
  });
  t.sheet->Modus = pmNeuerText;
  t.sheet->MouseDown(Qt::LeftButton, Qt::NoModifier, t.Px({1013, 1007}));

  auto* text = dynamic_cast<TText*>(t.sheet->Bauteile.back());
  ASSERT_NE(text, nullptr);
  // The press is rounded to the nearest multiple of 20 on each axis: 1013 goes up to 1020, 1007
  // goes down to 1000.
  EXPECT_EQ(QPoint(text->X, text->Y), QPoint(1020, 1000));
  EXPECT_TRUE(text->Markiert);
  EXPECT_FALSE(wire->Markiert);
  EXPECT_EQ(text->Font, (TFontData{QStringLiteral("ARIAL"), 48, fsItalic, clGreen}));
  EXPECT_EQ(text->Text, QStringLiteral("Ventil"));
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{QStringLiteral("Beschriftung")});
  EXPECT_EQ(t.sheet->Modus, pmAuswahl);
  EXPECT_EQ(t.modeChanges, 1);
  // The changed text was measured for its redraw, so its whole box is drawn.
  TCanvas measure;
  t.sheet->SetMapping(measure);
  measure.Font = text->Font;
  EXPECT_EQ(text->Breite, measure.TextWidth(QStringLiteral("Ventil")) + 30);
}

TEST_F(NewText, ARightPressLeavesTheModeWithoutAText) {
  t.sheet->Modus = pmNeuerText;
  t.sheet->MouseDown(Qt::RightButton, Qt::NoModifier, t.Px({1000, 1000}));
  // No dialog was scripted, and the empty title list below confirms that none was opened.
  EXPECT_EQ(t.sheet->Modus, pmAuswahl);
  EXPECT_TRUE(t.sheet->Bauteile.empty());
  EXPECT_TRUE(host.dialogTitles.empty());
}

TEST_F(NewText, APastedTextRedrawsThroughTheSheet) {
  auto* text = new TText;
  t.sheet->Append(text);
  t.sheet->Markiere(text, true);
  // The sheet's Zwischenablage points to t.clipboard, so the copy ends up in the stream that the
  // next line pastes from.
  t.sheet->CopyMarked();
  t.sheet->Einfuegen(t.clipboard, 2);
  auto* pasted = dynamic_cast<TText*>(t.sheet->Bauteile.back());
  ASSERT_NE(pasted, nullptr);
  ASSERT_NE(pasted, text);
  ASSERT_TRUE(pasted->OnNeuZeichnen);
  // Setting the text alone leaves the old width in place. The handler is then called by hand, and
  // the new width shows that it measured the text again.
  pasted->Text = QStringLiteral("a much longer text than before");
  pasted->OnNeuZeichnen(pasted);
  TCanvas measure;
  t.sheet->SetMapping(measure);
  measure.Font = pasted->Font;
  EXPECT_EQ(pasted->Breite, measure.TextWidth(pasted->Text) + 30);
}

}  // namespace
