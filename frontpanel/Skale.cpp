/*
 * Draws a tick scale along one side of the element, stores it as an 11-byte record after the
 * inherited data and edits it through TSkaleDlg. The dialog and the stream both enter their values
 * through the setters, whose clamping keeps the divisors in Paint and IstGross at 1 or more.
 */
#include "Skale.h"

#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "Canvas.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "RohFelder.h"
#include "SkaleDlg.h"

namespace {
// Clamps before narrowing, so 70000 becomes 100 instead of wrapping.
int16_t Begrenzt(int n) { return int16_t(std::clamp(n, 1, 100)); }
}  // namespace

TSkale::TSkale(QWidget* parent) : TFP_Element(parent) { resize(200, 30); }

void TSkale::SetSKOrientierung(TOrientierung o) {
  orientierung_ = o <= unten ? o : oben;
  update();
}

void TSkale::SetSKTeile(int n) {
  teile_ = Begrenzt(n);
  update();
}

void TSkale::SetSKGrossStart(int n) {
  grossStart_ = Begrenzt(n);
  update();
}

void TSkale::SetSKGrossSchritt(int n) {
  grossSchritt_ = Begrenzt(n);
  update();
}

// b counts from 0 but grossStart_ from 1: start 3 and step 5 make b = 2, 7, 12 long.
bool TSkale::IstGross(int b) const { return b + 1 >= grossStart_ && (b + 1 - grossStart_) % grossSchritt_ == 0; }

void TSkale::Paint(TCanvas& c) {
  TFP_Element::Paint(c);
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Pen.Style = TPenStyle::Solid;
  const int w = width(), h = height();
  const bool senkrecht = Senkrecht(orientierung_);
  const int laenge = senkrecht ? h : w;
  for (int b = 0; b <= teile_; ++b) {
    // Scaling to laenge - 1 keeps the last tick inside: at length 200 with 20 divisions, b = 20
    // lands on pixel 199.
    const int p = b * (laenge - 1) / teile_;
    if (IstGross(b)) {
      if (senkrecht)
        c.Line(0, p, w, p);
      else
        c.Line(p, 0, p, h);
    }
    switch (orientierung_) {
      case rechts: c.Line(0, p, w / 2, p); break;
      case links: c.Line(w, p, w - w / 2, p); break;
      case oben: c.Line(p, h, p, h - h / 2); break;
      case unten: c.Line(p, 0, p, h / 2); break;
    }
  }
}

void TSkale::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  uint8_t rec[RecordSize];
  PutInt16(rec, teile_);
  PutInt16(rec + 2, grossStart_);
  PutInt16(rec + 4, grossSchritt_);
  rec[6] = orientierung_;
  PutInt16(rec + 7, int16_t(width()));
  PutInt16(rec + 9, int16_t(height()));
  W.Write(rec, RecordSize);
}

void TSkale::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t rec[RecordSize];
  R.Read(rec, RecordSize);
  // The setters bring out-of-range stored values back into range; an unknown orientation becomes
  // oben.
  SetSKTeile(GetInt16(rec));
  SetSKGrossStart(GetInt16(rec + 2));
  SetSKGrossSchritt(GetInt16(rec + 4));
  SetSKOrientierung(TOrientierung(rec[6]));
  const int w = GetInt16(rec + 7), h = GetInt16(rec + 9);
  if (rohfeld::GroesseOk(w, h)) resize(w, h);
}

void TSkale::ShowProperties() {
  if (!userEdit) return;
  TSkaleDlg dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) != mrOk) return;
  const bool gezeigt = !isHidden();
  hide();
  SetSKTeile(dlg.STeile->value());
  SetSKGrossStart(dlg.GrossStart->value());
  SetSKGrossSchritt(dlg.GrossStrich->value());
  const TOrientierung neu = dlg.Orientierung();
  // Must run while orientation_ still holds the old side; a turn makes 200 x 30 into 30 x 200.
  if (Senkrecht(neu) != Senkrecht(orientierung_)) resize(height(), width());
  SetSKOrientierung(neu);
  if (gezeigt) show();
}
