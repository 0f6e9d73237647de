/*
 * Builds three small modal dialogs in code: converter resolution and range, time base, and a
 * single number. The constructors create the fields, attach number rules to the text fields and
 * let Knoepfe add the closing button row. The first two leave filling and reading of their public
 * fields to the caller, while TFestwertDlg does the whole exchange in Abfragen.
 */
#include "AnalogDlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Bauteil.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Sprache.h"


namespace {
// OK and Cancel at the bottom right, as the last row of `spalte`.
void Knoepfe(QDialog& dlg, QPushButton*& ok, QPushButton*& abbrechen, QVBoxLayout* spalte) {
  // The buttons are handed back through the references so that each dialog can keep them in its
  // own fields; dlg owns them as their Qt parent.
  ok = new QPushButton(QStringLiteral("&OK"), &dlg);
  ok->setObjectName("Button1");
  // Makes the Enter key act as OK.
  ok->setDefault(true);
  abbrechen = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), &dlg);
  abbrechen->setObjectName("Button2");
  QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
  QObject::connect(abbrechen, &QPushButton::clicked, &dlg, &QDialog::reject);
  auto* zeile = new QHBoxLayout;
  zeile->addStretch(1);
  zeile->addWidget(ok);
  zeile->addWidget(abbrechen);
  spalte->addLayout(zeile);
  // layout() is null until a layout is installed, so the caller must have created `spalte` on dlg
  // before this call. The constraint then holds the dialog at its size hint.
  dlg.layout()->setSizeConstraint(QLayout::SetFixedSize);
}
}  // namespace

TWandler_Dlg::TWandler_Dlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
  setObjectName("Wandler_Dlg");
  setWindowTitle(Tr(QStringLiteral("Wandler"), QStringLiteral("Converter")));
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Wandler-Auflösung in Bit"), QStringLiteral("Resolution [bits]")), this);
  GroupBox1->setObjectName("GroupBox1");
  AusgangsAnz = new QSpinBox(GroupBox1);
  AusgangsAnz->setObjectName("AusgangsAnz");
  // The spin box enforces the limits itself: 2 bits give 4 steps, 16 bits give 65536.
  AusgangsAnz->setRange(2, 16);
  auto* aufloesung = new QHBoxLayout(GroupBox1);
  aufloesung->addWidget(AusgangsAnz);
  aufloesung->addStretch(1);

  GroupBox2 = new QGroupBox(Tr(QStringLiteral("Analogwerte"), QStringLiteral("Range")), this);
  GroupBox2->setObjectName("GroupBox2");
  Label1 = new QLabel(Tr(QStringLiteral("Minimaler Analogwert:"), QStringLiteral("Minimum")), GroupBox2);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(Tr(QStringLiteral("Maximaler Analogwert:"), QStringLiteral("Maximum")), GroupBox2);
  Label2->setObjectName("Label2");
  Min = new QLineEdit(GroupBox2);
  Min->setObjectName("Min");
  Max = new QLineEdit(GroupBox2);
  Max->setObjectName("Max");
  auto* bereich = new QFormLayout(GroupBox2);
  Label1->setBuddy(Min);
  Label2->setBuddy(Max);
  bereich->addRow(Label1, Min);
  bereich->addRow(Label2, Max);
  // The converter's ends are extended values.
  TZahlRegel ende;
  ende.Min = -kExtendedGrenze;
  ende.Max = kExtendedGrenze;
  Zahlfeld(Min, ende);
  Zahlfeld(Max, ende);

  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(GroupBox1);
  spalte->addWidget(GroupBox2);
  Knoepfe(*this, Button1, Button2, spalte);
}

TTimebaseDlg::TTimebaseDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("TimebaseDlg");
  setWindowTitle(Tr(QStringLiteral("Zeitbasis"), QStringLiteral("Timebase")));
  CB_Timebase = new QComboBox(this);
  CB_Timebase->setObjectName("CB_Timebase");
  // The items keep the order of ZeitbasisTexte, so the current index is also the index into that
  // list.
  CB_Timebase->addItems(ZeitbasisTexte());
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(CB_Timebase);
  Knoepfe(*this, Button1, Button2, spalte);
}

TFestwertDlg::TFestwertDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("FestwertDlg");
  setWindowTitle(Tr(QStringLiteral("Festwert"), QStringLiteral("Fixed value")));
  Wert = new QLineEdit(this);
  Wert->setObjectName("Wert");
  // The rule allows either sign, up to the same bound in both directions.
  TZahlRegel wert;
  wert.Name = Tr(QStringLiteral("Wert"), QStringLiteral("Value"));
  wert.Min = -kExtendedGrenze;
  wert.Max = kExtendedGrenze;
  Zahlfeld(Wert, wert);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Wert);
  Knoepfe(*this, Button1, Button2, spalte);
}

// Returns false on any result other than OK and then leaves `wert` untouched, so a caller may pass
// its live field directly.
bool TFestwertDlg::Abfragen(long double& wert) {
  Wert->setText(WertToStr(wert));
  if (DialogHost().Exec(*this) != mrOk) return false;
  wert = Zahlwert(Wert, wert);
  return true;
}
