#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include "Cursors.h"
#include "CustomComm.h"
#include "DateiListen.h"
#include "DialogHost.h"
#include "Form1.h"
#include "Design.h"
#include "Frontplatte.h"
#include "NumberText.h"
#include "Platine.h"
#include "ScrollBoxEx.h"
#include "Sprache.h"

// Start and stop of the run.

void TForm1::StopRequest() {
  if (SimLaeuft) SB_StopClick();
  SB_Stop->setChecked(true);
  SB_Start->setChecked(false);
}

// A run that fails in a start or a pass (a serial port raises its errors)
// is over; the error is shown as the platform's error box shows it, and
// nothing is thrown into the window system.
static void StartMitMeldung(TForm1& f) {
  try {
    f.StartSimulation();
  } catch (const std::exception& e) {
    f.ShowException(e);
  }
}

void TForm1::StartRequest() {
  if (SimLaeuft) return;
  SB_Start->setChecked(true);
  StartMitMeldung(*this);
}

void TForm1::SB_StartClick() {
  SB_Start->setChecked(true);
  StartAngefordert = true;
}

void TForm1::SB_StartMouseMove() {
  if (StartAngefordert) StartMitMeldung(*this);
}

QString TForm1::RateText(int passes) {
  if (passes < 10000) return QString::number(passes) + QStringLiteral(" Hz");
  return FloatToStrFixed(passes / 1000.0L, 1, DecimalSeparator()) + QStringLiteral(" kHz");
}

