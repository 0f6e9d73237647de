#pragma once
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "FP_Element.h"
#include "Geometry.h"

class QAction;
class QMenu;
class TDesignOverlay;
class TSizer;

// The layout surface of the front panel or of one macro's front-panel area:
// an element holding elements in stacking order, with selection frames, a
// rubber band, a context menu and the switch between edit and run mode.
class TDesign : public TFP_Element {
  DECLARE_CLASS(TDesign, TFP_Element)
 public:
  explicit TDesign(QWidget* parent = nullptr);
  ~TDesign() override;

  std::vector<TFP_Element*> Elemente;  // stacking order, first = bottom; owned
  std::vector<TSizer*> Auswahl;        // one frame per selected element
  QPoint Druckpunkt;                   // the last left press
  bool isEditing = true;               // written through SetisEditing
  TRect Band;                          // the rubber band
  bool BandGezeichnet = false;
  TRect BandLetztes;
  // Written through SetisVisible. The name hides QWidget::isVisible(); use
  // QWidget::isVisible() for the control's own state.
  bool isVisible = true;
  int Rasterweite = 4;  // step of frame moves and sizes; written through SetRasterweite
  QMenu* Menu = nullptr;       // the context menu, created with the surface
  QMenu* PopupMenu = nullptr;  // the menu while attached (edit mode), else nullptr
  // The menu's items by their place: 0 Properties, 1 Transparent, 3 To front,
  // 4 To back, 6..10 the decorations, 12 Delete; 2, 5 and 11 are separators.
  std::vector<QAction*> MenuItems;

  // The hover name for the window's hint; an empty name hides the hint.
  std::function<void(const QString& name, QPoint globalPos)> OnHinweis;

  TFP_Element* AddElement(const QString& className);
  void DeleteElement(TFP_Element* element);
  int IndexOfElement(const TFP_Element* element) const;
  int ElementAt(QPoint p) const;
  void SelectElement(int index);
  void Deselect(int index);  // a place in Auswahl, -1 all
  void DeselectElement(TFP_Element* element);
  bool isSelected(const TFP_Element* element) const;
  TSizer* FrameOf(const TFP_Element* element) const;
  void DeleteSelected();
  void BringSelectedToFront();
  void SendSelectedToBack();
  static bool isDecoration(const TFP_Element* element);
  void NumberElements();
  void RestoreZOrder();
  TRect ElementsRect();
  // The element's bounds on this surface, also while it lies in its frame.
  TRect BoundsOf(const TFP_Element* element) const;
  void WriteElement(TFP_Element* element, TStream& aStream, TWriter& W);
  void ReadElement(TFP_Element* element, TStream& aStream, uint8_t Version, TReader& R);
  void WriteDecorations(TStream& aStream, TWriter& W);
  void ReadDecorations(TStream& aStream, TReader& R, uint8_t Version);
  void RefreshTransparency();
  void SetisEditing(bool editing);
  void SetisVisible(bool visible);
  void SetRasterweite(int step);
  void ResetState() override;
  // The surface in the tree below `root` (or root itself) whose list holds the element.
  static TDesign* FindHolder(TDesign* root, const TFP_Element* element);

  // What the frames ask of their surface.
  void FrameChange(TSizer* frame);
  void FrameSetMoving(TSizer* frame);
  void FrameResetMoving(TSizer* frame);
  void RemoveFrame(TFP_Element* element);
  // A press on the frame of `element` at a surface point: when another,
  // unselected element lies on top there, it becomes the selection.
  bool PassSelection(TFP_Element* element, QPoint p);

  // Mouse handling in surface coordinates (the control's events call these).
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint p);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint p);
  // A frame passes on its mouse moves, for the hover hint.
  void HoverAt(Qt::MouseButtons buttons, QPoint p);
  // Sets the menu's enabled and checked states, as each opening does.
  void PopupMenuPopup();

  // The XOR drawings on top of the surface's elements: a frame's sizing
  // rectangle and the grid preview (step 0: none), both in surface coordinates.
  void SetSizingRect(std::optional<TRect> r);
  void SetGridPreview(int step);
  // The stacking of the controls follows Elemente.
  void SyncZOrder();

 protected:
  void Paint(TCanvas& canvas) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void CreateMenu();
  void UpdateSizeable();
  void SendHover(const QString& name, QPoint p);
  QPoint BandPoint(QPoint p) const;
  void ShowBand();
  QWidget* TopOf(TFP_Element* element) const;
  void TakeDrag(TSizer* frame);
  TDesignOverlay* overlay_ = nullptr;
  QPointer<TSizer> weiter_;  // the frame made by a press, which the drag goes on with
  bool bandLaeuft_ = false;  // a band was started by a press on the empty surface
};
