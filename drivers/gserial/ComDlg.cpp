/*
 * Builds the settings dialog shared by the serial components and keeps the texts and number format
 * that its sub-dialogs edit. ZeigeArt fits the one form to a kind of component by showing its help
 * text and buttons. The sub-dialogs work on copies, and the fields here change only when one is
 * confirmed. The form opens narrow, and OptionsBtnClick uncovers the pin editor to the right. OK
 * closes it only after the entries have passed their checks and the pin editor has taken over its
 * own.
 */
#include "ComDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "ByteDlg.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "FormatDlg.h"
#include "FrameDlg.h"
#include "PinEdit.h"
#include "SerialPortTable.h"
#include "Sprache.h"
#include "SyncDlg.h"
#include "Textpassung.h"

namespace {
constexpr int kRand = 8;
// The pin editor starts here, to the right of everything else, so the form hides it simply by
// ending there.
constexpr int kPinEditLinks = 400;

// The lists differ only in name, entries and height on the form; x and width are fixed so that
// they line up in one column of the parameter box.
QComboBox* Liste(QWidget* parent, const char* name, const QStringList& eintraege, int y) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(eintraege);
  c->setGeometry(80, y, 95, 22);
  return c;
}

QPushButton* Knopf(QWidget* parent, const char* name, const QString& text, int x, int y, int breite) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(x, y, breite, 25);
  return b;
}

QStringList Zeilen(std::initializer_list<const char*> zeilen) {
  QStringList l;
  // The texts hold umlauts as UTF-8, so fromLatin1, which serves for the plain object names, would
  // garble them here.
  for (const char* z : zeilen) l << QString::fromUtf8(z);
  return l;
}

QStringList ByteText() {
  // Language 1 gets the English text and every other value the German one. The line breaks are set
  // by hand to suit the narrow memo.
  if (Sprache == 1)
    return Zeilen({"The byte from the data inputs D0..7", "is send via the COM port.", "", "Enter the COM parameters.", "",
                   "You may add frame bytes. The prefix ", "introduces the transmittion. The",
                   "suffix is send after transmittion."});
  return Zeilen({"Sie können das Byte (8-Bit) an den", "Dateneingängen D0..D7 über die", "seriellen Schnittstellen ausgeben.",
                 "", "Geben Sie die Schnittstelle und die ", "zugehörigen Parameter an.", "", "Optional kann die Übertragung",
                 "eingerahmt werden, d.h. es wird ", "zunächtst ein Prefix gesendet, dann",
                 "das Byte und schließlich ein Suffix."});
}

QStringList BytefolgeText() {
  if (Sprache == 1)
    return Zeilen({"You may enter 256 byte sequences", "and select them via the DS0...DS7",
                   "inputs to send them to the COM port.", "", "You may add frame bytes. The prefix ",
                   "introduces the transmission. The", "suffix is send after transmission."});
  return Zeilen({"Sie können 256 Bytefolgen ", "definieren und über DS0..DS7 ", "selektieren und über die",
                 "seriellen Schnittstellen ausgeben.", "", "Optional kann die Übertragung", "eingerahmt werden, d.h. es wird ",
                 "zunächtst ein Prefix gesendet, dann", "die Bytefolge und schließlich ein ", "Suffix."});
}

QStringList ZahlText() {
  if (Sprache == 1)
    return Zeilen({"The value from the input Z is", "formatted and send via the COM port.", "", "Enter the COM parameters.", "",
                   "You may add frame bytes. The prefix ", "introduces the transmittion. The",
                   "suffix is send after transmittion."});
  return Zeilen({"Sie können einen Zahlenwert", "formatieren und über die", "seriellen Schnittstellen ausgeben.", "",
                 "Optional kann die Übertragung", "eingerahmt werden, d.h. es wird ", "zunächtst ein Prefix gesendet, dann",
                 "die Zahl und schließlich ein Suffix."});
}

QStringList ByteRecText() {
  if (Sprache == 1)
    return Zeilen({"This component receives a byte", "from the serial interface.", "", "A positive edge at the REC input",
                   "prepares the component to receive", "data."});
  return Zeilen({"Sie können ein einzelnes Byte", "über die ser. Schnittstellen ", "empfangen. ", "",
                 "Eine positive Flanke am REC-", "Eingang macht das Bauteil", "empfangsbereit. BSY zeigt an,",
                 "daß das Bauteil auf ein Byte", "wartet."});
}

QStringList ZahlRecText() {
  if (Sprache == 1)
    return Zeilen({"This component receives a numeric", "value in ASCII format from the COM", "port:", "",
                   "- Integer\t\t 123", "- Float\t\t-123.456", "- Scientific\t-123.456E-12", "",
                   "The values must be separated with", "one or more sync. bytes."});
  return Zeilen({"Sie können einen Zahlenwert", "als ASCII-String über die ser.", "Schnittstellen empfangen, z.B.",
                 "- Integer:                123", "- Fließkomma:         -123.456", "- wissenschaftlich:  -0.12E-12", "",
                 "Die Zahlenwerte müssen durch", "ein oder mehrere Synchron-", "zeichen voneinander getrennt ", "sein. "});
}
}  // namespace

