#pragma once
#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPaintDevice;
class QPainter;
class QPrinter;
class QPushButton;
class QSlider;
class TCanvas;
class TPlatine;

// The print preview of a sheet: the printer's page with the sheet drawn on
// it at the chosen scale; a drag moves the drawing on the page.
class TPrintDlg : public QDialog {
 public:
  explicit TPrintDlg(QWidget* parent = nullptr);
  ~TPrintDlg() override;

  QWidget* Panel1 = nullptr;
  QLabel* Label3 = nullptr;
  QSlider* S_Wert = nullptr;
  QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *BitBtn2 = nullptr;
  QFrame* Panel = nullptr;
  QWidget* PB_Seite = nullptr;

  static constexpr int PanGrenze = 31000;
  int PanX = 0, PanY = 0;  // sheet units
  double Massstab = 1;     // sheet units per millimetre of paper
  double EinheitProPixelX = 0, EinheitProPixelY = 0;
  QPoint ZiehStart;
  bool Zieht = false;
  TPlatine* Platine = nullptr;
  // The printer; nullptr is the program's current printer.
  QPrinter* Printer = nullptr;

  void FormCreate();
  void SetupBtnClick();
  void S_WertChange();
  void FormResize();
  void PB_SeitePaint(QPainter& p);
  void PB_SeiteMouseDown(Qt::MouseButton button, QPoint p);
  void PB_SeiteMouseMove(Qt::MouseButtons buttons, QPoint p);
  void PB_SeiteMouseUp(Qt::MouseButton button, QPoint p);
  void BitBtn1Click();
  // Places the page picture in the panel and draws it again.
  void UpdatePreview();
  void DrawSheet(TCanvas& c);
  static double ScaleFactor(int n);

  QPrinter& Drucker();
  // The name that the print button needs: the printer's, or for output to a
  // PDF file that file's.
  static QString DruckerName(const QPrinter& printer);
  // Draws the sheet on a page of the device as the preview shows it; false
  // when the device cannot be drawn on.
  bool DruckeAuf(QPaintDevice& seite);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The page's size in millimetres, as the printer gives it.
  QSize SeiteMM();
};

// The print preview of the running program, or nullptr.
TPrintDlg* PrintDlg();
