/*
 * Loads Qt's German texts for every language number except 1 and keeps them installed for the
 * object's lifetime.
 */
#include "Sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int Sprache = 0;

TQtTexte::TQtTexte(int sprache) {
  if (sprache == 1) return;
  auto t = std::make_unique<QTranslator>();
  geladen_ = t->load(QLocale(QLocale::German), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (!geladen_) return;
  QCoreApplication::installTranslator(t.get());
  // Qt does not own an installed translator, so it is kept here until the destructor removes it.
  uebersetzer_ = std::move(t);
}

TQtTexte::~TQtTexte() {
  if (uebersetzer_) QCoreApplication::removeTranslator(uebersetzer_.get());
}
