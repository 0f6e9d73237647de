#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Bauteil.h"
#include "DrahtIndex.h"
#include "IOBauteil.h"
#include "Segment.h"

class TSelector;
class TTempline;
class TFadenKreuz;
class TMakro;
class TMakroLauf;
class TBTPin;
class TText;

enum TPlatinenModus : uint8_t {
  pmZoom = 0,
  pmAuswahl = 1,     // select
  pmVerbinden = 2,   // wiring
  pmEinfuegen = 3,   // placing a pasted block
  pmNeuerText = 4,   // placing a new text
};

class TPlatine;
using TNeuesBauteilEvent = std::function<void(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TReader& R, uint8_t Version)>;
using TEntferneBauteilEvent = std::function<void(TPlatine* Sender, TIOBauteil* B)>;
using TWriteFPDatenEvent = std::function<void(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TWriter& W)>;
// Creates the macro's inner sheet and area and reads the inner item stream and
// the area's decorations, with the format version of the stream; the inner
// sheet reads with the holding sheet's OhneElemente.
using TNeuesMakroEvent =
    std::function<void(TMakro* Makro, TStream& aStream, TReader& R, TPlatine* Schaltung, uint8_t Version)>;

// The front-panel area of a macro as its record keeps it.
struct TMakroBereichDaten {
  bool NeueForm = true;  // the record holds the element number and the transparency
  int ElementNummer = 0;
  bool BisteTransparent = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// What the sheet's macro hooks need of a macro. The macro class implements it
// beside its item base; its record operations call the hooks after its name.
class TMakroStream {
 public:
  virtual ~TMakroStream() = default;
  std::function<void(TMakroStream* Sender, TStream& aStream, TReader& R, uint8_t Version)> OnReadMakro;
  std::function<void(TMakroStream* Sender, TStream& aStream, TWriter& W)> OnWriteMakro;

  virtual TMakro* AlsMakro() = 0;
  virtual TPlatine* InnenPlatine() = 0;
  // Finds the area on its parent surface, deselects it there, numbers its
  // elements and fills d; false when the area is not on that surface.
  virtual bool BereichVorbereiten(TMakroBereichDaten& d) = 0;
  virtual void WriteBereichDecorations(TStream& aStream, TWriter& W) = 0;
  // After the inner circuit was read: the stored number and transparency
  // (new form only), then the bounds.
  virtual void SetBereich(const TMakroBereichDaten& d) = 0;
};

// A circuit sheet: the items of one circuit level and the control on which
// they are drawn and edited. Wire editing, the run and the item streams are
// further operations of this class, each in a source file of its own.
class TPlatine : public QWidget {
 public:
  static constexpr int SheetSize = 20000;

  explicit TPlatine(QWidget* parent);
  ~TPlatine() override;

  // Events, set by the owner.
  std::function<void(TPlatine*)> OnChange, OnPopupRequest, OnModeChange, OnAktTools;
  TNeuesBauteilEvent OnNeuesBauteil;
  TEntferneBauteilEvent OnEntferneBauteil;
  TWriteFPDatenEvent OnWriteFPDaten;
  TNeuesMakroEvent OnNeuesMakro;

