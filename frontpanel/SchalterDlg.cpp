/*
 * Builds the switch's property dialog and carries the settings between it and the element. Fuellen
 * copies the element's state into the controls and the preview button. While the dialog is open,
 * the gradient, font, caption and text effect act on the preview alone. Uebernehmen then writes
 * the chosen look back to the element, so dropping the dialog without that call leaves the element
 * unchanged.
 */
#include "SchalterDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "GradBtn.h"
#include "Schalter.h"
#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
// The lists are ordered for the user, not as the kinds are numbered.
const TSchalterTyp kTypListe[] = {Kippschalter, Wippschalter, Druckschalter, Drehschalter};
// The position in this list is the index in CB_Farbe, and the list above does the same for CB_Typ:
// index 1 is rot although its enum value is 3. The texts added in the constructor must keep the
// same order.
const TFarbe kFarbListe[] = {schwarz, rot, gelb, gruen, blau};

// A value missing from the list gives 0, so the box then shows its first entry.
template <class T, size_t N>
int IndexIn(const T (&liste)[N], T wert) {
  for (size_t i = 0; i < N; ++i)
    if (liste[i] == wert) return int(i);
  return 0;
}

void ZeigeFarbe(QPushButton* b, TColor c) {
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(c).name()));
}
}  // namespace

