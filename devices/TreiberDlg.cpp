/*
 * Builds the shared frame of the driver dialogs and computes its geometry from the space the texts
 * need. The layout runs in the constructor, from FormCreate and at each show; it measures, widens
 * the column, stacks the groups and ends in the narrow state. It leaves the height in hoehe_ and
 * the right part's width in rechteBreite_, which the expander button uses to resize the form
 * without a new layout. OK checks the entries before the pin edits are stored.
 */
#include "TreiberDlg.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "Eingabefelder.h"
#include "PinEdit.h"
#include "Sprache.h"
#include "Textpassung.h"

namespace {
constexpr int kRand = 8;
constexpr int kFeldBreite = 161;
constexpr int kKnopfHoehe = 25;

// Widens a group; the controls that span its inside widen with it.
void Verbreitere(QWidget& gruppe, int breite) {
  // A child spans the group when its left and right margins are equal. In a group 161 wide, one at
  // x 8 with width 145 leaves 8 at the right, so at width 200 it becomes 184; other children keep
  // their size.
  const int alt = gruppe.width();
  if (alt == breite) return;
  for (QWidget* c : gruppe.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c->x() > 0 && c->x() == alt - c->x() - c->width()) SetzeGeometrie(*c, c->x(), c->y(), breite - 2 * c->x(), c->height());
  SetzeGeometrie(gruppe, gruppe.x(), gruppe.y(), breite, gruppe.height());
}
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
  // Gruppen is still empty here because the derived constructor has not run yet, so this pass
  // places the frame's own controls only.
  Anordnen();
}

// With the left edge at 8 and a column of 161 this gives 20 + 161 = 181.
int TTreiberDlg::SchmaleBreite() const {
  return int(std::lrint(FeldTitel->x() * 2.5)) + FeldTitel->width();
}

int TTreiberDlg::BreiteBreite() const { return FeldTitel->x() * BreitFaktor + FeldTitel->width() + rechteBreite_; }

void TTreiberDlg::FormCreate() { Anordnen(); }

void TTreiberDlg::showEvent(QShowEvent* e) {
  Anordnen();
  QDialog::showEvent(e);
}

void TTreiberDlg::Anordnen() {
  std::vector<QGroupBox*> spalte{FeldTitel};
  spalte.insert(spalte.end(), Gruppen.begin(), Gruppen.end());
  int breite = kFeldBreite;
  // Hidden groups count towards the width too, although they get no place in the stack below.
  for (QGroupBox* g : spalte) {
    PasseAnTexte(*g);
    breite = std::max(breite, g->width());
  }
  breite = std::max(breite, Textbedarf(*OptionsBtn).width());
  // OK and cancel share one row at equal width, so the longer caption counts twice, plus the gap.
  breite = std::max(breite, 2 * std::max(Textbedarf(*OkKnopf).width(), Textbedarf(*AbbrechenKnopf).width()) + kRand);
  const bool memoInSpalte = !MemoUnterPinEdit && !Memo1->isHidden();
  // The text is measured at the width it will have.
  Memo1->resize(MemoUnterPinEdit ? std::max(Memo1->width(), PinEdit1->width()) : breite, Memo1->height());
  if (memoInSpalte) {
    breite = std::max(breite, Textbedarf(*Memo1).width());
    Memo1->resize(breite, Memo1->height());
  }
  for (QGroupBox* g : spalte) Verbreitere(*g, breite);

  int y = FeldTitel->y() + FeldTitel->height() + kRand;
  for (QGroupBox* g : Gruppen) {
    if (g->isHidden()) continue;
    g->move(kRand, y);
    y += g->height() + kRand;
  }
  OptionsBtn->setGeometry(kRand, y, breite, kKnopfHoehe);
  y += kKnopfHoehe + kRand;

  const int memoHoehe = Memo1->toPlainText().isEmpty() ? 0 : Textbedarf(*Memo1).height();
  // The default factor turns a narrow width of 181 into 317; the contents can only raise this
  // height.
  int hoehe = int(std::lrint(SchmaleBreite() * HoehenFaktor));
  // OK and cancel below the text, or at least a little below the expander.
  hoehe = std::max(hoehe, (memoInSpalte ? y + memoHoehe + kRand : y - kRand / 2) + kKnopfHoehe + kRand);
  PinEdit1->move(kRand * 3 + breite, kRand);
  hoehe = std::max(hoehe, PinEdit1->y() + PinEdit1->height() + kRand);
  rechteBreite_ = PinEdit1->width();
  if (MemoUnterPinEdit) {
    const int memoY = PinEdit1->y() + PinEdit1->height() + kRand;
    rechteBreite_ = std::max(rechteBreite_, Textbedarf(*Memo1).width());
    hoehe = std::max(hoehe, memoY + memoHoehe + kRand);
    Memo1->setGeometry(PinEdit1->x(), memoY, rechteBreite_, hoehe - kRand - memoY);
  }
  const int knopfY = hoehe - kRand - kKnopfHoehe;
  if (memoInSpalte) Memo1->setGeometry(kRand, y, breite, std::max(0, knopfY - kRand - y));
  // For a column of 161 each button gets 76. Cancel starts at the left edge and OK ends at the
  // right edge, so an odd remainder goes into the gap.
  const int halbe = (breite - kRand) / 2;
  AbbrechenKnopf->setGeometry(kRand, knopfY, halbe, kKnopfHoehe);
  OkKnopf->setGeometry(kRand + breite - halbe, knopfY, halbe, kKnopfHoehe);
  hoehe_ = hoehe;
  // Must come last, since it sizes the form from hoehe_ and rechteBreite_. It also folds the
  // dialog each time it is shown.
  SetErweitert(false);
}

void TTreiberDlg::SetErweitert(bool erweitert) {
  Erweitert = erweitert;
  // Beyond the narrow form's edge they would be cut; they show with the form's right part.
  PinEdit1->setVisible(erweitert);
  if (MemoUnterPinEdit) Memo1->setVisible(erweitert);
  setFixedSize(erweitert ? BreiteBreite() : SchmaleBreite(), hoehe_);
}

void TTreiberDlg::OptionsBtnClick() { SetErweitert(!Erweitert); }

void TTreiberDlg::OKBtnClick() {
  // Nothing is taken from entries that fail their checks; the dialog stays open.
  if (!EingabenPruefen(*this)) return;
  PinEdit1->Uebernehmen();
  accept();
}

void TTreiberDlg::SetMemo(const QStringList& zeilen) { Memo1->setPlainText(zeilen.join(QLatin1Char('\n'))); }
