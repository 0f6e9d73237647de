/*
 * Builds the settings dialog of the A/D module on top of the common driver dialog: a COM list, a
 * range list, the text field and the pin editor. The constructor creates the controls first, then
 * runs FormCreate and places them itself from top to bottom. A changed range is passed on at once
 * through BeiBereich, which stays empty until the driver sets it.
 */
#include "VModulAD_Dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "PinEdit.h"
#include "SerialPortTable.h"
#include "Sprache.h"
#include "VModulAD.h"

namespace {
constexpr int kRand = 8;
constexpr int kFeldHoehe = 57;
constexpr int kKnopfHoehe = 25;
}  // namespace

TVModulAD_Dlg::TVModulAD_Dlg() : TTreiberDlg(kFeldHoehe, "Button1", "Button2") {
  setObjectName(QStringLiteral("VModulAD_Dlg"));
  setWindowTitle(QStringLiteral("Kolter VModul A/D"));
  FeldTitel->setTitle(QStringLiteral("COM-Port"));
  ComListe = new QComboBox(FeldTitel);
  ComListe->setObjectName(QStringLiteral("ComListe"));
  ComListe->setGeometry(8, 22, 145, 24);
  ComListeFuellen(*ComListe);

  GroupBox1 = new QGroupBox(Tr(QStringLiteral("AD-Bereich (Jumper!)"), QStringLiteral("A/D-Range (Jumper!)")), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(FeldTitel->x(), FeldTitel->geometry().bottom() + 1 + kRand, FeldTitel->width(), kFeldHoehe);
  Spannungscombo = new QComboBox(GroupBox1);
  Spannungscombo->setObjectName(QStringLiteral("Spannungscombo"));
  Spannungscombo->setGeometry(8, 22, 145, 24);
  // The list index is the index into kADBereiche. Filling comes before the connect, because the
  // first item added already changes the current index.
  for (const TADBereich& b : kADBereiche) Spannungscombo->addItem(QString::fromUtf8(b.Text));
  connect(Spannungscombo, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (BeiBereich && i >= 0) BeiBereich(i);
  });

  OptionsBtn->setText(Tr(QStringLiteral("erweitert >>>"), QStringLiteral("&Pin information")));
  // This form is shorter and widens by less than the other driver dialogs.
  disconnect(OptionsBtn, &QPushButton::clicked, nullptr, nullptr);
  connect(OptionsBtn, &QPushButton::clicked, this, [this] {
    Erweitert = !Erweitert;
    // Only the width changes: the wide form is the field, the pin editor and three margins.
    setFixedSize(Erweitert ? FeldTitel->x() * 3 + FeldTitel->width() + PinEdit1->width() : SchmaleBreite(), height());
  });
  SetMemo({QStringLiteral("Kolter VModul A/D ")});

  FormCreate();
  const int breite = SchmaleBreite();
  const int hoehe = int(std::lrint(breite * 1.7));
  setFixedSize(breite, hoehe);
  // bottom() is the last row inside the box, hence the + 1: a box at 100 with height 57 ends at
  // 156, and the button starts at 165.
  const int unterGruppe = GroupBox1->geometry().bottom() + 1 + kRand;
  OptionsBtn->setGeometry(kRand, unterGruppe, FeldTitel->width(), kKnopfHoehe);
  const int knopfY = hoehe - kRand - kKnopfHoehe;
  const int halbe = (FeldTitel->width() - kRand) / 2;
  Button2->setGeometry(kRand, knopfY, halbe, kKnopfHoehe);
  // Placed from the right edge, so an odd width only widens the gap: for a width of 161 both
  // buttons get 76 and the gap is 9.
  Button1->setGeometry(kRand + FeldTitel->width() - halbe, knopfY, halbe, kKnopfHoehe);
  const int memoY = unterGruppe + kKnopfHoehe + kRand;
  Memo1->setGeometry(kRand, memoY, FeldTitel->width(), std::max(0, knopfY - kRand - memoY));
}
