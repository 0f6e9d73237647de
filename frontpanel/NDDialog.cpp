/*
 * Edits the look and the number format of a TNumDisplay on two pages. Fuellen copies the display's
 * state into the controls and into the working copies schrift_, hintergrund_ and format_; the
 * controls' signals change these copies and refresh the preview or the range text. Uebernehmen
 * writes them back to the display, which is untouched until then. For a display in text mode only
 * the design page is offered and only font and background are written.
 */
#include "NDDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "NumDisplay.h"
#include "Sprache.h"

namespace {
// "0,001 mV" in the chosen font at 19 pixels, on the chosen background.
class TNDVorschau : public QWidget {
 public:
  // Keeps a pointer to the dialog instead of copies of font and colour, so a plain update() is
  // enough to show a change. The dialog is its ancestor and outlives it.
  TNDVorschau(const TNDDialog* dlg, QWidget* parent) : QWidget(parent), dlg_(dlg) { setFixedSize(150, 32); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(dlg_->Hintergrund()));
    TCanvas c(&p);
    c.Font = dlg_->Schrift();
    // The height is replaced after the whole font is copied, so the sample fits the fixed 32-pixel
    // strip whatever size is chosen.
    c.Font.Height = 19;
    c.TransparentText = true;
    c.TextOut(6, 5, QStringLiteral("0,001 mV"));
  }

 private:
  const TNDDialog* dlg_;
};

// n copies of the digit, the last one turned into "1": the smallest step.
QString KleinsterSchritt(int n) {
  // Three digits give "001". A count of zero or less gives an empty string, which has no last
  // character to replace; the floating format reaches this with a digit count of 0 or 1.
  QString s(n, QChar('0'));
  if (!s.isEmpty()) s[s.size() - 1] = '1';
  return s;
}
}  // namespace

