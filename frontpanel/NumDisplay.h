#pragma once
#include <QRegion>
#include <utility>

#include "Canvas.h"
#include "FP_Element.h"
#include "FormatZahl.h"

// The numeric display: a value drawn digit by digit in a fixed character
// grid with a unit behind it, or in text mode a free text.
class TNumDisplay : public TFP_Element {
  DECLARE_CLASS(TNumDisplay, TFP_Element)
 public:
  static constexpr int RecordSize = 309;
  static constexpr int MaxStellen = 12;

  explicit TNumDisplay(QWidget* parent = nullptr);

  QString NDEinheit() const { return einheit_; }
  // New cell width and draw.
  void SetNDEinheit(const QString& einheit);
  double NDValue() const { return wert_; }
  // Draws the cells that changed at once.
  void SetNDValue(double v);
  TFormatOptions NDFormat() const { return format_; }
  void SetNDFormat(TFormatOptions f);
  int NDVorKomma() const { return vorKomma_; }
  void SetNDVorKomma(int n);  // 0 to 12
  int NDNachKomma() const { return nachKomma_; }
  void SetNDNachKomma(int n);  // 0 to 12
  bool NDEingeschaltet() const { return eingeschaltet_; }
  void SetNDEingeschaltet(bool an);
  QString NDUserText() const { return userText_; }
  // Forgets what was drawn and repaints.
  void SetNDUserText(const QString& text);
  bool TextModus() const { return textModus_; }
  void SetTextModus(bool an);
  const TFontData& Font() const { return font_; }
  void SetFont(const TFontData& f);  // and the cell width
  void SetFarbe(TColor c);           // the background

  bool Autorange = false;  // an SI prefix before the unit, the value scaled to it
  int Rand = 1;            // bevel width of the sunken frame
  int Seite = 0;           // the dialog page last shown
  QString Gezeichnet;         // the value text as last drawn
  QString EinheitGezeichnet;  // the unit text as last drawn
  QString AnzeigeText;        // the value text to draw

  int Zelle() const { return zelle_; }
  // Zelle := the widest digit of the font, plus a tenth.
  void CalcZelle();
  // The value text and the unit text (with its prefix under Autorange).
  std::pair<QString, QString> Texte() const;
  // The place of character i (from 1) and its cell.
  int ZeichenX(int i) const { return i * zelle_ - zelle_ / 2; }
  QRect ZellRect(int i) const;
  // What the last value change asked to be drawn again.
  const QRegion& LetzteAenderung() const { return letzteAenderung_; }

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void Paint(TCanvas& canvas) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void DrawValue();
  void Neu();  // the whole element again

  QString einheit_ = QStringLiteral("V");
  double wert_ = 0.0;
  TFormatOptions format_{TFormatOption::Float};
  bool eingeschaltet_ = true;
  int zelle_ = 0;
  int vorKomma_ = 6, nachKomma_ = 2;
  bool textModus_ = false;
  QString userText_;
  TFontData font_;
  QRegion letzteAenderung_;
};
