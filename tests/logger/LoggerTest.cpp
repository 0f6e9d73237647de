/*
 * Drives the logger's main window through its widgets and chart, with serial ports and clock
 * simulated and dialogs answered from a script. What a test writes into the program folder, such
 * as the language or a broken setup file, must be there before Start, because the window takes it
 * up while it is built. After that a test clicks buttons or feeds form->Graf and reads the labels
 * back. Neustart closes the window and opens another on the same folder, which shows what
 * setup.ini carried over.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <memory>

#include "DMMDlg.h"
#include "DMMInterface.h"
#include "IniFile.h"
#include "KonfigDlg.h"
#include "Loggerfenster.h"
#include "ScriptedDialogHost.h"
#include "YTGraf.h"

using Tarvilog::TForm1;

namespace {
struct Logger : Loggerfenster {
  void Start() { form = std::make_unique<TForm1>(); }
  // The old window must be gone before the next is built. A plain assignment would construct the
  // new one first, while the old still lived.
  void Neustart() {
    form.reset();
    Start();
  }
  // The cast to a reference throws if the device is of another kind, which fails the test at once.
  // The device belongs to the current window, so fetch it again after Neustart.
  TDMMInterface& Meter() { return dynamic_cast<TDMMInterface&>(*form->Graf->Device); }
  QString Setup() const { return program.filePath("setup.ini"); }

  // TearDown destroys the window before the fixture's members go, so the host is still there for a
  // message on closing.
  ScriptedDialogHost dialogs;
};
}  // namespace

TEST_F(Logger, FirstStartUsesAPortlessMeterAndKeepsTheSetup) {
  Start();
  EXPECT_EQ(form->DMM_Label->text(), "M 4660");
  EXPECT_EQ(form->COM_Label->text(), "kein...");
  EXPECT_FALSE(form->USB);
  Meter().SetComIndex(3);
  Meter().Name = "ME-32";
  Meter().SetModellTyp(Meter().GetModellTyp("ME-32"));
  Neustart();
  ASSERT_TRUE(QFile::exists(Setup()));
  EXPECT_EQ(form->DMM_Label->text(), "ME-32");
  EXPECT_EQ(form->COM_Label->text(), "COM3");
  EXPECT_EQ(Meter().ComIndex, 3);
}

TEST_F(Logger, AnUnreadableSetupGivesTheDefaults) {
  QFile f(Setup());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\x09\x05garbage");
  f.close();
  Start();
  EXPECT_EQ(form->DMM_Label->text(), "M 4660");
  EXPECT_EQ(form->COM_Label->text(), "kein...");
}

TEST_F(Logger, EnglishTexts) {
  // The language is read at the start of the window, so the file comes first; the fixture puts the
  // global language back.
  TIniFile(program.filePath("SPRACHE.INI")).WriteInteger("Sprache", "Sprache", 1);
  Start();
  EXPECT_EQ(form->windowTitle(), "Tarvilog (32-bit version)");
  EXPECT_EQ(form->COM_Label->text(), "None");
  EXPECT_EQ(form->SetupKnopf->text(), "&Setup");
  EXPECT_EQ(form->P_TBDisplay->text(), "0.1 sec");
  EXPECT_TRUE(form->Label3->text().isEmpty());
  Tarvilog::TKonfig_Dlg dlg;
  EXPECT_EQ(dlg.RB_USB->text(), "USB-Multimeter");
}

TEST_F(Logger, ReadingsShowWithTheOhmSign) {
  Start();
  // In a nine-character reading the sign 0xEA at index 7 becomes "Ohm" and the character after it
  // is dropped. With only eight characters the sign sits at index 6 and the text stays as it is.
  struct Fall {
    QString ein, aus;
  } faelle[] = {
      {QStringLiteral("12.34 k") + QChar(0xEA) + "x", "12.34 kOhm"},
      {QStringLiteral("12.3 k") + QChar(0xEA) + "x", QStringLiteral("12.3 k") + QChar(0xEA) + "x"},  // 8 characters
      {"DC  1.234 V", "DC  1.234 V"},
  };
  for (const auto& f : faelle) {
    form->ShowMesswert(f.ein);
    EXPECT_EQ(form->P_AktMesswert->text(), f.aus);
  }
  // The same conversion on the timer's way: the window fetches the text from the meter itself.
  Meter().Messgeraet()->SetAnzeigeText(QStringLiteral("0.567 M") + QChar(0xEA) + " ");
  form->Timer1Timer();
  EXPECT_EQ(form->P_AktMesswert->text(), "0.567 MOhm");
}

// The limit comes from the list's own height, at the first showing as after
// a resize: 11 lines of 13 + 3 pixels at the default size of 600 x 440.
TEST_F(Logger, TheListKeepsTheNewestReadingsUpToItsLimit) {
  Start();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_EQ(form->size(), QSize(600, 440));
  EXPECT_EQ(form->ZeilenLimit, 11);
  // Twelve readings for eleven lines: the newest stands on top and "1" falls off the bottom.
  for (int i = 1; i <= 12; ++i) form->ShowMesswert(QString::number(i));
  QStringList zeilen = form->Messwert_Tabelle->toPlainText().split('\n');
  ASSERT_EQ(zeilen.size(), 11);
  EXPECT_EQ(zeilen.front(), "12");
  EXPECT_EQ(zeilen.back(), "2");

  form->resize(600, 600);
  // Lets the layout deliver the new height before it is read.
  QCoreApplication::processEvents();
  const int limit = form->Messwert_Tabelle->height() / 16;
  EXPECT_GT(limit, 11);
  EXPECT_EQ(form->ZeilenLimit, limit);
  // The 11 lines kept plus 28 new readings make 39, more than a 600-pixel window can hold at 16
  // pixels each (37), so the list surely fills.
  for (int i = 13; i <= 40; ++i) form->ShowMesswert(QString::number(i));
  zeilen = form->Messwert_Tabelle->toPlainText().split('\n');
  ASSERT_EQ(zeilen.size(), limit);
  EXPECT_EQ(zeilen.front(), "40");
}

TEST_F(Logger, TimeBaseButtonsStopAtTheEnds) {
  Start();
  form->SB_TBDown->click();
  EXPECT_EQ(form->Graf->Zeitbasis, 0);
  EXPECT_EQ(form->P_TBDisplay->text(), "0.1 sek");
  // Index 0 to 7 takes seven clicks; the other two must have no effect.
  for (int i = 0; i < 9; ++i) form->SB_TBUp->click();
  EXPECT_EQ(form->Graf->Zeitbasis, 7);
  EXPECT_EQ(form->P_TBDisplay->text(), "30 sek");
  EXPECT_DOUBLE_EQ(form->Graf->Interval, 30);
  form->SB_TBDown->click();
  EXPECT_DOUBLE_EQ(form->Graf->Interval, 10);
}

// At the ends of the list the buttons do nothing: a running recording keeps
// its points and goes on.
TEST_F(Logger, TimeBaseButtonsAtTheEndsLeaveARecordingAlone) {
  Start();
  struct Fall {
    const char* ende;
    QToolButton* knopf;  // the button towards that end
    int index;
  } faelle[] = {{"first", form->SB_TBDown, 0}, {"last", form->SB_TBUp, 7}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ende);
    // Eight clicks reach either end from any of the indexes 0 to 7.
    for (int i = 0; i < 8; ++i) f.knopf->click();
    ASSERT_EQ(form->Graf->Zeitbasis, f.index);
    form->SB_Start->click();
    ASSERT_TRUE(form->Graf->Recording);
    form->Graf->AddWert(0, 0.1, 1);
    form->Graf->AddWert(0, 0.2, 2);
    const size_t punkte = form->Graf->Kanaele[0].size();
    // Without a point here the comparison below would hold even if the click emptied the curve.
    ASSERT_GT(punkte, 0u);
    f.knopf->click();
    EXPECT_TRUE(form->Graf->Recording);
    EXPECT_EQ(form->Graf->Kanaele[0].size(), punkte);
    EXPECT_EQ(form->Graf->Zeitbasis, f.index);
    // Ends the recording so that the next case can move the time base.
    form->SB_Stop->click();
  }
}

TEST_F(Logger, FileButtonsAreLockedWhileRecording) {
  Start();
  form->SB_Start->click();
  EXPECT_TRUE(form->Graf->Recording);
  for (QToolButton* b : {form->SB_ZoomAll, form->SB_Print, form->SB_Clipboard, form->SB_Save, form->SB_Load})
    EXPECT_FALSE(b->isEnabled());
  // The points go in past the timer; the 16000th ends the recording, and the buttons follow
  // although nobody clicked Stop.
  for (int i = 0; i < 16000; ++i) form->Graf->AddWert(0, i * 0.1, 1);
  EXPECT_FALSE(form->Graf->Recording);
  for (QToolButton* b : {form->SB_ZoomAll, form->SB_Print, form->SB_Clipboard, form->SB_Save, form->SB_Load})
    EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(form->SB_Stop->isChecked());
}

TEST_F(Logger, SetupWithTheSameKindKeepsTheDeviceAndOpensItsSettings) {
  Start();
  TIOInterface* vorher = form->Graf->Device.get();
  // Answers are used in the order the dialogs open: the set-up first, then the meter's own
  // settings.
  dialogs.dialogs.push_back([](QDialog& d) {
    auto& k = dynamic_cast<Tarvilog::TKonfig_Dlg&>(d);
    EXPECT_TRUE(k.RB_COM->isChecked());
    return mrCancel;  // the radio buttons decide, however it is closed
  });
  dialogs.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TDMMDlg&>(d);
    dlg.ComListe->setCurrentIndex(2);
    return mrOk;
  });
  form->SetupKnopfClick();
  EXPECT_EQ(form->Graf->Device.get(), vorher);
  EXPECT_EQ(form->COM_Label->text(), "COM2");
  EXPECT_TRUE(dialogs.dialogs.empty());
}

TEST_F(Logger, TheRecorderSamplesTheMetersFirstReading) {
  Start();
  form->Graf->Start();
  // One tick by hand gives exactly one point, so Start itself samples nothing.
  form->Graf->TimerTick();
  ASSERT_EQ(form->Graf->Kanaele[0].size(), 1u);
  EXPECT_DOUBLE_EQ(form->Graf->Kanaele[0][0].y, double(form->Graf->Device->GetMesswert(0)));
}

TEST_F(Logger, AMeterOnAPortThatCannotBeUsedSaysWhyAndTheLoggerGoesOn) {
  Start();
  Meter().SetComIndex(3);
  // The open window is not affected; the error shows when the restart opens the port.
  com.Port(3).OeffnenFehler = EACCES;
  // Drops earlier messages so that only those of the restart count.
  dialogs.messages.clear();
  Neustart();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, "Tarvilog");
  EXPECT_TRUE(dialogs.messages[0].text.startsWith("COM3: Keine Berechtigung für \"/dev/ttyS2\".") &&
              dialogs.messages[0].text.contains("dialout"))
      << dialogs.messages[0].text.toStdString();
  EXPECT_EQ(form->COM_Label->text(), "COM3");
  com.Port(3).OeffnenFehler = 0;
  Neustart();
  EXPECT_EQ(dialogs.messages.size(), 1u) << "a usable port says nothing";
}
