/*
 * Edits a TSlider through a form: Fuellen loads the controls, Uebernehmen writes them back once
 * the dialog has been accepted. The two colours live in skala_ and panel_, with the buttons as
 * mere displays, so they must be changed through the setters. The range is checked as a whole by
 * BereichOk, while the default has its own rule that reads the current limits.
 */
#include "SliderDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Slider.h"
#include "Sprache.h"

namespace {
// The element holds 16-bit values; the spin edits take exactly these.
constexpr int kMin16 = -32768, kMax16 = 32767;

// The colour is shown as a style sheet background, which replaces the one set before.
void ZeigeFarbe(QPushButton* b, TColor c) {
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(c).name()));
}
}  // namespace

TSliderDlg::TSliderDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("SliderDlg");
  setWindowTitle(Tr("Schieberegler-Eigenschaften", "Slider"));
  auto* haupt = new QVBoxLayout(this);

  GB_Bereich = new QGroupBox(Tr("Einstellbereich", "Range"), this);
  auto* bl = new QGridLayout(GB_Bereich);
  LB_Max = new QLabel(QStringLiteral("Maximum:"), GB_Bereich);
  LB_Min = new QLabel(QStringLiteral("Minimum:"), GB_Bereich);
  SE_Max = new QSpinBox(GB_Bereich);
  // QSpinBox starts with 0 to 99, which would turn a minimum of -50 into 0 when the dialog is
  // filled.
  SE_Max->setRange(kMin16, kMax16);
  SE_Min = new QSpinBox(GB_Bereich);
  SE_Min->setRange(kMin16, kMax16);
  CB_Ganz = new QCheckBox(Tr("&Ganze Werte", "&Integer"), GB_Bereich);
  LB_Max->setBuddy(SE_Max);
  LB_Min->setBuddy(SE_Min);
  bl->addWidget(LB_Max, 0, 0);
  bl->addWidget(SE_Max, 0, 1);
  bl->addWidget(LB_Min, 1, 0);
  bl->addWidget(SE_Min, 1, 1);
  bl->addWidget(CB_Ganz, 2, 0, 1, 2);
  haupt->addWidget(GB_Bereich);

  auto* ausrichtung = new QGroupBox(Tr("Ausrichtung", "Orientation"), this);
  auto* al = new QVBoxLayout(ausrichtung);
  RB_Senkrecht = new QRadioButton(Tr("&senkrecht", "&Vertical"), ausrichtung);
  RB_Wagerecht = new QRadioButton(Tr("&wagerecht", "&Horizontal"), ausrichtung);
  // The two buttons exclude each other because they share the group box as parent.
  al->addWidget(RB_Senkrecht);
  al->addWidget(RB_Wagerecht);
  haupt->addWidget(ausrichtung);

  auto* farben = new QGroupBox(Tr("Farben", "Colour"), this);
  auto* fl = new QGridLayout(farben);
  FB_Skala = new QPushButton(farben);
  FB_Panel = new QPushButton(farben);
  FB_Skala->setFixedSize(40, 20);
  FB_Panel->setFixedSize(40, 20);
  fl->addWidget(new QLabel(Tr("Skalierung:", "Scale"), farben), 0, 0);
  fl->addWidget(FB_Skala, 0, 1);
  fl->addWidget(new QLabel(QStringLiteral("Panel:"), farben), 1, 0);
  fl->addWidget(FB_Panel, 1, 1);
  haupt->addWidget(farben);

  auto* standard = new QGroupBox(QStringLiteral("Default"), this);
  auto* sl = new QHBoxLayout(standard);
  SE_Default = new QSpinBox(standard);
  SE_Default->setRange(kMin16, kMax16);
  sl->addWidget(SE_Default);
  haupt->addWidget(standard);

  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbrechen);
  haupt->addLayout(knoepfe);

  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  Pruefung(this, [this] { return BereichOk(); });
  // The default lies within the range; one outside it is refused, not moved.
  // A range without width is the range check's to tell.
  TZahlRegel imBereich;
  // Evaluated when the rule is applied, so it follows edits of the limits: with 0 and 100 entered,
  // a default of 150 is refused. For Min >= Max it returns the full 16-bit range, which avoids a
  // second complaint about the same mistake. The casts give both returns the same type, as the
  // lambda's deduced return type requires.
  imBereich.Bereich = [this] {
    if (SE_Min->value() >= SE_Max->value()) return std::pair{(long double)kMin16, (long double)kMax16};
    return std::pair{(long double)SE_Min->value(), (long double)SE_Max->value()};
  };
  Zahlfeld(SE_Default, imBereich);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  connect(FB_Skala, &QPushButton::clicked, this, [this] {
    // Works on a copy, so skala_ changes only when ChooseColor reports success.
    int c = skala_;
    if (DialogHost().ChooseColor(this, c)) SetSkalenFarbe(c);
  });
  connect(FB_Panel, &QPushButton::clicked, this, [this] {
    int c = panel_;
    if (DialogHost().ChooseColor(this, c)) SetPanelFarbe(c);
  });
  // Gives a usable state even before Fuellen: upright, with both buttons showing the initial
  // colours.
  RB_Senkrecht->setChecked(true);
  SetSkalenFarbe(skala_);
  SetPanelFarbe(panel_);
}

