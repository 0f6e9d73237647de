/*
 * Tells files from folders and gives the current folder ready for appending names.
 */
#include "Textdatei.h"

#include <QDir>
#include <QFileInfo>

bool DateiExistiert(const QString& pfad) { return !pfad.isEmpty() && QFileInfo(pfad).isFile(); }

QString AktuellerOrdner() {
  QString ordner = QDir::currentPath();
  return ordner.endsWith('/') ? ordner : ordner + '/';
}
