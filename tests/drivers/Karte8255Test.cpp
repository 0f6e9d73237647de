/*
 * Tests two port-driven cards, the 8255 chip and the AD12LC converter card, by comparing the exact
 * sequence of port accesses with an expected list. Kartenstand holds the component with a
 * simulated card: a test puts bytes into karte.Werte, sets inputs, calls Start and Pass, and reads
 * outputs by name. Directions are seen from the card, so a port that the chip drives appears as
 * inputs of the component and a port it reads appears as outputs. After a change of direction the
 * component's pin counts have to be set again from the interface.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "Karte8255.h"
#include "KartenDlg.h"
#include "Kartenstand.h"
#include "PinEdit.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

namespace {
constexpr uint16_t B = 0x300;

// Both ends are included: Namen("AC", 0, 3) gives AC0 to AC3. If von is greater than bis the list
// is empty.
QStringList Namen(const char* prefix, int von, int bis) {
  QStringList l;
  for (int n = von; n <= bis; ++n) l << QString::fromLatin1(prefix) + QString::number(n);
  return l;
}
// Takes its list by value, so the caller's list stays as it was. The expected outputs need it
// because the component lists them from the highest pin down.
QStringList Rueckwaerts(QStringList l) {
  std::reverse(l.begin(), l.end());
  return l;
}
}  // namespace

TEST(Chip8255, TheControlWordDecidesThePinsAndIsWrittenAtTheStart) {
  // In the control word bit 4 makes port A an input, bit 3 the upper half of C, bit 1 port B and
  // bit 0 the lower half of C. 0x8A is 1000 1010, so B and C4 to C7 are read while A and C0 to C3
  // are driven; 0x9B reads everything and 0x80 drives everything.
  struct Fall {
    uint8_t wort;
    QStringList ein, aus;
  } faelle[] = {
      {0x8A, Namen("AA", 0, 7) + Namen("AC", 0, 3), Rueckwaerts(Namen("EB", 0, 7) + Namen("EC", 4, 7))},
      {0x9B, {}, Rueckwaerts(Namen("EA", 0, 7) + Namen("EB", 0, 7) + Namen("EC", 0, 7))},
      {0x80, Namen("AA", 0, 7) + Namen("AB", 0, 7) + Namen("AC", 0, 7), {}},
  };
  for (const Fall& f : faelle) {
    Kartenstand<TBTChip8255> s(B);
    auto& io = static_cast<T8255Interface&>(*s.bauteil.Interface);
    io.Steuerwort = f.wort;
    // Richtungen comes first because the two counts below are read from the pins it sets up.
    io.Richtungen(f.wort);
    s.bauteil.SetEingangsAnz(io.EingangsPinAnz);
    s.bauteil.SetAusgangsAnz(io.GetAusgangAnz());
    EXPECT_EQ(s.Eingangsnamen(), f.ein) << int(f.wort);
    EXPECT_EQ(s.Ausgangsnamen(), f.aus) << int(f.wort);
    EXPECT_EQ(s.Start(), std::vector<Z>{Aus(B + 3, f.wort)});
    EXPECT_TRUE(s.umgebung.ports.Erlaubt(B, B + 3));
    EXPECT_FALSE(s.umgebung.ports.Erlaubt(B + 4));
  }
  TBTChip8255 neu;
  EXPECT_EQ(neu.EingangsAnz, 12);
  EXPECT_EQ(neu.AusgangsAnz, 12);
}

TEST(Chip8255, PassesOfThePortsAndTheHalvesOfPortC) {
  Kartenstand<TBTChip8255> s(B);  // A out, B in, C low out, C high in
  s.Start();
  // AA0 and AA7 give the byte 0x81 for port A. The driven half of port C is written bit by bit
  // through the control register, as twice the bit number plus its value: C0 on is 0x01, C1 off is
  // 0x02, C2 off is 0x04 and C3 off is 0x06.
  s.Setze({5, 0, 0, 0, 0, 0, 0, 5, /* AC0..3 */ 5, 0, 0, 0});
  s.karte.Werte[B + 1] = 0x42;
  s.karte.Werte[B + 2] = 0xA0;
  EXPECT_EQ(s.Pass(), (std::vector<Z>{Aus(B, 0x81), Ein(B + 1, 0x42), Aus(B + 3, 0x01), Aus(B + 3, 0x02),
                                      Aus(B + 3, 0x04), Aus(B + 3, 0x06), Ein(B + 2, 0xA0)}));
  EXPECT_EQ(s.Wert("EB1"), 5.0L);
  EXPECT_EQ(s.Wert("EB6"), 5.0L);
  EXPECT_EQ(s.Wert("EB0"), 0.0L);
  EXPECT_EQ(s.Wert("EC5"), 5.0L);
  EXPECT_EQ(s.Wert("EC7"), 5.0L);
  EXPECT_EQ(s.Wert("EC4"), 0.0L);
  EXPECT_EQ(s.Wert("EC6"), 0.0L);

  auto& io = static_cast<T8255Interface&>(*s.bauteil.Interface);
  io.Richtungen(0x81);  // A and B as outputs, C low as input, C high as output
  s.bauteil.SetEingangsAnz(io.EingangsPinAnz);
  s.bauteil.SetAusgangsAnz(io.GetAusgangAnz());
  s.Binde();
  // The eight pins of A and the eight of B come first, then AC4, so index 17 is AC5. It shows up
  // below as 0x0B, which is 2 * 5 + 1.
  s.eingaenge[8 + 8 + 1] = 5;  // AC5
  s.karte.Werte[B + 2] = 0x05;
  const auto z = s.Pass();
  // The first two accesses are the writes to A and B, which this part does not compare.
  EXPECT_EQ(std::vector<Z>(z.begin() + 2, z.end()),
            (std::vector<Z>{Ein(B + 2, 0x05), Aus(B + 3, 0x08), Aus(B + 3, 0x0B), Aus(B + 3, 0x0C), Aus(B + 3, 0x0E)}));
  EXPECT_EQ(s.Wert("EC0"), 5.0L);
  EXPECT_EQ(s.Wert("EC2"), 5.0L);
  EXPECT_EQ(s.Wert("EC1"), 0.0L);
}

