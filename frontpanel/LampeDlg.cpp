/*
 * Lets the user edit a lamp's look on a blinking preview, which holds the working values. The
 * controls write into the preview through their signals, Fuellen loads it from a lamp and
 * Uebernehmen copies it back. While Fuellen sets the controls, fuellt_ mutes those signals, so a
 * value that no control can show stays in the preview untouched. Call Fuellen before the dialog
 * runs and Uebernehmen only after OK.
 */
#include "LampeDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "LampenFarben.h"
#include "Sprache.h"

namespace {
// The shape list's order, which is not the shapes' numbering.
constexpr TLedClass kFormen[] = {ialcRect, ialcRound, ialcHalfCircle, ialcTriangle, ialcTrapezium, ialcRomb};
// Tenths of a degree in the order of the radio buttons: index 3 holds 2700 for 270°.
constexpr int kWinkel[] = {0, 900, 1800, 2700};
}  // namespace

TLampeDlg::TLampeDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("LampeDlg");
  setWindowTitle(Tr("Lampe", "Plastic lamp"));
  auto* haupt = new QHBoxLayout(this);

  auto* design = new QGroupBox(Tr("Design", "Style"), this);
  auto* dl = new QGridLayout(design);
  CB_Farbe = new QComboBox(design);
  CB_Farbe->addItems(LampenFarbNamen(false));
  CB_Form = new QComboBox(design);
  CB_Form->addItems(Sprache == 1 ? QStringList{"Rectangle", "Circle", "Semicircle", "Triangle", "Trapezium", "Rhomb"}
                                 : QStringList{"Rechteck", "Kreis", "Halbkreis", "Dreieck", "Trapez", "Raute"});
  dl->addWidget(new QLabel(Tr("Farbe:", "Colour:"), design), 0, 0);
  dl->addWidget(CB_Farbe, 0, 1);
  dl->addWidget(new QLabel(Tr("Form:", "Shape:"), design), 1, 0);
  dl->addWidget(CB_Form, 1, 1);
  dl->addWidget(new QLabel(Tr("Winkel:", "Angle:"), design), 2, 0);
  // Each row of radio buttons is a group of its own.
  auto* winkelZeile = new QWidget(design);
  auto* winkel = new QHBoxLayout(winkelZeile);
  winkel->setContentsMargins(0, 0, 0, 0);
  const char* grad[] = {"0°", "90°", "180°", "270°"};
  for (int i = 0; i < 4; ++i) {
    RB_Winkel[i] = new QRadioButton(QString::fromUtf8(grad[i]), winkelZeile);
    winkel->addWidget(RB_Winkel[i]);
  }
  dl->addWidget(winkelZeile, 2, 1);
  SE_Rand = new QSpinBox(design);
  SE_Rand->setRange(0, TIAgaloLED::kMaxTiefe);  // every border the lamp holds
  auto* rand = new QLabel(Tr("Randstärke:", "Borderwidth:"), design);
  rand->setBuddy(SE_Rand);
  dl->addWidget(rand, 3, 0);
  dl->addWidget(SE_Rand, 3, 1);
  dl->addWidget(new QLabel(Tr("Randform:", "Borderstyle:"), design), 4, 0);
  auto* randZeile = new QWidget(design);
  auto* randform = new QHBoxLayout(randZeile);
  randform->setContentsMargins(0, 0, 0, 0);
  RB_Aussen = new QRadioButton(Tr("&Aussen", "&Raised"), randZeile);
  RB_Innen = new QRadioButton(Tr("&Innen", "&Lowered"), randZeile);
  randform->addWidget(RB_Aussen);
  randform->addWidget(RB_Innen);
  dl->addWidget(randZeile, 4, 1);
  haupt->addWidget(design);

  auto* rechts = new QVBoxLayout;
  auto* vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  vorschau->setMinimumSize(115, 90);
  Vorschau = new TIAgaloLED(vorschau);
  Vorschau->setObjectName("Vorschau");
  Vorschau->setGeometry(10, 20, 95, 61);
  Vorschau->SetGap(1);
  Vorschau->SetGapColor(clBlack);
  Vorschau->SetOuterBorderStyle(iablsUp);
  rechts->addWidget(vorschau);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  ok->setDefault(true);
  rechts->addStretch();
  rechts->addWidget(ok);
  rechts->addWidget(abbrechen);
  haupt->addLayout(rechts);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  // The preview follows every change.
  connect(CB_Farbe, &QComboBox::currentIndexChanged, this, [this](int i) {
    // An empty choice arrives as index -1, which must not reach the table.
    if (!fuellt_ && i >= 0 && i < int(std::size(kLampenFarben))) Vorschau->SetLedPlasticColor(kLampenFarben[i].hell);
  });
  connect(CB_Form, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!fuellt_ && i >= 0 && i < int(std::size(kFormen))) Vorschau->SetLedClass(kFormen[i]);
  });
  for (int i = 0; i < 4; ++i)
    connect(RB_Winkel[i], &QRadioButton::toggled, this, [this, i](bool an) {
      // Changing the angle toggles two buttons, the old one off and the new one on; only the
      // second sets the angle.
      if (!fuellt_ && an) Vorschau->SetAngle(kWinkel[i]);
    });
  connect(SE_Rand, &QSpinBox::valueChanged, this, [this](int v) {
    if (fuellt_) return;
    Vorschau->SetOuterBorderDepth(v);
    Vorschau->resize(95, 60);
  });
  connect(RB_Aussen, &QRadioButton::toggled, this, [this](bool an) {
    if (!fuellt_ && an) Vorschau->SetOuterBorderStyle(iablsUp);
  });
  connect(RB_Innen, &QRadioButton::toggled, this, [this](bool an) {
    if (!fuellt_ && an) Vorschau->SetOuterBorderStyle(iablsDown);
  });

  Timer = new QTimer(this);
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer->start();
}

