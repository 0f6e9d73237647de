#include "Bauteil.h"

#include "NumberText.h"
#include "Sprache.h"

void TBauteil::SaveToStream(TStream&, TWriter& w) { w.WriteInteger(Art); }

void TBauteil::LoadFromStream(TStream&, TReader& r, uint8_t) { Art = uint8_t(r.ReadInteger()); }

int32_t ReadKoordinate(TReader& r) {
  constexpr int32_t limit = 1000000;
  int32_t v = r.ReadInteger();
  if (v < -limit || v > limit)
    throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Position %1"), QStringLiteral("Read error: invalid position %1"))
                         .arg(v));
  return v;
}

bool TBauteil::BoundsHit(QPoint device, const TCanvas& canvas) {
  // The point is taken to logical units as the pin-end test takes it, so
  // both agree on every pixel.
  return GetBounds().Normalized().Contains(canvas.DPtoLP(device));
}

QString WertToStr(long double value) {
  QString s = FloatToStrGeneral(value, 8, 4, ',');
  int i = s.indexOf(',');
  if (i >= 0) s[i] = '.';
  return s;
}

long double StrToWert(const QString& text) {
  QString s = text;
  int i = s.indexOf(',');
  if (i >= 0) s[i] = '.';
  long double v = 0;
  // A text that is no number gives 0.
  if (!TextToFloat(s, v)) v = 0;
  return v;
}

namespace {
void (*g_redraw)(TBauteil*, void*) = nullptr;
void* g_redrawContext = nullptr;
}  // namespace

void SendRedrawBauteil(TBauteil* item) {
  if (g_redraw) g_redraw(item, g_redrawContext);
}

void SetRedrawBauteilHandler(void (*handler)(TBauteil*, void*), void* context) {
  g_redraw = handler;
  g_redrawContext = context;
}
