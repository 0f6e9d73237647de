/*
 * Lets the user choose how a number is written and previews the smallest and largest value that
 * fits. The choice lives in the bits of Format: each showing sets the widgets from it through
 * FormShow, the click handlers change it, and both end in Vorschau, which rebuilds the range text.
 * The digit counts are held by the spin boxes alone. Format changes with each click and is not put
 * back on cancel, so only the dialog's result tells whether the choice counts.
 */
#include "FormatDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "Sprache.h"
#include "Textpassung.h"

namespace {
// Bits of Format. The first, third and fourth choose the notation, the second is an option of
// fixed point: 3 is fixed point without leading zeros.
constexpr uint8_t kFest = 1, kOhneNullen = 2, kStellen = 4, kExpo = 8;

// The parent widget owns the box and deletes it. The range also limits values set by code, not
// just typed ones.
QSpinBox* Zahlfeld(QWidget* parent, const char* name, int min, int max, int x, int y) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(min, max);
  s->setGeometry(x, y, 50, 22);
  return s;
}

QLabel* Beschriftung(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, 70, 16);
  return l;
}

// n zeros, the last one made "1": the smallest step.
QString KleinsterSchritt(int n) {
  // A length of 3 gives "001"; 0 or less is raised to 1 and gives "1", so the index below is
  // valid.
  QString s(std::max(n, 1), QLatin1Char('0'));
  s[s.size() - 1] = QLatin1Char('1');
  return s;
}
}  // namespace

