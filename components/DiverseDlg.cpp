/*
 * Builds three small modal dialogs in code: a random-value range, a command line with a file
 * browser, and a number prompt configured by a constant row. Each constructor creates its widgets,
 * sets range and default, then places them in layouts; callers reach the fields through the public
 * pointers. OK and Cancel only end the dialog with accept or reject, so nothing here applies a
 * value. Captions are picked by Tr once, during construction.
 */
#include "DiverseDlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
// Sets the object name apart from the caption, so the name stays the same in both languages. The
// parent given here owns the button.
QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text) {
  auto* k = new QPushButton(text, eltern);
  k->setObjectName(QString::fromLatin1(name));
  return k;
}

// The stretch in front pushes the buttons to the right edge. The row has no parent yet; the
// addLayout call of the caller takes ownership of it, while the buttons stay children of the
// dialog.
QHBoxLayout* Knopfzeile(std::initializer_list<QPushButton*> knoepfe) {
  auto* zeile = new QHBoxLayout;
  zeile->addStretch(1);
  for (QPushButton* k : knoepfe) zeile->addWidget(k);
  return zeile;
}

// This row configures the TZahlDlg base of TSendMessageDlg; its control names match the member
// names in that class.
const TZahlDlgTyp kSendMessage{"Sonvelo 2.0 - message", "Sonvelo 2.0 - message", "Funktion (wParam)",
                               "Function (wParam)", "SE_Funktion", 0, 65535, nullptr, "OKBtn", "CancelBtn", false};
}  // namespace

// The widgets are created in the order in which they are read, because Qt derives the Tab order
// from the order of creation.
TRandomDlg::TRandomDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("RandomDlg");
  setWindowTitle(Tr(QStringLiteral("Zufallsgenerator"), QStringLiteral("Random")));
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Einstellungen"), QStringLiteral("Output")), this);
  GroupBox1->setObjectName("GroupBox1");
  // Both radio buttons share GroupBox1 as parent, which makes them exclude each other. One is
  // checked from the start, so exactly one mode is selected at any time.
  RB_Analog = new QRadioButton(
      Tr(QStringLiteral("&Analoger Ausgang (Fließkomma)"), QStringLiteral("Analogue output (float)")), GroupBox1);
  RB_Analog->setObjectName("RB_Analog");
  RB_Analog->setChecked(true);
  RB_Digital = new QRadioButton(
      Tr(QStringLiteral("&Digitaler Ausgang (binär)"), QStringLiteral("Digital output (High/Low)")), GroupBox1);
  RB_Digital->setObjectName("RB_Digital");
  Label1 = new QLabel(Tr(QStringLiteral("Der Zufallswert soll schwanken von:"), QStringLiteral("Range from:")),
                      GroupBox1);
  Label1->setObjectName("Label1");
  SE_Von = new QSpinBox(GroupBox1);
  SE_Von->setObjectName("SE_Von");
  Label2 = new QLabel(Tr(QStringLiteral("bis:"), QStringLiteral("to:")), GroupBox1);
  Label2->setObjectName("Label2");
  SE_Bis = new QSpinBox(GroupBox1);
  SE_Bis->setObjectName("SE_Bis");
  // QSpinBox starts with 0 to 99 and clamps whatever it is given, so the range has to be widened
  // before a caller sets values such as -500.
  for (QSpinBox* s : {SE_Von, SE_Bis}) s->setRange(-999999, 999999);
  Label1->setBuddy(SE_Von);
  Label2->setBuddy(SE_Bis);
  auto* gruppe = new QGridLayout(GroupBox1);
  gruppe->addWidget(RB_Analog, 0, 0, 1, 2);
  gruppe->addWidget(RB_Digital, 1, 0, 1, 2);
  gruppe->addWidget(Label1, 2, 0);
  gruppe->addWidget(SE_Von, 2, 1);
  gruppe->addWidget(Label2, 3, 0);
  gruppe->addWidget(SE_Bis, 3, 1);

  OKBtn = Knopf(this, "OKBtn", QStringLiteral("&OK"));
  // The default button answers Enter while no other button has the focus.
  OKBtn->setDefault(true);
  CancelBtn = Knopf(this, "CancelBtn", Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(GroupBox1);
  spalte->addLayout(Knopfzeile({OKBtn, CancelBtn}));
  // The dialog keeps the size its layout asks for, so captions of different length in the two
  // languages still fit and the user cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TEXEDlg::TEXEDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("EXEDlg");
  setWindowTitle(Tr(QStringLiteral("Ausführen"), QStringLiteral("Execute file")));
  Label1 = new QLabel(
      Tr(QStringLiteral("Befehlszeile:"), QStringLiteral("Enter the file to be opened or executed...")), this);
  Label1->setObjectName("Label1");
  Befehl = new QLineEdit(this);
  Befehl->setObjectName("Befehl");
  Befehl->setMinimumWidth(360);
  Label1->setBuddy(Befehl);
  Textfeld(Befehl, Tr(QStringLiteral("Befehlszeile"), QStringLiteral("Command line")));
  OKBtn = Knopf(this, "OKBtn", QStringLiteral("&OK"));
  OKBtn->setDefault(true);
  CancelBtn = Knopf(this, "CancelBtn", Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")));
  BrowseBtn = Knopf(this, "BrowseBtn", Tr(QStringLiteral("&Durchsuchen..."), QStringLiteral("&Browse...")));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The lambda has the dialog as context object, so the connection ends with the dialog.
  connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Label1);
  spalte->addWidget(Befehl);
  spalte->addLayout(Knopfzeile({OKBtn, CancelBtn, BrowseBtn}));
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Replaces the whole command line, including arguments typed before.
void TEXEDlg::BrowseBtnClick() {
  TFileDialogRequest req;
  // Programs here have no extension: all files can be chosen too.
  req.Filter = Tr(QStringLiteral("Programmdateien (*.EXE)|*.EXE|Alle Dateien|*"),
                  QStringLiteral("EXE-files (*.EXE)|*.EXE|All files|*"));
  req.DefaultExt = QStringLiteral("EXE");
  const QString name = SpeicherbareDatei(this, req);
  // An empty name means no file was chosen; the edit keeps its text.
  if (name.isEmpty()) return;
  // The quotes keep a path with a blank together as one word: C:\My Tools\a.exe is entered as
  // "C:\My Tools\a.exe", while C:\a.exe stays bare.
  Befehl->setText(name.contains(' ') ? '"' + name + '"' : name);
}

// The base constructor must have set Wert, OkKnopf and AbbrechenKnopf by the time it returns,
// since the const pointers of this class are copied from them before this body runs.
TSendMessageDlg::TSendMessageDlg() : TZahlDlg(kSendMessage) { setObjectName("SendMessageDlg"); }