  int Raster = 20;
  int GespeicherterCursor = 0;
  bool DoppelKlick = false;
  std::vector<const TSignal*> TreiberCache;
  int Hoehe = SheetSize, Breite = SheetSize;
  double Zoom = 5.0;
  int ScrollX = 0, ScrollY = 0;
  TPlatinenModus AlterModus = pmAuswahl, Modus = pmAuswahl;
  bool Ziehen = false;  // a drag of marked items, a placing or a wire is going on
  bool ZeichnetLeitung = false;  // a wire is being drawn
  std::vector<TBauteil*> Bauteile;  // drawing order; the sheet owns them
  TSegment* LetztesSegment = nullptr;
  std::unique_ptr<TSelector> Selector;
  std::unique_ptr<TTempline> Templine;
  std::unique_ptr<TFadenKreuz> FadenKreuz;
  // Drag anchor and wire start (logical), and the wire's current end.
  QPoint Anker, AnkerEnde;
  uint8_t ScrollRichtung = 0;  // 0 none, 1 up, 2 down, 3 left, 4 right
  bool CursorGefangen = false;
  TMemoryStream* Zwischenablage = nullptr;
  bool ErsteBewegung = true;
  // The wire work list; it has an index beside it, so it changes only
  // through AddToWork, ClearWork and the removal of a segment.
  std::vector<TSegment*> Arbeitsliste;
  // Item streams of this sheet carry no element flags and data (library files).
  bool OhneElemente = false;
  int Durchlaeufe = 0;         // passes since the last rate display (root)
  int ErsteSekundeRate = 0;    // pass rate of the first second (root)
  std::vector<TBauteil*> TimerListe;
  std::vector<TIOBauteil*> BerechneListe;
  std::vector<TMakroLauf*> MakroListe;
  std::vector<TSegment*> SegmentListe;
  bool ListenAktuell = false;  // the run lists belong to the run being prepared or going on
  // The pass of this sheet as steps over the run lists, once the inputs are
  // bound. From the preparation of a run to the next one the outputs of the
  // sheet's components lie side by side in LaufAusgaenge, in the order of the pass.
  std::vector<TPassSchritt> Passprogramm;
  std::vector<const TSignal*> PassEingaenge;
  std::vector<TSignal> LaufAusgaenge;
  bool ProgrammAktuell = false;
  // Nothing moves during a run: the items in the visible part of the view are
  // listed once for that part, so the state display and the paints need not
  // look at every item of a large sheet.
  struct TSichtbar {
    bool Gueltig = false;
    TRect Bereich;  // logical
    std::vector<TBauteil*> Teile;  // drawing order
    std::vector<TSegment*> Segmente;
    std::vector<TIOBauteil*> Berechne;
  };
  TSichtbar Sichtbar;
  // Per net, the items of this sheet with a pin on it, sorted by net; only while drivers are resolved.
  std::vector<std::pair<int, TIOBauteil*>> NetzIndex;
  int Passtiefe = 0;  // root: passes on the stack (a device wait steps the circuit from inside a pass)
  QPoint GespeicherteScroll;
  TPlatine* VerknuepftePlatine = nullptr;  // a macro's inner sheet: the sheet that holds the macro
  TMakro* Makro = nullptr;                 // the macro whose inner sheet this is
  int NaechstesNetz = 1;
  bool Kurzschluss = false;
  TPlatine* Wurzel = this;
  bool ZeichnenUnterdrueckt = false;
  const TLogPalette* Palette = nullptr;
  bool Zustandsanzeige = false, RasterZeigen = false, Druckt = false, Laeuft = false, AusBibliothek = false;
  // The font that the text dialog used last; a new text takes it.
  std::function<TFontData()> LetzteTextSchrift;

  // View, zoom and mapping.
  virtual void PaintTo(TCanvas& canvas);
  virtual void Einfuegen(TStream& aStream, uint8_t Version);
  int PixelsPer254() const;
  void SetZoom(double z);
  void SetMapping(TCanvas& canvas) const;
  const TCanvas& Mapping() const { return mapping_; }
  void DrawGrid(TCanvas& canvas);
  // Grid line spacing in logical units: the grid step doubled until lines lie 10 pixels apart.
  int GridStep(const TCanvas& canvas) const;
  void ZoomAll();
  void ZoomToItems(bool onlyMarked);
  void ZoomInAt(QPoint control);
  void ZoomOutAt(QPoint control);
  void ZoomToBand();
  void CenterOn(QPoint logical);
  QPoint ClientToLogical(QPoint control) const { return mapping_.DPtoLP(control); }
  QPoint LogicalToClient(QPoint logical) const { return mapping_.LPtoDP(logical); }
  TRect LogicalToDevice(const TRect& r) const { return mapping_.LPtoDP(r); }
  QPoint SnapToGrid(QPoint p) const;
  QWidget* View() const;
  // The control point lies over the view, where the sheet can be seen.
  bool InView(QPoint control) const;
  int ViewWidth() const;
  int ViewHeight() const;
  void SetCursorNumber(int number);

  // Marking, moving, deleting, stacking, mirroring, copy and paste.
  void Markiere(TBauteil* item, bool m);
  void MarkiereAlle(bool m);
  TRect MarkedBounds(bool onlyMarked = true);
  void MoveMarked(QPoint mouseLogical);
  void EndDrag(Qt::MouseButton button);
  void Entferne(TBauteil* item);
  void DeleteMarked();
  void BringToFront();
  void SendToBack();
  void CopyMarked();
  void MirrorMarked();
  void RedrawBauteil(TBauteil* item);
  // The redraw handler of free texts: a changed text is measured anew.
  void TextNeuZeichnen(TText* text);
  void Append(TBauteil* item);
  bool HasMarked() const;
  bool ClipboardFilled() const;
  bool CanShowProperties() const;
  bool OneComponentMarked() const;
  bool OneMacroMarked() const;
  void ShowMarkedProperties();
  void ConfineCursor();
  void ReleaseCursor();

