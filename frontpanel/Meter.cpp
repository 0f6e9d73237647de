/*
 * Joins a frame and a needle movement into one meter element. Values and ranges become a target
 * angle that the movement approaches, while the settings for scale and inertia are kept in the
 * movement itself. Changes to range or texts run through Layout, which derives all sizes from the
 * width. The same setters serve the properties dialog and the loading of a stored record, so
 * limits are applied in one place.
 */
#include "Meter.h"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "DialogHost.h"
#include "Frame.h"
#include "MeterDlg.h"
#include "Messwerk.h"
#include "NumberText.h"
#include "RohFelder.h"

using namespace rohfeld;

namespace {
struct TStilFarben {
  TColor zeiger, skala, flaeche;
};

TStilFarben Farben(TMeter::TFarbStil s) {
  switch (s) {
    case TMeter::schwarz: return {clRed, clWhite, clBlack};
    case TMeter::gelb: return {clTeal, clTeal, RGBColor(255, 255, 172)};
    case TMeter::weiss: break;
  }
  return {clTeal, clBlack, clWhite};
}

int Begrenzt(int v) { return std::clamp(v, 0, 100); }

QString Zahl(double v) { return FloatToStrGeneral(v, 15, 0, DecimalSeparator()); }
}  // namespace

// Frame and movement must exist before SetFarbStil and Layout, which write into them. The movement
// is created second and so lies above its sibling. Layout is called directly because Qt holds back
// the resize event of a widget that is not yet visible.
TMeter::TMeter(QWidget* parent) : TFP_Element(parent) {
  HoeheVeraenderbar = false;
  frame_ = new TFrame(this);
  messwerk_ = new tmesswerk(this);
  SetFarbStil(stil_);
  resize(243, 133);
  Layout();
  SetMWert(wert_);
}

int TMeter::MSkalenteile() const { return messwerk_->MSkalenteile; }
int TMeter::MGrossStart() const { return messwerk_->MGrossStart; }
int TMeter::MGrossSchritt() const { return messwerk_->MGrossSchritt; }
int TMeter::MTraegheit() const { return messwerk_->MTraegheit; }

void TMeter::SetMSkalenteile(int v) {
  messwerk_->MSkalenteile = Begrenzt(v);
  messwerk_->Neuzeichnen();
}

void TMeter::SetMGrossStart(int v) {
  messwerk_->MGrossStart = Begrenzt(v);
  messwerk_->Neuzeichnen();
}

void TMeter::SetMGrossSchritt(int v) {
  messwerk_->MGrossSchritt = Begrenzt(v);
  messwerk_->Neuzeichnen();
}

void TMeter::SetMTraegheit(int v) {
  messwerk_->MTraegheit = Begrenzt(v);
  // Setting the value again matters when the inertia becomes 0: the timer then no longer moves the
  // needle, so SetMWert has to place it.
  SetMWert(wert_);
}

bool TMeter::ZielWinkel(double v, double L, double R, double& winkel) {
  // The negated comparison also refuses a span that is not a number. On refusal winkel stays
  // unset.
  if (!(std::fabs(L - R) >= kMinSpanne)) return false;
  v = std::clamp(v, std::min(L, R), std::max(L, R));
  // The left end gives 3.87 and the right end 2.41 in both directions. For 25, a 0..100 meter
  // yields 0.75 * 1.46 + 2.41 = 3.505, a 100..0 meter 0.25 * 1.46 + 2.41 = 2.775.
  winkel = L < R ? (1 - (v - L) / (R - L)) * 1.46 + 2.41 : (v - R) / (L - R) * 1.46 + 2.41;
  return true;
}

void TMeter::SetMWert(double v) {
  wert_ = v;
  double ziel;
  // The value is kept even when it gives no angle; the needle then holds its former target.
  if (std::isnan(v) || !ZielWinkel(v, links_, rechts_, ziel)) return;
  messwerk_->Ziel = ziel;
  if (messwerk_->MTraegheit == 0) {
    messwerk_->Aktuell = ziel;
    messwerk_->ZeichneZeiger(ziel);
  }
}

void TMeter::SetMLinks(double v) { SetBereich(v, rechts_); }
void TMeter::SetMRechts(double v) { SetBereich(links_, v); }

bool TMeter::SetBereich(double links, double rechts) {
  if (!std::isfinite(links) || !std::isfinite(rechts) || std::fabs(links - rechts) < 1e-16) return false;
  links_ = links;
  rechts_ = rechts;
  // The end values are part of the layout's texts, and the unchanged value has a new angle in the
  // new range, so both are worked out again.
  Layout();
  SetMWert(wert_);
  update();
  return true;
}

void TMeter::SetMEinheit(const QString& s) {
  einheit_ = s.left(255);
  Layout();
}

void TMeter::SetCaption(const QString& s) {
  caption_ = s;
  Layout();
}

