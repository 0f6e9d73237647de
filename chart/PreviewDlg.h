#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;
class TCanvas;
class TPaintBox;
class TprTextDlg;

// The print preview of a chart: the page of the current printer with the
// chart on it, which the user scales with the bar and moves by dragging.
class TPreviewDlg : public QDialog {
 public:
  explicit TPreviewDlg(QWidget* parent = nullptr);
  ~TPreviewDlg() override;

  QGroupBox* GroupBox1;
  QScrollBar* ZoomScroller;
  QLabel *LabelMax, *LabelMin;
  QPushButton* TextBtn;
  QCheckBox* CB_SW;
  QPushButton *BitBtn1, *OK, *CancelBtn;
  QFrame* pvPanel;
  QWidget* Paper;
  TPaintBox* pvPaintBox;

  std::function<void(TCanvas&)> OnPaint;
  std::function<void()> OnBeschriftungChange;
  std::function<void(int position)> OnZoomChange;
  bool Dragging = false;
  QPrinter* Printer = nullptr;
  int DragOffsetX = 0, DragOffsetY = 0;
  int LastX = 0, LastY = 0;
  TprTextDlg* TextDlg;

  // The paper in the page's proportions, as large as the panel allows.
  void LayoutPaper();
  void TextBtnClick();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CaptionFromPrinter();
};
