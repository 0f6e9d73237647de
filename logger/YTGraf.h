#pragma once
#include <QFrame>
#include <functional>
#include <memory>

#include "Colors.h"
#include "KanalListen.h"

class QTimer;
class TGraf;
class TIOInterface;

namespace Tarvilog {

// The logger's recorder panel: samples the first reading of its device at a
// fixed interval into curve 0 and shows it scrolling or paged; the other
// curves are filled only from recorder files.
class TYTGraf : public QFrame {
 public:
  static constexpr int MaxPunkte = 16000;  // per channel: recording stops here

  explicit TYTGraf(QWidget* parent = nullptr);
  ~TYTGraf() override;

  TKanalListen Kanaele;
  QString YEinheit = QStringLiteral("V");  // at most 10 characters
  QTimer* Timer;
  int SampleNr = 0;
  bool Fliessend = false;
  std::function<void()> OnStart, OnStop, OnTBLoad;
  TGraf* Graf;
  double Interval = 0.1;  // seconds
  int Zeitbasis = 0;      // the logger's index 0 to 7
  bool Recording = false;
  std::unique_ptr<TIOInterface> Device;

  void AddKurve(TColor farbe);
  void AddWert(int kanal, double t, double wert);
  void Clear();
  void Start();
  void Stop();
  void SetRunning(bool on);
  void SetInterval(double sekunden);
  // The tool buttons, by tag.
  void ToolClick(int tag);
  void TimerTick();
  void ScrollToEnd();
  void ShowLatest();
  void UpdateKurven();
  void ZoomAll();
  void YRangeDialog();
  void SaveAs();
  void OpenFile();
  // False, after a message, when the file could not be written or read.
  bool SaveToFile(const QString& name);
  bool LoadFromFile(const QString& name);
  void GrafZoomChanged() { UpdateKurven(); }

  static QString FloatToText(double v);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Meldung(const QString& text);
};

}  // namespace Tarvilog