// No radio button is checked here, so Fuellen has to run before the dialog is shown or read back.
TSchalterDlg::TSchalterDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("SchalterDlg");
  setWindowTitle(Tr("Schalter / Taster", "Switch / Push button"));
  auto* haupt = new QVBoxLayout(this);

  // Radio buttons exclude each other only within one parent widget. Each set therefore has a
  // parent of its own, here a plain QWidget, further down the group boxes; in a shared parent,
  // checking one would uncheck the others.
  auto* darstellung = new QWidget(this);
  auto* dl = new QHBoxLayout(darstellung);
  RB_Schalter = new QRadioButton(Tr("Darstellung als &Schalter", "Classic"), darstellung);
  RB_Flaeche = new QRadioButton(Tr("Darstellung als Schalt&fläche", "Modern"), darstellung);
  dl->addWidget(RB_Schalter);
  dl->addWidget(RB_Flaeche);
  haupt->addWidget(darstellung);

  GB_Bild = new QGroupBox(this);
  auto* bl = new QGridLayout(GB_Bild);
  CB_Typ = new QComboBox(GB_Bild);
  CB_Typ->addItems(Sprache == 1 ? QStringList{"Flip switch", "Bob switch", "Button switch", "Rotary switch"}
                                : QStringList{"Kippschalter", "Wippschalter", "Druckschalter", "Drehschalter"});
  CB_Farbe = new QComboBox(GB_Bild);
  CB_Farbe->addItems(Sprache == 1 ? QStringList{"black/white", "red", "yellow", "green", "blue"}
                                  : QStringList{QString::fromUtf8("schwarz/weiß"), "rot", "gelb",
                                                QString::fromUtf8("grün"), "blau"});
  bl->addWidget(new QLabel(Tr("Typ:", "Type:"), GB_Bild), 0, 0);
  bl->addWidget(CB_Typ, 0, 1);
  bl->addWidget(new QLabel(Tr("Farbe:", "Colour:"), GB_Bild), 1, 0);
  bl->addWidget(CB_Farbe, 1, 1);
  haupt->addWidget(GB_Bild);

  GB_Knopf = new QGroupBox(this);
  auto* kl = new QGridLayout(GB_Knopf);
  auto* beschriftung = new QGroupBox(Tr("Beschriftung", "Inscription"), GB_Knopf);
  auto* bsl = new QHBoxLayout(beschriftung);
  ED_Beschriftung = new QLineEdit(beschriftung);
  Textfeld(ED_Beschriftung);
  BT_Schrift = new QPushButton(Tr("&Schriftart...", "&Font"), beschriftung);
  bsl->addWidget(ED_Beschriftung);
  bsl->addWidget(BT_Schrift);
  kl->addWidget(beschriftung, 0, 0, 1, 2);

  auto* verlauf = new QGroupBox(Tr("Farbverlauf", "Colour"), GB_Knopf);
  auto* vl = new QGridLayout(verlauf);
  FB_Von = new QPushButton(verlauf);
  FB_Bis = new QPushButton(verlauf);
  FB_Von->setFixedSize(24, 18);
  FB_Bis->setFixedSize(24, 18);
  RB_Horizontal = new QRadioButton(QStringLiteral("&Horizontal"), verlauf);
  RB_Vertikal = new QRadioButton(QStringLiteral("&Vertikal"), verlauf);
  vl->addWidget(new QLabel(Tr("von:", "From:"), verlauf), 0, 0);
  vl->addWidget(FB_Von, 0, 1);
  vl->addWidget(new QLabel(Tr("bis:", "To:"), verlauf), 1, 0);
  vl->addWidget(FB_Bis, 1, 1);
  vl->addWidget(RB_Horizontal, 0, 2);
  vl->addWidget(RB_Vertikal, 1, 2);
  kl->addWidget(verlauf, 1, 0);

  auto* effekt = new QGroupBox(Tr("Texteffekt", "Text"), GB_Knopf);
  auto* el = new QVBoxLayout(effekt);
  RB_Kein = new QRadioButton(Tr("&kein", "&Normal"), effekt);
  RB_Raised = new QRadioButton(Tr("&raised", "&Raised"), effekt);
  RB_Lowered = new QRadioButton(Tr("&lowered", "&Lowered"), effekt);
  el->addWidget(RB_Kein);
  el->addWidget(RB_Raised);
  el->addWidget(RB_Lowered);
  kl->addWidget(effekt, 1, 1);

  auto* vorschau = new QGroupBox(Tr("Vorschau", "Preview"), GB_Knopf);
  auto* vsl = new QHBoxLayout(vorschau);
  Vorschau = new TGradBtn(vorschau);
  Vorschau->setObjectName("Vorschau");
  Vorschau->setFixedSize(109, 41);
  Vorschau->SetShowFocus(false);
  vsl->addWidget(Vorschau);
  kl->addWidget(vorschau, 2, 0, 1, 2);
  haupt->addWidget(GB_Knopf);

  GB_Default = new QGroupBox(QStringLiteral("Default"), this);
  auto* gdl = new QHBoxLayout(GB_Default);
  RB_Aus = new QRadioButton(QStringLiteral("O&ff"), GB_Default);
  RB_An = new QRadioButton(QStringLiteral("O&n"), GB_Default);
  gdl->addWidget(RB_Aus);
  gdl->addWidget(RB_An);
  haupt->addWidget(GB_Default);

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
  connect(RB_Schalter, &QRadioButton::toggled, this, [this] { DarstellungGeaendert(); });
  connect(RB_Flaeche, &QRadioButton::toggled, this, [this] { DarstellungGeaendert(); });
  // A change within a set fires toggled twice, for the button that goes off and the one that goes
  // on; only the second is passed on.
  for (QRadioButton* rb : {RB_Horizontal, RB_Vertikal, RB_Kein, RB_Raised, RB_Lowered})
    connect(rb, &QRadioButton::toggled, this, [this](bool an) {
      if (an) StilGeaendert();
    });
  connect(ED_Beschriftung, &QLineEdit::textChanged, this, [this](const QString& t) { Vorschau->SetCaption(t); });
  connect(BT_Schrift, &QPushButton::clicked, this, [this] { SchriftClick(); });
  connect(FB_Von, &QPushButton::clicked, this, [this] { FarbfeldClick(true); });
  connect(FB_Bis, &QPushButton::clicked, this, [this] { FarbfeldClick(false); });
  // Puts the starting colours into the colour boxes and the preview, which must both exist by now.
  SetVonFarbe(von_);
  SetBisFarbe(bis_);
}

// Disabling a group keeps its contents, so switching back and forth between the looks loses no
// input.
void TSchalterDlg::DarstellungGeaendert() {
  bool flaeche = RB_Flaeche->isChecked();
  GB_Bild->setEnabled(!flaeche);
  GB_Knopf->setEnabled(flaeche);
}

// Looks at both sets whichever button changed. A set with nothing checked leaves that part of the
// preview as it is.
void TSchalterDlg::StilGeaendert() {
  if (RB_Horizontal->isChecked()) Vorschau->SetGradientStyle(gsHorizontal);
  if (RB_Vertikal->isChecked()) Vorschau->SetGradientStyle(gsVertical);
  if (RB_Kein->isChecked()) Vorschau->SetTextStyle(tsNormal);
  if (RB_Raised->isChecked()) Vorschau->SetTextStyle(tsRaised);
  if (RB_Lowered->isChecked()) Vorschau->SetTextStyle(tsInset);
}

// The start colour also serves as the highlight of raised or lowered text, the end colour as its
// shadow; Uebernehmen derives the two text colours in the same way.
void TSchalterDlg::SetVonFarbe(TColor c) {
  von_ = c;
  ZeigeFarbe(FB_Von, c);
  Vorschau->SetBeginColor(c);
  Vorschau->SetTxtHiliteClr(c);
}

