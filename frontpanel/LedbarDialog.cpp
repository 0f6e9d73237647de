/*
 * Edits an LED bar in widgets and dialog fields, which Uebernehmen writes to the bar. Fuellen has
 * to run first, because it loads the colours and the exact times that Uebernehmen passes on. The
 * three threshold scroll bars meet in Schwelle, which keeps them in order and refreshes the labels
 * and the strip; the strip asks the dialog for widths and colours whenever it paints. The object
 * names of the pages are the keys by which the bar remembers its last page, so they must be
 * distinct and must not be translated.
 */
#include "LedbarDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Bauteil.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "LEDBar.h"
#include "NumberText.h"
#include "Sprache.h"

namespace {
// The four zones from 0 % to 100 % as the bar will show them.
class TZonenStreifen : public QWidget {
 public:
  // The strip reads the dialog at each paint and keeps no copy, so a change in the dialog needs
  // only an update() of the strip.
  explicit TZonenStreifen(const TLedbarDialog* dlg, QWidget* parent) : QWidget(parent), dlg_(dlg) {
    setFixedSize(162, 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    int breiten[4];
    dlg_->ZonenBreiten(breiten);
    int x = 0;
    for (int z = 0; z < 4; ++z) {
      // Each zone starts where the one before it ends; two equal thresholds give a zone of width
      // 0, which does not show.
      p.fillRect(x, 0, breiten[z], height(), ToQColor(dlg_->Farben[z]));
      x += breiten[z];
    }
  }

 private:
  const TLedbarDialog* dlg_;
};

QGroupBox* Gruppe(const QString& titel, QWidget* parent, std::initializer_list<QWidget*> inhalt) {
  auto* g = new QGroupBox(titel, parent);
  auto* l = new QVBoxLayout(g);
  for (QWidget* w : inhalt) {
    // The widgets may arrive without a parent and get the group box here. Radio buttons exclude
    // only siblings, so each box becomes a choice of its own.
    w->setParent(g);
    l->addWidget(w);
  }
  return g;
}

// The bar takes times up to 16 bits of milliseconds; the spin edits count 50 ms.
constexpr int kZeitSchritt = 50, kMaxZeit = 32767;
}  // namespace

TLedbarDialog::TLedbarDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("LedbarDialog");
  setWindowTitle(QStringLiteral("LED-Bar"));
  auto* haupt = new QVBoxLayout(this);
  Seiten = new QTabWidget(this);
  haupt->addWidget(Seiten);

  auto* farben = new QWidget;
  farben->setObjectName("Farben");
  auto* fl = new QGridLayout(farben);
  BT_Grundfarbe = new QPushButton(Tr("Grundfarbe", "Basic colour"), farben);
  BT_Farbe1 = new QPushButton(Tr("Farbe1", "Col. 1"), farben);
  BT_Farbe2 = new QPushButton(Tr("Farbe2", "Col. 2"), farben);
  BT_Farbe3 = new QPushButton(Tr("Farbe3", "Col. 3"), farben);
  QPushButton* farbKnoepfe[4] = {BT_Grundfarbe, BT_Farbe1, BT_Farbe2, BT_Farbe3};
  for (int z = 0; z < 4; ++z) {
    fl->addWidget(farbKnoepfe[z], 0, z);
    // z is captured by value, so each button keeps its own index into Farben.
    connect(farbKnoepfe[z], &QPushButton::clicked, this, [this, z] { FarbeClick(z); });
  }
  auto* streifenZeile = new QHBoxLayout;
  streifenZeile->addWidget(new QLabel(QStringLiteral("0%"), farben));
  Streifen = new TZonenStreifen(this, farben);
  streifenZeile->addWidget(Streifen);
  streifenZeile->addWidget(new QLabel(QStringLiteral("100%"), farben));
  fl->addLayout(streifenZeile, 1, 0, 1, 4);
  // The addresses of the members let one loop create all three rows and still fill the named
  // pointers.
  QScrollBar** schieber[3] = {&SB_T1, &SB_T2, &SB_T3};
  QLabel** beschriftung[3] = {&LB_T1, &LB_T2, &LB_T3};
  for (int k = 0; k < 3; ++k) {
    *schieber[k] = new QScrollBar(Qt::Horizontal, farben);
    (*schieber[k])->setRange(0, 100);
    *beschriftung[k] = new QLabel(farben);
    fl->addWidget(*schieber[k], 2 + k, 0, 1, 3);
    fl->addWidget(*beschriftung[k], 2 + k, 3);
    // Schwelle touches all three scroll bars and labels, and the later ones do not exist yet
    // during this loop. So the range is set before connecting, and no value may change until the
    // loop is done.
    connect(*schieber[k], &QScrollBar::valueChanged, this, [this, k] { Schwelle(k); });
  }
  Seiten->addTab(farben, Tr("Farben", "Colours"));