TEST(Chip8255, BelowAddress255NothingIsWrittenNotEvenTheControlWord) {
  Kartenstand<TBTChip8255> s(0xF0);
  Kartenstand<TBTAD12> a(0xF0);
  EXPECT_TRUE(s.Start().empty());
  EXPECT_TRUE(a.Start().empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(s.Pass().empty());
    EXPECT_TRUE(a.Pass().empty());
  }
  // An empty refusal list shows that the components did not even try, rather than being stopped by
  // the port layer.
  EXPECT_TRUE(s.umgebung.ports.Verweigert.empty());
}

TEST(Chip8255, TheControlWordTravelsInTheRecord) {
  TBTChip8255 a;
  auto& io = static_cast<T8255Interface&>(*a.Interface);
  io.Steuerwort = 0x9B;
  io.Richtungen(0x9B);
  a.SetEingangsAnz(io.EingangsPinAnz);
  a.SetAusgangsAnz(io.GetAusgangAnz());
  TBTChip8255 b;
  Zurueck(a, b);
  // b began with the default of 12 inputs and 12 outputs, so 0 and 24 show that loading also
  // rebuilds the pins from the control word.
  EXPECT_EQ(static_cast<T8255Interface&>(*b.Interface).Steuerwort, 0x9B);
  EXPECT_EQ(b.EingangsAnz, 0);
  EXPECT_EQ(b.AusgangsAnz, 24);
}