void TMeter::SetFarbStil(TFarbStil s) {
  // ReadData casts a raw byte to the style, so a number above gelb can arrive here and becomes
  // weiss.
  stil_ = s <= gelb ? s : weiss;
  TStilFarben f = Farben(stil_);
  messwerk_->ZeigerFarbe = f.zeiger;
  messwerk_->SkalenFarbe = f.skala;
  frame_->Flaeche = f.flaeche;
  frame_->update();
  messwerk_->Neuzeichnen();
}

TColor TMeter::FlaechenFarbe() const { return frame_->Flaeche; }

void TMeter::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  // Layout resizes the meter itself; this comparison keeps the resulting event from starting
  // another layout.
  if (e->size() != ausgelegt_) Layout();
}

// The height always follows from the width at 243 to 133, whatever height was set. At width 160 it
// is trunc(87.57) = 87. ausgelegt_ is stored before the resize, because resizeEvent may run inside
// that call.
void TMeter::Layout() {
  const int W = std::max(width(), MinBreite);
  const int H = int(std::trunc(W / 243.0 * 133));
  ausgelegt_ = QSize(W, H);
  if (size() != ausgelegt_) resize(W, H);

  const int fw = W - 8, fh = H - 7;
  frame_->Stiftbreite = H * 5 / 176;
  frame_->setGeometry(1, 1, fw, fh);
  const int mw = fw - 4, mh = fh - frame_->Stiftbreite - H / 19;
  messwerk_->setGeometry(2, 2, mw, mh);

  // Unit and title centred; the end values a thirteenth of the width inside the edges.
  TCanvas masse;
  auto setze = [&](tmesswerk::TTextArt art, const QString& text, int hoehe, int top) -> tmesswerk::TText& {
    tmesswerk::TText& t = messwerk_->Texte[art];
    t.Text = text;
    t.Font.Height = -hoehe;
    t.Pos = QPoint(0, top);
    return t;
  };
  // Measures with the text's own font, so setze must have filled in text and height first.
  auto breite = [&](const tmesswerk::TText& t) {
    masse.Font = t.Font;
    return masse.TextWidth(t.Text);
  };
  tmesswerk::TText& einheit = setze(tmesswerk::Einheit, einheit_, H / 6, H * 12 / 20);
  einheit.Pos.setX((mw - breite(einheit)) / 2);
  tmesswerk::TText& titel = setze(tmesswerk::Titel, caption_, H / 10, H / 9);
  titel.Pos.setX((mw - breite(titel)) / 2);
  setze(tmesswerk::Links, Zahl(links_), H / 10, H * 10 / 14).Pos.setX(mw / 13);
  tmesswerk::TText& rechts = setze(tmesswerk::Rechts, Zahl(rechts_), H / 10, H * 10 / 14);
  rechts.Pos.setX(mw - mw / 13 - breite(rechts));
  frame_->update();
  messwerk_->Neuzeichnen();
}

void TMeter::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  // The offsets are a fixed file layout: two doubles, a 256-byte and a 21-byte string field, four
  // 16-bit numbers, the style byte and the width, 304 bytes together. The zeroed buffer keeps
  // unused bytes defined.
  uint8_t r[RecordSize] = {};
  PutDouble(r, links_);
  PutDouble(r + 8, rechts_);
  QByteArray einheit = EncodeShortString(einheit_, 255), caption = EncodeShortString(caption_, 20);
  std::copy(einheit.begin(), einheit.end(), r + 16);
  std::copy(caption.begin(), caption.end(), r + 272);
  PutInt16(r + 293, int16_t(MTraegheit()));
  PutInt16(r + 295, int16_t(MSkalenteile()));
  PutInt16(r + 297, int16_t(MGrossStart()));
  PutInt16(r + 299, int16_t(MGrossSchritt()));
  r[301] = stil_;
  PutInt16(r + 302, int16_t(std::min(width(), 32767)));
  W.Write(r, RecordSize);
}

void TMeter::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t r[RecordSize];
  R.Read(r, RecordSize);
  // Both ends go in together; if they are refused, the present range stays.
  SetBereich(GetDouble(r), GetDouble(r + 8));
  SetMEinheit(DecodeShortString(r + 16, 255));
  SetCaption(DecodeShortString(r + 272, 20));
  SetMTraegheit(GetInt16(r + 293));
  SetMSkalenteile(GetInt16(r + 295));
  SetMGrossSchritt(GetInt16(r + 299));
  SetMGrossStart(GetInt16(r + 297));
  SetFarbStil(TFarbStil(r[301]));
  int w = GetInt16(r + 302);
  if (GroesseOk(w, 1)) resize(w, height());
  Layout();
}

void TMeter::ShowProperties() {
  if (!userEdit) return;
  TMeterDlg dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) == mrOk) dlg.Uebernehmen(*this);
}