  auto* optionen = new QWidget;
  optionen->setObjectName("Optionen");
  auto* ol = new QVBoxLayout(optionen);
  RB_Balken = new QRadioButton(Tr("&Leuchtbalken", "&Beam"));
  RB_Punkt = new QRadioButton(Tr("Leucht&punkt", "&Point"));
  ol->addWidget(Gruppe(Tr("Darstellungsart", "Style"), optionen, {RB_Balken, RB_Punkt}));
  CB_Peakhold = new QCheckBox(Tr("&Peakhold", "&Peak hold"), optionen);
  ol->addWidget(CB_Peakhold);
  auto* traegheit = new QGroupBox(Tr("Trägheit", "Slowness"), optionen);
  auto* tl = new QGridLayout(traegheit);
  SE_Anstieg = new QSpinBox(traegheit);
  SE_Abfall = new QSpinBox(traegheit);
  // The highest step is 32767 / 50 = 655, which stands for 32750 ms.
  for (QSpinBox* se : {SE_Anstieg, SE_Abfall}) se->setRange(0, kMaxZeit / kZeitSchritt);
  auto* anstieg = new QLabel(Tr("&Anstiegszeit:", "&Ascent"), traegheit);
  auto* abfall = new QLabel(Tr("&Abfallzeit:", "&Descent"), traegheit);
  anstieg->setBuddy(SE_Anstieg);
  abfall->setBuddy(SE_Abfall);
  tl->addWidget(anstieg, 0, 0);
  tl->addWidget(SE_Anstieg, 0, 1);
  tl->addWidget(abfall, 1, 0);
  tl->addWidget(SE_Abfall, 1, 1);
  ol->addWidget(traegheit);
  ol->addStretch();
  Seiten->addTab(optionen, Tr("Optionen", "Options"));
  // One connection is enough: the two buttons exclude each other, so a change of mode always
  // toggles RB_Balken as well.
  connect(RB_Balken, &QRadioButton::toggled, this, [this] { ModusGeaendert(); });

  auto* leds = new QWidget;
  leds->setObjectName("LEDs");
  auto* ll = new QGridLayout(leds);
  RB_Rechts = new QRadioButton(Tr("&rechts", "Right"));
  RB_Links = new QRadioButton(Tr("&links", "Left"));
  RB_Oben = new QRadioButton(Tr("&oben", "Top"));
  RB_Unten = new QRadioButton(Tr("&unten", "Bottom"));
  ll->addWidget(Gruppe(Tr("Richtung", "Orientation"), leds, {RB_Rechts, RB_Links, RB_Oben, RB_Unten}), 0, 0);
  RB_Rund = new QRadioButton(Tr("&rund", "Circle"));
  RB_Quer = new QRadioButton(Tr("&quer", "Horiz."));
  RB_Hoch = new QRadioButton(Tr("&hoch", "Vert."));
  ll->addWidget(Gruppe(Tr("Form", "Shape"), leds, {RB_Rund, RB_Quer, RB_Hoch}), 0, 1);
  SE_Anzahl = new QSpinBox;
  // As many LEDs and as large as the bar holds.
  SE_Anzahl->setRange(TLEDBAR::kMinAnzahl, TLEDBAR::kMaxAnzahl);
  SE_Groesse = new QSpinBox;
  SE_Groesse->setRange(TPLED::kMinGroesse, TPLED::kMaxGroesse);
  ll->addWidget(Gruppe(Tr("Anzahl", "LEDs"), leds, {SE_Anzahl}), 1, 0);
  ll->addWidget(Gruppe(Tr("Groesse", "Size"), leds, {SE_Groesse}), 1, 1);
  Seiten->addTab(leds, Tr("LED's", "LEDs"));

