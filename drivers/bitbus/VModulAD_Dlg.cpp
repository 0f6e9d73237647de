#include "VModulAD_Dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "PinEdit.h"
#include "SerialPortTable.h"
#include "Sprache.h"
#include "VModulAD.h"

namespace {
constexpr int kFeldHoehe = 57;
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
  GroupBox1->resize(FeldTitel->width(), kFeldHoehe);
  Gruppen.push_back(GroupBox1);
  Spannungscombo = new QComboBox(GroupBox1);
  Spannungscombo->setObjectName(QStringLiteral("Spannungscombo"));
  Spannungscombo->setGeometry(8, 22, 145, 24);
  for (const TADBereich& b : kADBereiche) Spannungscombo->addItem(QString::fromUtf8(b.Text));
  connect(Spannungscombo, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (BeiBereich && i >= 0) BeiBereich(i);
  });

  OptionsBtn->setText(Tr(QStringLiteral("erweitert >>>"), QStringLiteral("&Pin information")));
  SetMemo({QStringLiteral("Kolter VModul A/D ")});
  // This form is shorter and widens by less than the other driver dialogs.
  HoehenFaktor = 1.7;
  BreitFaktor = 3;
  FormCreate();
}
