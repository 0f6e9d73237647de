/*
 * Edits a TSchaltUhr: three colours with a live preview, an alarm time and an alarm day. Fuellen
 * loads the clock's fields into the controls and Uebernehmen stores them back, both using TagKnopf
 * to translate between day number and radio button. A colour reported by one of the squares leads
 * to Vorschau, which repaints the sample from the squares, so the clock itself stays untouched
 * until Uebernehmen.
 */
#include "SltUhrDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Canvas.h"
#include "FarbQuadrat.h"
#include "SchaltUhr.h"
#include "Eingabefelder.h"
#include "Sprache.h"
#include "Tageszeit.h"
#include "UhrDlg.h"

TSltUhr_Dlg::TSltUhr_Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("SltUhr_Dlg");
  setWindowTitle(Tr("Schaltuhr", "Timer"));
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  GB_Farben = new QGroupBox(Tr("Farben", "Colour"), this);
  auto* fl = new QGridLayout(GB_Farben);
  L_Alarm = new QLabel(Tr("Alarmfarbe:", "Alarm time:"), GB_Farben);
  L_Zeichen = new QLabel(Tr("Zeichenfarbe:", "System time:"), GB_Farben);
  L_BK = new QLabel(Tr("Hintergrund:", "Background:"), GB_Farben);
  S_Alarm = new TFarbQuadrat(GB_Farben);
  S_Zeichen = new TFarbQuadrat(GB_Farben);
  S_BK = new TFarbQuadrat(GB_Farben);
  S_Alarm->setObjectName("S_Alarm");
  S_Zeichen->setObjectName("S_Zeichen");
  S_BK->setObjectName("S_BK");
  fl->addWidget(L_Alarm, 0, 0);
  fl->addWidget(S_Alarm, 0, 1);
  fl->addWidget(L_Zeichen, 1, 0);
  fl->addWidget(S_Zeichen, 1, 1);
  fl->addWidget(L_BK, 2, 0);
  fl->addWidget(S_BK, 2, 1);
  oben->addWidget(GB_Farben);

  GB_Vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  auto* vl = new QVBoxLayout(GB_Vorschau);
  Shape1 = new QFrame(GB_Vorschau);
  // A child widget does not fill its background by default; the flag lets the palette's background
  // colour show in the sample.
  Shape1->setAutoFillBackground(true);
  auto* sl = new QVBoxLayout(Shape1);
  QFont f(MapFontFamily(QStringLiteral("Arial")));
  // A size in pixels keeps the sample text the same height whatever the screen's dpi.
  f.setPixelSize(16);
  f.setBold(true);
  L_Zeit = new QLabel(QStringLiteral("00:00:00:0"), Shape1);
  L_AlarmVorschau = new QLabel(QStringLiteral("00:00:00:0"), Shape1);
  L_Zeit->setFont(f);
  L_AlarmVorschau->setFont(f);
  sl->addWidget(L_Zeit);
  sl->addWidget(L_AlarmVorschau);
  vl->addWidget(Shape1);
  oben->addWidget(GB_Vorschau);
  haupt->addLayout(oben);

  GB_Alarm = new QGroupBox(Tr("Alarmzeit", "Alarm time"), this);
  auto* al = new QGridLayout(GB_Alarm);
  al->addWidget(new QLabel(QStringLiteral("H   :   M   :   S"), GB_Alarm), 0, 0, 1, 3);
  STD = new QSpinBox(GB_Alarm);
  MIN = new QSpinBox(GB_Alarm);
  SEK = new QSpinBox(GB_Alarm);
  // The limits keep the three numbers a valid time of day, so Uebernehmen can combine them without
  // a further check.
  STD->setRange(0, 23);
  MIN->setRange(0, 59);
  SEK->setRange(0, 59);
  Zahlfeld(STD, Tr("Alarmzeit, Stunde", "Alarm time, hour"));
  Zahlfeld(MIN, Tr("Alarmzeit, Minute", "Alarm time, minute"));
  Zahlfeld(SEK, Tr("Alarmzeit, Sekunde", "Alarm time, second"));
  al->addWidget(STD, 1, 0);
  al->addWidget(MIN, 1, 1);
  al->addWidget(SEK, 1, 2);
  RB_taeglich = new QRadioButton(Tr("täglich", "&daily"), GB_Alarm);
  RB_Mo = new QRadioButton(QStringLiteral("Mo"), GB_Alarm);
  RB_Di = new QRadioButton(Tr("Di", "Tu"), GB_Alarm);
  RB_Mi = new QRadioButton(Tr("Mi", "We"), GB_Alarm);
  RB_Do = new QRadioButton(Tr("Do", "Th"), GB_Alarm);
  RB_Fr = new QRadioButton(QStringLiteral("Fr"), GB_Alarm);
  RB_Sa = new QRadioButton(QStringLiteral("Sa"), GB_Alarm);
  RB_So = new QRadioButton(Tr("So", "Su"), GB_Alarm);
  // The display order, with Monday first; it differs from the day numbers, which TagKnopf maps.
  QRadioButton* knoepfe[] = {RB_taeglich, RB_Mo, RB_Di, RB_Mi, RB_Do, RB_Fr, RB_Sa, RB_So};
  // Rows of four below the time fields: index 5, RB_Fr, goes to row 3, column 1.
  for (int i = 0; i < 8; ++i) al->addWidget(knoepfe[i], 2 + i / 4, i % 4);
  RB_taeglich->setChecked(true);
  haupt->addWidget(GB_Alarm);

  auto* zeile = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  zeile->addStretch();
  zeile->addWidget(BT_OK);
  zeile->addWidget(BT_Abbrechen);
  haupt->addLayout(zeile);
  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  // The reported colour is ignored because Vorschau reads all three squares anew.
  for (TFarbQuadrat* q : {S_Alarm, S_Zeichen, S_BK}) q->OnFarbe = [this](TColor) { Vorschau(); };
  // Comes last, since the size hint is complete only when all layouts are filled.
  setFixedSize(sizeHint());
}

