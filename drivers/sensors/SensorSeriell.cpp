/*
 * Holds what the serial sensor drivers share: filling their settings dialog and registering their
 * components.
 */
#include "SensorSeriell.h"

#include <QComboBox>

#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "Hygrotec.h"
#include "P500.h"
#include "PinEdit.h"
#include "Wetter.h"

void SensorDialogFuellen(TSerialInterface& io, const QStringList& memo) {
  auto* dlg = dynamic_cast<TCLabDlg*>(io.Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(io.Ports);
  // An index outside the list shows the first entry; ComIndex itself is not changed here.
  dlg->ComListe->setCurrentIndex(io.ComIndex >= 0 && io.ComIndex < dlg->ComListe->count() ? io.ComIndex : 0);
  dlg->SetMemo(memo);
}

void RegisterSensoren() {
  RegisterClass<TBTHT_Temp16>();
  RegisterClass<TBTHT_Feuchte>();
  RegisterClass<TBTP500>();
  RegisterClass<TBTWetter>();
}
