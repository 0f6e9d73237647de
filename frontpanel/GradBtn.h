#pragma once
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "Canvas.h"
#include "Colors.h"

class QShortcut;

enum TGradientStyle : uint8_t { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
enum TTextStyle : uint8_t { tsNormal, tsRaised, tsInset };
enum TShadeType : uint8_t { stLight, stHeavy };
enum TJustification : uint8_t { jLeft, jCenter, jRight };
enum class TPreset : uint8_t { None, GoldCoast, LimeBox, Aluminum, SunRise, BrassedOff };

// A push button whose face is a colour gradient with a 3D frame and a raised
// or inset caption; momentary, or latching while BisteKnopf is set.
class TGradBtn : public QWidget {
 public:
  explicit TGradBtn(QWidget* parent = nullptr);
  ~TGradBtn() override;

  TColor DisabledColor() const { return disabledColor_; }
  TColor BtnHiliteClr() const { return btnHiliteClr_; }
  TColor BtnShadowClr() const { return btnShadowClr_; }
  int BtnFrameSize() const { return btnFrameSize_; }
  TColor TxtHiliteClr() const { return txtHiliteClr_; }
  TColor TxtShadowClr() const { return txtShadowClr_; }
  // The colours as set; while a press has them exchanged the face shows them the other way round.
  TColor BeginColor() const { return beginColor_; }
  TColor EndColor() const { return endColor_; }
  bool SwapColors() const { return swapColors_; }
  bool ShowFocus() const { return showFocus_; }
  TGradientStyle GradientStyle() const { return gradientStyle_; }
  TTextStyle TextStyle() const { return textStyle_; }
  TShadeType TextShadeType() const { return textShadeType_; }
  TJustification Justification() const { return justification_; }
  TPreset Presets() const { return presets_; }
  bool BisteKnopf() const { return bisteKnopf_; }
  const QString& Caption() const { return caption_; }
  const TFontData& Font() const { return font_; }
  // Drawn released; the switch element writes it, its components read it.
  bool IsUp() const { return isUp_; }
  bool ColorsSwapped() const { return swapped_; }

  void SetDisabledColor(TColor c);
  void SetBtnHiliteClr(TColor c);
  void SetBtnShadowClr(TColor c);
  // Accepted only up to half the width and half the height, each less 5.
  void SetBtnFrameSize(int size);
  void SetTxtHiliteClr(TColor c);
  void SetTxtShadowClr(TColor c);
  void SetBeginColor(TColor c);
  void SetEndColor(TColor c);
  void SetSwapColors(bool b) { swapColors_ = b; }
  void SetShowFocus(bool b) { showFocus_ = b; }
  void SetGradientStyle(TGradientStyle s);
  void SetTextStyle(TTextStyle s);
  void SetTextShadeType(TShadeType s);
  void SetJustification(TJustification j);
  void SetPresets(TPreset p) { presets_ = p; }  // only a form designer acts on it
  void SetBisteKnopf(bool b) { bisteKnopf_ = b; }
  void SetCaption(const QString& caption);
  void SetFont(const TFontData& font);
  void SetIsUp(bool up);

  // The caption with single ampersands removed and doubled ones made single.
  const QString& CaptionOhneAccel() const { return captionOhneAccel_; }

  // A click from the mouse, the Enter key or the accelerator.
  void Click();

  // Draws the whole face into the off-screen image and returns it.
  const QImage& PaintFace();

  std::function<void()> OnClick, OnMouseEnter, OnMouseLeave;
  std::function<void(Qt::MouseButton, QPoint)> OnMouseDown, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void PressLeft();
  void ReleaseLeft();
  void Release();
  void MouseInside(bool inside);
  bool IsAccelKey(const QString& text) const;
  void DrawGradient(TCanvas& c, int w, int h);
  void DrawFrame(TCanvas& c, int w, int h);
  void DrawCaption(TCanvas& c, int w, int h);
  void DrawCaptionCopy(TCanvas& c, int x, int y, TColor color);

  TColor disabledColor_ = clGrayText;
  TColor btnHiliteClr_ = clBtnHighlight;
  TColor btnShadowClr_ = clBtnShadow;
  int btnFrameSize_ = 1;
  TColor txtHiliteClr_ = clBtnHighlight;
  TColor txtShadowClr_ = clBtnShadow;
  TColor beginColor_ = clNavy;
  TColor endColor_ = clAqua;
  bool swapColors_ = true;
  bool showFocus_ = false;
  TGradientStyle gradientStyle_ = gsVertCenter;
  TTextStyle textStyle_ = tsRaised;
  TShadeType textShadeType_ = stLight;
  TJustification justification_ = jCenter;
  TPreset presets_ = TPreset::None;
  bool bisteKnopf_ = false;
  QString caption_, captionOhneAccel_;
  TFontData font_;

  bool isUp_ = true;
  bool swapped_ = false;   // the face shows the colours exchanged by a press
  bool clickFlag_ = false; // a click released the button; the mouse-up that follows clears it
  bool leftHeld_ = false;  // the left button went down on the control and is still held
  bool pressedHere_ = false;  // a release inside is a click
  bool inside_ = false;
  QShortcut* accel_ = nullptr;
  QImage bild_;
};