TNDDialog::TNDDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("NDDialog");
  setWindowTitle(QStringLiteral("Display"));
  schrift_.Name = QStringLiteral("Arial");
  schrift_.Height = 20;
  schrift_.Style = fsBold;
  auto* haupt = new QVBoxLayout(this);
  Seiten = new QTabWidget(this);
  haupt->addWidget(Seiten);

  Ausgabeformat = new QWidget;
  Ausgabeformat->setObjectName("Ausgabeformat");
  auto* al = new QVBoxLayout(Ausgabeformat);
  auto* anzeige = new QGroupBox(Tr("Anzeige", "Display format"), Ausgabeformat);
  auto* gl = new QGridLayout(anzeige);
  FixedBtn = new QRadioButton(Tr("Komma &fest:", "&Fixed"), anzeige);
  FloatBtn = new QRadioButton(Tr("&Komma", "F&loat"), anzeige);
  // The digit counts take every value the display holds.
  VK = new QSpinBox(anzeige);
  VK->setRange(0, TNumDisplay::MaxStellen);
  // The starting values remain in the fields of the format a display does not use, because Fuellen
  // loads digit counts only for the format in force.
  VK->setValue(4);
  NK = new QSpinBox(anzeige);
  NK->setRange(0, TNumDisplay::MaxStellen);
  NK->setValue(2);
  fStellen = new QSpinBox(anzeige);
  fStellen->setRange(0, TNumDisplay::MaxStellen);
  fStellen->setValue(4);
  Zero = new QCheckBox(Tr("führende &Nullen unterdrücken", "Suppress leading zero"), anzeige);
  auto* vorkomma = new QLabel(Tr("Vorkomma", "Digits"), anzeige);
  auto* nachkomma = new QLabel(Tr("Nachkomma", "Digits"), anzeige);
  vorkomma->setBuddy(VK);
  nachkomma->setBuddy(NK);
  gl->addWidget(FixedBtn, 0, 0);
  gl->addWidget(vorkomma, 0, 1);
  gl->addWidget(VK, 0, 2);
  gl->addWidget(nachkomma, 0, 3);
  gl->addWidget(NK, 0, 4);
  gl->addWidget(Zero, 1, 0, 1, 5);
  gl->addWidget(FloatBtn, 2, 0);
  gl->addWidget(new QLabel(Tr("fließend:", ""), anzeige), 3, 0);
  auto* stellen = new QLabel(Tr("Stellen", "Digits"), anzeige);
  stellen->setBuddy(fStellen);
  gl->addWidget(stellen, 2, 1);
  gl->addWidget(fStellen, 2, 2);
  al->addWidget(anzeige);
  auto* bereich = new QGroupBox(Tr("Anzeigebereich", "Range"), Ausgabeformat);
  auto* bl = new QVBoxLayout(bereich);
  von = new QLabel(bereich);
  bis = new QLabel(bereich);
  bl->addWidget(von);
  bl->addWidget(bis);
  al->addWidget(bereich);
  auto* einheit = new QHBoxLayout;
  auto* einheitLabel = new QLabel(Tr("Einheit", "Unit"), Ausgabeformat);
  einheit->addWidget(einheitLabel);
  EEinheit = new QLineEdit(Ausgabeformat);
  EEinheit->setMaxLength(255);
  einheitLabel->setBuddy(EEinheit);
  Textfeld(EEinheit);
  einheit->addWidget(EEinheit);
  Autorange = new QCheckBox(QStringLiteral("&Autorange"), Ausgabeformat);
  einheit->addWidget(Autorange);
  al->addLayout(einheit);
  Seiten->addTab(Ausgabeformat, Tr("Ausgabeformat", "Format"));

  DesignSeite = new QWidget;
  DesignSeite->setObjectName("Design");
  auto* dl = new QVBoxLayout(DesignSeite);
  auto* vorschau = new QGroupBox(Tr("Vorschau", "Preview"), DesignSeite);
  auto* vl = new QVBoxLayout(vorschau);
  // The preview receives the dialog while it is still being built; it only stores the pointer here
  // and reads through it when it paints.
  Vorschau = new TNDVorschau(this, vorschau);
  vl->addWidget(Vorschau);
  dl->addWidget(vorschau);
  auto* vorgaben = new QGroupBox(Tr("Vorgaben", "Style"), DesignSeite);
  auto* gv = new QHBoxLayout(vorgaben);
  LCDBtn = new QPushButton(QStringLiteral("L&CD"), vorgaben);
  LEDRotBtn = new QPushButton(Tr("LED &rot", "LED (red)"), vorgaben);
  LEDGruenBtn = new QPushButton(Tr("LED grü&n", "LED (green)"), vorgaben);
  for (QPushButton* b : {LCDBtn, LEDRotBtn, LEDGruenBtn}) gv->addWidget(b);
  dl->addWidget(vorgaben);
  auto* frei = new QGroupBox(Tr("Frei definiert", "Font && Colour"), DesignSeite);
  auto* fl = new QHBoxLayout(frei);
  SchriftBtn = new QPushButton(Tr("&Schriftart...", "&Font"), frei);
  HintergrundBtn = new QPushButton(Tr("&Hintergrundfarbe...", "&Background"), frei);
  fl->addWidget(SchriftBtn);
  fl->addWidget(HintergrundBtn);
  dl->addWidget(frei);
  Seiten->addTab(DesignSeite, Tr("Design", "Style"));

  auto* knoepfe = new QHBoxLayout;
  BT_OK = new QPushButton(QStringLiteral("&OK"), this);
  BT_Abbrechen = new QPushButton(Tr("&Abbrechen", "&Cancel"), this);
  BT_OK->setDefault(true);
  knoepfe->addStretch();
  knoepfe->addWidget(BT_OK);
  knoepfe->addWidget(BT_Abbrechen);
  haupt->addLayout(knoepfe);

  connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BT_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  // Both buttons are connected, so one change of choice can call FormatGewaehlt twice. That does
  // no harm, since it derives everything from the present state of the buttons.
  connect(FixedBtn, &QRadioButton::toggled, this, [this] { FormatGewaehlt(); });
  connect(FloatBtn, &QRadioButton::toggled, this, [this] { FormatGewaehlt(); });
  connect(Zero, &QCheckBox::toggled, this, [this](bool an) {
    // The option goes straight into format_, which the range text reads, so it must be set before
    // BereichAnzeigen.
    format_.Set(TFormatOption::NoZero, an);
    BereichAnzeigen();
  });
  for (QSpinBox* s : {VK, NK, fStellen}) connect(s, &QSpinBox::valueChanged, this, [this] { BereichAnzeigen(); });
  connect(EEinheit, &QLineEdit::textChanged, this, [this] { BereichAnzeigen(); });
  connect(LCDBtn, &QPushButton::clicked, this, [this] { Vorgabe(clBlack, clBtnShadow); });
  connect(LEDRotBtn, &QPushButton::clicked, this, [this] { Vorgabe(clRed, RGBColor(64, 0, 0)); });
  connect(LEDGruenBtn, &QPushButton::clicked, this, [this] { Vorgabe(clLime, RGBColor(0, 64, 0)); });
  connect(SchriftBtn, &QPushButton::clicked, this, [this] {
    // The font dialog works on a copy, and the current font is replaced only when the choice is
    // confirmed.
    TFontData f = schrift_;
    if (DialogHost().ChooseFont(this, f)) SetSchrift(f);
  });
  connect(HintergrundBtn, &QPushButton::clicked, this, [this] {
    int c = hintergrund_;
    if (DialogHost().ChooseColor(this, c)) SetHintergrund(c);
  });
  FloatBtn->setChecked(true);
  FormatGewaehlt();
}

void TNDDialog::FormatGewaehlt() {
  const bool fest = FixedBtn->isChecked(), gleitend = FloatBtn->isChecked();
  VK->setEnabled(fest);
  NK->setEnabled(fest);
  Zero->setEnabled(fest);
  fStellen->setEnabled(gleitend);
  // With neither button checked, both bits stay as they are and all digit fields are disabled. A
  // display with neither format thus keeps its options through the dialog.
  if (fest || gleitend) {
    format_.Set(TFormatOption::Fixed, fest);
    format_.Set(TFormatOption::Float, gleitend);
  }
  BereichAnzeigen();
}