TFormat_Dlg::TFormat_Dlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Format_Dlg"));
  setWindowTitle(Tr(QStringLiteral("Zahlenwert formatieren"), QStringLiteral("Format value")));
  setFixedSize(330, 300);
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Ausgabeformat"), QStringLiteral("Output format")), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 314, 170);
  FixedBtn = new QRadioButton(Tr(QStringLiteral("Komma &fest:"), QStringLiteral("&Fixed")), GroupBox1);
  FixedBtn->setObjectName(QStringLiteral("FixedBtn"));
  FixedBtn->setGeometry(10, 22, 110, 20);
  VK = Zahlfeld(GroupBox1, "VK", 1, 12, 130, 22);
  Beschriftung(GroupBox1, Tr(QStringLiteral("Vorkomma"), QStringLiteral("Digits")), 184, 25);
  NK = Zahlfeld(GroupBox1, "NK", 0, 12, 130, 48);
  Beschriftung(GroupBox1, Tr(QStringLiteral("Nachkomma"), QStringLiteral("Digits")), 184, 51);
  Zero = new QCheckBox(Tr(QStringLiteral("führende &Nullen unterdrücken"), QStringLiteral("Suppress leading zero")), GroupBox1);
  Zero->setObjectName(QStringLiteral("Zero"));
  Zero->setGeometry(28, 74, 280, 20);
  FloatBtn = new QRadioButton(Tr(QStringLiteral("&Komma"), QStringLiteral("&Float")), GroupBox1);
  FloatBtn->setObjectName(QStringLiteral("FloatBtn"));
  FloatBtn->setGeometry(10, 102, 110, 20);
  Label4 = new QLabel(Tr(QStringLiteral("fließend:"), QString()), GroupBox1);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(28, 122, 90, 16);
  fStellen = Zahlfeld(GroupBox1, "fStellen", 2, 12, 130, 106);
  Beschriftung(GroupBox1, Tr(QStringLiteral("Stellen"), QStringLiteral("Digits")), 184, 109);
  ExpBtn = new QRadioButton(Tr(QStringLiteral("&wissenschaftliche Exponentialdarstellung"), QStringLiteral("&Scientific format")),
                            GroupBox1);
  ExpBtn->setObjectName(QStringLiteral("ExpBtn"));
  ExpBtn->setGeometry(10, 142, 300, 20);
  GroupBox2 = new QGroupBox(Tr(QStringLiteral("Bereich"), QStringLiteral("Range")), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(8, 184, 314, 70);
  von = new QLabel(GroupBox2);
  von->setObjectName(QStringLiteral("von"));
  von->setGeometry(10, 20, 294, 18);
  bis = new QLabel(GroupBox2);
  bis->setObjectName(QStringLiteral("bis"));
  bis->setGeometry(10, 42, 294, 18);
  Button1 = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 266, 100, 25);
  Button2 = new QPushButton(QStringLiteral("&OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(222, 266, 100, 25);
  Button2->setDefault(true);
  // The start values are set before the signals are connected, so they do not trigger the preview
  // yet.
  NK->setValue(2);
  VK->setValue(4);
  fStellen->setValue(4);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  // clicked comes only from the user, not from setChecked, so FormShow can set the buttons without
  // the handlers changing Format.
  connect(FixedBtn, &QRadioButton::clicked, this, [this] { FixedBtnClick(); });
  connect(FloatBtn, &QRadioButton::clicked, this, [this] { FloatBtnClick(); });
  connect(ExpBtn, &QRadioButton::clicked, this, [this] { ExpBtnClick(); });
  connect(Zero, &QCheckBox::clicked, this, [this] { ZeroClick(); });
  // Unlike clicked, valueChanged is also emitted when code sets a new value, so the preview
  // follows such changes too.
  for (QSpinBox* s : {VK, NK, fStellen}) connect(s, &QSpinBox::valueChanged, this, [this] { Vorschau(); });
  PasseAnTexte(*this);
}

// Brings the widgets in line with Format and leaves Format itself alone. If several notation bits
// are set, one wins: 5 is shown as fixed point, not as significant digits.
void TFormat_Dlg::FormShow() {
  // The formatter's order: fixed point before significant digits before scientific.
  const bool fest = Format & kFest, stellen = !fest && (Format & kStellen), expo = !fest && !stellen && (Format & kExpo);
  FixedBtn->setChecked(fest);
  FloatBtn->setChecked(stellen);
  ExpBtn->setChecked(expo);
  Zero->setChecked(Format & kOhneNullen);
  Zero->setEnabled(fest);
  VK->setEnabled(fest);
  NK->setEnabled(fest);
  fStellen->setEnabled(stellen);
  Vorschau();
}

// Sets one notation bit and clears the other two but keeps the zero suppression: 6 becomes 3.
void TFormat_Dlg::FixedBtnClick() {
  Zero->setEnabled(true);
  VK->setEnabled(true);
  NK->setEnabled(true);
  fStellen->setEnabled(false);
  Format = uint8_t((Format | kFest) & ~(kStellen | kExpo));
  Vorschau();
}

// The suppression bit survives although its box is disabled, so going back to fixed point restores
// the choice: 3 becomes 6 here and 3 again there.
void TFormat_Dlg::FloatBtnClick() {
  Zero->setEnabled(false);
  VK->setEnabled(false);
  NK->setEnabled(false);
  fStellen->setEnabled(true);
  Format = uint8_t((Format | kStellen) & ~(kFest | kExpo));
  Vorschau();
}

void TFormat_Dlg::ExpBtnClick() {
  // The element type is spelled out because the check box and the spin boxes have different
  // pointer types, from which none could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{Zero, VK, NK, fStellen}) w->setEnabled(false);
  Format = uint8_t((Format | kExpo) & ~(kFest | kStellen));
  Vorschau();
}

// Touches only the suppression bit, so the notation stays: 1 becomes 3 when checked and 1 again
// when unchecked.
void TFormat_Dlg::ZeroClick() {
  Format = Zero->isChecked() ? uint8_t(Format | kOhneNullen) : uint8_t(Format & ~kOhneNullen);
  Vorschau();
}

// Tests the bits in the same order as FormShow, so the range belongs to the button shown as
// chosen. With no notation bit set both lines are emptied.
void TFormat_Dlg::Vorschau() {
  const QString vonText = Tr(QStringLiteral("von"), QStringLiteral("from"));
  const QString bisText = Tr(QStringLiteral("bis"), QStringLiteral("to"));
  if (Format & kFest) {
    // With 4 and 2 digits the range is 0000,01 to 9999,99; with leading zeros suppressed it starts
    // at 0,01. Without decimals it runs from 0001, or 1 when suppressed, to 9999.
    const int vk = VK->value(), nk = NK->value();
    QString klein, gross(vk, QLatin1Char('9'));
    if (nk > 0) {
      klein = ((Format & kOhneNullen) ? QStringLiteral("0") : QString(vk, QLatin1Char('0'))) + QLatin1Char(',') +
              KleinsterSchritt(nk);
      gross += QLatin1Char(',') + QString(nk, QLatin1Char('9'));
    } else {
      // Without decimals the formatter writes no comma; the step is a whole digit.
      klein = (Format & kOhneNullen) ? QStringLiteral("1") : KleinsterSchritt(vk);
    }
    von->setText(vonText + QStringLiteral("  +/- ") + klein);
    bis->setText(bisText + QStringLiteral("    +/- ") + gross);
  } else if (Format & kStellen) {
    // One digit is taken by the zero before the comma: 4 digits give 0,001 as the smallest and
    // 9999 as the largest value.
    const int n = fStellen->value();
    von->setText(vonText + QStringLiteral("  +/- 0,") + KleinsterSchritt(n - 1));
    bis->setText(bisText + QStringLiteral("    +/- ") + QString(n, QLatin1Char('9')));
  } else if (Format & kExpo) {
    // This range is a fixed text, as none of the digit boxes applies to the scientific notation.
    von->setText(vonText + QStringLiteral("-1.234567890E+/-99"));
    bis->setText(bisText + QStringLiteral(" 1.234567890E+/-99"));
  } else {
    von->clear();
    bis->clear();
  }
}

// The widgets are set before the base class handles the event, and at each showing, so a Format
// assigned between two showings is picked up.
void TFormat_Dlg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}
