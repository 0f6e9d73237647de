#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <functional>
#include <vector>

#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Wiederherstellen.h"

// One number field of one dialog, and the entries it must refuse: the
// dialog is opened as its user opens it, the entry typed, OK pressed.
struct TFeldFall {
  const char* Name;                         // the row in failure output
  std::function<void()> Oeffne;             // opens the dialog (ShowProperties, Eigenschaften)
  std::function<QWidget*(QDialog&)> Feld;   // the field in the open dialog
  QString FeldDe, FeldEn;                   // the field's name as the messages give it
  QString Von, Bis;                         // the range as the German message writes it
  std::function<QString()> Gespeichert;     // what the object holds of the field, as text
  QStringList Falsch;                       // entries beside the common ones
};

namespace fehleingaben {

// The ends of a decimal field without a range of its own, as messages write them.
inline const QString kDoubleVon = QStringLiteral("-1.7976931E308"), kDoubleBis = QStringLiteral("1.7976931E308");
// ... and of a field that feeds an extended value, which holds 1e999.
inline const QString kExtendedVon = QStringLiteral("-1.1897315E4932"), kExtendedBis = QStringLiteral("1.1897315E4932");

// Entries no number field takes.
inline QStringList Gemeinsam() { return {"", "abc", "1e999", "-1e999", "1,5,5", " - "}; }

inline void Tippe(QWidget* feld, const QString& text) {
  if (auto* s = qobject_cast<QSpinBox*>(feld))
    s->findChild<QLineEdit*>()->setText(text);
  else if (auto* e = qobject_cast<QLineEdit*>(feld))
    e->setText(text);
  else
    ADD_FAILURE() << "no number field";
}

inline QString Text(QWidget* feld) {
  if (auto* s = qobject_cast<QSpinBox*>(feld)) return s->text();
  return qobject_cast<QLineEdit*>(feld)->text();
}

inline QPushButton* OK(QDialog& d) {
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->isDefault()) return b;
  ADD_FAILURE() << "no default button";
  return nullptr;
}

// Every entry is refused: the message names the field and its range, the
// dialog stays open (or, closed with OK, comes again) with the entry, and
// nothing reaches the object.
inline void Pruefe(const TFeldFall& f) {
  SCOPED_TRACE(f.Name);
  QStringList eintraege = Gemeinsam() + f.Falsch;
  if (f.Von == kExtendedVon) eintraege.replaceInStrings(QStringLiteral("1e999"), QStringLiteral("1e5000"));
  // "abc" is a hexadecimal number.
  if (f.Bis == QStringLiteral("FFFF")) eintraege.replaceInStrings(QStringLiteral("abc"), QStringLiteral("xyz"));
  // Beyond every range but that of a double.
  if (f.Von != kDoubleVon && f.Von != kExtendedVon) eintraege << QStringLiteral("99999999999");
  for (const QString& falsch : eintraege) {
    SCOPED_TRACE(falsch.toStdString());
    ScriptedDialogHost host;
    const QString vorher = f.Gespeichert();
    bool offen = false, wieder = false;
    QString wiederText;
    host.dialogs.push_back([&](QDialog& d) {
      QWidget* feld = f.Feld(d);
      Tippe(feld, falsch);
      if (QPushButton* ok = OK(d)) ok->click();
      offen = d.result() != QDialog::Accepted;
      return int(mrOk);  // as if it had closed all the same
    });
    host.dialogs.push_back([&](QDialog& d) {
      wieder = true;
      wiederText = Text(f.Feld(d));
      return int(mrCancel);
    });
    f.Oeffne();
    EXPECT_TRUE(offen) << "OK keeps the dialog open";
    EXPECT_TRUE(wieder) << "the dialog comes again";
    EXPECT_EQ(wiederText.trimmed(), falsch.trimmed()) << "with the entry";
    ASSERT_FALSE(host.messages.empty());
    const QString& text = host.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("„%1“").arg(f.FeldDe))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" von %1 bis %2.").arg(f.Von, f.Bis))) << text.toStdString();
    EXPECT_EQ(host.messages[0].flags & MB_ICONWARNING, MB_ICONWARNING);
    EXPECT_EQ(f.Gespeichert(), vorher) << "nothing is stored";
  }
  // The English message names the English field.
  {
    TBewahre englisch(Sprache, 1);
    ScriptedDialogHost host;
    host.dialogs.push_back([&](QDialog& d) {
      Tippe(f.Feld(d), QStringLiteral("xyz"));
      return int(mrOk);
    });
    f.Oeffne();
    ASSERT_FALSE(host.messages.empty());
    const QString& text = host.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The field '%1' does not take 'xyz'.").arg(f.FeldEn))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" from "))) << text.toStdString();
  }
}

// A text that a Windows-1252 file cannot hold, and the characters it lacks.
inline const QString kKyrillisch = QStringLiteral("/home/u/звук.sh"), kFehlend = QStringLiteral("з, в, у, к");

// A text field whose text goes into a Windows-1252 file: such a text is
// refused with a message that names the field and the characters, the
// dialog stays open or comes again, and nothing is stored.
struct TTextFall {
  const char* Name;
  std::function<void()> Oeffne;
  std::function<void(QDialog&, const QString&)> Setze;  // puts the text where the user types it
  QString FeldDe;
  std::function<QString()> Gespeichert;
};

inline void PruefeText(const TTextFall& f) {
  SCOPED_TRACE(f.Name);
  ScriptedDialogHost host;
  const QString vorher = f.Gespeichert();
  bool wieder = false;
  host.dialogs.push_back([&](QDialog& d) {
    f.Setze(d, kKyrillisch);
    if (QPushButton* ok = OK(d)) ok->click();
    return int(mrOk);
  });
  host.dialogs.push_back([&](QDialog&) {
    wieder = true;
    return int(mrCancel);
  });
  f.Oeffne();
  EXPECT_TRUE(wieder) << "the dialog comes again";
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages[0].text,
            QStringLiteral("Das Feld „%1“ enthält Zeichen, die die Projektdatei nicht speichern kann: %2.")
                .arg(f.FeldDe, kFehlend));
  EXPECT_EQ(f.Gespeichert(), vorher) << "nothing is stored";
}

// A name chosen in a file dialog that the project file cannot hold: the
// message names it and the characters, the file dialog comes again, and
// nothing is stored.
inline void PruefeDateiname(const std::function<void()>& oeffne, const std::function<QString()>& gespeichert,
                            const QString& name, const QString& fehlend) {
  ScriptedDialogHost host;
  const QString vorher = gespeichert();
  host.files = {name, QString()};
  oeffne();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            QStringLiteral("Der Name „%1“ enthält Zeichen, die die Projektdatei nicht speichern kann: %2.").arg(name, fehlend));
  EXPECT_EQ(host.fileRequests.size(), 2u);
  EXPECT_EQ(gespeichert(), vorher);
}

}  // namespace fehleingaben
