/*
 * Edits a copy of a shape's settings in widgets. Fuellen loads the widgets before the dialog runs,
 * and Uebernehmen writes them back once it is accepted, so cancelling leaves the shape alone. The
 * colour squares open their own colour dialog and hold the result until then.
 */
#include "FlaecheDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "FarbQuadrat.h"
#include "Sprache.h"

TFlaecheDlg::TFlaecheDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("FlaecheDlg");
  setWindowTitle(Tr("Fläche", "Shape"));
  auto* haupt = new QVBoxLayout(this);
  auto* form = new QGroupBox(Tr("Form", "Style"), this);
  auto* fl = new QVBoxLayout(form);
  StyleBox = new QComboBox(form);
  // Both language lists must keep the order of kFormen, because only the index links an entry to
  // its shape type. The language is read once, when the dialog is built.
  StyleBox->addItems(Sprache == 1 ? QStringList{"Circle", "Ellipse", "Rectangle", "Rounded rectangle", "Square",
                                                "Rounded square"}
                                  : QStringList{"Kreis", "Ellipse", "Rechteck", "Rechteck, abgerundet", "Quadrat",
                                                "Quadrat, abgerundet"});
  fl->addWidget(StyleBox);
  haupt->addWidget(form);
  auto* stift = new QGroupBox(Tr("Stift", "Pen"), this);
  auto* sl = new QGridLayout(stift);
  SpinEdit1 = new QSpinBox(stift);
  // The spin box would cut a larger value to its limit, and OK would then store the cut width.
  SpinEdit1->setRange(0, TFlaeche::MaxStift);  // every pen the shape holds
  S_Stift = new TFarbQuadrat(stift);
  S_Stift->setObjectName("S_Stift");
  auto* breite = new QLabel(Tr("Breite:", "Width"), stift);
  breite->setBuddy(SpinEdit1);
  sl->addWidget(breite, 0, 0);
  sl->addWidget(SpinEdit1, 0, 1);
  sl->addWidget(new QLabel(Tr("Farbe:", "Colour"), stift), 1, 0);
  sl->addWidget(S_Stift, 1, 1);
  haupt->addWidget(stift);
  auto* fuellung = new QGroupBox(Tr("Füllung", "Brush"), this);
  auto* bl = new QGridLayout(fuellung);
  S_BK = new TFarbQuadrat(fuellung);
  S_BK->setObjectName("S_BK");
  bl->addWidget(new QLabel(Tr("Farbe:", "Colour"), fuellung), 0, 0);
  bl->addWidget(S_BK, 0, 1);
  haupt->addWidget(fuellung);
  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbrechen);
  haupt->addLayout(knoepfe);
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFlaecheDlg::Fuellen(const TShape& s) {
  // List order differs from the enum's numbers, so the type is searched for: stSquare has the
  // value 1 but stands at index 4.
  const auto* it = std::find(std::begin(kFormen), std::end(kFormen), s.Shape);
  // Index 2 is the rectangle, the fallback for a type not in the table.
  StyleBox->setCurrentIndex(it == std::end(kFormen) ? 2 : int(it - std::begin(kFormen)));
  SpinEdit1->setValue(s.PenWidth);
  S_Stift->SetFarbe(s.PenColor);
  S_BK->SetFarbe(s.BrushColor);
}

void TFlaecheDlg::Uebernehmen(TShape& s) const {
  const int i = StyleBox->currentIndex();
  // With no entry selected the index is -1, and the shape keeps its type.
  if (i >= 0 && i < int(std::size(kFormen))) s.Shape = kFormen[i];
  s.PenWidth = SpinEdit1->value();
  s.PenColor = S_Stift->Farbe();
  s.BrushColor = S_BK->Farbe();
}
