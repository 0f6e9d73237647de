/*
 * Builds the cards' settings dialogs on top of the generic one. A dialog's constructor adds its
 * groups with Liste or Radios and finishes with Anordnen, which starts the layout. User changes in
 * these controls go through Geaendert, which stores pending pin edits and then calls BeiAenderung
 * if the card has set it.
 */
#include "KartenDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "PinEdit.h"
#include "Sprache.h"

namespace {
constexpr int kListenHoehe = 52;
constexpr int kRadioHoehe = 44;
}  // namespace

TKartenDlg::TKartenDlg(const char* name, const QString& titel, double hoehe, int breit, const char* okName,
                       const char* abbrechenName) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(titel);
  OkKnopf->setObjectName(QString::fromLatin1(okName));
  AbbrechenKnopf->setObjectName(QString::fromLatin1(abbrechenName));
  ZeigeAdressfeld();
  // The two factors are only stored here; FormCreate uses the finished set of groups and therefore
  // runs later, in Anordnen.
  HoehenFaktor = hoehe;
  BreitFaktor = breit;
}

QComboBox* TKartenDlg::Liste(const char* gruppe, const QString& titel, const char* name, const QStringList& eintraege,
                             bool editierbar) {
  auto* g = new QGroupBox(titel, this);
  g->setObjectName(QString::fromLatin1(gruppe));
  g->resize(FeldTitel->width(), kListenHoehe);
  auto* c = new QComboBox(g);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(8, 20, FeldTitel->width() - 16, 24);
  c->setEditable(editierbar);
  c->addItems(eintraege);
  // activated comes only from a choice by the user, so filling the list or setting its index in
  // code does not count as a change.
  connect(c, &QComboBox::activated, this, [this] { Geaendert(); });
  // The dialog owns the group as its Qt parent; Gruppen just records it in the order of creation.
  Gruppen.push_back(g);
  return c;
}

std::pair<QRadioButton*, QRadioButton*> TKartenDlg::Radios(const char* gruppe, const QString& titel, const char* name1,
                                                           const QString& text1, const char* name2,
                                                           const QString& text2, QGroupBox* in) {
  // Into a group of its own, or below what the given group holds.
  QGroupBox* g = in;
  int y = 18;
  if (!g) {
    g = new QGroupBox(titel, this);
    g->setObjectName(QString::fromLatin1(gruppe));
    g->resize(FeldTitel->width(), kRadioHoehe);
    Gruppen.push_back(g);
  } else {
    // A new group is 44 high with its row at 18. A second pair goes to 44 - 6 = 38 and the group
    // grows by 24 to 68; a third would go to 62.
    y = g->height() - 6;
    g->resize(g->width(), g->height() + kRadioHoehe - 20);
  }
  const int halbe = (FeldTitel->width() - 16) / 2;
  auto* a = new QRadioButton(text1, g);
  a->setObjectName(QString::fromLatin1(name1));
  a->setGeometry(8, y, halbe, 20);
  auto* b = new QRadioButton(text2, g);
  b->setObjectName(QString::fromLatin1(name2));
  b->setGeometry(8 + halbe, y, halbe, 20);
  // clicked also comes when the button was already on, so BeiAenderung must cope with a call that
  // changes nothing.
  for (QRadioButton* r : {a, b}) connect(r, &QRadioButton::clicked, this, [this] { Geaendert(); });
  return {a, b};
}

void TKartenDlg::Anordnen(bool memoUnterPinEdit) {
  // Must be set before FormCreate, which does the placing.
  MemoUnterPinEdit = memoUnterPinEdit;
  FormCreate();
}

void TKartenDlg::Geaendert() {
  // The callback may rename pins and give the editor its port list again, so edits still pending
  // in the editor have to be stored before it runs.
  PinEdit1->Uebernehmen();
  if (BeiAenderung) BeiAenderung();
}

TDlg8255::TDlg8255()
    : TKartenDlg("Dlg8255", QStringLiteral("8255-Dialog"), 1.9, 3, "OKBtn", "Button2") {
  const QString ein = Tr(QStringLiteral("als Eingang"), QStringLiteral("as input"));
  const QString aus = Tr(QStringLiteral("als Ausgang"), QStringLiteral("as output"));
  // Radios returns the buttons in the order of its arguments, so input comes first in both the tie
  // and the call; swapping just one side would invert the port's direction.
  std::tie(A_alsEingang, A_alsAusgang) = Radios("GroupBox1", QStringLiteral("Port A"), "A_alsEingang", ein, "A_alsAusgang", aus);
  std::tie(B_alsEingang, B_alsAusgang) = Radios("GroupBox2", QStringLiteral("Port B"), "B_alsEingang", ein, "B_alsAusgang", aus);
  std::tie(CL_alsEingang, CL_alsAusgang) =
      Radios("Box3", QStringLiteral("Port C, Bit 0..3"), "CL_alsEingang", ein, "CL_alsAusgang", aus);
  std::tie(CH_alsEingang, CH_alsAusgang) =
      Radios("GroupBox4", QStringLiteral("Port C, Bit 4..7"), "CH_alsEingang", ein, "CH_alsAusgang", aus);
  OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>")));
  Anordnen(true);
}

TAD12LC_Dlg::TAD12LC_Dlg()
    : TKartenDlg("AD12LC_Dlg", Tr(QStringLiteral("Kolter AD12LC Meßkarte"), QStringLiteral("Kolter AD12LC extension card")),
                 1.7, 3, "Button1", "Button2") {
  std::tie(unipolar, bipolar) = Radios("GroupBox1", Tr(QStringLiteral("Analogport"), QStringLiteral("Analogue port")),
                                       "unipolar", QStringLiteral("&unipolar"), "bipolar", QStringLiteral("&bipolar"));
  std::tie(alsEingang, alsAusgang) =
      Radios("GroupBox2", Tr(QStringLiteral("Digitalport"), QStringLiteral("Digital port")), "alsEingang",
             Tr(QStringLiteral("als &Eingang"), QStringLiteral("as &input")), "alsAusgang",
             Tr(QStringLiteral("als Aus&gang"), QStringLiteral("as &output")));
  OptionsBtn->setText(Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information")));
  Anordnen();
}
