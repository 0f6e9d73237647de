/*
 * Shows an annotation's point and text in input fields and turns the buttons into modal results.
 * Fuellen copies the values in before the dialog runs; on OK the caller reads them back through
 * LiesPunkt and EditText, so cancelling leaves text and point alone. The font button is the
 * exception: it works directly on the label.
 */
#include "KommentarDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Kommentar.h"
#include "Sprache.h"
#include "Teilung.h"

TKommentarDlg::TKommentarDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("KommentarDlg");
  setWindowTitle(Tr(QStringLiteral("Beschriftung bearbeiten"), QStringLiteral("Edit inscription")));
  auto* haupt = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("kommentierter Punkt"), QStringLiteral("Point")), this);
  auto* punkt = new QGridLayout(GroupBox1);
  LabelX = new QLabel(Tr(QStringLiteral("x-Wert:"), QStringLiteral("x-value:")), GroupBox1);
  LabelY = new QLabel(Tr(QStringLiteral("y-Wert:"), QStringLiteral("y-value:")), GroupBox1);
  EditX = new QLineEdit(GroupBox1);
  EditY = new QLineEdit(GroupBox1);
  LabelX->setBuddy(EditX);
  LabelY->setBuddy(EditY);
  TZahlRegel koordinate;
  koordinate.Schrift = TZahlSchrift::System;
  Zahlfeld(EditX, koordinate);
  Zahlfeld(EditY, koordinate);
  punkt->addWidget(LabelX, 0, 0);
  punkt->addWidget(EditX, 0, 1);
  punkt->addWidget(LabelY, 1, 0);
  punkt->addWidget(EditY, 1, 1);
  haupt->addWidget(GroupBox1);

  auto* text = new QHBoxLayout;
  LabelText = new QLabel(QStringLiteral("Text:"), this);
  EditText = new QLineEdit(this);
  EditText->setMinimumWidth(200);
  LabelText->setBuddy(EditText);
  Textfeld(EditText, QString(), Tr(QStringLiteral("die Recorderdatei"), QStringLiteral("the recorder file")));
  text->addWidget(LabelText);
  text->addWidget(EditText);
  haupt->addLayout(text);

  auto* knoepfe1 = new QHBoxLayout;
  StandardBtn = new QPushButton(Tr(QStringLiteral("&Standardtext"), QStringLiteral("Default inscription")), this);
  FontBtn = new QPushButton(Tr(QStringLiteral("Schri&ftart..."), QStringLiteral("&Font...")), this);
  LoeschenBtn = new QPushButton(Tr(QStringLiteral("   Beschriftung &löschen"), QStringLiteral("      Delete inscription")), this);
  knoepfe1->addWidget(StandardBtn);
  knoepfe1->addWidget(FontBtn);
  knoepfe1->addWidget(LoeschenBtn);
  haupt->addLayout(knoepfe1);

  auto* knoepfe2 = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  CancelBtn = new QPushButton(Tr(QStringLiteral("&Abrechen"), QStringLiteral("&Cancel")), this);
  OKBtn->setDefault(true);
  knoepfe2->addStretch();
  knoepfe2->addWidget(OKBtn);
  knoepfe2->addWidget(CancelBtn);
  haupt->addLayout(knoepfe2);
  // The window follows the layout's size hint, so longer captions in the other language widen it
  // and the user cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // A third result beside accept and reject; the dialog only reports it and the caller marks the
  // annotation.
  connect(LoeschenBtn, &QPushButton::clicked, this, [this] { done(mrIgnore); });
  connect(StandardBtn, &QPushButton::clicked, this, [this] { StandardBtnClick(); });
  connect(FontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(); });
}

// Must run before the font button can do anything. The dialog keeps the point only as text, so OK
// takes over what the fields show rather than the stored doubles.
void TKommentarDlg::Fuellen(TKommentar& k) {
  kommentar_ = &k;
  EditX->setText(Zahl4(k.PunktX));
  EditY->setText(Zahl4(k.PunktY));
  EditText->setText(k.Caption());
}

bool TKommentarDlg::LiesPunkt(double& x, double& y) {
  // Stops at the first bad field, and x and y are written only when both pass.
  if (!FeldPruefen(EditX) || !FeldPruefen(EditY)) return false;
  x = double(Zahlwert(EditX));
  y = double(Zahlwert(EditY));
  return true;
}

void TKommentarDlg::StandardBtnClick() {
  double x = 0, y = 0;
  if (!LiesPunkt(x, y)) return;
  // Built from the fields, so a point just typed counts before OK; it replaces the text in the
  // field, not the label's caption.
  EditText->setText(QStringLiteral("x=") + Zahl4(x) + QStringLiteral(" ; y=") + Zahl4(y));
}

void TKommentarDlg::FontBtnClick() {
  // Null before Fuellen, and again once the label is deleted, as QPointer clears itself.
  if (!kommentar_) return;
  // On the label's own font: a choice applies at once, even when the dialog is then cancelled.
  if (DialogHost().ChooseFont(this, kommentar_->Font)) kommentar_->FontGeaendert();
}
