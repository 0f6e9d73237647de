#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Wiederherstellen.h"

// A text that a dialog shows, in German and in English.
struct TDialogText {
  const char* deutsch;
  const char* englisch;
};

// The texts a dialog shows, in the order of its widgets: its title, then the
// captions of the visible pages of a page control, the title of a group, the
// text of a label or button and the entries of a list. Empty texts and what
// is hidden (other than the pages behind the current one) are left out.
inline QStringList DialogTexte(const QDialog& d) {
  auto gezeigt = [&](const QWidget* w) {
    for (; w && w != &d; w = w->parentWidget()) {
      auto* stapel = qobject_cast<const QStackedWidget*>(w->parentWidget());
      auto* seiten = stapel ? qobject_cast<const QTabWidget*>(stapel->parentWidget()) : nullptr;
      if (seiten ? !seiten->isTabVisible(seiten->indexOf(const_cast<QWidget*>(w))) : w->isHidden() && !stapel)
        return false;
    }
    return true;
  };
  QStringList texte{d.windowTitle()};
  auto nimm = [&](const QString& t) {
    if (!t.isEmpty()) texte << t;
  };
  for (QWidget* w : d.findChildren<QWidget*>()) {
    if (!gezeigt(w)) continue;
    if (auto* seiten = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < seiten->count(); ++i)
        if (seiten->isTabVisible(i)) nimm(seiten->tabText(i));
    } else if (auto* gruppe = qobject_cast<QGroupBox*>(w)) {
      nimm(gruppe->title());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      nimm(label->text());
    } else if (auto* knopf = qobject_cast<QAbstractButton*>(w)) {
      nimm(knopf->text());
    } else if (auto* liste = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < liste->count(); ++i) nimm(liste->itemText(i));
    }
  }
  return texte;
}

// Opens a dialog in each language through `oeffne` (which creates the element
// and asks for its properties) and compares what it shows with the table; an
// empty text in the table stands for a widget that shows nothing in that
// language.
inline void ErwarteDialogTexte(const std::function<void()>& oeffne, const std::vector<TDialogText>& tabelle) {
  for (int sprache : {0, 1}) {
    SCOPED_TRACE(sprache ? "English" : "German");
    TBewahre wahl(Sprache, sprache);
    ScriptedDialogHost host;
    QStringList gezeigt;
    host.dialogs.push_back([&](QDialog& d) {
      gezeigt = DialogTexte(d);
      return int(mrCancel);
    });
    oeffne();
    ASSERT_EQ(host.dialogTitles.size(), 1u) << "the dialog opens";
    QStringList erwartet;
    for (const TDialogText& t : tabelle)
      if (const char* text = sprache ? t.englisch : t.deutsch; *text) erwartet << QString::fromUtf8(text);
    EXPECT_EQ(gezeigt, erwartet);
  }
}
