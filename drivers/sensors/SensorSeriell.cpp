#include "SensorSeriell.h"

#include <QComboBox>

#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "Hygrotec.h"
#include "P500.h"
#include "PinEdit.h"
#include "Wetter.h"

void ComIndexSchreiben(TWriter& w, const TSerialInterface& io) {
  const uint8_t com = uint8_t(io.ComIndex);
  w.Write(&com, 1);
}

void ComIndexLesen(TReader& r, TSerialInterface& io) {
  uint8_t com = 0;
  r.Read(&com, 1);
  io.SetComIndex(com);  // an index beyond the table is ignored
}

void SensorDialogFuellen(TSerialInterface& io, const QStringList& memo) {
  auto* dlg = dynamic_cast<TCLabDlg*>(io.Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(io.Ports);
  dlg->ComListe->setCurrentIndex(io.ComIndex >= 0 && io.ComIndex < dlg->ComListe->count() ? io.ComIndex : 0);
  dlg->SetMemo(memo);
}

void RegisterSensoren() {
  RegisterClass<TBTHT_Temp16>();
  RegisterClass<TBTHT_Feuchte>();
  RegisterClass<TBTP500>();
  RegisterClass<TBTWetter>();
}
