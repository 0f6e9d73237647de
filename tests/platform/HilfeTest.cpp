/*
 * Checks that help calls do nothing without a backend, and that the system backend hands an
 * existing help file to the desktop as a document, which a recorder captures for inspection.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Aufzeichner.h"
#include "Hilfe.h"

TEST(Hilfe, WithoutABackendNothingIsShown) {
  EXPECT_FALSE(Hilfe().HtmlHelpAvailable());
  EXPECT_EQ(Hilfe().HtmlHelpCall(nullptr, "x.chm", THilfe::HH_DISPLAY_TOC, 0), 0);
}

TEST(Hilfe, TheDesktopOpensAHelpFileThatExists) {
  TProgrammstartAufzeichner start;
  QTemporaryDir dir;
  const QString hlp = dir.path() + "/vektrona.hlp";
  EXPECT_FALSE(SystemHilfe().WinHelp(nullptr, hlp, THilfe::HELP_CONTENTS, 0)) << "missing";
  // Opening for writing creates an empty file, which is enough for the call to succeed.
  QFile(hlp).open(QIODevice::WriteOnly);
  EXPECT_TRUE(SystemHilfe().WinHelp(nullptr, hlp, THilfe::HELP_FINDER, 0));
  EXPECT_TRUE(SystemHilfe().WinHelp(nullptr, hlp, THilfe::HELP_QUIT, 0));
  ASSERT_EQ(start.Dokumente.size(), 1u) << "quitting starts nothing";
  EXPECT_EQ(start.Dokumente[0], QUrl::fromLocalFile(hlp));
  EXPECT_TRUE(start.Programme.empty());
}
