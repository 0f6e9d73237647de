/*
 * Checks how number fields in the driver dialogs treat typed text. One test describes the
 * printer-port address, the card address and the relay card count as table rows and hands each to
 * fehleingaben::Pruefe. The other types valid addresses through a scripted dialog and reads the
 * result from the block's interface.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "CLabDlg.h"
#include "DigitalKarten.h"
#include "Fehleingaben.h"
#include "LPTDlg.h"
#include "LPTGeraete.h"
#include "SerRelais.h"
#include "SeriellerPruefstand.h"
#include "sRelDlg.h"

namespace {
// Address fields take hexadecimal digits up to FFFF, and no more: no
// character is dropped, no digit cut off.
TEST(TreiberDialoge, RefuseEveryEntryThatIsNoNumberInTheFieldsRange) {
  TPortTabelle tabelle;
  TBTCSI7001 lpt;
  lpt.Interface->Adresse = 0x300;
  TBTPIO32 pio;
  pio.Interface->Adresse = 0x1A0;
  TBTRelaisSeriell relais;
  // "1e999" is no exponent here: all its characters are hex digits, so it is a five-digit number
  // above FFFF, like "12345". "10000" is one past the limit, and "0x" and "$" are prefixes without
  // digits.
  const QStringList adressen = {"-5", "10000", "1e999", "12345", "3G0", "0x", "$"};
  const TFeldFall faelle[] = {
      {"printer-port address", [&] { lpt.Eigenschaften(); },
       [](QDialog& d) {
         auto& dlg = dynamic_cast<TLPTDlg&>(d);
         dlg.AndereBtn->click();
         return dlg.PortEdit;
       },
       "Basisadresse", "Port address", "0", "FFFF", [&] { return QString::number(lpt.Interface->Adresse, 16); },
       adressen},
      {"card address", [&] { pio.Eigenschaften(); }, [](QDialog& d) { return dynamic_cast<TCLabDlg&>(d).PortEdit; },
       "Basisadresse [HEX]", "Port address [HEX]", "0", "FFFF",
       [&] { return QString::number(pio.Interface->Adresse, 16); }, adressen},
      {"relay cards", [&] { relais.Eigenschaften(); }, [](QDialog& d) { return dynamic_cast<TsRelDlg&>(d).AnzahlSpin; },
       "Anschluß, Anzahl der Relaiskarten", "Anschluß, Number of relay cards", "1", "60",
       [&] { return QString::number(relais.Relais().KartenAnz()); }, {"0", "61"}},
  };
  for (const TFeldFall& f : faelle) fehleingaben::Pruefe(f);
}

// A hex address is read whole: "$" or "0x" before it is allowed.
TEST(TreiberDialoge, AnAddressIsTakenAsTyped) {
  // Covers both ends of the range, 0 and FFFF, lower-case digits, a leading zero and blanks around
  // the number.
  for (const auto& [text, adresse] : {std::pair{"3bc", 0x3BC}, {"$2E8", 0x2E8}, {"0x0378", 0x378}, {" ffff ", 0xFFFF},
                                      {"0", 0}}) {
    ScriptedDialogHost host;
    TBTCSI7001 b;
    host.dialogs.push_back([text](QDialog& d) {
      auto& dlg = dynamic_cast<TLPTDlg&>(d);
      dlg.AndereBtn->click();
      dlg.PortEdit->setText(QString::fromLatin1(text));
      dlg.OKBtn->click();
      // The dialog's own result is passed on, so an OK it refuses does not count as accepted.
      return d.result();
    });
    b.Eigenschaften();
    EXPECT_TRUE(host.messages.empty()) << text;
    EXPECT_EQ(b.Interface->Adresse, adresse) << text;
  }
}
}  // namespace