  auto* bereich = new QWidget;
  bereich->setObjectName("Bereich");
  auto* bl = new QVBoxLayout(bereich);
  auto* mess = new QGroupBox(Tr("Messbereich", "Range"), bereich);
  auto* ml = new QGridLayout(mess);
  ED_Min = new QLineEdit(mess);
  ED_Max = new QLineEdit(mess);
  auto* min = new QLabel(QStringLiteral("Min:"), mess);
  auto* max = new QLabel(QStringLiteral("Max:"), mess);
  min->setBuddy(ED_Min);
  max->setBuddy(ED_Max);
  ml->addWidget(min, 0, 0);
  ml->addWidget(ED_Min, 0, 1);
  ml->addWidget(max, 1, 0);
  ml->addWidget(ED_Max, 1, 1);
  Zahlfeld(ED_Min, {});
  Zahlfeld(ED_Max, {});
  // The bar shows a range only when Max lies above Min by more than 0.0001.
  Pruefung(this, [this] { return EndenPruefen(ED_Min, ED_Max, 0.0001, kDoubleGrenze, true); });
  bl->addWidget(mess);
  bl->addStretch();
  Seiten->addTab(bereich, Tr("Bereich", "Range"));

  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbruch = new QPushButton(Tr("&Abbruch", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbruch);
  haupt->addLayout(knoepfe);
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbruch, &QPushButton::clicked, this, &QDialog::reject);
}

void TLedbarDialog::ZonenBreiten(int breiten[4]) const {
  int t[3] = {SB_T1->value(), SB_T2->value(), SB_T3->value()};
  // Each width is cut to whole pixels on its own: thresholds 33, 66 and 90 give 52, 52, 38 and 16,
  // together 158 of the strip's 162 pixels. The thresholds must be in order, or a width would turn
  // negative.
  breiten[0] = int(t[0] * 1.6);
  breiten[1] = int((t[1] - t[0]) * 1.6);
  breiten[2] = int((t[2] - t[1]) * 1.6);
  breiten[3] = int((100 - t[2]) * 1.6);
}

void TLedbarDialog::Schwelle(int welche) {
  QScrollBar* sb[3] = {SB_T1, SB_T2, SB_T3};
  QLabel* lb[3] = {LB_T1, LB_T2, LB_T3};
  // The setValue calls below come back into this method through valueChanged; the flag makes those
  // inner calls skip the ordering and only refresh the display.
  if (!ordnen_) {
    // The thresholds stay in order: the moved one pushes its neighbours.
    ordnen_ = true;
    // With thresholds 20, 50 and 80, moving the first to 70 lifts the second to 70 and leaves the
    // third. Moving the third down to 40 then pulls both others to 40.
    int v = sb[welche]->value();
    for (int k = welche + 1; k < 3; ++k)
      if (sb[k]->value() < v) sb[k]->setValue(v);
    for (int k = welche - 1; k >= 0; --k)
      if (sb[k]->value() > v) sb[k]->setValue(v);
    ordnen_ = false;
  }
  // All labels are written, because the neighbours may have moved too.
  for (int k = 0; k < 3; ++k) lb[k]->setText(QStringLiteral("> %1%").arg(sb[k]->value()));
  Streifen->update();
}

void TLedbarDialog::FarbeClick(int welche) {
  // The colour dialog works on a copy, so a cancelled choice leaves Farben as it was.
  int c = Farben[welche];
  if (!DialogHost().ChooseColor(this, c)) return;
  Farben[welche] = c;
  Streifen->update();
}

// In point mode the box is disabled but keeps its check mark, and Uebernehmen still stores it.
void TLedbarDialog::ModusGeaendert() { CB_Peakhold->setEnabled(RB_Balken->isChecked()); }

