#include "Form1.h"

#include <QToolButton>

// Start and stop of the run.

void TForm1::StopRequest() {
  if (SimLaeuft) SB_StopClick();
  SB_Stop->setChecked(true);
  SB_Start->setChecked(false);
}

void TForm1::StartRequest() {}
void TForm1::SB_StopClick() {}
void TForm1::SB_StartClick() {}
