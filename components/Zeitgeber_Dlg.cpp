/*
 * One dialog class asks for a single whole number, and four constant records turn it into the
 * settings dialogs for the two clocks, the monoflop and the delay. The constructor builds the
 * controls from a record, with texts in the chosen language. Abfragen then shows the dialog and
 * writes the number back only after OK.
 */
#include "Zeitgeber_Dlg.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "DialogHost.h"
#include "Sprache.h"

namespace {
const TZahlDlgTyp kTakt{"Taktgeber", "Pulse generator", "Periodendauer", "Interval", "TaktFaktor", 1, 9999,
                        "* 100 ms", "Button1", "Button2", false};
const TZahlDlgTyp kHiTakt{"FastClock", "FastClock", "Frequenz", "Frequency", "SE_Frequenz", 1, 1000,
                          "Hz", "OKBtn", "CancelBtn", false};
const TZahlDlgTyp kMono{"Monoflop", "Monoflop", "Zeitkonstante", "Time", "Zeitkonstante", 1, 9999,
                        "* 50 ms", "Button1", "Button2", false};
// The upper bound must stay equal to TBTVerzoegerung::kMaxTakte. With 11, the position could reach
// 11 in a ring whose last index is 10.
const TZahlDlgTyp kVerz{"Verzögerung", "Delay", "Systemtakte", "System clocks", "VerzTakte", 1, 10,
                        nullptr, "Button1", "Button2", true};
}  // namespace

// The record is read only during construction. The controls must all be created here, because the
// derived classes copy these pointers into their own const members right after this constructor
// ends.
TZahlDlg::TZahlDlg(const TZahlDlgTyp& typ) : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  if (typ.ImmerOben) setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowTitle(Tr(QString::fromUtf8(typ.TitelDeutsch), QString::fromUtf8(typ.TitelEnglisch)));
  GroupBox1 = new QGroupBox(Tr(QString::fromUtf8(typ.GruppeDeutsch), QString::fromUtf8(typ.GruppeEnglisch)), this);
  GroupBox1->setObjectName("GroupBox1");
  Wert = new QSpinBox(GroupBox1);
  Wert->setObjectName(QString::fromLatin1(typ.SpinName));
  Wert->setRange(typ.Min, typ.Max);
  auto* zeile = new QHBoxLayout(GroupBox1);
  zeile->addWidget(Wert);
  if (typ.Einheit) {
    Label1 = new QLabel(QString::fromLatin1(typ.Einheit), GroupBox1);
    Label1->setObjectName("Label1");
    zeile->addWidget(Label1);
  }

  OkKnopf = new QPushButton(QStringLiteral("&OK"), this);
  OkKnopf->setObjectName(QString::fromLatin1(typ.OkName));
  OkKnopf->setDefault(true);
  AbbrechenKnopf = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  AbbrechenKnopf->setObjectName(QString::fromLatin1(typ.AbbrechenName));
  connect(OkKnopf, &QPushButton::clicked, this, &QDialog::accept);
  connect(AbbrechenKnopf, &QPushButton::clicked, this, &QDialog::reject);

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  knoepfe->addWidget(OkKnopf);
  knoepfe->addWidget(AbbrechenKnopf);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(GroupBox1);
  spalte->addLayout(knoepfe);
  // The window takes the size its contents need and the user cannot change it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The spin box holds a value outside its range to the nearest bound, so OK would return that
// bound. After any other ending `wert` keeps its old value.
bool TZahlDlg::Abfragen(int& wert) {
  Wert->setValue(wert);
  if (DialogHost().Exec(*this) != mrOk) return false;
  wert = Wert->value();
  return true;
}

TTakt_Dlg::TTakt_Dlg() : TZahlDlg(kTakt) { setObjectName("Takt_Dlg"); }
THiTaktDlg::THiTaktDlg() : TZahlDlg(kHiTakt) { setObjectName("HiTaktDlg"); }
TMono_Dlg::TMono_Dlg() : TZahlDlg(kMono) { setObjectName("Mono_Dlg"); }
TVerzDlg::TVerzDlg() : TZahlDlg(kVerz) { setObjectName("VerzDlg"); }
