/*
 * Lets the user pick a port address through two preset buttons or type one in hex. The edit always
 * holds the address in force: a preset button writes its address there and locks the field, and
 * the third button unlocks it. SetAdresse finds the button for a given address, and Adresse simply
 * reads the edit.
 */
#include "AdressenDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
// Pads to at least three digits and cuts nothing: 0x61 becomes "061", 0x3BC "3BC" and 0x1234
// "1234".
QString Hex(uint16_t adresse) { return QStringLiteral("%1").arg(adresse, 3, 16, QLatin1Char('0')).toUpper(); }
}  // namespace

TAdressenDlg::TAdressenDlg(const char* name, const QString& feldTitel, Vorgabe eins, Vorgabe zwei)
    : TTreiberDlg(129, "OKBtn", "Button2"), vorgaben_{eins, zwei} {
  setObjectName(QString::fromLatin1(name));
  FeldTitel->setTitle(feldTitel);
  // The buttons share one parent, so Qt lets only one of them be checked at a time.
  auto knopf = [this](const QString& text, int y) {
    auto* b = new QRadioButton(text, FeldTitel);
    b->setGeometry(10, y, 141, 20);
    return b;
  };
  Vorgabe1Btn = knopf(QString::fromLatin1(eins.Text), 22);
  Vorgabe2Btn = knopf(QString::fromLatin1(zwei.Text), 44);
  AndereBtn = knopf(Tr(QStringLiteral("Selbstdefiniert:"), QStringLiteral("User defined:")), 66);
  AndereBtn->setObjectName(QStringLiteral("AndereBtn"));
  Label1 = new QLabel(Tr(QStringLiteral("Basis-"), QStringLiteral("Port-")), FeldTitel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(28, 90, 60, 16);
  Label2 = new QLabel(Tr(QStringLiteral("adresse"), QStringLiteral("address")), FeldTitel);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(28, 106, 60, 16);
  PortEdit = new QLineEdit(FeldTitel);
  PortEdit->setObjectName(QStringLiteral("PortEdit"));
  PortEdit->setGeometry(90, 96, 60, 22);
  // The limit is the largest value that fits the uint16_t returned by Adresse.
  Zahlfeld(PortEdit, {Tr(QStringLiteral("Basisadresse"), QStringLiteral("Port address")), 0, 0xFFFF, TZahlSchrift::Hex});

  // Checked from the program or by the user, a button does the same.
  for (int i = 0; i < 2; ++i) {
    QRadioButton* b = i == 0 ? Vorgabe1Btn : Vorgabe2Btn;
    const uint16_t adresse = vorgaben_[i].Adresse;
    connect(b, &QRadioButton::toggled, this, [this, adresse](bool an) {
      // The signal also comes when another button takes over; without this test the button being
      // left would write its own address and lock the edit.
      if (!an) return;
      PortEdit->setText(Hex(adresse));
      PortEdit->setEnabled(false);
    });
  }
  // The text is left alone, so the last preset address is the starting point for typing.
  connect(AndereBtn, &QRadioButton::toggled, this, [this](bool an) {
    if (an) PortEdit->setEnabled(true);
  });
}

void TAdressenDlg::SetAdresse(uint16_t adresse) {
  for (int i = 0; i < 2; ++i)
    if (adresse == vorgaben_[i].Adresse) {
      (i == 0 ? Vorgabe1Btn : Vorgabe2Btn)->setChecked(true);
      // Set here as well because setChecked sends no signal when the button is already checked.
      PortEdit->setText(Hex(adresse));
      PortEdit->setEnabled(false);
      return;
    }
  AndereBtn->setChecked(true);
  PortEdit->setText(Hex(adresse));
  PortEdit->setEnabled(true);
}

// Needs no case for the presets, since their address is in the edit too, even while it is locked.
uint16_t TAdressenDlg::Adresse() const { return uint16_t(Zahlwert(PortEdit)); }
