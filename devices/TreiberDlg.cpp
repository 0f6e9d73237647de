#include "TreiberDlg.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "Eingabefelder.h"
#include "PinEdit.h"
#include "Sprache.h"

namespace {
constexpr int kRand = 8;
constexpr int kFeldBreite = 161;
constexpr int kKnopfHoehe = 25;
}  // namespace

TTreiberDlg::TTreiberDlg(int feldHoehe, const char* okName, const char* abbrechenName)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  FeldTitel = new QGroupBox(this);
  FeldTitel->setObjectName(QStringLiteral("FeldTitel"));
  FeldTitel->setGeometry(kRand, kRand, kFeldBreite, feldHoehe);

  OptionsBtn = new QPushButton(this);
  OptionsBtn->setObjectName(QStringLiteral("OptionsBtn"));

  PinEdit1 = new TPinEdit(this);
  PinEdit1->move(kRand * 3 + kFeldBreite, kRand);
  Pruefung(this, [this] { return PinEdit1->EingabenOk(true); });

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setEnabled(false);
  Memo1->setFrameShape(QFrame::NoFrame);

  OkKnopf = new QPushButton(QStringLiteral("&OK"), this);
  OkKnopf->setObjectName(QString::fromLatin1(okName));
  OkKnopf->setDefault(true);
  AbbrechenKnopf = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), this);
  AbbrechenKnopf->setObjectName(QString::fromLatin1(abbrechenName));
  connect(OkKnopf, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(AbbrechenKnopf, &QPushButton::clicked, this, &QDialog::reject);
  connect(OptionsBtn, &QPushButton::clicked, this, [this] { OptionsBtnClick(); });

  const int hoehe = int(std::lrint(SchmaleBreite() * 1.75));
  const int knopfY = hoehe - kRand - kKnopfHoehe;
  const int halbe = (kFeldBreite - kRand) / 2;
  AbbrechenKnopf->setGeometry(kRand, knopfY, halbe, kKnopfHoehe);
  OkKnopf->setGeometry(kRand + kFeldBreite - halbe, knopfY, halbe, kKnopfHoehe);
  const int unterFeld = kRand + feldHoehe + kRand;
  OptionsBtn->setGeometry(kRand, unterFeld, kFeldBreite, kKnopfHoehe);
  const int memoY = unterFeld + kKnopfHoehe + kRand;
  Memo1->setGeometry(kRand, memoY, kFeldBreite, std::max(0, knopfY - kRand - memoY));
}

int TTreiberDlg::SchmaleBreite() const {
  return int(std::lrint(FeldTitel->x() * 2.5)) + FeldTitel->width();
}

int TTreiberDlg::BreiteBreite() const { return FeldTitel->x() * 4 + FeldTitel->width() + PinEdit1->width(); }

void TTreiberDlg::FormCreate() {
  Erweitert = false;
  const int breite = SchmaleBreite();
  setFixedSize(breite, int(std::lrint(breite * 1.75)));
}

void TTreiberDlg::OptionsBtnClick() {
  Erweitert = !Erweitert;
  setFixedSize(Erweitert ? BreiteBreite() : SchmaleBreite(), height());
}

void TTreiberDlg::OKBtnClick() {
  // Nothing is taken from entries that fail their checks; the dialog stays open.
  if (!EingabenPruefen(*this)) return;
  PinEdit1->Uebernehmen();
  accept();
}

void TTreiberDlg::SetMemo(const QStringList& zeilen) { Memo1->setPlainText(zeilen.join(QLatin1Char('\n'))); }