  // Mouse handling of the modes (the control's events call these).
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint control);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint control);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint control);
  void DblClick(QPoint control);
  void SelectMouseDown(QPoint control, Qt::KeyboardModifiers shift, Qt::MouseButton button);
  void UpdateCursor(QPoint logical);
  void UpdateEdgeScroll(QPoint globalPos);
  void EdgeScrollTick();
  void HideTools();  // crosshair and temporary line off (the idle handler)
  void StartBand(QPoint logical);

  // Wires, pin stubs and numbers (PlatineWires.cpp).
  void WireMouseDown(QPoint logical, Qt::MouseButton button);
  void WireMouseMove(QPoint logical);
  bool PinEndAt(QPoint logical);
  static QPoint OrthoEnd(QPoint start, QPoint p);
  void AddWire(QPoint start, QPoint end);
  void NormalizeWires();
  void DetachMarkedWires();
  void RecomputeConnections();
  void CreatePinStubs(TIOBauteil* item);
  void RemoveStubs(TIOBauteil* item);
  void PinsChanging(TIOBauteil* item);
  void PinsChanged(TIOBauteil* item);
  void NeueNummer(TIOBauteil* item);
  // Numbers the items of each of the classes afresh, in list order, in one pass.
  void Renummeriere(const std::unordered_set<std::string>& klassen);
  TSegment* NewSegment(QPoint a, QPoint b);
  static bool Touches(const TSegment* s, const TSegment* t);
  int EndCount(QPoint p) const;
  void AddToWork(TSegment* s);
  void CollectTouching(TSegment* s);
  // CollectTouching of each segment in turn, each followed by AddToWork of it when mitSich.
  void CollectTouchingAll(const std::vector<TSegment*>& segments, bool mitSich);
  bool MayMerge(const TSegment* s, const TSegment* t) const;
  void MergeSegments(TSegment* s, TSegment* t);
  void SplitSegment(TSegment* s, QPoint p);
  void MergeCollinear();
  void SplitAtJunctions();
  void JunctionDots();
  void ConnectPins();
  void DisconnectPins();
  void ClearWork();
  // The pin-name handler of macro pins: on a macro's inner sheet the macro takes the name.
  void PinNameChanged(TBTPin* pin);
  // Called for an item whose element must be renamed after renumbering.
  std::function<void(TIOBauteil*)> OnRenummeriert;

  // The run (PlatineRun.cpp).
  void PrepareRun();
  void BuildRunLists();
  void NumberNets();
  void JoinMacroNets(int first);
  void ResolveDrivers();
  void VerlegeAusgaenge();
  void BaueProgramm();
  void BindInputs();
  void CheckOutputs();
  const TSignal* FindDriver(int net);
  void Step();
  void Tick();
  void RedrawState();
  // The logical area of the control's visible part; empty when none is visible.
  TRect SichtbarerBereich() const;
  // The items listed for the visible part `bereich` during a run, or nullptr outside a run.
  const TSichtbar* SichtbareTeile(const TRect& bereich);
  void StopRun();
  void SetZustandsanzeige(bool m);

  // Item streams (PlatineStream.cpp).
  void WriteBauteile(TStream& aStream, TWriter& W, bool onlyMarked);
  void ReadBauteile(TStream& aStream, TReader& R, uint8_t Version);
  // The macro hooks that the sheet gives every macro it holds.
  void SetzeMakroHooks(TMakroStream* Makro);
  void ReadMakro(TMakroStream* Makro, TStream& aStream, TReader& R, uint8_t Version);
  void WriteMakro(TMakroStream* Makro, TStream& aStream, TWriter& W);
  // Deeper nesting of macros in a stream is damage.
  static constexpr int MaxMakroTiefe = 64;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void ResizeControl();
  // Removes the items as Entferne would one after the other, with one pass
  // over the list: the components are announced in the given order, their
  // stubs go with them, and with nummern each class that lost a component is
  // numbered afresh once at the end.
  void EntferneAlle(const std::vector<TBauteil*>& items, bool nummern);
  std::vector<TSegment*> MarkierteSegmente() const;
  // Merge, split, dots and pins over the work list, then the list is emptied.
  void Normalform();
  // MergeSegments without removing t.
  void Verschmelze(TSegment* s, TSegment* t);
  void FinishBand();
  void NeuerText(QPoint logical);
  void InvalidateLogical(const TRect& r);
  TCanvas mapping_;
  TDrahtIndex arbeit_;  // the work list by ends and lines
  QRect offen_;         // the area invalidated since the last paint
  QTimer edgeTimer_;
  int cursorNumber_ = 0;
};