// Day 0 is daily, 1 is Sunday and 7 Saturday, so 2 yields RB_Mo. Any other number yields
// RB_taeglich, which keeps a bad stored day from indexing past the array.
QRadioButton* TSltUhr_Dlg::TagKnopf(int tag) const {
  QRadioButton* const knoepfe[] = {RB_taeglich, RB_So, RB_Mo, RB_Di, RB_Mi, RB_Do, RB_Fr, RB_Sa};
  return tag >= 0 && tag <= 7 ? knoepfe[tag] : RB_taeglich;
}

void TSltUhr_Dlg::Vorschau() {
  FaerbeVorschau(Shape1, S_BK->Farbe(), L_Zeit, S_Zeichen->Farbe());
  // FaerbeVorschau takes one label, so the alarm label is coloured here; starting from its own
  // palette leaves the other colour roles alone.
  QPalette p = L_AlarmVorschau->palette();
  p.setColor(QPalette::WindowText, ToQColor(S_Alarm->Farbe()));
  L_AlarmVorschau->setPalette(p);
}

void TSltUhr_Dlg::Fuellen(const TSchaltUhr& u) {
  S_Alarm->SetFarbe(u.Alarmfarbe);
  S_Zeichen->SetFarbe(u.Zeitfarbe);
  S_BK->SetFarbe(u.Hintergrundfarbe);
  // Called directly, so the sample is right even if setting the squares from code does not trigger
  // OnFarbe.
  Vorschau();
  int h, m, s;
  ZerlegeZeit(u.Alarmzeit, h, m, s);
  STD->setValue(h);
  MIN->setValue(m);
  SEK->setValue(s);
  // Checking one button releases the previous one, as all eight share a parent.
  TagKnopf(u.Alarmtag)->setChecked(true);
}

void TSltUhr_Dlg::Uebernehmen(TSchaltUhr& u) const {
  u.Alarmfarbe = S_Alarm->Farbe();
  u.Zeitfarbe = S_Zeichen->Farbe();
  u.Hintergrundfarbe = S_BK->Farbe();
  u.Alarmzeit = ZeitAus(STD->value(), MIN->value(), SEK->value());
  // The reverse of TagKnopf by search: the buttons are exclusive, so one number matches, and with
  // RB_So checked Alarmtag becomes 1.
  for (int tag = 0; tag <= 7; ++tag)
    if (TagKnopf(tag)->isChecked()) u.Alarmtag = tag;
}
