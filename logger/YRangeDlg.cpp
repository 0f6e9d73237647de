/*
 * Builds the dialog for the lower and upper end of the y axis and its unit text.
 * TYTGraf::YRangeDialog fills the three fields before showing it and reads them after OK; the
 * dialog itself changes no chart. Helper functions attach the input rules to the fields, and one
 * more check covers both ends together.
 */
#include "YRangeDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Eingabefelder.h"
#include "Sprache.h"
#include "Teilung.h"

namespace Tarvilog {

TYRangeDlg::TYRangeDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Y-Achse"));
  GroupBox1 = new QGroupBox(QStringLiteral("Bereich"), this);
  auto* grid = new QGridLayout(GroupBox1);
  Label1 = new QLabel(QStringLiteral("Min:"), GroupBox1);
  von = new QLineEdit(GroupBox1);
  von->setObjectName(QStringLiteral("von"));
  Label2 = new QLabel(QStringLiteral("Max:"), GroupBox1);
  bis = new QLineEdit(GroupBox1);
  bis->setObjectName(QStringLiteral("bis"));
  Label1->setBuddy(von);
  Label2->setBuddy(bis);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(von, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(bis, 1, 1);
  GroupBox2 = new QGroupBox(QStringLiteral("Beschriftung"), this);
  auto* unit = new QHBoxLayout(GroupBox2);
  Einheit = new QLineEdit(GroupBox2);
  Einheit->setObjectName(QStringLiteral("Einheit"));
  Zahlfeld(von, {});
  Zahlfeld(bis, {});
  Textfeld(Einheit, QString(), Tr(QStringLiteral("die Recorderdatei"), QStringLiteral("the recorder file")));
  // The check needs both fields, since the span between kMinSpanne and kMaxSpanne depends on the
  // pair. The lambda reads the fields when it is called, so it judges the current input and not
  // the empty fields of this moment.
  Pruefung(this, [this] { return EndenPruefen(von, bis, kMinSpanne, kMaxSpanne); });
  unit->addWidget(Einheit);
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(Button1);
  knoepfe->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addLayout(knoepfe);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetSprache();
}

// "Min:", "Max:" and "&OK" are missing here because they serve both languages.
void TYRangeDlg::SetSprache() {
  if (Sprache != 1) return;
  setWindowTitle(QStringLiteral("Y-Range"));
  GroupBox1->setTitle(QStringLiteral("Range"));
  GroupBox2->setTitle(QStringLiteral("Unit"));
  Button2->setText(QStringLiteral("&Cancel"));
}

}  // namespace Tarvilog
