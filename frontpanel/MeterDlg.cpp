/*
 * Builds the meter's properties dialog and carries settings between its fields and a TMeter. The
 * caller runs Fuellen, shows the dialog and calls Uebernehmen only after OK, so a cancelled dialog
 * leaves the meter as it was. The colour page keeps a small preview in step with its radio
 * buttons, and FarbStil reads the chosen style for both the preview and the meter.
 */
#include "MeterDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Bauteil.h"
#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
// A small face in the chosen style: "0", "10", the word "Vorschau" and a red needle.
class TMeterVorschau : public QWidget {
 public:
  explicit TMeterVorschau(QWidget* parent) : QWidget(parent) { setFixedSize(120, 70); }
  TMeter::TFarbStil stil = TMeter::weiss;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Background and text colours repeat the face and scale colours of Farben in Meter.cpp; a
    // change there has to be made here too.
    QColor flaeche = stil == TMeter::schwarz ? Qt::black : stil == TMeter::gelb ? QColor(255, 255, 172) : Qt::white;
    QColor text = stil == TMeter::schwarz ? Qt::white : stil == TMeter::gelb ? QColor(0, 128, 128) : Qt::black;
    p.fillRect(rect(), flaeche);
    p.setPen(text);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // runs from 40 to 140 degrees, centred on the top, around (60, 70), which is also where the
    // needle starts.
    p.drawArc(QRect(10, 20, 100, 100), 40 * 16, 100 * 16);
    p.drawText(QRect(4, 40, 30, 20), Qt::AlignLeft, QStringLiteral("0"));
    p.drawText(QRect(86, 40, 30, 20), Qt::AlignRight, QStringLiteral("10"));
    p.drawText(QRect(0, 26, width(), 30), Qt::AlignHCenter | Qt::AlignTop, Tr("Vorschau", "\nPreview"));
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(60, 70, 40, 22);
  }
};

QSpinBox* Spin(QWidget* parent, int min, int max) {
  auto* s = new QSpinBox(parent);
  // The range has to be set before a value: a QSpinBox goes up to 99 by default and would cut a
  // stored 100.
  s->setRange(min, max);
  return s;
}
}  // namespace

TMeterDlg::TMeterDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("MeterDlg");
  setWindowTitle(QStringLiteral("Zeigerinstrument"));
  auto* haupt = new QVBoxLayout(this);
  Seiten = new QTabWidget(this);
  haupt->addWidget(Seiten);

  Instrument = new QWidget;
  // The object names are what LetzteSeite stores and Fuellen compares. They stay untranslated,
  // unlike the tab titles, so the remembered page does not depend on the language.
  Instrument->setObjectName("Instrument");
  auto* il = new QGridLayout(Instrument);
  ED_Titel = new QLineEdit(Instrument);
  ED_Links = new QLineEdit(Instrument);
  ED_Rechts = new QLineEdit(Instrument);
  MachPunktZahlFeld(ED_Links);
  MachPunktZahlFeld(ED_Rechts);
  ED_Einheit = new QLineEdit(Instrument);
  // The spin edits take every value the element holds (0 to 100); a new
  // meter has an inertia of 20.
  SE_Traegheit = Spin(Instrument, 0, 100);
  int zeile = 0;
  for (auto [text, feld] : {std::pair<QString, QWidget*>{Tr("Titel:", "Inscription:"), ED_Titel},
                            {Tr("Endwert links:", "Left:"), ED_Links},
                            {Tr("Endwert rechts:", "Right:"), ED_Rechts},
                            {Tr("Einheit:", "Unit:"), ED_Einheit},
                            {Tr("Trägheit:", "Slowness:"), SE_Traegheit}}) {
    auto* label = new QLabel(text, Instrument);
    label->setBuddy(feld);
    il->addWidget(label, zeile, 0);
    // The row advances only here, after the label has used it, so label and field share one row.
    il->addWidget(feld, zeile++, 1);
  }
  Zahlfeld(ED_Links, {});
  Zahlfeld(ED_Rechts, {});
  Textfeld(ED_Titel);
  Textfeld(ED_Einheit);
  // Uses the minimum span of ZielWinkel. SetBereich alone accepts ends much closer together, for
  // which the needle would get no new target.
  Pruefung(this, [this] { return EndenPruefen(ED_Links, ED_Rechts, TMeter::kMinSpanne); });
  Seiten->addTab(Instrument, Tr("Instrument", "Range"));

  Skalierung = new QWidget;
  Skalierung->setObjectName("Skalierung");
  auto* sl = new QGridLayout(Skalierung);
  SE_Skalenteile = Spin(Skalierung, 0, 100);
  SE_GrossSchritt = Spin(Skalierung, 0, 100);
  SE_GrossStart = Spin(Skalierung, 0, 100);
  zeile = 0;
  for (auto [text, feld] :
       {std::pair<QString, QSpinBox*>{Tr("Skalenteile:", "Main-divisions:"), SE_Skalenteile},
        {Tr("Skalenteile zwichen großen Skalenstrichen:", "\nSub-divisions:"), SE_GrossSchritt},
        {Tr("Große Skalenstriche  beginnen bei Skalenstrich:", "\nStart of Main-divisions:"), SE_GrossStart}}) {
    auto* label = new QLabel(text, Skalierung);
    label->setWordWrap(true);
    label->setBuddy(feld);
    sl->addWidget(label, zeile, 0);
    sl->addWidget(feld, zeile++, 1);
  }
  Seiten->addTab(Skalierung, Tr("Skalierung", "Scale"));

  Farben = new QWidget;
  Farben->setObjectName("Farben");
  auto* fl = new QHBoxLayout(Farben);
  // The typed pointer is kept for the lambda below, since the member Vorschau is a plain QWidget
  // without the style field.
  auto* vorschau = new TMeterVorschau(Farben);
  Vorschau = vorschau;
  fl->addWidget(Vorschau);
  auto* stile = new QVBoxLayout;
  RB_Weiss = new QRadioButton(Tr("weiß", "&White"), Farben);
  RB_Schwarz = new QRadioButton(Tr("schwarz", "&Black"), Farben);
  RB_Gelb = new QRadioButton(Tr("gelb", "&Yellow"), Farben);
  for (QRadioButton* rb : {RB_Weiss, RB_Schwarz, RB_Gelb}) {
    stile->addWidget(rb);
    // A change of choice signals twice, for the button switched off and the one switched on, so
    // the style is read from the buttons and not from the sender.
    connect(rb, &QRadioButton::toggled, this, [this, vorschau] {
      vorschau->stil = FarbStil();
      vorschau->update();
    });
  }
  fl->addLayout(stile);
  Seiten->addTab(Farben, Tr("Farben", "Colour"));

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
  // Checked after the connections are made, so the preview takes its style from the buttons from
  // the start.
  RB_Weiss->setChecked(true);
}

