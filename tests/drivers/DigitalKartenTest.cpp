/*
 * Checks three digital I/O card blocks against simulated ports: the register traffic of one pass,
 * the port range a run is granted, the ports a PCI model brings, and what the dialogs do on OK and
 * cancel. The register tests set block inputs and register bytes first, then run Pass and compare
 * the log it returns, order included. The dialog tests queue a callback in the host, which runs
 * while Eigenschaften has the dialog open.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "CLabDlg.h"
#include "DigitalKarten.h"
#include "Kartenstand.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
constexpr uint16_t B = 0x300;
}

TEST(DigitalCards, RegisterTrafficOfOnePass) {
  // PIO32: 1A1 and 3A9 high; inputs 0x01, 0x80, 0xFF, 0x00.
  Kartenstand<TBTPIO32> pio(B);
  pio.Start();
  // Input 0 is bit 0 of the word at B and input 31 is bit 15 of the word at B + 2, hence 0x0001
  // and 0x8000 in the expected log.
  pio.eingaenge[0] = 5;
  pio.eingaenge[31] = 5;
  for (int i = 0; i < 4; ++i) pio.karte.Werte[B + i] = std::array<uint8_t, 4>{0x01, 0x80, 0xFF, 0x00}[size_t(i)];
  EXPECT_EQ(pio.Pass(), (std::vector<Z>{AusW(B, 0x0001), AusW(B + 2, 0x8000), Ein(B, 0x01), Ein(B + 1, 0x80),
                                        Ein(B + 2, 0xFF), Ein(B + 3, 0x00)}));
  // A set bit reads as 5 and a clear one as 0 on this card, the reverse of the opto card below.
  EXPECT_EQ(pio.Wert("1E20"), 5.0L);
  EXPECT_EQ(pio.Wert("1E21"), 0.0L);
  EXPECT_EQ(pio.Wert("1E35"), 5.0L);
  EXPECT_EQ(pio.Wert("2E15"), 5.0L);
  EXPECT_EQ(pio.Wert("3E22"), 0.0L);
  EXPECT_EQ(pio.bauteil.Eingaenge[16]->Name, "2A2");
  EXPECT_EQ(pio.bauteil.Interface->GetEingangText(31), "Bu 3 - Pin 9");

  // Opto-3: inputs inverted.
  Kartenstand<TBTOpto_3> opto(B);
  opto.Start();
  opto.eingaenge[1] = 5;  // OA1
  opto.karte.Werte[B] = 0xFF;
  opto.karte.Werte[B + 1] = 0x00;
  // Input 1 is bit 1 of the output word, so 0x0002 goes to B + 2. A zero write to B + 4 is
  // expected before that word and again before the two reads.
  EXPECT_EQ(opto.Pass(), (std::vector<Z>{Aus(B + 4, 0), AusW(B + 2, 0x0002), Aus(B + 4, 0), Ein(B, 0xFF), Ein(B + 1, 0x00)}));
  // Inverted, the 0xFF at B gives 0 on OI0 to OI7 and the 0x00 at B + 1 gives 5 on OI8 to OI15.
  for (int n = 0; n < 16; ++n) EXPECT_EQ(opto.Wert(QStringLiteral("OI%1").arg(n)), n < 8 ? 0.0L : 5.0L) << n;

  // PCI, model 0: relays 1 and 8.
  Kartenstand<TBTPCI_Digital> pci(B);
  auto& io = static_cast<TPCIDigitalkarte&>(*pci.bauteil.Interface);
  // ModellBauen changes the set of ports, so the pin counts are taken from the card again
  // afterwards, before the stand binds and starts the block.
  io.ModellBauen(0);
  io.PortsAktualisieren();
  pci.bauteil.SetEingangsAnz(io.EingangsPinAnz);
  pci.bauteil.SetAusgangsAnz(io.GetAusgangAnz());
  pci.Binde();
  pci.Start();
  pci.eingaenge[0] = pci.eingaenge[7] = 5;
  // Inputs 0 and 7 give 0x01 + 0x80 = 0x0081. The whole log is compared, so model 0 must not read
  // a register.
  EXPECT_EQ(pci.Pass(), std::vector<Z>{AusW(B, 0x0081)});

  // PCI, model 3: TTL inputs not inverted, model 4: opto inputs inverted.
  for (uint8_t modell : {3, 4}) {
    Kartenstand<TBTPCI_Digital> s(B);
    auto& k = static_cast<TPCIDigitalkarte&>(*s.bauteil.Interface);
    k.ModellBauen(modell);
    k.PortsAktualisieren();
    s.bauteil.SetEingangsAnz(k.EingangsPinAnz);
    s.bauteil.SetAusgangsAnz(k.GetAusgangAnz());
    s.Binde();
    s.Start();
    s.eingaenge[15] = 5;
    s.karte.Werte[B + 4] = 0x01;
    s.karte.Werte[B + 5] = 0x00;
    const auto z = s.Pass();
    // Nur picks one kind of access out of the log, so the order between writes and reads is not
    // checked here. Input 15 is bit 15, 0x8000.
    EXPECT_EQ(s.Nur(z, TSimPortIO::Out16), std::vector<Z>{AusW(B, 0x8000)});
    EXPECT_EQ(s.Nur(z, TSimPortIO::In8), (std::vector<Z>{Ein(B + 4, 1), Ein(B + 5, 0)}));
    const QString ein = modell == 3 ? "DI" : "OI";
    // Bit 0 is set at B + 4 and clear at B + 5. Model 3 therefore reads 5 on input 0 and 0 on
    // input 8, and model 4 the opposite.
    EXPECT_EQ(s.Wert(ein + "0"), modell == 3 ? 5.0L : 0.0L);
    EXPECT_EQ(s.Wert(ein + "8"), modell == 3 ? 0.0L : 5.0L);
    EXPECT_EQ(s.bauteil.Eingaenge[0]->Name, modell == 3 ? "DO0" : "OA0");
    // Every port takes the card's base address; the input pass adds its 4.
    for (const auto& p : k.Ports) EXPECT_EQ(p->Adresse, B) << p->Name.toStdString();
    k.GetBelegung();
    EXPECT_EQ(k.Belegung.join('|').toStdString(),
              modell == 3 ? "16 TTL-Eingänge: 0300|16 TTL-Ausgänge: 0300" : "16 Opto-Eingänge: 0300|16 Opto-Ausgänge: 0300");
  }
}

TEST(DigitalCards, GrantsAndNoAccessBelow255) {
  struct Fall {
    std::function<std::unique_ptr<TBTHardware>()> neu;
    // Offset of the last port that must be granted; the next one must not be. With 4, port 0x304
    // is allowed and 0x305 is not.
    int spanne;
  } faelle[] = {{[] { return std::make_unique<TBTPIO32>(); }, 4},
                {[] { return std::make_unique<TBTOpto_3>(); }, 6},
                {[] { return std::make_unique<TBTPCI_Digital>(); }, 5}};
  for (const Fall& f : faelle) {
    for (uint16_t adresse : {uint16_t(B), uint16_t(0xFE)}) {
      TPortUmgebung u;
      auto b = f.neu();
      b->Interface->Adresse = adresse;
      b->Interface->PortsAktualisieren();
      b->SimStart();
      b->Berechne();
      if (adresse == B) {
        EXPECT_TRUE(u.ports.Erlaubt(B, uint16_t(B + f.spanne))) << b->ClassName();
        EXPECT_FALSE(u.ports.Erlaubt(uint16_t(B + f.spanne + 1))) << b->ClassName();
        EXPECT_FALSE(u.ports.Protokoll.empty());
      } else {
        // At 0xFE, which is 254, the refusals must be empty as well as the log: the block has to
        // leave the ports alone by itself, not merely be stopped when it tries.
        EXPECT_TRUE(u.ports.Protokoll.empty()) << b->ClassName();
        EXPECT_TRUE(u.ports.Verweigert.empty()) << b->ClassName();
      }
      b->SimStop();
    }
  }
}

TEST(DigitalCards, ThePIO32ListsItsFourRegisters) {
  TPIO32 io;
  io.Adresse = 0x300;
  io.GetBelegung();
  EXPECT_EQ(io.Belegung, (QStringList{"ELV-PIO32-Karte: $0300", "ELV-PIO32-Karte: $0301", "ELV-PIO32-Karte: $0302",
                                      "ELV-PIO32-Karte: $0303"}));
  io.Adresse = 254;
  io.GetBelegung();
  EXPECT_EQ(io.Belegung, QStringList{"ELV-PIO32-Karte: keine"});
}

TEST(DigitalCards, ThePciModelComesBeforeTheRecordAndAnUnknownOneHasNoPorts) {
  // Model 2 has two ports with 16 inputs and 16 outputs; 9 stands for a model the card does not
  // know.
  for (uint8_t modell : {2, 9}) {
    TBTPCI_Digital a;
    auto& io = static_cast<TPCIDigitalkarte&>(*a.Interface);
    io.ModellBauen(modell);
    if (modell == 2) io.Ports[1]->Pins[0]->Beschreibung = "Tür";
    io.PinsSammeln();
    a.SetEingangsAnz(io.EingangsPinAnz);
    a.SetAusgangsAnz(io.GetAusgangAnz());
    // A new block starts on model 4 with two ports, as the dialog test below shows. Ending up with
    // none for model 9 proves that b gave up the ports it was built with.
    TBTPCI_Digital b;
    Zurueck(a, b);
    auto& jo = static_cast<TPCIDigitalkarte&>(*b.Interface);
    EXPECT_EQ(jo.Modell, modell);
    EXPECT_EQ(jo.Ports.size(), modell == 2 ? 2u : 0u);
    EXPECT_EQ(b.EingangsAnz, modell == 2 ? 16 : 0);
    EXPECT_EQ(b.AusgangsAnz, modell == 2 ? 16 : 0);
    if (modell == 2) {
      EXPECT_EQ(jo.Ports[1]->Pins[0]->Beschreibung, "Tür");
    }
  }
}

TEST(DigitalCards, AnotherPciModelInTheDialogIsBuiltAtOnceAndCancelBringsTheOldOneBack) {
  ScriptedDialogHost host;
  for (bool ok : {false, true}) {
    TBTPCI_Digital b;
    auto& io = static_cast<TPCIDigitalkarte&>(*b.Interface);
    io.Ports[0]->Pins[2]->Beschreibung = "Lüfter";
    io.PinsSammeln();
    size_t portsImDialog = 0;
    QString feld;
    host.dialogs.push_back([&](QDialog& d) {
      auto* combo = d.findChild<QComboBox*>("ModellCombo");
      EXPECT_EQ(combo->currentIndex(), 4);
      feld = static_cast<TCLabDlg&>(d).FeldTitel->title();
      combo->setCurrentIndex(0);
      // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
      // signal is sent by hand to make the dialog react.
      emit combo->activated(0);
      // Counted while the dialog is still open, before any OK: model 0 must already have its
      // single port.
      portsImDialog = io.Ports.size();
      static_cast<TCLabDlg&>(d).PortEdit->setText("1a0");
      // OK goes through the real button, so the dialog's own handling takes the address; cancel is
      // reported by the return value alone.
      if (ok) static_cast<TCLabDlg&>(d).OkKnopf->click();
      return int(ok ? mrOk : mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(feld, "Basisadresse [HEX]");
    EXPECT_EQ(portsImDialog, 1u);
    EXPECT_EQ(io.Modell, ok ? 0 : 4);
    EXPECT_EQ(io.Ports.size(), ok ? 1u : 2u);
    EXPECT_EQ(b.EingangsAnz, ok ? 8 : 16);
    EXPECT_EQ(b.AusgangsAnz, ok ? 0 : 16);
    if (!ok) {
      EXPECT_EQ(io.Ports[0]->Pins[2]->Beschreibung, "Lüfter") << "the old pins come back";
    }
    EXPECT_EQ(io.Adresse, ok ? 0x1A0 : 0);
  }
}

TEST(DigitalCards, TheAddressDialogsOfPio32AndOpto3) {
  ScriptedDialogHost host;
  const int sprache = Sprache;
  for (int sp : {0, 1}) {
    Sprache = sp;
    TBTOpto_3 b;
    b.Interface->Adresse = 0x280;
    QString feld, text, memo;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TCLabDlg&>(d);
      feld = dlg.FeldTitel->title();
      text = dlg.PortEdit->text();
      // Only the first line of the memo is compared, and the blank at the end of the German text
      // belongs to it.
      memo = dlg.Memo1->toPlainText().split('\n').first();
      return int(mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(feld, sp ? "Port address [HEX]" : "Basisadresse [HEX]");
    EXPECT_EQ(text, "280");
    EXPECT_EQ(memo, sp ? "The Kolter Opto-3 card offers:" : "Die Kolter Opto-3 Karte hat ");
  }
  Sprache = sprache;
}