void TSchalterDlg::SetBisFarbe(TColor c) {
  bis_ = c;
  ZeigeFarbe(FB_Bis, c);
  Vorschau->SetEndColor(c);
  Vorschau->SetTxtShadowClr(c);
}

// The chooser works on a local copy, so a cancelled choice changes neither the stored colour nor
// the preview.
void TSchalterDlg::FarbfeldClick(bool von) {
  int c = von ? von_ : bis_;
  if (!DialogHost().ChooseColor(this, c)) return;
  if (von)
    SetVonFarbe(c);
  else
    SetBisFarbe(c);
}

// Font and colour have no control of their own to hold the value: the preview button keeps the
// font until Uebernehmen fetches it.
void TSchalterDlg::SchriftClick() {
  TFontData f = Vorschau->Font();
  if (DialogHost().ChooseFont(this, f)) Vorschau->SetFont(f);
}

// The element's inner button must exist even in the picture look, because its caption, colours and
// styles are read without a test.
void TSchalterDlg::Fuellen(const TSchalter& s) {
  const TGradBtn* k = s.Knopf();
  RB_Flaeche->setChecked(s.Schaltflaeche());
  RB_Schalter->setChecked(!s.Schaltflaeche());
  DarstellungGeaendert();
  ED_Beschriftung->setText(k->Caption());
  Vorschau->SetCaption(k->Caption());
  SetVonFarbe(k->BeginColor());
  SetBisFarbe(k->EndColor());
  // Set directly and not only through the radio buttons: in a new dialog, a style that has no
  // button leaves its set unchecked, stays in the preview and returns unchanged through
  // Uebernehmen.
  Vorschau->SetGradientStyle(k->GradientStyle());
  Vorschau->SetTextStyle(k->TextStyle());
  Vorschau->SetFont(k->Font());
  // Checking a radio button sets the preview's style; the element's own style comes first.
  RB_Horizontal->setChecked(k->GradientStyle() == gsHorizontal);
  RB_Vertikal->setChecked(k->GradientStyle() == gsVertical);
  RB_Kein->setChecked(k->TextStyle() == tsNormal);
  RB_Raised->setChecked(k->TextStyle() == tsRaised);
  RB_Lowered->setChecked(k->TextStyle() == tsInset);
  // Translates the kind into its list position: Druckschalter has the value 1 but stands at index
  // 2.
  CB_Typ->setCurrentIndex(IndexIn(kTypListe, s.Typ()));
  CB_Farbe->setCurrentIndex(IndexIn(kFarbListe, s.Farbe()));
  // A push button gets no choice of default state. Off is checked all the same, because
  // Uebernehmen reads RB_An in either case and so stores false.
  if (s.Taster()) {
    GB_Default->setEnabled(false);
    RB_Aus->setEnabled(false);
    RB_An->setEnabled(false);
    RB_Aus->setChecked(true);
  } else {
    RB_An->setChecked(s.DefaultZustand);
    RB_Aus->setChecked(!s.DefaultZustand);
  }
}

// Writes only the look that is checked. Changes made in the other, disabled group are dropped, and
// the element keeps its former values for them.
void TSchalterDlg::Uebernehmen(TSchalter& s) const {
  if (RB_Flaeche->isChecked()) {
    s.SetSchaltflaeche(true);
    TGradBtn* k = s.Knopf();
    k->SetCaption(ED_Beschriftung->text());
    k->SetBeginColor(Vorschau->BeginColor());
    k->SetEndColor(Vorschau->EndColor());
    // Read back from the button, so the gradient colours must be set first.
    k->SetTxtHiliteClr(k->BeginColor());
    k->SetTxtShadowClr(k->EndColor());
    k->SetGradientStyle(Vorschau->GradientStyle());
    k->SetTextStyle(Vorschau->TextStyle());
    k->SetFont(Vorschau->Font());
  } else {
    s.SetSchaltflaeche(false);
    int f = CB_Farbe->currentIndex(), t = CB_Typ->currentIndex();
    // An empty selection has index -1 and leaves the value alone; 5 and 4 are the lengths of the
    // two lists.
    if (f >= 0 && f < 5) s.SetFarbe(kFarbListe[f]);
    if (t >= 0 && t < 4) s.SetTyp(kTypListe[t]);
  }
  // The default takes effect at once: a switch that is on goes off when Off is chosen here.
  s.DefaultZustand = RB_An->isChecked();
  s.SetEingeschaltet(s.DefaultZustand);
}
