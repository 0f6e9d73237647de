/*
 * Lets the user choose the two colours of a stopwatch and shows them on a sample time. Fuellen
 * loads the colours, and every change reported by the squares repaints the sample through
 * FaerbeVorschau. The dialog never writes to the stopwatch: after acceptance the caller reads the
 * chosen colours from S_Zeichen and S_BK.
 */
#include "UhrDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Canvas.h"
#include "FarbQuadrat.h"
#include "Sprache.h"

void FaerbeVorschau(QFrame* flaeche, TColor hintergrund, QLabel* label, TColor farbe) {
  // Each palette is copied, changed in one role and set again, so its other colours survive. The
  // background shows only if flaeche fills itself, which its creator must switch on.
  QPalette p = flaeche->palette();
  p.setColor(QPalette::Window, ToQColor(hintergrund));
  flaeche->setPalette(p);
  QPalette l = label->palette();
  l.setColor(QPalette::WindowText, ToQColor(farbe));
  label->setPalette(l);
}

TUhr_Dlg::TUhr_Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("Uhr_Dlg");
  setWindowTitle(Tr("Stopuhr", "Stop watch"));
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  GB_Farben = new QGroupBox(Tr("Farben", "Colour"), this);
  auto* fl = new QGridLayout(GB_Farben);
  L_Zeichen = new QLabel(Tr("Zeichenfarbe:", "Time:"), GB_Farben);
  L_BK = new QLabel(Tr("Hintergrund:", "Background:"), GB_Farben);
  S_Zeichen = new TFarbQuadrat(GB_Farben);
  S_Zeichen->setObjectName("S_Zeichen");
  S_BK = new TFarbQuadrat(GB_Farben);
  S_BK->setObjectName("S_BK");
  fl->addWidget(L_Zeichen, 0, 0);
  fl->addWidget(S_Zeichen, 0, 1);
  fl->addWidget(L_BK, 1, 0);
  fl->addWidget(S_BK, 1, 1);
  oben->addWidget(GB_Farben);
  GB_Vorschau = new QGroupBox(Tr("Vorschau", "Preview"), this);
  auto* vl = new QVBoxLayout(GB_Vorschau);
  Shape1 = new QFrame(GB_Vorschau);
  // A plain child frame does not paint its Window colour by itself; without this the chosen
  // background would stay invisible.
  Shape1->setAutoFillBackground(true);
  auto* sl = new QVBoxLayout(Shape1);
  // The sample has the form that the stopwatch gives a count of zero.
  L_Vorschau = new QLabel(QStringLiteral("00:00:00:0"), Shape1);
  QFont f(MapFontFamily(QStringLiteral("Arial")));
  f.setPixelSize(16);
  f.setBold(true);
  L_Vorschau->setFont(f);
  sl->addWidget(L_Vorschau);
  vl->addWidget(Shape1);
  oben->addWidget(GB_Vorschau);
  haupt->addLayout(oben);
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
  // The new colour passed in is not needed, because Vorschau asks both squares for their current
  // colours.
  S_Zeichen->OnFarbe = [this](TColor) { Vorschau(); };
  S_BK->OnFarbe = [this](TColor) { Vorschau(); };
  // The size is fixed last, when the layout holds all its widgets and the hint covers them.
  setFixedSize(sizeHint());
}

void TUhr_Dlg::Fuellen(TColor zeit, TColor hintergrund) {
  S_Zeichen->SetFarbe(zeit);
  S_BK->SetFarbe(hintergrund);
  // The preview is refreshed once both squares are set, so it starts with the matching pair of
  // colours.
  Vorschau();
}

void TUhr_Dlg::Vorschau() { FaerbeVorschau(Shape1, S_BK->Farbe(), L_Vorschau, S_Zeichen->Farbe()); }
