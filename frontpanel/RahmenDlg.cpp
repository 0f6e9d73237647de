/*
 * Lets the user pick a bevel's shape and style with two groups of radio buttons. The preview bevel
 * holds the choice: the buttons write to it through their toggled signals, and a caller reads the
 * result from it after the dialog closes. Fuellen sets the preview and the matching buttons before
 * the dialog is shown.
 */
#include "RahmenDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Sprache.h"

TRahmenDlg::TRahmenDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("RahmenDlg");
  setWindowTitle(Tr("Rahmen", "Frame"));
  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  auto* form = new QGroupBox(Tr("Form", "Style"), this);
  auto* fl = new QGridLayout(form);
  // The buttons' numbers do not follow their places: number 4 is the left line and number 3 the
  // right one. The table below and FormKnopf must both keep to this.
  RadioButton1 = new QRadioButton(Tr("Rahmen", "Frame"), form);
  RadioButton2 = new QRadioButton(Tr("Box", "Panel"), form);
  RadioButton4 = new QRadioButton(Tr("Linie links", "Line left"), form);
  RadioButton3 = new QRadioButton(Tr("Linie rechts", "Line right"), form);
  RadioButton5 = new QRadioButton(Tr("Linie oben", "Line top"), form);
  RadioButton6 = new QRadioButton(Tr("Linie unten", "Line bottom"), form);
  fl->addWidget(RadioButton1, 0, 0);
  fl->addWidget(RadioButton2, 1, 0);
  fl->addWidget(RadioButton4, 2, 0);
  fl->addWidget(RadioButton3, 0, 1);
  fl->addWidget(RadioButton5, 1, 1);
  fl->addWidget(RadioButton6, 2, 1);
  links->addWidget(form);
  auto* stil = new QGroupBox(Tr("Stil", "Outline"), this);
  auto* sl = new QHBoxLayout(stil);
  // The parent group box makes these two exclusive among themselves, so choosing a style leaves
  // the shape buttons alone.
  RadioButton7 = new QRadioButton(Tr("Hoch", "Raised"), stil);
  RadioButton8 = new QRadioButton(Tr("Tief", "Lowered"), stil);
  sl->addWidget(RadioButton7);
  sl->addWidget(RadioButton8);
  links->addWidget(stil);
  haupt->addLayout(links);

  auto* rechts = new QVBoxLayout;
  auto* vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  vorschau->setMinimumSize(110, 90);
  Bevel = new TBevel(vorschau);
  Bevel->setObjectName("Bevel");
  // The preview is in no layout, so its place is fixed: 15 + 80 leaves 15 pixels at the right of
  // the minimum width 110, and 25 + 50 leaves 15 below within 90.
  Bevel->setGeometry(15, 25, 80, 50);
  rechts->addWidget(vorschau);
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  rechts->addStretch();
  rechts->addWidget(BT_OK);
  rechts->addWidget(BT_Abbrechen);
  haupt->addLayout(rechts);
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  const std::pair<QRadioButton*, TBevel::TShape> formen[] = {
      {RadioButton1, TBevel::bsFrame},    {RadioButton2, TBevel::bsBox},      {RadioButton4, TBevel::bsLeftLine},
      {RadioButton3, TBevel::bsRightLine}, {RadioButton5, TBevel::bsTopLine}, {RadioButton6, TBevel::bsBottomLine}};
  for (auto [knopf, shape] : formen)
    connect(knopf, &QRadioButton::toggled, this, [this, shape](bool an) {
      // A change of choice fires toggled twice, once for the button going off and once for the one
      // going on; only the latter may set the shape.
      if (an) Bevel->SetShape(shape);
    });
  connect(RadioButton7, &QRadioButton::toggled, this, [this](bool an) {
    if (an) Bevel->SetStyle(TBevel::bsRaised);
  });
  connect(RadioButton8, &QRadioButton::toggled, this, [this](bool an) {
    if (an) Bevel->SetStyle(TBevel::bsLowered);
  });
}

// The reverse of the table in the constructor; a new shape needs an entry in both. bsBox has no
// case of its own and comes out of the default, as would a value outside the list.
QRadioButton* TRahmenDlg::FormKnopf(TBevel::TShape shape) const {
  switch (shape) {
    case TBevel::bsFrame: return RadioButton1;
    case TBevel::bsLeftLine: return RadioButton4;
    case TBevel::bsRightLine: return RadioButton3;
    case TBevel::bsTopLine: return RadioButton5;
    case TBevel::bsBottomLine: return RadioButton6;
    default: return RadioButton2;
  }
}

void TRahmenDlg::Fuellen(TBevel::TShape shape, TBevel::TStyle style) {
  // The bevel is set directly because a button that is already checked sends no toggled signal.
  // Where the check does change, the signal only sets the same value again.
  Bevel->SetShape(shape);
  Bevel->SetStyle(style);
  FormKnopf(shape)->setChecked(true);
  (style == TBevel::bsRaised ? RadioButton7 : RadioButton8)->setChecked(true);
}
