/*
 * Drives the settings dialog of the serial send and receive blocks and its sub-dialogs for frame,
 * number format, sync bytes and byte sequences. Previews, controls and English texts are checked
 * on dialogs built directly. The way of a setting from block to dialog and back goes through
 * Naechster, which queues one scripted step per dialog. Steps are used up in the order they were
 * queued: a click inside the outer step opens a sub-dialog, whose step must already be waiting
 * behind it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>

#include "ByteDlg.h"
#include "ComDlg.h"
#include "FormatDlg.h"
#include "FrameDlg.h"
#include "GSerialHelfer.h"
#include "PinEdit.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "SyncDlg.h"

namespace {
struct GSerialDialog : GSerialUmgebung {
  ScriptedDialogHost host;
  // Taken when the fixture is built, before the test body runs, and put back in TearDown. A test
  // that switches the language, such as EnglishTexts, therefore needs no clean-up of its own.
  int sprache = Sprache;
  void TearDown() override {
    Sprache = sprache;
    GSerialUmgebung::TearDown();
  }
  // The next dialog: fill it, then press the button of that name.
  template <class D>
  void Naechster(std::function<void(D&)> fuellen, const char* knopf) {
    // Both are captured by value because the step runs later, when a dialog opens, and by then
    // Naechster has returned.
    host.dialogs.push_back([fuellen, knopf](QDialog& d) {
      // A dialog of another class is reported under the button name and cancelled, so the
      // remaining checks still run.
      auto* dlg = dynamic_cast<D*>(&d);
      EXPECT_TRUE(dlg) << knopf;
      if (!dlg) return int(mrCancel);
      fuellen(*dlg);
      // The button is found by object name, and its meaning depends on the dialog. In TComDlg
      // Button1 is OK and Button2 is cancel; in the sub-dialogs Button2 takes the values, and in
      // the sync dialog Button1 drops them.
      dlg->template findChild<QPushButton*>(knopf)->click();
      // Read after the click, so an OK that the dialog refuses comes out as mrCancel.
      return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
    });
  }
};
}  // namespace

TEST_F(GSerialDialog, EachKindShowsItsTextAndButtons) {
  struct Fall {
    std::function<std::unique_ptr<TBTHardware>()> neu;
    const char* memo;
    const char* knopf;  // the kind's own button, or none
    // Whether the frame button is offered: the three sending kinds have it, the two receiving
    // kinds do not.
    bool rahmen;
  } faelle[] = {
      {[] { return std::make_unique<TBTCOM_SendByte>(); }, "ByteMemo", nullptr, true},
      {[] { return std::make_unique<TBTCOM_SendText>(); }, "BytefolgeMemo", "BytefolgeBtn", true},
      {[] { return std::make_unique<TBTCOM_SendValue>(); }, "ZahlMemo", "FormatBtn", true},
      {[] { return std::make_unique<TBTCOM_ReceiveByte>(); }, "ByteRecMemo", nullptr, false},
      {[] { return std::make_unique<TBTCOM_ReceiveValue>(); }, "ZahlRecMemo", "SyncBtn", false},
  };
  for (const Fall& f : faelle) {
    auto k = f.neu();
    Naechster<TComDlg>(
        [&f](TComDlg& d) {
          // isHidden asks for the widget's own flag. isVisible would also be false for a wanted
          // memo as long as the dialog itself is not on screen.
          for (QPlainTextEdit* m : {d.ByteMemo, d.BytefolgeMemo, d.ZahlMemo, d.ByteRecMemo, d.ZahlRecMemo})
            EXPECT_EQ(!m->isHidden(), m->objectName() == f.memo) << f.memo << " " << m->objectName().toStdString();
          // The kinds without a button of their own have a null knopf, which must be tested before
          // it is compared with a name.
          for (QPushButton* b : {d.BytefolgeBtn, d.FormatBtn, d.SyncBtn})
            EXPECT_EQ(!b->isHidden(), f.knopf && b->objectName() == f.knopf) << f.memo;
          EXPECT_EQ(!d.FrameBtn->isHidden(), f.rahmen) << f.memo;
          EXPECT_EQ(d.PinEdit1->PortBox->count(), 1);
        },
        "Button2");
    k->Eigenschaften();
  }
  EXPECT_EQ(host.dialogTitles.size(), 5u);
  EXPECT_EQ(host.dialogTitles.front(), "serielle Schnittstelle");
}

TEST_F(GSerialDialog, TheFramePreviewShowsPrefixDataAndSuffix) {
  // "$02" is hexadecimal and "13 10" is decimal, which gives 0D 0A. A quotation mark that is never
  // closed still yields its text, 41 42 for AB, and the "x", which is no number, shows as 00.
  // Empty fields leave just the placeholder in the current language.
  struct Fall {
    int sprache;
    const char* prefix;
    const char* suffix;
    const char* vorschau;
  } faelle[] = {{0, "$02", "13 10", " 02 <Wert> 0D 0A"},
                {1, "", "", " <Data>"},
                {0, "\"AB", "x", " 41 42 <Wert> 00"}};
  for (const Fall& f : faelle) {
    Sprache = f.sprache;
    TFrame_Dlg d;
    d.PrefixEdit->setText(f.prefix);
    d.SuffixEdit->setText(f.suffix);
    d.show();
    EXPECT_EQ(d.MonitorMemo->toPlainText(), f.vorschau);
  }
  Sprache = 0;
  // This dialog is shown first and edited afterwards, so the preview has to follow the edits;
  // above, the texts were in place before show.
  TFrame_Dlg d;
  d.show();
  d.PrefixEdit->setText("1 2");
  EXPECT_EQ(d.MonitorMemo->toPlainText(), " 01 02 <Wert>") << "every change";
  // The field holds 200 characters, so the rest of the 300 is cut off.
  d.SuffixEdit->setText(QString(300, '1'));
  EXPECT_EQ(d.SuffixEdit->text().size(), 200);
  EXPECT_EQ(d.windowTitle(), "Übertragung einrahmen");
  EXPECT_TRUE(d.Memo1->toPlainText().contains("Trennen Sie Werte mit Leerzeichen."));
}

TEST_F(GSerialDialog, TheSyncAndSequencePreviews) {
  TSync_Dlg s;
  s.SynchronEdit->setText("$0D $0A");
  EXPECT_EQ(s.MonitorMemo->toPlainText(), " 0D 0A");

  TByte_Dlg b;
  // One heading row and 256 byte rows, so byte n is in row n + 1: $00 in row 1, $41 in row 66, $FF
  // in row 256. Column 0 holds fixed labels and column 1 the definitions that can be edited.
  ASSERT_EQ(b.Grid->rowCount(), 257);
  EXPECT_EQ(b.Grid->item(0, 0)->text(), " Nr.");
  EXPECT_EQ(b.Grid->item(1, 0)->text(), " $00");
  EXPECT_EQ(b.Grid->item(256, 0)->text(), " $FF");
  EXPECT_FALSE(b.Grid->item(5, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(b.Grid->item(5, 1)->flags() & Qt::ItemIsEditable);
  QStringList folgen{" Definition"};
  // Only byte $41 gets a sequence: the text "A" is 41 and the decimal 66 is 42, which is the
  // preview expected below.
  for (int i = 0; i < 256; ++i) folgen << (i == 0x41 ? "\"A\" 66" : QString());
  b.SetFolgen(folgen);
  b.Grid->setCurrentCell(1 + 0x41, 1);
  EXPECT_EQ(b.MonitorMemo->toPlainText(), " 41 42");
  // The changed cell is in the current row, so the preview must follow without a new selection.
  b.Grid->item(1 + 0x41, 1)->setText("$FF");
  EXPECT_EQ(b.MonitorMemo->toPlainText(), " FF");
  // Row 3 has no definition, and the preview must be emptied, not left at the last sequence.
  b.Grid->setCurrentCell(3, 1);
  EXPECT_EQ(b.MonitorMemo->toPlainText(), "");
  // The list read back has the layout of the one put in, heading included, with the edit from the
  // grid in it.
  folgen[1 + 0x41] = "$FF";
  EXPECT_EQ(b.Folgen(), folgen);
}

TEST_F(GSerialDialog, TheFormatDialogShowsTheRangeOfTheFormat) {
  struct Fall {
    int sprache;
    uint8_t format;
    // With format 1, three digits before and two after the comma give 000,01 to 999,99; format 3
    // drops the leading zeros of the lower end. Format 4 goes by stellen alone: four digits give
    // 0,001 to 9999 and two give 0,1 to 99, whatever vk and nk say. Format 8 has a fixed text.
    int vk, nk, stellen;
    const char* von;
    const char* bis;
  } faelle[] = {
      {0, 1, 3, 2, 4, "von  +/- 000,01", "bis    +/- 999,99"},
      {0, 3, 3, 2, 4, "von  +/- 0,01", "bis    +/- 999,99"},
      {0, 1, 3, 0, 4, "von  +/- 001", "bis    +/- 999"},
      {0, 4, 3, 2, 4, "von  +/- 0,001", "bis    +/- 9999"},
      {0, 4, 3, 2, 2, "von  +/- 0,1", "bis    +/- 99"},
      {0, 8, 3, 2, 4, "von-1.234567890E+/-99", "bis 1.234567890E+/-99"},
      {1, 1, 1, 1, 4, "from  +/- 0,1", "to    +/- 9,9"},
  };
  for (const Fall& f : faelle) {
    Sprache = f.sprache;
    TFormat_Dlg d;
    // What a new dialog starts with, checked before the case puts in its own values.
    EXPECT_EQ(d.NK->value(), 2);
    EXPECT_EQ(d.VK->value(), 4);
    EXPECT_EQ(d.fStellen->value(), 4);
    d.Format = f.format;
    d.VK->setValue(f.vk);
    d.NK->setValue(f.nk);
    d.fStellen->setValue(f.stellen);
    // Called directly, as the dialog is never shown here; it brings the range labels in line with
    // Format and the three numbers.
    d.FormShow();
    EXPECT_EQ(d.von->text(), f.von) << int(f.format);
    EXPECT_EQ(d.bis->text(), f.bis) << int(f.format);
  }
}

TEST_F(GSerialDialog, TheFormatButtonsSetTheirFlagsAndControls) {
  TFormat_Dlg d;
  d.Format = 3;
  d.FormShow();
  EXPECT_TRUE(d.FixedBtn->isChecked());
  EXPECT_TRUE(d.Zero->isChecked());
  EXPECT_FALSE(d.fStellen->isEnabled());
  struct Schritt {
    QAbstractButton* knopf;
    uint8_t format;
    // Which controls must be enabled after the click: zeroVkNk stands for Zero, VK and NK
    // together, stellen for fStellen.
    bool zeroVkNk, stellen;
  } schritte[] = {{d.FloatBtn, 6, false, true},
                  {d.ExpBtn, 10, false, false},
                  {d.FixedBtn, 3, true, false},
                  {d.Zero, 1, true, false}};
  // Each click starts from the format the one before left, so the order counts. The 2 set by Zero
  // survives a change of kind: 3 is 1 + 2, then 4 + 2 = 6, 8 + 2 = 10 and back to 3, until the
  // click on Zero takes it away and leaves 1.
  for (const Schritt& s : schritte) {
    s.knopf->click();
    EXPECT_EQ(d.Format, s.format) << s.knopf->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{d.Zero, d.VK, d.NK}) EXPECT_EQ(w->isEnabled(), s.zeroVkNk);
    EXPECT_EQ(d.fStellen->isEnabled(), s.stellen);
  }
  // VK still has its initial 4 and Zero is off, so one decimal gives four zeros before the comma.
  d.NK->setValue(1);
  EXPECT_EQ(d.von->text(), "von  +/- 0000,1") << "a spin edit refreshes the range";
  d.Format = 8;
  d.FormShow();
  EXPECT_TRUE(d.ExpBtn->isChecked());
  EXPECT_FALSE(d.FixedBtn->isChecked());
}

TEST_F(GSerialDialog, OkTakesEverySettingAndTheRunUsesIt) {
  TSimCom& com = geraete.Port(12);
  TGetrieben<TBTCOM_SendValue> s;
  // The steps are queued as the dialogs open: the main dialog, then the frame dialog from
  // FrameBtn, then the format dialog from FormatBtn. Both sub-dialogs are finished before Button1
  // confirms the whole.
  Naechster<TComDlg>(
      [](TComDlg& d) {
        EXPECT_EQ(d.ComListe->currentIndex(), 0);
        EXPECT_EQ(d.BaudCombo->currentText(), "9600");
        EXPECT_EQ(d.StopCombo->currentText(), "1");
        d.ComListe->setCurrentIndex(12);
        // The boxes are set by index, and the checks on io below show what each one means: 8 is
        // 19200 baud, 2 even parity, 3 seven data bits and 1 one and a half stop bits.
        d.BaudCombo->setCurrentIndex(8);
        d.ParityCombo->setCurrentIndex(2);
        d.DataCombo->setCurrentIndex(3);
        d.StopCombo->setCurrentIndex(1);
        d.FrameBtn->click();
        d.FormatBtn->click();
      },
      "Button1");
  Naechster<TFrame_Dlg>(
      [](TFrame_Dlg& d) {
        EXPECT_EQ(d.PrefixEdit->text(), "");
        EXPECT_EQ(d.SuffixEdit->text(), "13 10");
        d.PrefixEdit->setText("$02");
      },
      "Button2");
  Naechster<TFormat_Dlg>(
      [](TFormat_Dlg& d) {
        EXPECT_EQ(d.Format, 1);
        EXPECT_EQ(d.VK->value(), 5);
        EXPECT_EQ(d.NK->value(), 3);
        EXPECT_EQ(d.fStellen->value(), 5);
        d.VK->setValue(3);
        d.NK->setValue(2);
      },
      "Button2");
  s.k.Eigenschaften();
  s.Verbinden();
  // An empty queue proves that all three dialogs did open; a step left over would otherwise go
  // unnoticed.
  EXPECT_TRUE(host.dialogs.empty());
  TComInterface& io = s.Io();
  EXPECT_EQ(io.ComIndex, 12) << "COM ports above 9 are offered and kept";
  EXPECT_EQ(io.BaudRate, TBaudRate::__19200);
  EXPECT_EQ(io.Parity, TParity::Even);
  EXPECT_EQ(io.Databits, TDataBits::_7);
  EXPECT_EQ(io.Stopbits, TStopBits::_1_5);
  EXPECT_EQ(io.Prefix, std::vector<uint8_t>{2});
  EXPECT_EQ(io.Belegung, QStringList{"serielle Schnittstelle: Com 12"});

  s.k.SimStart();
  EXPECT_EQ(com.DCB.BaudRate, 19200u);
  EXPECT_EQ(com.DCB.Parity, EVENPARITY);
  EXPECT_EQ(com.DCB.ByteSize, 7);
  EXPECT_EQ(com.DCB.StopBits, ONE5STOPBITS);
  EXPECT_TRUE(com.Dtr());
  EXPECT_FALSE(com.Rts());
  s.ein[0] = 1.5L;
  s.Flanke();
  // The frame is the new prefix 02, a blank, 1.5 with three digits before and two after the comma,
  // and the untouched suffix 13 10 as CR LF.
  EXPECT_EQ(com.Geschrieben(), Bytes("\x02 001,50\r\n"));
  s.k.SimStop();

  // Opened a second time, the dialog must show what the interface now holds, including the format
  // numbers taken over through the sub-dialog.
  Naechster<TComDlg>(
      [](TComDlg& d) {
        EXPECT_EQ(d.ComListe->currentIndex(), 12);
        EXPECT_EQ(d.BaudCombo->currentIndex(), 8);
        EXPECT_EQ(d.StopCombo->currentText(), "1,5");
        d.FormatBtn->click();
      },
      "Button2");
  Naechster<TFormat_Dlg>(
      [](TFormat_Dlg& d) {
        EXPECT_EQ(d.VK->value(), 3);
        EXPECT_EQ(d.NK->value(), 2);
      },
      "Button1");
  s.k.Eigenschaften();
}

TEST_F(GSerialDialog, CancelLeavesEverythingAsItWas) {
  TBTCOM_ReceiveValue k;
  TComInterface& io = static_cast<TComInterface&>(*k.Interface);
  io.SetComIndex(2);
  const QString alt = io.Port().Pins[0]->Beschreibung;
  // A cancelled sub-dialog keeps the dialog's value; the cancelled dialog keeps the interface.
  Naechster<TComDlg>(
      [](TComDlg& d) {
        // The first click meets the step that types 99 and cancels, so 13 stays. The second meets
        // the step that enters "X" and accepts, which changes the dialog's value but not yet the
        // port's.
        d.SyncBtn->click();
        EXPECT_EQ(d.SyncText, "13");
        d.SyncBtn->click();
        EXPECT_EQ(d.SyncText, "\"X\"");
        d.ComListe->setCurrentIndex(5);
        d.PinEdit1->PinGrid->item(0, 1)->setText("Neu");
        d.PinEdit1->GridClick(1);
      },
      "Button2");
  Naechster<TSync_Dlg>([](TSync_Dlg& d) { d.SynchronEdit->setText("99"); }, "Button1");
  Naechster<TSync_Dlg>(
      [](TSync_Dlg& d) {
        EXPECT_EQ(d.SynchronEdit->text(), "13");
        d.SynchronEdit->setText("\"X\"");
      },
      "Button2");
  k.Eigenschaften();
  EXPECT_EQ(io.ComIndex, 2);
  // The accepted "X" is dropped along with the main dialog, and so are the port choice and the pin
  // text.
  EXPECT_EQ(static_cast<TComZahlInPort&>(io.Port()).SyncString(), "13");
  EXPECT_EQ(io.Port().Pins[0]->Beschreibung, alt);
  EXPECT_EQ(k.Eingaenge.back()->Name, "|REC");

  Naechster<TComDlg>(
      [](TComDlg& d) {
        d.SyncBtn->click();
        d.PinEdit1->PinGrid->item(0, 1)->setText("Messwert");
      },
      "Button1");
  Naechster<TSync_Dlg>([](TSync_Dlg& d) { d.SynchronEdit->setText("$0A"); }, "Button2");
  k.Eigenschaften();
  // "$0A" is hexadecimal, hence the single byte 10.
  EXPECT_EQ(static_cast<TComZahlInPort&>(io.Port()).SyncBytes(), std::vector<uint8_t>{10});
  EXPECT_EQ(io.Port().Pins[0]->Beschreibung, "Messwert") << "OK takes the pending pin edit";
  // After an OK the block must have exactly one input and two outputs, so taking the settings over
  // must not pile up pins.
  EXPECT_EQ(k.Eingaenge.size(), 1u);
  EXPECT_EQ(k.Eingaenge.back()->Name, "|REC");
  EXPECT_EQ(k.Ausgaenge.size(), 2u);
}

// A pin description goes into the project file: one it cannot hold keeps the
// dialog open, as in the other driver dialogs.
TEST_F(GSerialDialog, ADescriptionTheProjectFileCannotHoldIsRefused) {
  TBTCOM_ReceiveValue k;
  TComInterface& io = static_cast<TComInterface&>(*k.Interface);
  const QString alt = io.Port().Pins[0]->Beschreibung;
  // Starts as true, so the test also fails if the callback never runs.
  bool angenommen = true;
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<TComDlg&>(d);
    dlg.PinEdit1->PinGrid->item(0, 1)->setText("Насос");
    dlg.Button1->click();
    angenommen = d.result() == QDialog::Accepted;
    // The refused OK has left the dialog open, so the step itself has to end it.
    return int(mrCancel);
  });
  k.Eigenschaften();
  EXPECT_FALSE(angenommen);
  ASSERT_EQ(host.messages.size(), 1u);
  // The message names each character once: the five letters typed contain one of them twice, so
  // four are listed.
  EXPECT_TRUE(host.messages[0].text.endsWith("nicht speichern kann: Н, а, с, о.")) << host.messages[0].text.toStdString();
  EXPECT_EQ(io.Port().Pins[0]->Beschreibung, alt);
}

TEST_F(GSerialDialog, ALongerFrameFromAFileSurvivesAnOkThatChangedSomethingElse) {
  TBTCOM_SendByte k;
  TComInterface& io = static_cast<TComInterface&>(*k.Interface);
  // At 240 characters the prefix is longer than the 200 a frame field was seen to hold in the
  // preview test. Writing the field's text back after an edit to the suffix alone would cut it
  // short, so an untouched field must leave the stored text as it is.
  const QString lang = QString(240, '1');
  io.SetPrefixText(lang);
  Naechster<TComDlg>([](TComDlg& d) { d.FrameBtn->click(); }, "Button1");
  Naechster<TFrame_Dlg>([](TFrame_Dlg& d) { d.SuffixEdit->setText("3"); }, "Button2");
  k.Eigenschaften();
  EXPECT_EQ(io.PrefixText(), lang);
  EXPECT_EQ(io.SuffixText(), "3");
}

TEST_F(GSerialDialog, TheSequencesComeBackFromTheGrid) {
  TBTCOM_SendText k;
  TComInterface& io = static_cast<TComInterface&>(*k.Interface);
  auto& port = static_cast<TComBytefolgeOutPort&>(io.Port());
  // Index 0 is the heading here too, so an index into Folgen is also the grid row: 3 belongs to
  // byte $02 and 7 to byte $06.
  port.Folgen[3] = "\"alt\"";
  Naechster<TComDlg>([](TComDlg& d) { d.BytefolgeBtn->click(); }, "Button1");
  Naechster<TByte_Dlg>(
      [](TByte_Dlg& d) {
        EXPECT_EQ(d.Grid->item(3, 1)->text(), "\"alt\"");
        d.Grid->item(7, 1)->setText("1 2 3");
      },
      "Button2");
  k.Eigenschaften();
  EXPECT_EQ(port.Folgen.size(), 257);
  EXPECT_EQ(port.Folgen[0], " Definition");
  EXPECT_EQ(port.Folgen[3], "\"alt\"");
  EXPECT_EQ(port.Folgen[7], "1 2 3");
}

TEST_F(GSerialDialog, TheDialogOpensNarrowAndTheExpanderShowsThePinEditor) {
  TComDlg d;
  d.FormShow();
  // The narrow dialog ends 10 pixels past the left edge of the pin editor, so almost none of the
  // editor is seen.
  const int schmal = d.PinEdit1->x() + 10;
  EXPECT_TRUE(d.Schmal);
  EXPECT_EQ(d.width(), schmal);
  // The height follows the narrow width at a ratio of 0.88, rounded: a width of 500 would give
  // 440.
  EXPECT_EQ(d.height(), int(std::lrint(schmal * 0.88)));
  EXPECT_LE(d.Button2->geometry().right(), schmal) << "OK and cancel stay in view";
  EXPECT_LE(d.Button1->geometry().bottom(), d.height());
  d.OptionsBtn->click();
  EXPECT_FALSE(d.Schmal);
  // Opened up, the dialog grows by the full width of the editor, and the second click must bring
  // back exactly the narrow width.
  EXPECT_EQ(d.width(), schmal + d.PinEdit1->width());
  d.OptionsBtn->click();
  EXPECT_TRUE(d.Schmal);
  EXPECT_EQ(d.width(), schmal);
}

TEST_F(GSerialDialog, EnglishTexts) {
  // Must come before the dialogs are built: their texts are read without showing them, so the
  // constructors have to pick the language.
  Sprache = 1;
  TComDlg d;
  EXPECT_EQ(d.FeldTitel->title(), "COM port");
  EXPECT_EQ(d.ComListe->itemText(0), "None");
  // The entry for no port and COM1 to COM19.
  EXPECT_EQ(d.ComListe->count(), 20);
  EXPECT_EQ(d.FrameBtn->text(), "&Frame parameters...");
  EXPECT_EQ(d.SyncBtn->text(), "&Define sync. bytes...");
  EXPECT_EQ(d.OptionsBtn->text(), "&Pin information >>>");
  EXPECT_EQ(d.Button2->text(), "&Cancel");
  EXPECT_TRUE(d.ZahlRecMemo->toPlainText().contains("- Integer\t\t 123"));
  TFormat_Dlg f;
  EXPECT_EQ(f.Label4->text(), "");
  EXPECT_EQ(f.ExpBtn->text(), "&Scientific format");
  TSync_Dlg s;
  EXPECT_EQ(s.windowTitle(), "Define sync. bytes");
  EXPECT_TRUE(s.Memo1->toPlainText().contains("- Text constants in quotation marks: \"Hello\""));
}
