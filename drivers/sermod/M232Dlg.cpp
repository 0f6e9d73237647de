/*
 * Builds the M232 settings window, with the COM list on top and below it one row per line with an
 * input and an output button. A click runs through RadioClick, which calls the functions handed
 * over by the interface and then redraws the pin editor. Without those functions the buttons
 * change only their own look.
 */
#include "M232Dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "PinEdit.h"
#include "SerialPortTable.h"
#include "Sprache.h"

namespace {
constexpr int kFeld = 57, kZeile = 22;
}

TM232Dlg::TM232Dlg() : TTreiberDlg(kFeld + 8 + 8 * kZeile + 26, "OKBtn", "Button2") {
  setObjectName(QStringLiteral("M232Dlg"));
  FeldTitel->setTitle(Tr(QStringLiteral("Anschluß"), QStringLiteral("COM port")));
  FeldTitel->resize(FeldTitel->width(), kFeld);
  ComListe = new QComboBox(FeldTitel);
  ComListe->setObjectName(QStringLiteral("ComListe"));
  ComListe->setGeometry(8, 22, 145, 24);
  ComListeFuellen(*ComListe);

  Konfiguration = new QGroupBox(QStringLiteral("I/O-Pins"), this);
  Konfiguration->setObjectName(QStringLiteral("Konfiguration"));
  Konfiguration->setGeometry(FeldTitel->x(), FeldTitel->y() + kFeld + 8, FeldTitel->width(), 8 * kZeile + 26);
  for (int n = 0; n < 8; ++n) {
    // Each row has its own parent widget, since Qt makes radio buttons with the same parent
    // exclude each other.
    auto* panel = new QWidget(Konfiguration);
    panel->setObjectName(QStringLiteral("Panel%1").arg(n + 1));
    panel->setGeometry(4, 20 + n * kZeile, FeldTitel->width() - 8, kZeile);
    auto* nummer = new QLabel(QString::number(n), panel);
    nummer->setGeometry(2, 3, 12, 16);
    auto* als = new QLabel(Tr(QStringLiteral("als"), QStringLiteral("as")), panel);
    als->setGeometry(14, 3, 18, 16);
    for (int k = 0; k < 2; ++k) {
      const int tag = 2 * n + k + 1;
      auto* knopf = new QRadioButton(k == 0 ? Tr(QStringLiteral("Eingang"), QStringLiteral("  input"))
                                            : Tr(QStringLiteral("Ausgang"), QStringLiteral("output")),
                                     panel);
      knopf->setObjectName(QStringLiteral("RadioButton%1").arg(tag));
      knopf->setProperty("Tag", tag);
      knopf->setGeometry(34 + k * 60, 2, 60, 18);
      connect(knopf, &QRadioButton::clicked, this, [this, tag] { RadioClick(tag); });
      RadioButton[tag - 1] = knopf;
    }
    Panel[n] = panel;
  }
  OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information")));
  FormCreate();
  setFixedSize(width(), int(std::lrint(width() * 1.8)));
}

void TM232Dlg::ZeigeRichtung(int n, bool eingang) {
  if (n < 0 || n > 7) return;
  // setChecked does not emit clicked, so showing a direction does not switch the line.
  RadioButton[2 * n + (eingang ? 0 : 1)]->setChecked(true);
}

void TM232Dlg::RadioClick(int tag) {
  // Must come before Umschalten, which may destroy the pin being edited.
  PinEdit1->Uebernehmen();
  const int n = (tag - 1) / 2;
  const bool eingang = tag % 2 == 1;
  if (!Umschalten || !IstEingang || IstEingang(n) == eingang) return;
  Umschalten(n, eingang);
  // The switch changed the pin lists, so the port on view is shown again.
  const int port = PinEdit1->AktuellerPort;
  if (port >= 0 && size_t(port) < PinEdit1->Portliste().size()) PinEdit1->ZeigePort(PinEdit1->Portliste()[size_t(port)]);
}
