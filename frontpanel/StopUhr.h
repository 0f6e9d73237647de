#pragma once
#include <functional>
#include <vector>

#include "FP_Element.h"

class QAction;
class QMenu;
class TBevel;

// The stopwatch element: shows a count of tenths of a second as
// HH:MM:SS:t; its menu starts, stops and resets its component.
class TStopUhr : public TFP_Element {
  DECLARE_CLASS(TStopUhr, TFP_Element)
 public:
  explicit TStopUhr(QWidget* parent = nullptr);

  TColor Hintergrundfarbe = clBlack, Zeitfarbe = clLime;
  TBevel* Bevel;
  int Count = 0;  // tenths of a second
  std::function<void()> OnStart, OnStop, OnReset;  // set by the binding
  QMenu* Menu;
  std::vector<QAction*> MenuItems;  // in menu order, the separator included

  void ShowTime();
  void MenuClick(int tag);
  // The text of a count: 12345 reads "00:20:34:5".
  static QString ZeitText(int count);

  static constexpr int RecordSize = 12;
  void WriteData(TStream& aStream, TWriter& W) override;
  void ReadData(TStream& aStream, TReader& R, uint8_t Version) override;
  void ShowProperties() override;

 protected:
  void Paint(TCanvas& canvas) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
};