void TNDDialog::BereichAnzeigen() {
  const QString einheit = QChar(' ') + EEinheit->text();
  const QString vonText = Tr("von", "from"), bisText = Tr("bis", "to");
  // Fixed is tested first and wins if both bits are set. With 4 and 2 digits the range reads
  // "0000,01" to "9999,99", or from "0,01" when leading zeros are suppressed.
  if (format_.Has(TFormatOption::Fixed)) {
    const int vk = VK->value(), nk = NK->value();
    QString klein, gross = QString(vk, QChar('9'));
    if (nk > 0) {
      klein = (format_.Has(TFormatOption::NoZero) ? QStringLiteral("0") : QString(vk, QChar('0'))) + ',' +
              KleinsterSchritt(nk);
      gross += ',' + QString(nk, QChar('9'));
    } else {
      // Without decimals the smallest step is an integer digit.
      klein = format_.Has(TFormatOption::NoZero) ? QStringLiteral("1") : KleinsterSchritt(vk);
    }
    von->setText(vonText + QStringLiteral("  +/- ") + klein + einheit);
    bis->setText(bisText + QStringLiteral("    +/- ") + gross + einheit);
  } else if (format_.Has(TFormatOption::Float)) {
    // The leading "0" counts as one of the digits, so only n - 1 follow the comma: 4 digits read
    // "0,001" to "9999".
    const int n = fStellen->value();
    von->setText(vonText + QStringLiteral("  +/- 0,") + KleinsterSchritt(n - 1) + einheit);
    bis->setText(bisText + QStringLiteral("    +/- ") + QString(n, QChar('9')) + einheit);
  } else {
    von->clear();
    bis->clear();
  }
}

void TNDDialog::Vorgabe(TColor schrift, TColor hintergrund) {
  // Starts from the current font, so a preset changes the colours but keeps typeface, size and
  // style.
  TFontData f = schrift_;
  f.Color = schrift;
  SetSchrift(f);
  SetHintergrund(hintergrund);
}

void TNDDialog::SetSchrift(const TFontData& f) {
  schrift_ = f;
  Vorschau->update();
}

void TNDDialog::SetHintergrund(TColor c) {
  hintergrund_ = c;
  Vorschau->update();
}

void TNDDialog::Fuellen(const TNumDisplay& d) {
  SetSchrift(d.Font());
  SetHintergrund(d.Color);
  textModus_ = d.TextModus();
  // Stored before any control is filled, because the controls' signals already build the range
  // text from format_.
  format_ = d.NDFormat();
  const bool fest = format_.Has(TFormatOption::Fixed);
  const bool gleitend = !fest && format_.Has(TFormatOption::Float);
  if (fest) {
    VK->setValue(d.NDVorKomma());
    NK->setValue(d.NDNachKomma());
  } else if (gleitend) {
    // NDVorKomma has two meanings: digits before the comma in the fixed format, the total number
    // of digits in the floating one. Uebernehmen writes it back the same way.
    fStellen->setValue(d.NDVorKomma());
  }
  EEinheit->setText(d.NDEinheit());
  Autorange->setChecked(d.Autorange);
  // Checking a button sets the format bits it stands for; the rest stay as the display has them.
  const TFormatOptions format = format_;
  // An exclusive group does not let its checked button be unchecked. With exclusivity off, both
  // buttons can be cleared for a display that has neither format.
  FixedBtn->setAutoExclusive(false);
  FloatBtn->setAutoExclusive(false);
  FixedBtn->setChecked(fest);
  FloatBtn->setChecked(gleitend);
  FixedBtn->setAutoExclusive(true);
  FloatBtn->setAutoExclusive(true);
  Zero->setChecked(format.Has(TFormatOption::NoZero));
  // The handlers have run on in-between states: going from floating to fixed, both buttons are
  // checked for a moment and both bits set. The saved options are therefore put back before the
  // final FormatGewaehlt.
  format_ = format;
  FormatGewaehlt();
  // The stored page number is limited to the two existing tabs.
  Seiten->setCurrentIndex(std::clamp(d.Seite, 0, 1));
  if (textModus_) {
    // The design page is selected before the format tab is hidden, so the hidden page is never the
    // current one.
    Seiten->setCurrentWidget(DesignSeite);
    Seiten->setTabVisible(Seiten->indexOf(Ausgabeformat), false);
  }
}

void TNDDialog::Uebernehmen(TNumDisplay& d) const {
  d.SetFont(schrift_);
  d.SetFarbe(hintergrund_);
  // In text mode the number settings and the remembered page keep the display's own values, as
  // their controls were not on offer.
  if (textModus_) return;
  d.Autorange = Autorange->isChecked();
  d.SetNDFormat(format_);
  // Only the digit counts of the chosen format are written. In the floating format the decimals
  // stay unchanged, and with neither format both counts do.
  if (format_.Has(TFormatOption::Fixed)) {
    d.SetNDVorKomma(VK->value());
    d.SetNDNachKomma(NK->value());
  } else if (format_.Has(TFormatOption::Float)) {
    d.SetNDVorKomma(fStellen->value());
  }
  d.Seite = Seiten->currentIndex();
  d.SetNDEinheit(EEinheit->text());
}