// The lit state flips in the preview alone; Uebernehmen does not copy it, so the blinking stays
// out of the edited lamp.
void TLampeDlg::Timer1Timer() { Vorschau->SetLedOn(!Vorschau->LedOn()); }

void TLampeDlg::Fuellen(const TIAgaloLED& led) {
  // Without this flag the controls would write their own version back: an angle of -900 checks the
  // 270° button, whose handler would turn it into 2700.
  fuellt_ = true;
  Vorschau->SetLedPlasticColor(led.LedPlasticColor());
  Vorschau->SetLedClass(led.LedClass());
  Vorschau->SetAngle(led.Angle());
  Vorschau->SetOuterBorderDepth(led.OuterBorderDepth());
  Vorschau->SetOuterBorderStyle(led.OuterBorderStyle());

  // A colour outside the list gives -1 and an empty box; the preview keeps that colour until the
  // user picks another.
  CB_Farbe->setCurrentIndex(LampenFarbIndex(led.LedPlasticColor()));
  for (int i = 0; i < int(std::size(kFormen)); ++i)
    if (kFormen[i] == led.LedClass()) CB_Form->setCurrentIndex(i);
  // -900 is a quarter turn the other way: 270 degrees.
  const int winkel = ((led.Angle() % 3600) + 3600) % 3600;
  // The sum above brings each angle into 0 to 3599, so 4500 becomes 900. An angle such as 450
  // matches no entry and leaves all four buttons off.
  for (int i = 0; i < 4; ++i) {
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
    // while the state is set.
    RB_Winkel[i]->setAutoExclusive(false);
    RB_Winkel[i]->setChecked(kWinkel[i] == winkel);
    RB_Winkel[i]->setAutoExclusive(true);
  }
  SE_Rand->setValue(led.OuterBorderDepth());
  RB_Aussen->setAutoExclusive(false);
  RB_Innen->setAutoExclusive(false);
  RB_Aussen->setChecked(led.OuterBorderStyle() == iablsUp);
  RB_Innen->setChecked(led.OuterBorderStyle() == iablsDown);
  RB_Aussen->setAutoExclusive(true);
  RB_Innen->setAutoExclusive(true);
  fuellt_ = false;
}

// The values come from the preview and not from the controls, since an empty list or four
// unchecked buttons could not tell which value the lamp had.
void TLampeDlg::Uebernehmen(TIAgaloLED& led) const {
  led.SetLedPlasticColor(Vorschau->LedPlasticColor());
  led.SetLedClass(Vorschau->LedClass());
  led.SetAngle(Vorschau->Angle());
  led.SetOuterBorderDepth(Vorschau->OuterBorderDepth());
  led.SetOuterBorderStyle(Vorschau->OuterBorderStyle());
}
