/*
 * Checks that the texts object turns Qt's own dialog and button texts German for its lifetime when
 * made with 0, and leaves them English when made with 1. Widgets are built while the object lives
 * and their captions read back; other dialogs' texts are looked up by context and source string.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include "QtPrinters.h"
#include "Sprache.h"

namespace {
QString Uebersetzt(const char* kontext, const char* text) { return QCoreApplication::translate(kontext, text); }

// A missing label gives an empty string, so the comparison fails with a message instead of the
// test crashing on a null pointer.
QString Beschriftung(const QFileDialog& d, const char* name) {
  const QLabel* l = d.findChild<QLabel*>(QString::fromLatin1(name));
  return l ? l->text() : QString();
}
}  // namespace

TEST(QtTexte, TheGermanProgramGetsQtsDialogsAndButtonsInGermanUntilItEnds) {
  {
    TQtTexte texte(0);
    ASSERT_TRUE(texte.Geladen());
    // The save question's buttons, as the dialog host builds its message boxes.
    QMessageBox frage;
    frage.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(frage.button(QMessageBox::Yes)->text(), "&Ja");
    EXPECT_EQ(frage.button(QMessageBox::No)->text(), "&Nein");
    EXPECT_EQ(frage.button(QMessageBox::Cancel)->text(), "Abbrechen");
    // A file dialog as the dialog host opens one to save.
    QFileDialog datei;
    // A native dialog would offer no Qt labels to find by name, so Qt's own widgets are forced.
    datei.setOption(QFileDialog::DontUseNativeDialog);
    datei.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(datei.windowTitle(), "Speichern unter");
    EXPECT_EQ(Beschriftung(datei, "lookInLabel"), "Suchen in:");
    EXPECT_EQ(Beschriftung(datei, "fileNameLabel"), "Datei&name:");
    EXPECT_EQ(Beschriftung(datei, "fileTypeLabel"), "Dateien des Typs:");
    // The font, colour and print dialogs.
    EXPECT_EQ(Uebersetzt("QFontDialog", "Select Font"), "Schriftart auswählen");
    EXPECT_EQ(Uebersetzt("QColorDialog", "Select Color"), "Farbauswahl");
    EXPECT_EQ(Uebersetzt("QPrintDialog", "Print"), "Drucken");
  }
  // The translation goes with the object.
  EXPECT_EQ(Uebersetzt("QPlatformTheme", "&Yes"), "&Yes");
  // The lookup returns the source text when no translation is installed, so getting the English
  // back shows that the German one is gone.
  EXPECT_EQ(Uebersetzt("QFileDialog", "Look in:"), "Look in:");
}

TEST(QtTexte, TheEnglishProgramKeepsQtsOwnTexts) {
  TQtTexte texte(1);
  EXPECT_TRUE(texte.Geladen());
  QMessageBox frage;
  frage.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(frage.button(QMessageBox::Yes)->text(), "&Yes");
  EXPECT_EQ(Uebersetzt("QFileDialog", "Look in:"), "Look in:");
}
