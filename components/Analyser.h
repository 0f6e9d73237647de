#pragma once
#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>

#include "Canvas.h"

class QComboBox;
class QFrame;
class QRadioButton;
class QToolButton;

inline constexpr int kAnalyserSamples = 100;

// One trace of the analyser: 100 samples, 4 pixels each.
class TKanalDisplay : public QWidget {
 public:
  explicit TKanalDisplay(QWidget* parent = nullptr);
  std::array<bool, kAnalyserSamples> Puffer{};

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// Draws a trace of the given height: high at y = 0, low at the bottom, the
// area under each high stretch filled.
void ZeichneKanal(TCanvas& c, const std::array<bool, kAnalyserSamples>& puffer, int hoehe);

// A label whose text (and, with FontChange, font) is edited by double-click.
class TLabel_D : public QLabel {
 public:
  explicit TLabel_D(QWidget* parent = nullptr);
  bool FontChange = true;
  TFontData Schrift;

  void SetSchrift(const TFontData& f);
  void DblClick();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// The analyser's tool window: the sampling controls, the record button, the
// status lamp, the progress bar and eight traces with their channel names.
class TMyAnalyser : public QWidget {
 public:
  explicit TMyAnalyser(QWidget* parent = nullptr);
  ~TMyAnalyser() override;

  QFrame* Panel2 = nullptr;
  QRadioButton* RB_System = nullptr;
  QComboBox* CB_Systemtakt = nullptr;
  QRadioButton* RB_Time = nullptr;
  QComboBox* CB_TimeBase = nullptr;
  QRadioButton* RB_Ext = nullptr;
  QToolButton* SB_Start = nullptr;
  QFrame* P_Rahmen = nullptr;
  QFrame* P_Color = nullptr;
  QLabel* L_Text = nullptr;
  QFrame* P_Fortschritt = nullptr;
  QWidget* PaintBox1 = nullptr;
  QFrame* P_Display = nullptr;
  QWidget* PB_Display = nullptr;
  std::array<TKanalDisplay*, 8> Kanaele{};
  int KanalHoehe = 12, KanalBreite = 400;
  std::array<TLabel_D*, 8> Labels{};
  int CursorX = 0;
  bool CursorAktiv = false;
  bool StartAnforderung = false;

  bool Aufnahme() const { return aufnahme_; }
  void SetAufnahme(bool a);
  // Bit i of the byte goes into trace i at the sample index.
  void AddSample(int index, uint8_t byte);
  int Fortschritt() const { return fortschritt_; }  // samples shown on the progress bar
  void KanaeleNeuZeichnen();

  // The radio buttons' checked states, with none checked allowed.
  void SetModus(bool system, bool zeit, bool extern_);

  void RB_SystemClick();
  void RB_TimeClick();
  void RB_ExtClick();
  void SB_StartClick() { StartAnforderung = true; }

  // The measuring cursor, at a point of PB_Display.
  void CursorDown(QPoint p, Qt::MouseButton button);
  void CursorMove(QPoint p);
  void CursorUp();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* cursorOverlay_ = nullptr;
  bool aufnahme_ = false;
  int fortschritt_ = 0;
};

// The divider and time-base tables: items of the combo boxes and their values.
struct TAnalyserTabelle {
  const char* Text;
  int Wert;
};
extern const std::array<TAnalyserTabelle, 10> kAnalyserTeiler;
extern const std::array<TAnalyserTabelle, 7> kAnalyserZeitbasis;
