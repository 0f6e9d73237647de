#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>

class QFrame;
class QStatusBar;
class QToolButton;
class TDesign;
class THintBox;

// What a close of the window does, as the main window's hook may decide it.
enum TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

// The front-panel window: the root layout surface of the circuit's displays
// and controls, or one macro's area in its place, with the grid and nudge
// buttons in its status bar and the hover hint.
class TFrontplatte : public QMainWindow {
 public:
  static constexpr int StatusbarHoehe = 22;

  explicit TFrontplatte(QWidget* parent = nullptr);
  ~TFrontplatte() override;

  // Set by the main window: ESC and a close during a run, F9, the close of a runtime copy.
  std::function<void()> OnStopRequest, OnStartRequest;
  std::function<void(TCloseAction&)> OnRuntimeClose;
  // Asked besides the running flag, so that a close during a run stops it.
  std::function<bool()> LaeuftAbfrage;

  QStatusBar* StatusBar1 = nullptr;  // the status bar with the grid and nudge buttons
  QWidget* Flaeche = nullptr;        // the client area on which the surfaces lie
  QToolButton *SB_Raster = nullptr, *SB_R4 = nullptr, *SB_R8 = nullptr, *SB_R16 = nullptr, *SB_R32 = nullptr,
              *SB_ZeichneRaster = nullptr, *SB_Left = nullptr, *SB_Up = nullptr, *SB_Down = nullptr,
              *SB_Right = nullptr;
  QFrame* Bevel1 = nullptr;

  QRect AlteBounds;                   // the shown surface's bounds on its parent surface
  QPointer<TDesign> AktDesign;        // the surface the grid and nudge buttons act on
  TDesign* HauptDesign = nullptr;     // the root surface
  QPointer<TDesign> GezeigtesDesign;  // the surface now shown in the window
  QPointer<TDesign> GezeigtesEltern;  // its parent surface, nullptr for the root
  THintBox* Hinweis = nullptr;
  bool Laufzeitmodus = false;  // a runtime copy
  bool Laeuft = false;         // a run goes on

  void FormCreate();
  void SetSprache();
  void ShowDesign(TDesign* design);
  void SetEditMode(bool editing, TDesign* design);
  void DeleteAll();
  void SetRaster(QToolButton* button);
  void SB_RasterClick();
  void SB_ZeichneRasterMouseDown();
  void SB_ZeichneRasterMouseUp();
  void SB_CursorClick(int tag);
  // The hover name at a screen point; an empty name hides the hint.
  void HoverName(const QString& name, QPoint globalPos);
  // ESC, F9 and, while elements are selected, the arrow keys; true when the key was taken.
  bool FormKeyDown(int key);
  // The status bar's height while it is shown, else 0.
  int StatusBarHeight() const;

  // Run start and stop, called by the main window's run commands.
  void StatusbarVerbergen();  // hint and status bar hidden, the window shrinks by the bar
  void StatusbarZeigen();     // the bar shown again, the window grows by it
  void NachVorne();
  // The front-panel part of a run start: running, the root in run mode, the
  // window shown, every element reset, hint and status bar hidden.
  void LaufBeginnt();
  // The front-panel part of a stop, first half: the root back in edit mode,
  // `gezeigt` shown, the status bar back.
  void LaufEndet(TDesign* gezeigt);
  // Second half, after the components have stopped: not running, every
  // element reset, the window to the front.
  void LaufBeendet();

  // The parent surface of a surface in the root tree, nullptr for the root.
  TDesign* ParentOf(TDesign* design) const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildStatusbar();
  void AlignSurfaces();
  void SetTreeEnabled(TDesign* design, bool enabled);
  int verborgeneHoehe_ = 0;  // the bar height taken from the window by StatusbarVerbergen
};

TFrontplatte* Frontplatte();
// Registers the element classes that streams and the surface menu create by name.
void RegisterElementKlassen();