TComDlg::TComDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("ComDlg"));
  FeldTitel = new QGroupBox(Tr(QStringLiteral("Anschluß"), QStringLiteral("COM port")), this);
  FeldTitel->setObjectName(QStringLiteral("FeldTitel"));
  FeldTitel->setGeometry(kRand, kRand, 185, 54);
  ComListe = new QComboBox(FeldTitel);
  ComListe->setObjectName(QStringLiteral("ComListe"));
  ComListe->setGeometry(10, 22, 165, 22);
  ComListeFuellen(*ComListe);

  GroupBox1 = new QGroupBox(QStringLiteral("Parameter"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(kRand, 70, 185, 128);
  const char* beschriftungen[] = {"Baud:", "Data-Bits:", "Parity:", "Stop-Bits:"};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString::fromLatin1(beschriftungen[i]), GroupBox1);
    // The labels stand at 25, 50, 75 and 100, each 3 pixels below the top of its list at 22, 47,
    // 72 and 97. A new row has to keep the step of 25 in both places.
    l->setGeometry(10, 25 + 25 * i, 68, 16);
  }
  BaudCombo = Liste(GroupBox1, "BaudCombo",
                    {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "128000",
                     "256000"},
                    22);
  DataCombo = Liste(GroupBox1, "DataCombo", {"4", "5", "6", "7", "8"}, 47);
  ParityCombo = Liste(GroupBox1, "ParityCombo", {"None", "Odd", "Even", "Mark", "Space"}, 72);
  StopCombo = Liste(GroupBox1, "StopCombo", {"1", "1,5", "2"}, 97);

  // Each row ties a member pointer to its name and text, so one loop can create the memos and
  // store them in their members. A further kind needs a row here and a line in ZeigeArt.
  struct {
    QPlainTextEdit** memo;
    const char* name;
    QStringList text;
  } memos[] = {{&ByteMemo, "ByteMemo", ByteText()},
               {&BytefolgeMemo, "BytefolgeMemo", BytefolgeText()},
               {&ZahlMemo, "ZahlMemo", ZahlText()},
               {&ByteRecMemo, "ByteRecMemo", ByteRecText()},
               {&ZahlRecMemo, "ZahlRecMemo", ZahlRecText()}};
  for (auto& m : memos) {
    auto* e = new QPlainTextEdit(this);
    e->setObjectName(QString::fromLatin1(m.name));
    e->setReadOnly(true);
    e->setFrameShape(QFrame::NoFrame);
    // All memos lie on the same rectangle, which works because ZeigeArt shows no more than one at
    // a time.
    e->setGeometry(200, kRand, 192, 230);
    e->setPlainText(m.text.join(QLatin1Char('\n')));
    e->hide();
    *m.memo = e;
  }

  FrameBtn = Knopf(this, "FrameBtn", Tr(QStringLiteral("&Übertragung einrahmen..."), QStringLiteral("&Frame parameters...")),
                   kRand, 206, 185);
  // This button and the next two share one place at height 237. ZeigeArt must never show two of
  // them together, or the upper one would cover the other.
  BytefolgeBtn = Knopf(this, "BytefolgeBtn",
                       Tr(QStringLiteral("Bytefolgen definieren..."), QStringLiteral("&Byte sequences...")), kRand, 237, 185);
  FormatBtn = Knopf(this, "FormatBtn", Tr(QStringLiteral("Zahlenwert formatieren..."), QStringLiteral("&Format value...")),
                    kRand, 237, 185);
  SyncBtn = Knopf(this, "SyncBtn",
                  Tr(QStringLiteral("&Synchronzeichen definieren..."), QStringLiteral("&Define sync. bytes...")), kRand,
                  237, 185);
  OptionsBtn = Knopf(this, "OptionsBtn", Tr(QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>")),
                     kRand, 268, 185);
  Button1 = Knopf(this, "Button1", QStringLiteral("&OK"), 200, 326, 92);
  // The default button answers the Enter key.
  Button1->setDefault(true);
  Button2 = Knopf(this, "Button2", Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), 300, 326, 92);
  PinEdit1 = new TPinEdit(this);
  PinEdit1->move(kPinEditLinks, kRand);

  // OK goes through OKBtnClick and not straight to accept, so that the checks can keep the dialog
  // open; cancelling needs no check.
  connect(Button1, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(OptionsBtn, &QPushButton::clicked, this, [this] { OptionsBtnClick(); });
  connect(FrameBtn, &QPushButton::clicked, this, [this] { FrameBtnClick(); });
  connect(BytefolgeBtn, &QPushButton::clicked, this, [this] { BytefolgeBtnClick(); });
  connect(FormatBtn, &QPushButton::clicked, this, [this] { FormatBtnClick(); });
  connect(SyncBtn, &QPushButton::clicked, this, [this] { SyncBtnClick(); });

  ComListe->setCurrentIndex(0);
  // Entry 0 is the header text, so the list has 257 entries and the sequence for value i stands at
  // i + 1, the layout that TByte_Dlg expects.
  Folgen << QStringLiteral(" Definition");
  for (int i = 0; i < 256; ++i) Folgen << QString();
  // The form starts as the one for sending a byte; a caller with another kind calls ZeigeArt
  // again. It touches all memos and buttons, so they must exist by now.
  ZeigeArt(0);
  FormShow();
}

