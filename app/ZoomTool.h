#pragma once
#include <QWidget>
#include <functional>

class QToolButton;

// A small window, always on top, with five zoom buttons for the shown sheet.
// The main window fills in what the buttons do.
class TZoomTool : public QWidget {
 public:
  explicit TZoomTool(QWidget* parent = nullptr);
  ~TZoomTool() override;

  QToolButton *ZoomPlusBtn = nullptr, *ZoomMinusBtn = nullptr, *ZoomPlatineBtn = nullptr, *ZoomAllBtn = nullptr,
              *ZoomMarkedBtn = nullptr;
  std::function<void()> OnZoomPlatine, OnZoomAll, OnZoomMarked, OnZoomPlus, OnZoomMinus;

  void FormCreate();
  void SetSprache();
  void ZoomPlatineBtnClick();
  void ZoomAllBtnClick();
  void ZoomMarkedBtnClick();
  void ZoomPlusBtnClick();
  void ZoomMinusBtnClick();
};

// The zoom tool of the running program, or nullptr.
TZoomTool* ZoomTool();
