/*
 * Carries a knob's settings into input fields and back. The constructor builds the widgets and
 * attaches the number checks, Fuellen loads the fields from a TPoti, and Uebernehmen writes them
 * to one and resets it. The ends, steps, characteristic and start value live in their widgets
 * alone. The colour is held in farbe_, because its button can only show it.
 */
#include "PotiDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Bauteil.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Poti.h"
#include "Sprache.h"

TPotiDlg::TPotiDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("PotiDlg");
  setWindowTitle(QStringLiteral("Potentiometer"));
  auto* haupt = new QVBoxLayout(this);

  GB_Bereich = new QGroupBox(Tr("Einstellbereich", "Range"), this);
  auto* bl = new QGridLayout(GB_Bereich);
  ED_Links = new QLineEdit(GB_Bereich);
  ED_Rechts = new QLineEdit(GB_Bereich);
  MachPunktZahlFeld(ED_Links);
  MachPunktZahlFeld(ED_Rechts);
  SE_Schritte = new QSpinBox(GB_Bereich);
  SE_Schritte->setRange(10, 1000);
  int zeile = 0;
  // Each pair fills one grid row, with the label in column 0 and the field in column 1. zeile
  // moves on only after the field is placed, so both share the row.
  for (auto [text, feld] : {std::pair<QString, QWidget*>{Tr("Endwert links:", "Left:"), ED_Links},
                            {Tr("Endwert rechts:", "Right:"), ED_Rechts},
                            {Tr("Schritte:", "Steps:"), SE_Schritte}}) {
    auto* label = new QLabel(text, GB_Bereich);
    label->setBuddy(feld);
    bl->addWidget(label, zeile, 0);
    bl->addWidget(feld, zeile++, 1);
  }
  haupt->addWidget(GB_Bereich);

  auto* kennlinie = new QGroupBox(Tr("Charakteristik", "Characteristic"), this);
  auto* kl = new QVBoxLayout(kennlinie);
  RB_Linear = new QRadioButton(Tr("&linear", "Linear"), kennlinie);
  RB_RechtsLog = new QRadioButton(Tr("logarithmisch, &rechts", "Logarithmic (right)"), kennlinie);
  RB_LinksLog = new QRadioButton(Tr("logarithmisch, &links", "Logarithmic (left)"), kennlinie);
  kl->addWidget(RB_Linear);
  kl->addWidget(RB_RechtsLog);
  kl->addWidget(RB_LinksLog);
  haupt->addWidget(kennlinie);

  auto* unten = new QHBoxLayout;
  auto* farbe = new QGroupBox(Tr("Knopffarbe", "Colour"), this);
  auto* fl = new QHBoxLayout(farbe);
  FB_Knopf = new QPushButton(farbe);
  FB_Knopf->setFixedSize(40, 20);
  fl->addWidget(FB_Knopf);
  unten->addWidget(farbe);
  auto* start = new QGroupBox(Tr("Simulationsstart", "Simulation"), this);
  auto* sl = new QHBoxLayout(start);
  ED_Start = new QLineEdit(start);
  auto* startLabel = new QLabel(Tr("Startwert:", "Start value:"), start);
  startLabel->setBuddy(ED_Start);
  sl->addWidget(startLabel);
  sl->addWidget(ED_Start);
  unten->addWidget(start);
  haupt->addLayout(unten);

  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbrechen);
  haupt->addLayout(knoepfe);

  Zahlfeld(ED_Links, {});
  Zahlfeld(ED_Rechts, {});
  // The start value lies within the range the knob turns over.
  TZahlRegel startRegel;
  // Reads both end fields anew at each call, so the limits follow what is typed at that moment.
  // The ends may stand in falling order: 100 on the left and 0 on the right still give 0..100.
  // While either end is not a readable number, the widest double range is returned.
  startRegel.Bereich = [this] {
    long double a = 0, b = 0;
    if (!LiesZahl(ED_Links->text(), {}, a) || !LiesZahl(ED_Rechts->text(), {}, b))
      return std::pair{-kDoubleGrenze, kDoubleGrenze};
    return std::pair{std::min(a, b), std::max(a, b)};
  };
  Zahlfeld(ED_Start, startRegel);
  // SetBereich refuses only equal ends, so the minimum distance has to be asked for here: 5 and
  // 5.0000001 differ, yet lie closer than 1e-6.
  Pruefung(this, [this] { return EndenPruefen(ED_Links, ED_Rechts, TPoti::kMinSpanne); });
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  connect(FB_Knopf, &QPushButton::clicked, this, [this] {
    // The chooser works on a copy; farbe_ and the button change only when it returns true.
    int c = farbe_;
    if (DialogHost().ChooseColor(this, c)) SetKnopfFarbe(c);
  });
  RB_Linear->setChecked(true);
  SetKnopfFarbe(farbe_);
}

// Keeps farbe_ and the button's background in step; setting farbe_ alone would leave the old
// colour on show.
void TPotiDlg::SetKnopfFarbe(TColor c) {
  farbe_ = c;
  FB_Knopf->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(c).name()));
}

void TPotiDlg::Fuellen(const TPoti& poti) {
  ED_Links->setText(WertToStr(poti.PLinks()));
  ED_Rechts->setText(WertToStr(poti.PRechts()));
  SE_Schritte->setValue(poti.PAufloesung());
  // Qt does not uncheck the checked button of an exclusive group, so a call with false may do
  // nothing; the one call with true releases the others.
  RB_Linear->setChecked(poti.PTyp() == TPoti::psLinear);
  RB_RechtsLog->setChecked(poti.PTyp() == TPoti::psRechtsLog);
  RB_LinksLog->setChecked(poti.PTyp() == TPoti::psLinksLog);
  SetKnopfFarbe(poti.KnopfFarbe());
  ED_Start->setText(WertToStr(poti.Startwert));
  // A digital knob has a fixed range and step count, so both ends and the step field are locked
  // together.
  GB_Bereich->setEnabled(!poti.BisteDigital());
}

void TPotiDlg::Uebernehmen(TPoti& poti) const {
  poti.SetKnopfFarbe(farbe_);
  poti.SetBereich(double(Zahlwert(ED_Links, poti.PLinks())), double(Zahlwert(ED_Rechts, poti.PRechts())));
  poti.SetPAufloesung(SE_Schritte->value());
  // Linear is the fallback when neither logarithmic button is checked.
  poti.SetPTyp(RB_RechtsLog->isChecked()  ? TPoti::psRechtsLog
               : RB_LinksLog->isChecked() ? TPoti::psLinksLog
                                          : TPoti::psLinear);
  poti.Startwert = double(Zahlwert(ED_Start, poti.Startwert));
  // Comes last, so that the knob is reset with its new range, steps, characteristic and start
  // value already in place.
  poti.ResetState();
}
