#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "FP_Element.h"

class QAction;
class QMenu;
class TBevel;

// The time switch element: the weekday and time now, and below them the
// alarm time, daily or on one weekday.
class TSchaltUhr : public TFP_Element {
  DECLARE_CLASS(TSchaltUhr, TFP_Element)
 public:
  explicit TSchaltUhr(QWidget* parent = nullptr);

  TColor Hintergrundfarbe = clBlack, Zeitfarbe = clLime, Alarmfarbe = clRed;
  TBevel* Bevel;
  // Connected by the binding to the component's start; nothing here fires it.
  std::function<void()> OnAlarmChange;
  double Alarmzeit = 0;  // time of day as a day fraction
  int Alarmtag = 0;      // 0 daily, 1 Sunday ... 7 Saturday
  QMenu* Menu;
  std::vector<QAction*> MenuItems;

  void ShowTime();
  void MenuClick(int tag);
  // "So" .. "Sa" for 1 .. 7; daily and others have no name.
  static QString TagName(int tag);

  static constexpr int RecordSize = 24;  // the raw part; the weekday follows tagged
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void Paint(TCanvas& canvas) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
};
