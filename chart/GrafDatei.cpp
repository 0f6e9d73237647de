/*
 * Converts between a chart, the struct TGrafDatei and a text with one value per line. Saving goes
 * from VonGraf, with the points added by the owner, to Speichere, which writes what Text returns;
 * loading goes from Lade through Lies to ZeigeAuf. The text has no field names, so a value's
 * meaning depends on its position alone: Text and Lies must handle the same fields in the same
 * order. Lists are preceded by their length. Inside the reader errors travel as EGrafDatei, which
 * Lies turns into a false result and a message.
 */
#include "GrafDatei.h"

#include <QFile>
#include <cmath>
#include <limits>

#include "Codecs.h"
#include "Graf.h"
#include "GrafLabel.h"
#include "Kommentar.h"
#include "Kurve.h"
#include "NumberText.h"
#include "Raster.h"
#include "Sprache.h"
#include "Stream.h"

QString GrafZahl(double v) {
  const QString s = FloatToStrExponent(v, 15, 4);
  return s.startsWith('-') ? s : QStringLiteral(" ") + s;
}

void TGrafDatei::ZeigeAuf(TGraf& g, const std::function<void(int, const TKurvenPunkt&)>& punkt) const {
  g.SetXEinheit(XEinheit);
  g.SetYEinheit(YEinheit);
  // The limits must be in place before SetRange, which clamps the view to them; the chart's old
  // limits could cut the file's view.
  g.XLowerLimit = XLowerLimit;
  g.XUpperLimit = XUpperLimit;
  g.YLowerLimit = YLowerLimit;
  g.YUpperLimit = YUpperLimit;
  g.Headline = Headline;
  g.SetRange(XMin, XMax, YMin, YMax);
  g.Kommentarzeilen = Kommentarzeilen;
  // Stops at the shorter list, so curves the chart does not have are dropped with their points.
  for (size_t i = 0; i < Kurven.size() && i < g.Kurven.size(); ++i) {
    const Kurve& k = Kurven[i];
    TKurve* kurve = g.Kurven[i];
    kurve->Einheit = k.Einheit;
    kurve->Name = k.Name;
    kurve->Farbe = k.Farbe;
    for (const TKurvenPunkt& p : k.Punkte) punkt(int(i), p);
  }
  for (const Kommentar& k : Kommentare) {
    TKommentar* label = g.Raster->AddKommentar(0, 0);
    label->SetCaption(k.Text);
    label->LabelX = k.LabelX;
    label->LabelY = k.LabelY;
    label->PunktX = k.PunktX;
    label->PunktY = k.PunktY;
  }
  // Places the labels and rebuilds the display lists.
  g.UpdateRange();
}

TGrafDatei TGrafDatei::VonGraf(const TGraf& g) {
  TGrafDatei d;
  d.XEinheit = g.XEinheit->Caption();
  d.YEinheit = g.YEinheit->Caption();
  d.XMin = g.Raster->xmin;
  d.XMax = g.Raster->xmax;
  d.YMin = g.Raster->ymin;
  d.YMax = g.Raster->ymax;
  d.XLowerLimit = g.XLowerLimit;
  d.XUpperLimit = g.XUpperLimit;
  d.YLowerLimit = g.YLowerLimit;
  d.YUpperLimit = g.YUpperLimit;
  d.Headline = g.Headline;
  d.Kommentarzeilen = g.Kommentarzeilen;
  for (const TKurve* k : g.Kurven) d.Kurven.push_back({k->Einheit, k->Name, k->Farbe, {}});
  for (const TKommentar* k : g.Raster->Kommentare)
    d.Kommentare.push_back({k->Caption(), k->LabelX, k->LabelY, k->PunktX, k->PunktY});
  return d;
}

