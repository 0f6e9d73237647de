/*
 * Builds the settings dialog for a weather sensor by adding a list of types and a list of
 * addresses to the inherited dialog. The dialog changes no sensor itself: a new selection calls
 * BeiAenderung, whose owner works out the id and hands it back through ZeigeId for display.
 */
#include "WetterDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "Sprache.h"
#include "Wetter.h"

namespace {
constexpr int kRand = 8;
constexpr int kKnopfHoehe = 25;
constexpr int kGruppenHoehe = 104;
}  // namespace

TWetterDlg::TWetterDlg() {
  setObjectName(QStringLiteral("WetterDlg"));
  setWindowTitle(Tr(QStringLiteral("ELV-Wettersensor"), QStringLiteral("ELV weather sensor")));

  GroupBox1 = new QGroupBox(QStringLiteral("Sensor"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  // Qt's bottom() is the last row inside the rectangle, hence the + 1 before the margin.
  GroupBox1->setGeometry(FeldTitel->x(), FeldTitel->geometry().bottom() + 1 + kRand, FeldTitel->width(), kGruppenHoehe);
  Label1 = new QLabel(QStringLiteral("Sensor"), GroupBox1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 18, 145, 16);
  SensorCombo = new QComboBox(GroupBox1);
  SensorCombo->setObjectName(QStringLiteral("SensorCombo"));
  SensorCombo->setGeometry(8, 34, 145, 24);
  // Filled in table order, so a list index is also an index into WetterTypen.
  for (const TWetterTyp& t : WetterTypen()) SensorCombo->addItem(QString::fromUtf8(Sprache == 1 ? t.EintragEn : t.EintragDe));
  AdresseCombo = new QComboBox(GroupBox1);
  AdresseCombo->setObjectName(QStringLiteral("AdresseCombo"));
  AdresseCombo->setGeometry(8, 66, 50, 24);
  // The entries read 1 to 8, while their indexes 0 to 7 are the address part of the id.
  for (int i = 1; i <= 8; ++i) AdresseCombo->addItem(QString::number(i));
  AdresseLabel = new QLabel(GroupBox1);
  AdresseLabel->setObjectName(QStringLiteral("AdresseLabel"));
  AdresseLabel->setGeometry(64, 70, 92, 16);
  // Connected after both lists are filled, because adding the first entry already changes the
  // current index.
  for (QComboBox* c : {SensorCombo, AdresseCombo})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (BeiAenderung) BeiAenderung();
    });

  // No information text here: the sensor group takes its place.
  Memo1->hide();
  const int unterGruppe = GroupBox1->geometry().bottom() + 1 + kRand;
  OptionsBtn->setGeometry(kRand, unterGruppe, FeldTitel->width(), kKnopfHoehe);
}

// Both lists are blocked while they are set; otherwise showing an id would call BeiAenderung,
// which leads back here.
void TWetterDlg::ZeigeId(int id) {
  const QSignalBlocker s(SensorCombo), a(AdresseCombo);
  int typ = -1;
  const auto typen = WetterTypen();
  for (size_t i = 0; i < typen.size(); ++i)
    if (id >= typen[i].ErsteId && id < typen[i].ErsteId + typen[i].Anzahl) typ = int(i);
  // An id without a type leaves typ at -1 and the list without a selection.
  SensorCombo->setCurrentIndex(typ);
  // The types with addresses start at multiples of 8, so the low three bits are the address: 26
  // selects index 2, shown as 3. For 255 this gives index 7, but the list is then disabled.
  AdresseCombo->setCurrentIndex(id & 7);
  AdresseCombo->setEnabled(id != 255);
  // Two hex digits with a leading zero: 26 appears as $1A, 8 as $08.
  AdresseLabel->setText(QStringLiteral("Sensor-ID: $") + QStringLiteral("%1").arg(id, 2, 16, QLatin1Char('0')).toUpper() +
                        QStringLiteral(" hex"));
}
