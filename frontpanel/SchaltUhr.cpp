/*
 * Shows the current weekday and time above the alarm setting and lets the user edit that setting
 * from a context menu. Nothing here compares the two times or keeps a clock running: ShowTime only
 * asks for a repaint, and Paint fetches the time itself. The dialog and ReadData change the public
 * fields directly and then call update.
 */
#include "SchaltUhr.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <cmath>

#include "Bevel.h"
#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "RohFelder.h"
#include "SltUhrDlg.h"
#include "Tageszeit.h"
#include "Uhrzeit.h"

TSchaltUhr::TSchaltUhr(QWidget* parent) : TFP_Element(parent) {
  Bevel = new TBevel(this);
  Bevel->setGeometry(rect());
  Menu = new QMenu(this);
  QAction* a = Menu->addAction(QStringLiteral("Alarmzeit"));
  connect(a, &QAction::triggered, this, [this] { MenuClick(1); });
  MenuItems.push_back(a);
  // Comes after the bevel is created, since a resize event passes the new size on to it.
  resize(138, 50);
}

void TSchaltUhr::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  Bevel->setGeometry(rect());
}

void TSchaltUhr::contextMenuEvent(QContextMenuEvent* e) {
  Menu->popup(e->globalPos());
  e->accept();
}

void TSchaltUhr::MenuClick(int tag) {
  if (tag == 1) ShowProperties();
}

QString TSchaltUhr::TagName(int tag) {
  static const char* const namen[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  return tag >= 1 && tag <= 7 ? QString::fromLatin1(namen[tag - 1]) : QString();
}

void TSchaltUhr::ShowTime() { update(); }

void TSchaltUhr::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  const int w = width(), h = height();
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Pen.Style = TPenStyle::Solid;
  c.Brush.Color = Hintergrundfarbe;
  c.Brush.Style = TBrushStyle::Solid;
  c.Rectangle(1, 1, w - 1, h - 1);
  // Each line gets half the height. At the default height 50, hoehe is 23, and the lines start at
  // y = 2 and y = 25. The lower limit of 1 keeps the font height positive in a very flat element.
  const int hoehe = std::max(1, (h - 4) / 2);
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Height = hoehe;
  c.Font.Style = fsBold;
  c.Font.Escapement = 0;
  c.TransparentText = true;
  // Both columns scale with the height: at 50, the weekday starts at x1 = 8 + 2 = 10 and the time
  // at x2 = 39 + 8 + 2 = 49.
  const int x1 = h / 6 + 2, x2 = int(std::lround(hoehe * 1.7)) + h / 6 + 2;
  // Taken once, so that weekday and time belong to the same moment even around midnight.
  const QDateTime jetzt = Jetzt();
  c.Font.Color = Zeitfarbe;
  c.TextOut(x1, 2, TagName(Wochentag(jetzt.date())) + QStringLiteral(", "));
  c.TextOut(x2, 2, ZeitText(jetzt.time()));
  c.Font.Color = Alarmfarbe;
  // A daily alarm has no weekday name, and without this test a lone comma would be drawn.
  if (Alarmtag != 0) c.TextOut(x1, h / 2, TagName(Alarmtag) + QStringLiteral(", "));
  c.TextOut(x2, h / 2, ZeitText(ZeitVon(Alarmzeit)));
}

void TSchaltUhr::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize];
  PutInt16(rec, int16_t(width()));
  PutInt16(rec + 2, int16_t(height()));
  PutInt32(rec + 4, Zeitfarbe);
  PutInt32(rec + 8, Hintergrundfarbe);
  PutInt32(rec + 12, Alarmfarbe);
  // The double fills bytes 16 to 23 and completes the 24-byte record; ReadData relies on the same
  // offsets.
  rohfeld::PutDouble(rec + 16, Alarmzeit);
  W.Write(rec, RecordSize);
  W.WriteInteger(Alarmtag);
}

void TSchaltUhr::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  Zeitfarbe = GetInt32(rec + 4);
  Hintergrundfarbe = GetInt32(rec + 8);
  Alarmfarbe = GetInt32(rec + 12);
  const double t = rohfeld::GetDouble(rec + 16);
  // Infinity or NaN would not give a time of day, so midnight takes its place.
  Alarmzeit = std::isfinite(t) ? t : 0.0;
  Alarmtag = 0;
  // Version 1 data has no weekday. Reading one there would eat into whatever follows, so the alarm
  // stays daily.
  if (Version > 1) {
    const int tag = R.ReadInteger();
    // A weekday beyond the list comes only from damage; daily stands in.
    Alarmtag = tag >= 0 && tag <= 7 ? tag : 0;
  }
  const int w = GetInt16(rec), h = GetInt16(rec + 2);
  if (rohfeld::GroesseOk(w, h)) resize(w, h);
  update();
}

void TSchaltUhr::ShowProperties() {
  // Guards the menu entry too, since MenuClick leads here.
  if (!userEdit) return;
  TSltUhr_Dlg dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) != mrOk) return;
  dlg.Uebernehmen(*this);
  update();
}
