#pragma once
#include <QByteArray>
#include <QString>

// Small text files written line by line.

bool DateiExistiert(const QString& pfad);
// Creates the file anew, empty; false with the reason in `fehler` when it cannot.
bool LeereDatei(const QString& pfad, QString* fehler = nullptr);
// Appends the bytes at the end of the file, creating it when it is missing.
bool HaengeAn(const QString& pfad, const QByteArray& text, QString* fehler = nullptr);

// The process's current folder, with a trailing "/".
QString AktuellerOrdner();
