/*
 * Turns the shared colour table into list texts and finds a colour in it; both keep the table's
 * order, so list and table indexes agree.
 */
#include "LampenFarben.h"

#include "Sprache.h"

QStringList LampenFarbNamen(bool kleinEnglisch) {
  QStringList namen;
  for (const TLampenFarbe& f : kLampenFarben) {
    QString en = QString::fromLatin1(f.englisch);
    namen << Tr(QString::fromUtf8(f.deutsch), kleinEnglisch ? en.toLower() : en);
  }
  return namen;
}

int LampenFarbIndex(TColor hell) {
  for (int i = 0; i < int(std::size(kLampenFarben)); ++i)
    if (kLampenFarben[i].hell == hell) return i;
  return -1;
}