void TForm1::StartSimulation() {
  StartAngefordert = false;
  // A start from inside a pass (a device waiting) or while one is being
  // prepared would rebuild the lists that are being walked.
  if (SimLaeuft || vorbereitung_ || !HauptPlatine || HauptPlatine->Passtiefe > 0) return;
  vorbereitung_ = true;
  // Locked from here on: a device that waits in its start lets window messages
  // through, and none of them may change the item lists while they are walked.
  SetUIGesperrt(true);
  Status->setText(QStringLiteral("Simulation..."));
  Status->repaint();
  QApplication::setOverrideCursor(ScreenCursor(crHourGlass));
  ComMeldungenAbholen();  // what earlier opens found is not this run's
  try {
    HauptPlatine->PrepareRun();
  } catch (...) {
    // A start operation that fails leaves nothing locked and, as far as the
    // stop operations can, nothing open; the first error is the one reported.
    QApplication::restoreOverrideCursor();
    vorbereitung_ = false;
    SetUIGesperrt(false);
    Status->clear();
    try {
      HauptPlatine->StopRun();
    } catch (...) {
    }
    throw;
  }
  HauptPlatine->ErsteSekundeRate = 0;
  QApplication::restoreOverrideCursor();
  vorbereitung_ = false;
  // Ports that exist but cannot be used, once; the run goes on without them.
  if (const QStringList ports = ComMeldungenAbholen(); !ports.isEmpty())
    DialogHost().MessageBox(this, ports.join(QStringLiteral("\n\n")), QStringLiteral("Vektrona"),
                            MB_OK | MB_ICONWARNING | MB_TASKMODAL);

  TFrontplatte* fp = FrontplatteWindow();
  if (HauptPlatine->Kurzschluss) {
    SB_Stop->setChecked(true);
    if (HauptPlatine->Zustandsanzeige) HauptPlatine->SetZustandsanzeige(false);
    // Every component was started; hardware opened there is closed again.
    HauptPlatine->StopRun();
    SetUIGesperrt(false);
    Status->clear();
    DialogHost().MessageBox(this,
                            Tr(QStringLiteral("Verbundene Ausgänge entdeckt."),
                               QStringLiteral("Short-circuit at outputs detected!")),
                            QStringLiteral("Vektrona"), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }

  FPElementeAbwaehlen();
  FPMarkiertLaufend(true);
  PlatineScrollbox->setCursor(ScreenCursor(1));
  FPLaufmodus(true);
  if (fp) fp->show();
  FPResetState();
  FPHinweisVerbergen();
  HauptPlatine->Durchlaeufe = 0;
  TickZaehler = 0;
  LMDHiTimer1.start();
  SimLaeuft = true;
  HauptPlatine->Laeuft = true;
  if (AktPlatine) AktPlatine->update();

  // A loop still on the stack (stopped, then started again from its message
  // processing) carries on with this run.
  if (schleife_) return;
  schleife_ = true;
  while (SimLaeuft) {
    try {
      HauptPlatine->Step();
    } catch (...) {
      schleife_ = false;
      try {
        SB_StopClick();
      } catch (...) {
      }
      throw;
    }
    if (HauptPlatine->Durchlaeufe % 17 == 0 || !HauptPlatine->ListenAktuell) QCoreApplication::processEvents();
  }
  schleife_ = false;
}

void TForm1::LMDHiTimer1Timer() {
  if (!SimLaeuft || !HauptPlatine) return;
  if (++TickZaehler >= 20) {
    if (HauptPlatine->ErsteSekundeRate == 0) HauptPlatine->ErsteSekundeRate = HauptPlatine->Durchlaeufe;
    Status->setText(RateText(HauptPlatine->Durchlaeufe));
    Status->repaint();
    TickZaehler = 0;
    HauptPlatine->Durchlaeufe = 0;
  }
  HauptPlatine->Tick();
}

void TForm1::SB_StopClick() {
  if (!SimLaeuft) return;
  LMDHiTimer1.stop();
  SimLaeuft = false;
  // A runtime copy stops its components when its front panel closes.
  if (Laufzeitmodus) return;

  TFrontplatte* fp = FrontplatteWindow();
  SetUIGesperrt(false);
  PlatineScrollbox->setCursor(ScreenCursor(crDefault));
  FPLaufmodus(false);
  Status->clear();
  if (AktPlatine) ModeChanged(AktPlatine);
  if (HauptPlatine->Zustandsanzeige) HauptPlatine->SetZustandsanzeige(false);
  HauptPlatine->StopRun();
  HauptPlatine->Laeuft = false;
  if (AktPlatine) AktPlatine->update();
  FPMarkiertLaufend(false);
  FPResetState();
  if (fp) fp->NachVorne();
  AktTools();
}

void TForm1::SB_Hilo1Click() {
  HauptPlatine->Zustandsanzeige = SB_HILO->isChecked();
  if (!SimLaeuft) return;
  HauptPlatine->SetZustandsanzeige(HauptPlatine->Zustandsanzeige);
  if (TFrontplatte* fp = FrontplatteWindow()) fp->raise();
}

void TForm1::SetUIGesperrt(bool locked) {
  const bool enabled = !locked;
  // The status label stays as it is: it shows the pass rate during the run.
  for (QToolButton* b : ToolButtons) b->setEnabled(enabled);
  Button1->setEnabled(enabled);
  for (QMenu* m : {Datei1, Bearbeiten1, Frontplatte1, Option, Fenster1, Hilfe1}) {
    m->menuAction()->setEnabled(enabled);
    m->setEnabled(enabled);
  }
  for (TPlatine* p : Platinen) p->setEnabled(enabled);
  SB_Bibliothek->setEnabled(enabled);
  SB_Bibliothek->viewport()->update();
  BiboButton->setEnabled(enabled);
  CB_NurText->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox, DirectoryListBox, FileListBox, SB_DelMakro})
    w->setEnabled(enabled);
  SB_BiboPlus->setEnabled(enabled);
  SB_BiboMinus->setEnabled(enabled);
  for (QToolButton* b : {StandardBtn, LineBtn, ZoomBtn}) b->setEnabled(enabled);
}

void TForm1::FPElementeAbwaehlen() {
  TFrontplatte* fp = FrontplatteWindow();
  if (fp && fp->GezeigtesDesign) fp->GezeigtesDesign->Deselect(-1);
}

void TForm1::FPMarkiertLaufend(bool laeuft) {
  if (TFrontplatte* fp = FrontplatteWindow()) fp->Laeuft = laeuft;
}

// The root surface in run mode; back in edit mode, the shown surface comes
// back with the status bar.
void TForm1::FPLaufmodus(bool laeuft) {
  TFrontplatte* fp = FrontplatteWindow();
  if (!fp) return;
  if (laeuft)
    fp->SetEditMode(false, fp->HauptDesign);
  else
    fp->LaufEndet(AktDesign ? AktDesign : fp->HauptDesign);
}

void TForm1::FPResetState() {
  TFrontplatte* fp = FrontplatteWindow();
  if (fp && fp->HauptDesign) fp->HauptDesign->ResetState();
}

// The hover hint and the status bar go; the window shrinks by the bar.
void TForm1::FPHinweisVerbergen() {
  if (TFrontplatte* fp = FrontplatteWindow()) fp->StatusbarVerbergen();
}
