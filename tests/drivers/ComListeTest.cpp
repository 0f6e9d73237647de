/*
 * Opens the settings dialog of seven serial blocks in both languages and checks that the port
 * list, the preselected port and the stored port agree. SetzeCom stores COM 12, a scripted
 * callback reads the list while the dialog is up, and Com reads the number back after OK. The
 * callback must be queued before Eigenschaften opens the dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <memory>

#include "ComBauteile.h"
#include "M232.h"
#include "Messgeraete.h"
#include "Messplatz.h"
#include "ScriptedDialogHost.h"
#include "SerRelais.h"
#include "SerielleModule.h"
#include "Sprache.h"
#include "VModulAD.h"
#include "Wetter.h"

namespace {
// Every port the serial layer reaches, as each serial settings dialog lists it.
QStringList AllePorts() {
  // The entry for no port takes index 0, so a list index equals its COM number: index 12 is
  // "COM12".
  QStringList l{Tr(QStringLiteral("KEIN"), QStringLiteral("None"))};
  for (int i = 1; i <= 19; ++i) l << QStringLiteral("COM%1").arg(i);
  return l;
}

// The serial interfaces keep the COM number as their index into the port
// table, the VModul in its address field.
void SetzeCom(TIOInterface& io, int n) {
  if (auto* s = dynamic_cast<TSerialInterface*>(&io))
    s->SetComIndex(n);
  else
    io.Adresse = uint16_t(n);
}
int Com(TIOInterface& io) {
  auto* s = dynamic_cast<TSerialInterface*>(&io);
  return s ? s->ComIndex : io.Adresse;
}

struct ComListe : Messplatz {
  ScriptedDialogHost host;
};
}  // namespace

TEST_F(ComListe, EverySerialDialogListsThePortsUpToCom19AndShowsAStoredCom12) {
  struct Fall {
    const char* name;
    std::function<std::unique_ptr<TBTHardware>()> neu;
  };
  const Fall faelle[] = {
      {"multimeter", [] { return std::make_unique<TBTDMM>(); }},
      {"M232", [] { return std::make_unique<TBTM232>(); }},
      {"serial relay cards", [] { return std::make_unique<TBTRelaisSeriell>(); }},
      {"weather sensor", [] { return std::make_unique<TBTWetter>(); }},
      {"VModul A/D", [] { return std::make_unique<TBTVModulAD>(); }},
      {"SIOS", [] { return std::make_unique<TBTSIOS>(); }},
      {"send byte", [] { return std::make_unique<TBTCOM_SendByte>(); }},
  };
  // The language is shared state, so it is kept here and put back after the loops.
  const int sprache = Sprache;
  for (int s : {0, 1}) {
    Sprache = s;
    for (const Fall& f : faelle) {
      SCOPED_TRACE(testing::Message() << f.name << ", language " << s);
      std::unique_ptr<TBTHardware> k = f.neu();
      SetzeCom(*k->Interface, 12);
      QStringList liste;
      QString gewaehlt;
      host.dialogs.push_back([&](QDialog& d) {
        auto* com = d.findChild<QComboBox*>(QStringLiteral("ComListe"));
        // Without the list the callback cancels; liste then stays empty and the comparison below
        // fails, instead of a null pointer being read.
        if (!com) return int(mrCancel);
        for (int i = 0; i < com->count(); ++i) liste << com->itemText(i);
        gewaehlt = com->currentText();
        return int(mrOk);
      });
      k->Eigenschaften();
      EXPECT_EQ(liste.join(',').toStdString(), AllePorts().join(',').toStdString());
      EXPECT_EQ(gewaehlt.toStdString(), "COM12");
      EXPECT_EQ(Com(*k->Interface), 12) << "OK keeps the port";
    }
  }
  Sprache = sprache;
}
