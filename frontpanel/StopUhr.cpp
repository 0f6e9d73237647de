/*
 * Shows a count of tenths of a second as a clock and lets a context menu steer whoever does the
 * counting. The element runs no timer: its owner changes Count and calls ShowTime, which schedules
 * a repaint, and Paint turns the count into text through ZeitText. Menu entries travel by their
 * tag through MenuClick to the three callbacks. Size and colours go through a fixed 12-byte record
 * behind the base class's data.
 */
#include "StopUhr.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "Bevel.h"
#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "FarbQuadrat.h"
#include "RohFelder.h"
#include "UhrDlg.h"

TStopUhr::TStopUhr(QWidget* parent) : TFP_Element(parent) {
  Bevel = new TBevel(this);
  Bevel->setGeometry(rect());
  Menu = new QMenu(this);
  // Tag 0 marks the separator. It is stored in MenuItems too, so the indexes there match the menu
  // positions: Reset is item 3.
  const std::pair<const char*, int> items[] = {{"Start", 1}, {"Stop", 2}, {"-", 0}, {"Reset", 3}};
  for (auto [text, tag] : items) {
    if (tag == 0) {
      MenuItems.push_back(Menu->addSeparator());
      continue;
    }
    QAction* a = Menu->addAction(QString::fromLatin1(text));
    connect(a, &QAction::triggered, this, [this, t = tag] { MenuClick(t); });
    MenuItems.push_back(a);
  }
  resize(111, 26);
}

void TStopUhr::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  Bevel->setGeometry(rect());
}

void TStopUhr::contextMenuEvent(QContextMenuEvent* e) {
  // Not exec: the menu must never hold up the run.
  Menu->popup(e->globalPos());
  e->accept();
}

void TStopUhr::MenuClick(int tag) {
  // An unknown tag leaves f null, and a callback nobody has set is skipped, because calling an
  // empty std::function would throw.
  const std::function<void()>* f = tag == 1 ? &OnStart : tag == 2 ? &OnStop : tag == 3 ? &OnReset : nullptr;
  if (f && *f) (*f)();
}

QString TStopUhr::ZeitText(int n) {
  if (n < 0) n = 0;
  // The hours are padded to two digits but not limited to them: 3600000 tenths read "100:00:00:0".
  return QStringLiteral("%1:%2:%3:%4")
      .arg(n / 36000, 2, 10, QChar('0'))
      .arg(n % 36000 / 600, 2, 10, QChar('0'))
      .arg(n % 600 / 10, 2, 10, QChar('0'))
      .arg(n % 10);
}

void TStopUhr::ShowTime() { update(); }

void TStopUhr::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  const int w = width(), h = height();
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Pen.Style = TPenStyle::Solid;
  c.Brush.Color = Hintergrundfarbe;
  c.Brush.Style = TBrushStyle::Solid;
  c.Rectangle(1, 1, w - 1, h - 1);
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Height = std::max(1, h - 4);
  c.Font.Style = fsBold;
  c.Font.Color = Zeitfarbe;
  c.Font.Escapement = 0;
  c.TransparentText = true;
  c.TextOut(h / 6 + 2, 2, ZeitText(Count));
}

void TStopUhr::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize];
  PutInt16(rec, int16_t(width()));
  PutInt16(rec + 2, int16_t(height()));
  PutInt32(rec + 4, Zeitfarbe);
  PutInt32(rec + 8, Hintergrundfarbe);
  W.Write(rec, RecordSize);
}

void TStopUhr::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  // The colours are taken as they come, while the size must pass GroesseOk first; otherwise the
  // current size stays.
  Zeitfarbe = GetInt32(rec + 4);
  Hintergrundfarbe = GetInt32(rec + 8);
  const int w = GetInt16(rec), h = GetInt16(rec + 2);
  if (rohfeld::GroesseOk(w, h)) resize(w, h);
  update();
}

void TStopUhr::ShowProperties() {
  if (!userEdit) return;
  TUhr_Dlg dlg(window());
  dlg.Fuellen(Zeitfarbe, Hintergrundfarbe);
  if (DialogHost().Exec(dlg) != mrOk) return;
  Zeitfarbe = dlg.S_Zeichen->Farbe();
  Hintergrundfarbe = dlg.S_BK->Farbe();
  update();
}
