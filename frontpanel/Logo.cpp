/*
 * Shows a picture from a file and stores only the file's name and the element's size. ReadData
 * therefore has to find the file again, first under its stored name, then by its bare name in the
 * current folder. It loads through LadeBild, as ShowProperties does; a failed load there changes
 * neither picture nor size.
 */
#include "Logo.h"

#include <QFileInfo>
#include <QPainter>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "ProgramFolder.h"
#include "RohFelder.h"
#include "Sprache.h"
#include "Stream.h"
#include "Textdatei.h"

namespace {
// The name after the last folder separator, Windows' or ours.
QString NurName(const QString& pfad) {
  // A missing separator gives -1, so a bare name comes back whole; a path that ends in a separator
  // gives an empty name.
  const int i = std::max(pfad.lastIndexOf('/'), pfad.lastIndexOf('\\'));
  return pfad.mid(i + 1);
}
}  // namespace

QImage TLogo::Platzhalter() {
  QImage img(40, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(Qt::black);
  // With a one-pixel pen the outline is one pixel larger than the size given, so 39 reaches the
  // last of the 40 pixels.
  p.drawRect(0, 0, 39, 39);
  p.drawLine(0, 0, 39, 39);
  p.drawLine(0, 39, 39, 0);
  return img;
}

TLogo::TLogo(QWidget* parent) : TFP_Element(parent) {
  BreiteVeraenderbar = false;
  HoeheVeraenderbar = false;
  Bild = Platzhalter();
  resize(Bild.size());
}

bool TLogo::LadeBild(const QString& pfad) {
  QImage img;
  if (pfad.isEmpty() || !img.load(pfad)) return false;
  Bild = img;
  resize(Bild.size());
  update();
  return true;
}

void TLogo::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  c.Draw(0, 0, Bild);
}

void TLogo::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize];
  const QByteArray name = EncodeShortString(DateiName, 255);
  std::copy(name.begin(), name.end(), rec);
  // The name starts at byte 0, width and height follow as 16-bit numbers at 256 and 258; ReadData
  // relies on these places.
  PutInt16(rec + 256, int16_t(width()));
  PutInt16(rec + 258, int16_t(height()));
  W.Write(rec, RecordSize);
}

void TLogo::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  const QString gespeichert = DecodeShortString(rec, 255);
  const int w = GetInt16(rec + 256), h = GetInt16(rec + 258);
  // The whole record has been read by now, so returning early does not disturb the data behind it.
  if (w == 0 || h == 0) return;
  // A bitmap that was never given a picture keeps its placeholder; a file
  // error here would make the whole project unreadable.
  if (gespeichert.isEmpty()) {
    DateiName.clear();
    return;
  }
  QString pfad = gespeichert;
  if (!QFileInfo(pfad).isFile()) {
    // A project moved with its pictures finds them in its own folder.
    const QString name = NurName(gespeichert);
    const QString ordner = AktuellerOrdner();
    if (name.isEmpty() || !FileExistsNoCase(ordner, name))
      throw EFileError(Tr(QStringLiteral("Die Datei %1 wurde nicht gefunden."),
                          QStringLiteral("Cannot open file %1."))
                           .arg(gespeichert));
    pfad = FindFileNoCase(ordner, name);
    // The new folder replaces the stored one, so the next save writes the place where the picture
    // was found.
    DateiName = ordner + name;
  } else {
    DateiName = gespeichert;
  }
  if (!LadeBild(pfad))
    throw EFileError(Tr(QStringLiteral("Die Datei %1 enthält kein lesbares Bild."),
                        QStringLiteral("The file %1 holds no picture that can be read."))
                         .arg(pfad));
  // LadeBild has set the picture's own size; an acceptable stored size takes precedence.
  if (rohfeld::GroesseOk(w, h)) resize(w, h);
}

void TLogo::ShowProperties() {
  if (!userEdit) return;
  TFileDialogRequest req;
  req.FileName = QStringLiteral("*.BMP");
  req.Filter = Tr(QStringLiteral("Bitmaps (*.bmp)|*.BMP|Alle Dateien (*.*)|*.*"),
                  QStringLiteral("Bitmaps (*.bmp)|*.BMP|All files (*.*)|*.*"));
  req.DefaultExt = QStringLiteral("BMP");
  const QString pfad = SpeicherbareDatei(window(), req, 255);
  if (pfad.isEmpty()) return;
  if (!LadeBild(pfad)) {
    DialogHost().MessageBox(window(),
                            Tr(QStringLiteral("Die Datei %1 enthält kein lesbares Bild."),
                               QStringLiteral("The file %1 holds no picture that can be read."))
                                .arg(pfad),
                            Tr(QStringLiteral("Bitmap"), QStringLiteral("Bitmap")), MB_OK | MB_ICONERROR);
    return;
  }
  // The name changes only after the picture has loaded, so cancelling or an unreadable file keeps
  // the old name with the old picture.
  DateiName = CutToShortString(pfad, 255);
}