TMeter::TFarbStil TMeterDlg::FarbStil() const {
  // White is also the answer when no button is checked.
  return RB_Schwarz->isChecked() ? TMeter::schwarz : RB_Gelb->isChecked() ? TMeter::gelb : TMeter::weiss;
}

void TMeterDlg::Fuellen(const TMeter& m) {
  ED_Titel->setText(m.Caption());
  ED_Links->setText(WertToStr(m.MLinks()));
  ED_Rechts->setText(WertToStr(m.MRechts()));
  ED_Einheit->setText(m.MEinheit());
  SE_Traegheit->setValue(m.MTraegheit());
  SE_Skalenteile->setValue(m.MSkalenteile());
  SE_GrossSchritt->setValue(m.MGrossSchritt());
  SE_GrossStart->setValue(m.MGrossStart());
  // Qt ignores unchecking the checked button of an exclusive group. For a black meter the first
  // call therefore changes nothing, and checking RB_Schwarz then releases RB_Weiss.
  RB_Weiss->setChecked(m.FarbStil() == TMeter::weiss);
  RB_Schwarz->setChecked(m.FarbStil() == TMeter::schwarz);
  RB_Gelb->setChecked(m.FarbStil() == TMeter::gelb);
  // A name that matches no page leaves the current page open.
  for (int i = 0; i < Seiten->count(); ++i)
    if (Seiten->widget(i)->objectName() == m.LetzteSeite) Seiten->setCurrentIndex(i);
}

void TMeterDlg::Uebernehmen(TMeter& m) const {
  m.LetzteSeite = Seiten->currentWidget()->objectName();
  // If the range is refused, the meter keeps its old ends and still takes the settings that
  // follow.
  m.SetBereich(double(Zahlwert(ED_Links, m.MLinks())), double(Zahlwert(ED_Rechts, m.MRechts())));
  m.SetMEinheit(ED_Einheit->text());
  m.SetCaption(ED_Titel->text());
  m.SetMTraegheit(SE_Traegheit->value());
  m.SetMSkalenteile(SE_Skalenteile->value());
  m.SetMGrossSchritt(SE_GrossSchritt->value());
  m.SetMGrossStart(SE_GrossStart->value());
  m.SetFarbStil(FarbStil());
}
