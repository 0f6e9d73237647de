/*
 * Builds the range dialog and converts between its controls and plain values. The caller fills it
 * with Fuellen, shows it and, once it is accepted, reads the range and unit through Von, Bis and
 * EinheitText; time base and soft scrolling are read from their controls. OK and Cancel only end
 * the dialog, and the entries stay in the fields until the next filling.
 */
#include "YRangeDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Bauteil.h"
#include "Eingabefelder.h"
#include "Sprache.h"
#include "Teilung.h"
#include "Zeitbasen.h"

// The leading :: picks the free function; without it the method would call itself without end.
QStringList TYRangeDlg::ZeitbasisTexte() { return ::ZeitbasisTexte(); }

TYRangeDlg::TYRangeDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("YRangeDlg");
  setWindowTitle(Tr(QStringLiteral("Messbereich"), QStringLiteral("Range")));
  auto* haupt = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Messbereich"), QStringLiteral("Range")), this);
  auto* g = new QGridLayout(GroupBox1);
  Label1 = new QLabel(QStringLiteral("Min:"), GroupBox1);
  Label2 = new QLabel(QStringLiteral("Max:"), GroupBox1);
  Label3 = new QLabel(Tr(QStringLiteral("Einheit:"), QStringLiteral("Unit:")), GroupBox1);
  von = new QLineEdit(GroupBox1);
  bis = new QLineEdit(GroupBox1);
  Einheit = new QLineEdit(GroupBox1);
  int zeile = 0;
  // Each pass fills one grid row; zeile moves on only with the second widget, so label and field
  // stay side by side.
  for (auto [label, edit] : {std::pair{Label1, von}, std::pair{Label2, bis}, std::pair{Label3, Einheit}}) {
    label->setBuddy(edit);
    g->addWidget(label, zeile, 0);
    g->addWidget(edit, zeile++, 1);
  }
  Zahlfeld(von, {});
  Zahlfeld(bis, {});
  Textfeld(Einheit);
  // Uses the same span limits as OrdneBereich, which TRaster::SetRange applies to a range. The
  // fields are read when the check runs, not now.
  Pruefung(this, [this] { return EndenPruefen(von, bis, kMinSpanne, kMaxSpanne); });
  haupt->addWidget(GroupBox1);

  GB_Timebase = new QGroupBox(Tr(QStringLiteral("Zeitbasis"), QStringLiteral("Timebase")), this);
  auto* t = new QVBoxLayout(GB_Timebase);
  CB_Timebase = new QComboBox(GB_Timebase);
  CB_Timebase->addItems(ZeitbasisTexte());
  t->addWidget(CB_Timebase);
  haupt->addWidget(GB_Timebase);

  CB_SoftScroll = new QCheckBox(QStringLiteral("&Soft-Scrolling"), this);
  haupt->addWidget(CB_SoftScroll);

  // Created without a parent; addLayout below hands it to the main layout, which then owns it.
  auto* knoepfe = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button2 = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  // Enter in a field then triggers OK.
  Button1->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(Button1);
  knoepfe->addWidget(Button2);
  haupt->addLayout(knoepfe);
  // Ties the dialog to the size its contents ask for, so the user cannot resize it.
  haupt->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TYRangeDlg::Fuellen(double ymin, double ymax, const QString& einheit, int zeitbasis, bool softScroll) {
  von->setText(WertToStr(ymin));
  bis->setText(WertToStr(ymax));
  Einheit->setText(einheit);
  // The index counts from 0 in the order of ZeitbasisTexte, with which the box was filled.
  CB_Timebase->setCurrentIndex(zeitbasis);
  CB_SoftScroll->setChecked(softScroll);
}

// Neither Von nor Bis sorts or limits what it reads.
double TYRangeDlg::Von() const { return double(Zahlwert(von)); }
double TYRangeDlg::Bis() const { return double(Zahlwert(bis)); }
// Cut only on reading, the field keeps its text: "Umdrehungen" comes back as "Umdrehunge".
QString TYRangeDlg::EinheitText() const { return Einheit->text().left(10); }