namespace {
class TZeilenSchreiber {
 public:
  void Text(const QString& t) {
    // A line break inside a text would shift every line after it.
    QString s = t;
    s.replace('\r', ' ').replace('\n', ' ');
    out_ += ToCp1252(s);
    out_ += "\r\n";
  }
  void Ganz(long long v) { Text(QString::number(v)); }
  void Zahl(double v) { Text(GrafZahl(v)); }
  QByteArray Ergebnis() const { return out_; }

 private:
  QByteArray out_;
};

struct EGrafDatei {
  QString Text;
};

class TZeilenLeser {
 public:
  explicit TZeilenLeser(const QByteArray& text) {
    // Two lines, each ended by CR LF, split into three pieces, the last one empty. An empty text
    // ends up with no lines, so the first read already fails. Lines ended by LF alone are read
    // too, as the CR is removed only where there is one.
    zeilen_ = text.split('\n');
    // The last line's end is no line of its own.
    if (!zeilen_.isEmpty() && zeilen_.back().isEmpty()) zeilen_.removeLast();
    for (QByteArray& z : zeilen_)
      if (z.endsWith('\r')) z.chop(1);
  }

  QString Text() { return FromCp1252(Naechste()); }

  double Zahl() {
    const QString t = FromCp1252(Naechste()).trimmed();
    const QString w = t.toUpper();
    // Values that are no numbers are written as words; they must load again.
    if (w == QLatin1String("NAN")) return std::numeric_limits<double>::quiet_NaN();
    if (w == QLatin1String("INF") || w == QLatin1String("+INF")) return HUGE_VAL;
    if (w == QLatin1String("-INF")) return -HUGE_VAL;
    long double v = 0;
    if (!TextToFloat(t, v)) Fehler(Tr(QStringLiteral("Zeile %1 ist keine gültige Zahl: \"%2\""),
                                      QStringLiteral("Line %1 is not a valid number: \"%2\"")),
                                   t);
    return double(v);
  }

  int32_t Ganz() {
    const QString t = FromCp1252(Naechste()).trimmed();
    bool ok = false;
    const long long v = t.toLongLong(&ok, 10);
    // Read in 64 bits first, so that 3000000000 is reported as invalid instead of wrapping to a
    // negative number.
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      Fehler(Tr(QStringLiteral("Zeile %1 ist keine gültige ganze Zahl: \"%2\""),
                QStringLiteral("Line %1 is not a valid integer: \"%2\"")),
             t);
    return int32_t(v);
  }

  int32_t Anzahl() {
    const int32_t n = Ganz();
    // A negative count would skip the loops in Lies, and the items would then be read as the
    // fields that follow.
    if (n < 0)
      Fehler(Tr(QStringLiteral("Zeile %1 ist keine gültige Anzahl: \"%2\""),
                QStringLiteral("Line %1 is not a valid count: \"%2\"")),
             QString::number(n));
    return n;
  }

 private:
  QByteArray Naechste() {
    if (pos_ >= zeilen_.size())
      throw EGrafDatei{Tr(QStringLiteral("Die Datei endet vor Zeile %1."), QStringLiteral("The file ends before line %1."))
                           .arg(pos_ + 1)};
    // After this, pos_ is the number, counted from 1, of the line just returned; Fehler relies on
    // that.
    return zeilen_[pos_++];
  }
  [[noreturn]] void Fehler(const QString& text, const QString& zeile) const {
    // The line's text is put in last, so a "%1" inside it stays as it is; the cut at 40 characters
    // keeps the message short.
    throw EGrafDatei{text.arg(pos_).arg(zeile.left(40))};
  }

  QList<QByteArray> zeilen_;
  qsizetype pos_ = 0;
};
}  // namespace

