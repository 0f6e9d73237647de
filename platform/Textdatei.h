#pragma once
#include <QByteArray>
#include <QString>

// Small helpers for files and folders; writing goes through Dateidienst.h.

bool DateiExistiert(const QString& pfad);

// The process's current folder, with a trailing "/".
QString AktuellerOrdner();