// Kinds 0 to 2 send a byte, a sequence or a number, 3 and 4 receive a byte or a number. Only
// sending kinds have a frame, so kind 3 is left with neither a frame button nor one of its own. A
// value above 4 hides all of these controls.
void TComDlg::ZeigeArt(int art) {
  ByteMemo->setVisible(art == 0);
  BytefolgeMemo->setVisible(art == 1);
  ZahlMemo->setVisible(art == 2);
  ByteRecMemo->setVisible(art == 3);
  ZahlRecMemo->setVisible(art == 4);
  BytefolgeBtn->setVisible(art == 1);
  FormatBtn->setVisible(art == 2);
  SyncBtn->setVisible(art == 4);
  FrameBtn->setVisible(art <= 2);
}

// Runs in the constructor and again at each showing, so the form opens narrow even if it was left
// wide.
void TComDlg::FormShow() {
  Schmal = true;
  // Beyond the narrow form's edge it would be cut; it shows with the form's right part.
  PinEdit1->hide();
  PasseAnTexte(*this);
  // The position is read after PasseAnTexte, so a pin editor that was moved there still lies
  // outside. At x = 400 the width is 410 and the height 361, from 410 * 0.88 = 360.8, which leaves
  // room below the OK button that ends at 351.
  const int breite = PinEdit1->x() + 10;
  setFixedSize(breite, int(std::lrint(breite * 0.88)));
}

void TComDlg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TComDlg::OptionsBtnClick() {
  // The wide form ends 10 pixels behind the pin editor, the narrow one 10 pixels behind its left
  // edge. Schmal still tells the old state here and is turned over afterwards; the height stays as
  // it is.
  setFixedSize(Schmal ? PinEdit1->x() + PinEdit1->width() + 10 : PinEdit1->x() + 10, height());
  Schmal = !Schmal;
  PinEdit1->setVisible(!Schmal);
}

void TComDlg::OKBtnClick() {
  // Nothing is taken from entries that fail their checks; the dialog stays open.
  if (!EingabenPruefen(*this)) return;
  // The pin editor's entries are taken over before accept, so they are in place when the caller
  // sees the dialog end with OK.
  PinEdit1->Uebernehmen();
  accept();
}

void TComDlg::FrameBtnClick() {
  TFrame_Dlg dlg;
  // The limit is for typing; a longer text from a file is shown whole, not cut.
  dlg.PrefixEdit->setMaxLength(std::max<int>(200, int(PrefixText.size())));
  dlg.SuffixEdit->setMaxLength(std::max<int>(200, int(SuffixText.size())));
  dlg.PrefixEdit->setText(PrefixText);
  dlg.SuffixEdit->setText(SuffixText);
  // Any end other than OK leaves both texts as they were.
  if (DialogHost().Exec(dlg) != mrOk) return;
  // At most 255 characters are kept. Typing into a short text stops at 200, so this cut only meets
  // longer texts that were there before: of 300 characters the first 255 remain once OK is
  // pressed.
  PrefixText = dlg.PrefixEdit->text().left(255);
  SuffixText = dlg.SuffixEdit->text().left(255);
}

void TComDlg::BytefolgeBtnClick() {
  TByte_Dlg dlg;
  dlg.SetFolgen(Folgen);
  if (DialogHost().Exec(dlg) != mrOk) return;
  const QStringList l = dlg.Folgen();
  // The header at entry 0 is not copied back. A list that is shorter than the dialog's is filled
  // up with empty entries first, so that the index is valid.
  for (qsizetype i = 1; i < l.size(); ++i) {
    while (Folgen.size() <= i) Folgen << QString();
    Folgen[i] = l[i];
  }
}

void TComDlg::FormatBtnClick() {
  TFormat_Dlg dlg;
  // The dialog gets the format and the three numbers before it runs, and they come back together
  // or not at all.
  dlg.Format = Format;
  dlg.VK->setValue(VorKomma);
  dlg.NK->setValue(NachKomma);
  dlg.fStellen->setValue(Stellen);
  if (DialogHost().Exec(dlg) != mrOk) return;
  Format = dlg.Format;
  // The fields hold one byte each, so the spin boxes must stay within 0 to 255; a larger value
  // would wrap round, 256 to 0.
  VorKomma = uint8_t(dlg.VK->value());
  NachKomma = uint8_t(dlg.NK->value());
  Stellen = uint8_t(dlg.fStellen->value());
}

void TComDlg::SyncBtnClick() {
  TSync_Dlg dlg;
  // The same rule as for the frame texts: the limit grows with a longer text before that text is
  // set, and no more than 255 characters are taken back.
  dlg.SynchronEdit->setMaxLength(std::max<int>(200, int(SyncText.size())));
  dlg.SynchronEdit->setText(SyncText);
  if (DialogHost().Exec(dlg) != mrOk) return;
  SyncText = dlg.SynchronEdit->text().left(255);
}