TEST(Chip8255, TheDialogSwitchesDirectionsAtOnceAndOkKeepsThem) {
  ScriptedDialogHost host;
  for (bool ok : {false, true}) {
    Kartenstand<TBTChip8255> s(0x2C0);
    TBTChip8255& b = s.bauteil;
    const std::string vorher = Verdrahtung(*b.Interface);
    QStringList portsNachKlick;
    QString adresse, titel;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TDlg8255&>(d);
      adresse = dlg.PortEdit->text();
      titel = dlg.windowTitle();
      EXPECT_TRUE(dlg.A_alsAusgang->isChecked());
      EXPECT_TRUE(dlg.B_alsEingang->isChecked());
      // The click sets bit 4 and turns 0x8A into 0x9A. Port A then no longer needs component
      // inputs, which leaves the 4 of the lower half of C out of 12.
      dlg.A_alsEingang->click();
      for (int i = 0; i < dlg.PinEdit1->PortBox->count(); ++i) portsNachKlick << dlg.PinEdit1->PortBox->item(i)->text();
      dlg.PortEdit->setText("310");
      if (ok) dlg.OkKnopf->click();
      return int(ok ? mrOk : mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(adresse, "2C0");
    EXPECT_EQ(titel, "8255-Interface-Chip");
    EXPECT_EQ(portsNachKlick.first(), "8255 Port A als Eingang");
    auto& io = static_cast<T8255Interface&>(*b.Interface);
    EXPECT_EQ(io.Steuerwort, ok ? 0x9A : 0x8A);
    EXPECT_EQ(io.Ports[0]->Name, ok ? "8255 Port A als Eingang" : "8255 Port A als Ausgang");
    EXPECT_EQ(io.Ports[0]->Pins[0]->Name, ok ? "EA0" : "AA0");
    EXPECT_EQ(b.EingangsAnz, ok ? 4 : 12);
    EXPECT_EQ(io.Ports[1]->Adresse, ok ? 0x311 : 0x2C1);
    EXPECT_EQ(io.Ports[3]->Adresse, ok ? 0x313 : 0x2C3);
    if (ok) continue;
    EXPECT_EQ(Verdrahtung(io), vorher) << "cancelled";
    // After a cancel the card must also still work as before, so a pass is run on the restored
    // wiring at the old address.
    s.Binde();
    s.Start();
    s.Setze({5});  // AA0
    EXPECT_EQ(s.Pass()[0], Aus(0x2C0, 0x01)) << "the first input still drives port A bit 0";
  }
}

TEST(AD12LC, OneConversionTakesThreePassesAndTheScanWraps) {
  Kartenstand<TBTAD12> s(B);
  auto& io = static_cast<TAD12LC&>(*s.bauteil.Interface);
  // The channel index is advanced before it is used, so starting at 15 makes channel 0 the first
  // one converted.
  io.Analog().Kanal = 15;
  EXPECT_EQ(s.Start(), std::vector<Z>{Aus(B + 3, 0x98)});
  s.karte.Werte[B + 2] = 0x00;  // ready
  s.karte.Werte[B + 6] = 0xFF;
  s.karte.Werte[B + 7] = 0xF0;
  s.karte.Werte[B] = 0x01;  // the digital port, an input
  EXPECT_EQ(s.Pass(), (std::vector<Z>{Ein(B + 2, 0), Aus(B + 1, 0), Ein(B, 0x01)})) << "the index wraps to 0";
  EXPECT_EQ(s.Pass(), (std::vector<Z>{Ein(B + 2, 0), Ein(B + 4, 0), Ein(B, 0x01)}));
  s.karte.Werte[B + 2] = 0x80;  // busy
  EXPECT_EQ(s.Pass(), (std::vector<Z>{Ein(B + 2, 0x80), Ein(B, 0x01)}));
  // Only bit 7 of the status means busy: 0x80 holds the conversion up, while 0x7F, with all other
  // bits set, lets it finish. The digital port is read in each of these passes regardless.
  s.karte.Werte[B + 2] = 0x7F;
  EXPECT_EQ(s.Pass(), (std::vector<Z>{Ein(B + 2, 0x7F), Ein(B + 6, 0xFF), Ein(B + 7, 0xF0), Ein(B, 0x01)}));
  // The high byte gives the upper eight bits and the top half of the low byte the rest: 0xFF and
  // 0xF0 make 4095.
  EXPECT_EQ(s.Wert("A0"), 5.0L) << "raw 4095, unipolar";
  EXPECT_NE(io.Analog().Pins[0]->Zeitstempel, 0);
  EXPECT_EQ(s.Wert("P1"), 5.0L);
  EXPECT_EQ(s.Pass()[1], Aus(B + 1, 1)) << "then channel 1";
}

TEST(AD12LC, RawCountsThroughTheRangeOfEitherPolarity) {
  struct Fall {
    bool unipolar;
    uint8_t hoch, tief;
    long double wert;
  } faelle[] = {{true, 0xFF, 0xF0, 5.0L}, {false, 0, 0, -2.5L}, {true, 0x80, 0x00, 2048 * 5.0L / 4095}, {false, 0xFF, 0xF0, 2.5L}};
  for (const Fall& f : faelle) {
    Kartenstand<TBTAD12> s(B);
    auto& io = static_cast<TAD12LC&>(*s.bauteil.Interface);
    io.Analog().SetBereich(0, f.unipolar);
    io.Analog().Kanal = 15;
    s.Start();
    s.karte.Werte[B + 6] = f.hoch;
    s.karte.Werte[B + 7] = f.tief;
    // One pass selects the channel, one starts the conversion and one fetches the result.
    for (int i = 0; i < 3; ++i) s.Pass();
    EXPECT_NEAR(double(s.Wert("A0")), double(f.wert), 1e-12);
  }
}

TEST(AD12LC, TheDialogSetsPolarityAndDirectionAndCancelRestoresThem) {
  ScriptedDialogHost host;
  for (bool ok : {false, true}) {
    Kartenstand<TBTAD12> s(B);
    TBTAD12& b = s.bauteil;
    const std::string vorher = Verdrahtung(*b.Interface);
    long double minNachKlick = 0;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TAD12LC_Dlg&>(d);
      EXPECT_TRUE(dlg.unipolar->isChecked());
      EXPECT_TRUE(dlg.alsEingang->isChecked());
      dlg.bipolar->click();
      dlg.alsAusgang->click();
      // Read while the dialog is still open, which shows that the new range applies at the click
      // and not only on OK.
      minNachKlick = b.Interface->Ports[0]->Pins[3]->Min;
      if (ok) dlg.OkKnopf->click();
      return int(ok ? mrOk : mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(minNachKlick, -2.5L);
    auto& io = static_cast<TAD12LC&>(*b.Interface);
    EXPECT_EQ(io.Steuerwort, ok ? 0x88 : 0x98);
    EXPECT_EQ(io.Analog().Unipolar, !ok);
    EXPECT_EQ(io.Analog().Pins[3]->Min, ok ? -2.5L : 0.0L);
    EXPECT_EQ(io.Digital().Eingang, !ok);
    EXPECT_EQ(b.EingangsAnz, ok ? 8 : 0) << "the digital port as output adds P1 to P8";
    if (ok) {
      EXPECT_EQ(b.Eingaenge[0]->Name, "P1");
    }
    // 16 analog channels are outputs in either case; the 8 digital pins are added only while that
    // port is read, which gives 24.
    EXPECT_EQ(b.AusgangsAnz, ok ? 16 : 24);
    if (ok) continue;
    EXPECT_EQ(Verdrahtung(io), vorher) << "cancelled";
    s.Start();
    // Bit 0 belongs to P1 and bit 7 to P8, so 0x81 sets just these two.
    s.karte.Werte[B] = 0x81;  // the digital port, still an input
    s.Pass();
    EXPECT_EQ(s.Wert("P1"), 5.0L);
    EXPECT_EQ(s.Wert("P8"), 5.0L);
    EXPECT_EQ(s.Wert("P2"), 0.0L);
  }
}

TEST(AD12LC, PolarityAndControlWordTravelInTheRecord) {
  TBTAD12 a;
  auto& io = static_cast<TAD12LC&>(*a.Interface);
  io.Analog().SetBereich(0, false);
  io.Steuerwort = 0x88;
  // Setting Steuerwort does not stand in for this call: the test sets the word and the direction
  // of the digital pins separately, and both must agree before the counts are taken.
  io.DigitalRichtung(false);
  io.PinsSammeln();
  a.SetEingangsAnz(io.EingangsPinAnz);
  a.SetAusgangsAnz(io.GetAusgangAnz());
  TBTAD12 b;
  Zurueck(a, b);
  auto& jo = static_cast<TAD12LC&>(*b.Interface);
  EXPECT_FALSE(jo.Analog().Unipolar);
  EXPECT_EQ(jo.Analog().Pins[0]->Max, 2.5L);
  EXPECT_EQ(jo.Steuerwort, 0x88);
  EXPECT_EQ(b.EingangsAnz, 8);
}