// A file without comment lines, curves and annotations has 15 lines: 12 up to the headline and
// three counts of 0. A curve with two points adds 4 + 2 * 2 = 8.
QByteArray TGrafDatei::Text() const {
  TZeilenSchreiber w;
  w.Ganz(Zeitbasis);
  w.Text(XEinheit);
  w.Text(YEinheit);
  for (double v : {XMin, XMax, YMin, YMax, XLowerLimit, XUpperLimit, YLowerLimit, YUpperLimit}) w.Zahl(v);
  w.Text(Headline);
  w.Ganz(Kommentarzeilen.size());
  for (const QString& z : Kommentarzeilen) w.Text(z);
  w.Ganz(qsizetype(Kurven.size()));
  for (const Kurve& k : Kurven) {
    w.Text(k.Einheit);
    w.Text(k.Name);
    w.Ganz(k.Farbe);
    w.Ganz(qsizetype(k.Punkte.size()));
    for (const TKurvenPunkt& p : k.Punkte) {
      w.Zahl(p.x);
      w.Zahl(p.y);
    }
  }
  w.Ganz(qsizetype(Kommentare.size()));
  for (const Kommentar& k : Kommentare) {
    w.Text(k.Text);
    for (double v : {k.LabelX, k.LabelY, k.PunktX, k.PunktY}) w.Zahl(v);
  }
  return w.Ergebnis();
}

bool TGrafDatei::Lies(const QByteArray& text, TGrafDatei& datei, QString& fehler) {
  TZeilenLeser r(text);
  TGrafDatei d;
  try {
    d.Zeitbasis = r.Ganz();
    d.XEinheit = r.Text();
    d.YEinheit = r.Text();
    for (double* v : {&d.XMin, &d.XMax, &d.YMin, &d.YMax, &d.XLowerLimit, &d.XUpperLimit, &d.YLowerLimit,
                      &d.YUpperLimit})
      *v = r.Zahl();
    d.Headline = r.Text();
    // Counts are only believed line by line: a huge one ends at the file's end.
    for (int32_t n = r.Anzahl(); n > 0; --n) d.Kommentarzeilen << r.Text();
    for (int32_t c = r.Anzahl(); c > 0; --c) {
      Kurve k;
      k.Einheit = r.Text();
      k.Name = r.Text();
      k.Farbe = r.Ganz();
      for (int32_t m = r.Anzahl(); m > 0; --m) {
        TKurvenPunkt p;
        p.x = r.Zahl();
        p.y = r.Zahl();
        k.Punkte.push_back(p);
      }
      d.Kurven.push_back(std::move(k));
    }
    for (int32_t n = r.Anzahl(); n > 0; --n) {
      Kommentar k;
      k.Text = r.Text();
      for (double* v : {&k.LabelX, &k.LabelY, &k.PunktX, &k.PunktY}) *v = r.Zahl();
      d.Kommentare.push_back(std::move(k));
    }
  } catch (const EGrafDatei& e) {
    fehler = e.Text;
    return false;
  }
  // Reached only without an error. Lines after the last annotation are not looked at.
  datei = std::move(d);
  return true;
}

bool TGrafDatei::Speichere(const QString& name, QString& fehler) const {
  // The text is complete in memory before the file is touched.
  const QByteArray t = Text();
  TMemoryStream m;
  m.Write(t.constData(), t.size());
  try {
    m.SaveToFile(name);
  } catch (const EStreamError& e) {
    fehler = e.Text;
    return false;
  }
  return true;
}

bool TGrafDatei::Lade(const QString& name, TGrafDatei& datei, QString& fehler) {
  TMemoryStream m;
  try {
    m.LoadFromFile(name);
  } catch (const EStreamError& e) {
    fehler = e.Text;
    return false;
  }
  // Given with its size, so a zero byte in the file does not end the text.
  const QByteArray t(reinterpret_cast<const char*>(m.Memory()), qsizetype(m.Size()));
  QString grund;
  if (Lies(t, datei, grund)) return true;
  // Both texts go in with one arg call, so a "%2" in the file name is not taken for a placeholder.
  // Stream errors above are passed on without this frame.
  fehler = Tr(QStringLiteral("Die Datei %1 ist beschädigt:\n%2"), QStringLiteral("The file %1 is damaged:\n%2"))
               .arg(name, grund);
  return false;
}
