#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "KurvenPunkt.h"

class TGraf;

// The contents of a recorder file (*.GRF): the chart's texts, view, limits
// and annotations, and per curve its texts, colour and recorded points.
// Both the recorder element and the logger write and read it.
struct TGrafDatei {
  struct Kurve {
    QString Einheit, Name;
    int32_t Farbe = 0;
    std::vector<TKurvenPunkt> Punkte;
  };
  struct Kommentar {
    QString Text;
    double LabelX = 0, LabelY = 0, PunktX = 0, PunktY = 0;
  };

  int32_t Zeitbasis = 0;
  QString XEinheit, YEinheit;
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  double XLowerLimit = -1e33, XUpperLimit = 1e33, YLowerLimit = -1e20, YUpperLimit = 1e20;
  QString Headline;
  QStringList Kommentarzeilen;
  std::vector<Kurve> Kurven;
  std::vector<Kommentar> Kommentare;

  // Everything the chart shows: texts, view, limits, curves without their
  // points (the owner keeps those), annotations.
  static TGrafDatei VonGraf(const TGraf& graf);
  // Shows the file on the chart: texts, limits, view, comment lines, curve
  // texts and colours, annotations; each point goes to `punkt` (the owner
  // keeps the points). The caller checks that the chart has the curves.
  void ZeigeAuf(TGraf& graf, const std::function<void(int kanal, const TKurvenPunkt& p)>& punkt) const;

  // The file's text: one value per line, lines ended by CR LF, the system's code page.
  QByteArray Text() const;
  // Reads a whole file's text; false, with a message naming the line, when
  // it is damaged. `datei` is changed only when the whole text was read.
  static bool Lies(const QByteArray& text, TGrafDatei& datei, QString& fehler);

  // The file written at once or not at all; false with a message.
  bool Speichere(const QString& name, QString& fehler) const;
  static bool Lade(const QString& name, TGrafDatei& datei, QString& fehler);
};

// A real number as the recorder file writes it: 23 characters, a blank or
// "-", then one digit, ".", 14 digits, "E", the exponent's sign and four digits.
QString GrafZahl(double v);