// Changes the stored colour and the button together, so what is shown is what Uebernehmen writes.
void TSliderDlg::SetSkalenFarbe(TColor c) {
  skala_ = c;
  ZeigeFarbe(FB_Skala, c);
}

void TSliderDlg::SetPanelFarbe(TColor c) {
  panel_ = c;
  ZeigeFarbe(FB_Panel, c);
}

bool TSliderDlg::BereichOk() {
  // Equal limits are refused too: 5 and 5 would leave the slider a single value and no scale to
  // divide.
  if (SE_Min->value() < SE_Max->value()) return true;
  DialogHost().MessageBox(this,
                          Tr(QStringLiteral("Fehler im Einstellbereich:\nDas Maximum muß größer als das Minimum sein."),
                             QStringLiteral("Range-error:\nThe maximum nust be higher than the minimum.")),
                          QStringLiteral("Vektrona"), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  return false;
}

void TSliderDlg::Fuellen(const TSlider& s) {
  SE_Max->setValue(s.MaxWert());
  SE_Min->setValue(s.MinWert());
  CB_Ganz->setChecked(s.GanzWert);
  RB_Senkrecht->setChecked(s.Senkrecht());
  // Qt ignores unchecking the checked button of an exclusive group, so for a lying slider it is
  // this call that switches.
  RB_Wagerecht->setChecked(!s.Senkrecht());
  SetSkalenFarbe(s.SkalenFarbe());
  SetPanelFarbe(s.BKFarbe());
  SE_Default->setValue(s.DefaultWert);
  // A digital slider keeps its range and whole values, so these controls are locked; they still
  // show the values, and Uebernehmen writes them back unchanged. Orientation, colours and default
  // stay editable.
  const bool frei = !s.BisteDigital();
  for (QWidget* w : {static_cast<QWidget*>(GB_Bereich), static_cast<QWidget*>(SE_Max), static_cast<QWidget*>(SE_Min),
                     static_cast<QWidget*>(CB_Ganz), static_cast<QWidget*>(LB_Max), static_cast<QWidget*>(LB_Min)})
    w->setEnabled(frei);
}

// Range, orientation and default come first because ResetState computes the knob's place from all
// three. For 0 to 100, upright, default 25, it sets the knob 75 units below the top. Without that
// last call the knob would keep a position that belongs to the old settings.
void TSliderDlg::Uebernehmen(TSlider& s) const {
  s.SetSkalenFarbe(skala_);
  s.SetBKFarbe(panel_);
  s.GanzWert = CB_Ganz->isChecked();
  s.SetMaxWert(SE_Max->value());
  s.SetMinWert(SE_Min->value());
  s.SetSenkrecht(RB_Senkrecht->isChecked());
  s.DefaultWert = SE_Default->value();
  s.ResetState();
}