void TLedbarDialog::Fuellen(const TLEDBAR& bar) {
  Farben[0] = bar.Grundfarbe;
  Farben[1] = bar.Farbe1;
  Farben[2] = bar.Farbe2;
  Farben[3] = bar.Farbe3;
  // Set from the top down so that filling does not push stored thresholds.
  ordnen_ = true;
  SB_T1->setValue(bar.T1);
  SB_T2->setValue(bar.T2);
  SB_T3->setValue(bar.T3);
  ordnen_ = false;
  // This call is needed even if no value changed, since setValue then sends no signal and the
  // labels would stay empty. It also repaints the strip with the new colours and orders the
  // thresholds from the first upward: 60, 40, 90 become 60, 60, 90.
  Schwelle(0);
  RB_Balken->setChecked(bar.LEDModus() == TLEDBAR::Balken);
  RB_Punkt->setChecked(bar.LEDModus() == TLEDBAR::Punkt);
  // RB_Balken sends no signal if its state stays the same, so the peak hold box is brought into
  // line here.
  ModusGeaendert();
  CB_Peakhold->setChecked(bar.LEDPeakHold());
  // The exact times are kept beside the spin edits, which show whole steps only: 120 ms appears as
  // 2.
  anstiegMs_ = bar.LEDAttack();
  abfallMs_ = bar.LEDDecay();
  SE_Anstieg->setValue(anstiegMs_ / kZeitSchritt);
  SE_Abfall->setValue(abfallMs_ / kZeitSchritt);
  // Unchecking the checked button of a group has no effect; the old choice goes when the matching
  // button is checked, so the order of these lines does not matter.
  RB_Rechts->setChecked(bar.LEDOrientation() == TLEDBAR::LBrechts);
  RB_Links->setChecked(bar.LEDOrientation() == TLEDBAR::LBlinks);
  RB_Oben->setChecked(bar.LEDOrientation() == TLEDBAR::LBoben);
  RB_Unten->setChecked(bar.LEDOrientation() == TLEDBAR::LBunten);
  RB_Rund->setChecked(bar.LEDForm == TPLED::Rund);
  RB_Quer->setChecked(bar.LEDForm == TPLED::Quer);
  RB_Hoch->setChecked(bar.LEDForm == TPLED::Hoch);
  SE_Anzahl->setValue(bar.LEDAnzahl());
  SE_Groesse->setValue(bar.LEDGroesse);
  ED_Min->setText(WertToStr(bar.Von));
  ED_Max->setText(WertToStr(bar.Bis));
  // A stored name that fits no page leaves the current page in front.
  for (int i = 0; i < Seiten->count(); ++i)
    if (Seiten->widget(i)->objectName() == bar.LetzteSeite) Seiten->setCurrentIndex(i);
}

void TLedbarDialog::Uebernehmen(TLEDBAR& bar) const {
  bar.Grundfarbe = Farben[0];
  bar.Farbe1 = Farben[1];
  bar.Farbe2 = Farben[2];
  bar.Farbe3 = Farben[3];
  bar.T1 = SB_T1->value();
  bar.T2 = SB_T2->value();
  bar.T3 = SB_T3->value();
  // The last alternative is the fallback if no button of the group is checked: circle here, top
  // for the direction below.
  bar.LEDForm = RB_Quer->isChecked() ? TPLED::Quer : RB_Hoch->isChecked() ? TPLED::Hoch : TPLED::Rund;
  bar.LEDGroesse = SE_Groesse->value();
  bar.SetLEDOrientation(RB_Rechts->isChecked()  ? TLEDBAR::LBrechts
                        : RB_Links->isChecked() ? TLEDBAR::LBlinks
                        : RB_Unten->isChecked() ? TLEDBAR::LBunten
                                                : TLEDBAR::LBoben);
  bar.SetLEDModus(RB_Punkt->isChecked() ? TLEDBAR::Punkt : TLEDBAR::Balken);
  bar.SetLEDPeakHold(CB_Peakhold->isChecked());
  // A time between two steps of 50 ms stays as it was unless its spin edit changed.
  auto zeit = [](const QSpinBox* se, int vorher) {
    // With 120 ms filled in, the edit shows 2; if it still shows 2, 120 is returned, while 3 gives
    // 150. Stepping away and back to 2 keeps 120 as well.
    return se->value() == vorher / kZeitSchritt ? vorher : se->value() * kZeitSchritt;
  };
  bar.SetLEDAttack(zeit(SE_Anstieg, anstiegMs_));
  bar.SetLEDDecay(zeit(SE_Abfall, abfallMs_));
  bar.SetLEDAnzahl(SE_Anzahl->value());
  bar.Von = double(Zahlwert(ED_Min, bar.Von));
  bar.Bis = double(Zahlwert(ED_Max, bar.Bis));
  bar.LetzteSeite = Seiten->currentWidget()->objectName();
}
