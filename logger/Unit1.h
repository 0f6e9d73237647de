#pragma once
#include <QMainWindow>
#include <QStringList>
#include <memory>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class TIOInterface;

namespace Tarvilog {

class TYTGraf;

// The logger's main window: the recorder panel, its tool buttons and time
// base, the current reading and the list of the latest readings, and the
// set-up of its one multimeter.
class TForm1 : public QMainWindow {
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QFrame* Panel1;
  QFrame* P_Speebbar;
  QFrame* P_TimeBase;
  QLabel* P_TBDisplay;
  QToolButton *SB_TBDown, *SB_TBUp;  // the two halves of the spin button SB_TBUpDown
  QToolButton *SB_Start, *SB_Stop, *SpeedButton2, *SpeedButton1, *SB_YRange, *SB_ZoomAll;
  QToolButton *SB_Clipboard, *SB_Print, *SB_Load, *SB_Save, *SB_Fliessend;
  QFrame* Panel2;
  QLabel* P_AktMesswert;
  QPlainTextEdit* Messwert_Tabelle;
  QLabel *DMM_Label, *Label3, *COM_Label;
  QToolButton* SetupKnopf;
  QTimer* Timer1;

  QStringList Zeitbasen;
  QString SetupPfad;
  int ZeilenLimit = 1;
  bool USB = false;
  TYTGraf* Graf;

  // The seconds of the logger's eight time bases.
  static double ZeitbasisSekunden(int index);
  static QStringList ZeitbasisTexte();

  void FormShow();
  void FormClose();
  void SB_Click(QToolButton* sender);
  void SB_TBUpDownDownClick();
  void SB_TBUpDownUpClick();
  void SB_FliessendClick();
  void Timer1Timer();
  void SetupKnopfClick();
  void SetTimebase();
  void GrafStart();
  void GrafStop();
  void GrafTBLoad();
  void ShowMesswert(const QString& text);
  void LoadSetup();
  void SaveSetup();
  void MeldePorts();
  void ShowDevice();
  void SetSprache();

  // A new device of the kind: a USB multimeter or a serial one.
  static std::unique_ptr<TIOInterface> NeuesGeraet(bool usb);
  // The reading text of the device's first port's protocol object.
  static QString AnzeigeText(TIOInterface& device);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormResize();
  QToolButton* Knopf(const QString& hint, int tag);
  bool shown_ = false, closed_ = false;
  bool setupApi_ = false, hid_ = false;
};

}  // namespace Tarvilog
