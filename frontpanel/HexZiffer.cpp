/*
 * Draws one hex digit in a framed area and builds two elements on it, one stepped by buttons and
 * one that only shows its value. Every change goes through a setter that stores the value and asks
 * for a repaint; Paint then hands the stored state to the static drawing routine, which the colour
 * dialog's sample uses too. Properties are edited in a copy held by the dialog and taken over only
 * after mrOk.
 */
#include "HexZiffer.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "HexInputDlg.h"

THexZiffer::THexZiffer(QWidget* parent, QSize groesse, int flaechenHoehe)
    : TFP_Element(parent), flaechenHoehe_(flaechenHoehe) {
  BreiteVeraenderbar = HoeheVeraenderbar = false;
  resize(groesse);
}

void THexZiffer::SetStand(int v) {
  stand_ = std::clamp(v, 0, 15);
  update();
}

void THexZiffer::SetZeichenFarbe(TColor c) {
  zeichenFarbe_ = c;
  update();
}

void THexZiffer::SetBKFarbe(TColor c) {
  bkFarbe_ = c;
  update();
}

QString THexZiffer::Zeichen(int stand) {
  // The clamp keeps the index inside the sixteen digits, since this static method can be called
  // with values that never passed SetStand.
  return QString(QChar(QLatin1Char("0123456789ABCDEF"[std::clamp(stand, 0, 15)])));
}

void THexZiffer::ZeichneZiffer(TCanvas& c, int w, int h, int stand, TColor zeichen, TColor bk) {
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = bk;
  c.FillRect(TRect(0, 0, w, h));
  c.Brush.Color = clBlack;
  c.FillRect(TRect(0, 0, w, 1));
  c.FillRect(TRect(0, 0, 1, h));
  c.Brush.Color = clWhite;
  // White is filled after black, so it owns the top right and bottom left corner pixels that both
  // edges share.
  c.FillRect(TRect(0, h - 1, w, h));
  c.FillRect(TRect(w - 1, 0, w, h));
  c.Font.Name = QStringLiteral("Arial");
  c.Font.Style = fsBold;
  c.Font.Height = 20;
  c.Font.Escapement = 0;
  c.Font.Color = zeichen;
  c.TransparentText = true;
  const QString z = Zeichen(stand);
  // Centres the digit across the area: with w = 21 and a digit 11 wide it starts at x = 5.
  c.TextOut((w - c.TextWidth(z)) / 2, 3, z);
}

void THexZiffer::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  // The height is the digit area's, not the widget's: the hex input is 41 high but its digit fills
  // only the top 26.
  ZeichneZiffer(c, width(), flaechenHoehe_, stand_, zeichenFarbe_, bkFarbe_);
}

void THexZiffer::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[8];
  // Eight bytes follow the base class's data, digit colour first; ReadData has to take them in the
  // same order.
  PutInt32(rec, zeichenFarbe_);
  PutInt32(rec + 4, bkFarbe_);
  W.Write(rec, sizeof rec);
}

void THexZiffer::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[8];
  R.Read(rec, sizeof rec);
  SetZeichenFarbe(GetInt32(rec));
  SetBKFarbe(GetInt32(rec + 4));
}

// The buttons' row and the line above it are not part of the digit area.
THexInput::THexInput(QWidget* parent) : THexZiffer(parent, QSize(27, 41), 26) {
  auto knopf = [this](const char* name, const QString& text, int x) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
    // The buttons start at x = 0 and 13 and share one pixel column, so together they span the 27
    // pixel width; 27 + 14 ends at the height of 41.
    b->setGeometry(x, 27, 14, 14);
    return b;
  };
  Plus = knopf("Plus", QStringLiteral("+"), 0);
  Minus = knopf("Minus", QStringLiteral("-"), 13);
  // The wrap is decided before the call because SetStand would clamp 16 to 15 and the digit would
  // stick there.
  connect(Plus, &QToolButton::clicked, this, [this] { SetStand(Stand() == 15 ? 0 : Stand() + 1); });
  connect(Minus, &QToolButton::clicked, this, [this] { SetStand(Stand() == 0 ? 15 : Stand() - 1); });
}

void THexInput::WriteData(TStream& aStream, TWriter& W) {
  THexZiffer::WriteData(aStream, W);
  W.WriteInteger(DefaultStand);
}

void THexInput::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  THexZiffer::ReadData(aStream, R, Version);
  // Reading sets only the default; the digit on show changes when ResetState runs.
  DefaultStand = std::clamp(int(R.ReadInteger()), 0, 15);
}

void THexInput::ResetState() { SetStand(DefaultStand); }

void THexInput::ShowProperties() {
  if (!userEdit) return;
  THexInputDlg dlg(window());
  dlg.SetZeichenFarbe(ZeichenFarbe());
  dlg.SetBKFarbe(BKFarbe());
  dlg.Default->setValue(DefaultStand);
  if (DialogHost().Exec(dlg) != mrOk) return;
  SetZeichenFarbe(dlg.ZeichenFarbe());
  SetBKFarbe(dlg.BKFarbe());
  DefaultStand = dlg.Default->value();
  SetStand(DefaultStand);
}

THexDisplay::THexDisplay(QWidget* parent) : THexZiffer(parent, QSize(21, 26), 26) {}

void THexDisplay::ShowProperties() {
  THexInputDlg dlg(window());
  dlg.setWindowTitle(QStringLiteral("HEX-Display"));
  // The display has no default digit, so the group is hidden and its value is not read back.
  dlg.GB_Default->hide();
  dlg.SetZeichenFarbe(ZeichenFarbe());
  dlg.SetBKFarbe(BKFarbe());
  if (DialogHost().Exec(dlg) != mrOk) return;
  SetZeichenFarbe(dlg.ZeichenFarbe());
  SetBKFarbe(dlg.BKFarbe());
}

void THexDisplay::mouseDoubleClickEvent(QMouseEvent* e) {
  // In edit mode the selection frame opens the dialog; during a run the display itself does.
  ShowProperties();
  e->accept();
}
