#pragma once
#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>

// The scroll box of the sheets and of the component palette: its content
// controls lie on the viewport and are moved by the scroll bars.
class TScrollBoxEx : public QAbstractScrollArea {
 public:
  explicit TScrollBoxEx(QWidget* parent = nullptr);

  bool SmoothScrolling = true;
  std::function<void(TScrollBoxEx*, bool horizontal)> OnScroll;
  std::function<void(TScrollBoxEx*, int key, bool& wants)> OnWantSpecialKey;
  // Mouse on the box outside its content.
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

  // The control that the scroll bars move now; others on the viewport stay hidden.
  void SetContent(QWidget* content);
  QWidget* Content() const { return content_; }
  int HorzPosition() const;
  int VertPosition() const;
  void SetPositions(int x, int y);
  void UpdateRanges();

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPointer<QWidget> content_;
};
