#pragma once
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "FP_Element.h"
#include "KanalListen.h"
#include "KurvenPunkt.h"
#include "Zeitbasen.h"

class QAction;
class QMenu;
class TGraf;
struct TGrafDatei;

// The Y-T recorder element: up to four channels of points against time,
// drawn on the chart, with a popup menu to start and stop, set range and
// time base, zoom, load, save, print and copy.
class TFPGraf : public TFP_Element {
  DECLARE_CLASS(TFPGraf, TFP_Element)
 public:
  static constexpr int KanalAnz = 4;
  static constexpr int MaxPunkte = 16000;  // per channel: recording stops here
  static constexpr int RecordSize = 36;
  static constexpr int ZeitbasisAnz = kZeitbasen;

  explicit TFPGraf(QWidget* parent = nullptr);
  ~TFPGraf() override;

  // The channel lists own their points; the curves' display lists point into them.
  TKanalListen Kanaele;
  double ymin = -10, ymax = 10;  // the configured y range
  QString YEinheit = QStringLiteral("mV");  // at most 10 characters
  int16_t Zeitbasis = 0;  // index into the time bases
  TGraf* Graf;
  double Zeitschritt = 0.1;  // seconds between two samples
  std::function<void()> OnTBChange, OnStart, OnStop;  // set by the binding
  bool Recording = false;

  QMenu* Menu;
  std::vector<QAction*> MenuItems;  // in menu order, separators included

  // Seconds between samples of a time-base index; none for an index outside the table.
  static std::optional<double> ZeitbasisSekunden(int index);

  void AddWerte(int kanal, double t, double wert);
  void Clear();
  void ScrollToEnd();
  void SetRunning(bool on);
  void SetTimebase();
  void SetInterval(double sekunden);
  void ZoomAll();
  void UpdateKurven();
  void ZoomChanged();
  // False, after a message, when the file could not be read or written; a
  // damaged file leaves the recording as it was.
  bool LoadFromFile(const QString& name);
  bool SaveToFile(const QString& name);

  // Enables the items as the recording state allows.
  void PopupMenuPopup();
  // The action of the menu item with this tag.
  void MenuClick(int tag);

  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void CreateMenu();
  void Uebernimm(const TGrafDatei& d);
  void Meldung(const QString& text);
};
