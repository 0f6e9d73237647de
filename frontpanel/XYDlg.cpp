/*
 * Builds two groups of the same shape, one per axis, for the lower end, upper end and unit of a
 * range. A table of pointers to the member variables lets one loop create and wire both groups.
 * Fuellen puts the values in as text; the caller gets them back by passing single fields to Wert
 * and Einheit, which keep no state.
 */
#include "XYDlg.h"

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

TXYDlg::TXYDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("XYDlg");
  setWindowTitle(Tr(QStringLiteral("Messbereich"), QStringLiteral("Range")));
  auto* haupt = new QVBoxLayout(this);
  // The entries hold addresses of the members, not widgets, because the widgets do not exist yet.
  // The loop stores each new one through these addresses, so both axes fill their own members.
  struct Gruppe {
    QGroupBox** box;
    QString titel;
    QLabel **min, **max, **einheit;
    QLineEdit **von, **bis, **unit;
  };
  const Gruppe gruppen[] = {
      {&GroupBox1, Tr(QStringLiteral("Y-Skale"), QStringLiteral("Y-Range")), &Label1, &Label2, &Label3, &yvon, &ybis,
       &yEinheit},
      {&GroupBox2, Tr(QStringLiteral("X-Skale"), QStringLiteral("X-Range")), &Label4, &Label5, &Label6, &xVon, &XBis,
       &xEinheit},
  };
  // This table ends with the constructor, so the range check registered at the end of each pass
  // copies the two edit pointers instead of referring to g.
  for (const Gruppe& g : gruppen) {
    *g.box = new QGroupBox(g.titel, this);
    auto* raster = new QGridLayout(*g.box);
    *g.min = new QLabel(QStringLiteral("Min:"), *g.box);
    *g.max = new QLabel(QStringLiteral("Max:"), *g.box);
    *g.einheit = new QLabel(Tr(QStringLiteral("Einheit:"), QStringLiteral("Unit:")), *g.box);
    *g.von = new QLineEdit(*g.box);
    *g.bis = new QLineEdit(*g.box);
    *g.unit = new QLineEdit(*g.box);
    int zeile = 0;
    // The pairs are formed only after the widgets are created, and their order sets the grid rows:
    // minimum 0, maximum 1, unit 2.
    for (auto [label, edit] : {std::pair{*g.min, *g.von}, std::pair{*g.max, *g.bis}, std::pair{*g.einheit, *g.unit}}) {
      label->setBuddy(edit);
      raster->addWidget(label, zeile, 0);
      raster->addWidget(edit, zeile++, 1);
    }
    haupt->addWidget(*g.box);
    // Both ends are set up as number fields on their own; the check below then judges them
    // together by their span.
    Zahlfeld(*g.von, {});
    Zahlfeld(*g.bis, {});
    Textfeld(*g.unit);
    // The chart shows only ranges of this width.
    Pruefung(this, [von = *g.von, bis = *g.bis] { return EndenPruefen(von, bis, kMinSpanne, kMaxSpanne); });
  }
  auto* knoepfe = new QHBoxLayout;
  Button2 = new QPushButton(QStringLiteral("&OK"), this);
  Button1 = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  Button2->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(Button2);
  knoepfe->addWidget(Button1);
  haupt->addLayout(knoepfe);
  // The layout keeps the dialog at its size hint, so the user cannot resize it.
  haupt->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

// The Y range comes first, as in the dialog; swapping the axes would still compile, since the
// types are the same.
void TXYDlg::Fuellen(double ymin, double ymax, const QString& yUnit, double xmin, double xmax, const QString& xUnit) {
  yvon->setText(WertToStr(ymin));
  ybis->setText(WertToStr(ymax));
  yEinheit->setText(yUnit);
  xVon->setText(WertToStr(xmin));
  XBis->setText(WertToStr(xmax));
  xEinheit->setText(xUnit);
}

double TXYDlg::Wert(const QLineEdit* feld) { return double(Zahlwert(feld)); }
QString TXYDlg::Einheit(const QLineEdit* feld) { return feld->text().left(10); }
