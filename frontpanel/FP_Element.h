#pragma once
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "Colors.h"
#include "Filer.h"
#include "Persistent.h"

class TCanvas;
class TDesign;

// Base of every front-panel element: a panel that writes and reads its own
// settings, opens its properties dialog in edit mode, can paint over a copy
// of what lies behind it, and returns to a default state.
class TFP_Element : public QWidget, public TPersistent {
  DECLARE_CLASS(TFP_Element, TPersistent)
 public:
  explicit TFP_Element(QWidget* parent = nullptr);
  ~TFP_Element() override;

  // The selection frame may change the width and the height.
  bool BreiteVeraenderbar = true, HoeheVeraenderbar = true;
  // Set in edit mode; dialogs and editing only while it is set.
  bool userEdit = false;
  QString Bezeichnung;  // the hover name
  int ElementNummer = 0;  // place in the stacking order as last numbered, 1 = bottom
  QImage Hintergrund;  // what lies behind the element
  bool BisteTransparent = false;  // written through SetBisteTransparent
  TDesign* Design = nullptr;  // the surface holding a bound element or a macro area
  TColor Color = clBtnFace;  // the panel's face

  virtual void WriteData(TStream& aStream, TWriter& W);
  virtual void ReadData(TStream& aStream, TReader& R, uint8_t Version);
  // The element's dialog; callers go through EditProperties, which opens it only in edit mode.
  virtual void ShowProperties() {}
  virtual void SetBisteTransparent(bool value) { BisteTransparent = value; }
  virtual void ResetState() {}

  // ShowProperties while userEdit is set; false when nothing was opened.
  bool EditProperties();
  // Hintergrund := what the surface shows at the element's place without the
  // element (or its frame); drawn from the surface, never taken from the screen.
  void GrabBackground();

 protected:
  // Draws the element; the base draws Hintergrund when transparent.
  virtual void Paint(TCanvas& canvas);
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;
};
