#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "Colors.h"
#include "Filer.h"
#include "IOBauteil.h"

// The component palette: the components of one library file drawn as they
// look on a sheet, each with its caption; a press starts placing a copy.
class TBibo : public QWidget {
 public:
  explicit TBibo(QWidget* parent = nullptr);
  ~TBibo() override;

  double BiboZoom = 5.0;
  std::vector<int> Positionen;  // per entry: the logical y of the line under its caption
  int AktY = 0;
  int LogBreite = 0;
  std::function<void(TBibo*)> OnBiboClick;
  std::function<void(TStream&, TReader&)> OnReadHeader;
  std::vector<std::unique_ptr<TIOBauteil>> Eintraege;
  QString BiboPfad;
  TMemoryStream* KlickStream = nullptr;  // set only while the click hook runs
  const TLogPalette* Farbpalette = nullptr;
  bool Stumm = false;
  uint8_t Version = 2;
  bool NurText = false;
  QString BiboDatei;

  // Shows the library file BiboPfad + name; raises EStreamError when it cannot be read.
  void LoadLibraryFile(const QString& name);
  void LoadFromStream(TStream& stream);

  // Every caption of the caption table in the language.
  static QStringList AlleCaptions(int sprache);
  // The width in pixels in which every caption of the language fits,
  // centred as painted.
  int CaptionBreite(int sprache) const;
  static QString GetCaption(const QString& klasse, int sprache);
  static QString GetCaptionLine(const QString& klasse, int sprache);
  static int CaptionRowCount();
  QString GetCaption(const TBauteil* b) const;
  QString GetCaptionLine(const TBauteil* b) const;

  void SetMapping(TCanvas& canvas) const;
  void Clear();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Place(TIOBauteil* entry);
};
