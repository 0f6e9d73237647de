/*
 * Lets the user type a prefix and a suffix for a sent value and shows the resulting bytes in hex.
 * The constructor creates the child widgets and connects both input fields to PrefixEditChange,
 * which parses each text with Bytefolge and formats it with HexVorschau. The entered notation
 * stays in PrefixEdit and SuffixEdit as text; the two buttons only end the dialog as accepted or
 * rejected.
 */
#include "FrameDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "HexFkt.h"
#include "Eingabefelder.h"
#include "Sprache.h"
#include "Textpassung.h"

namespace {
// The parent owns the returned widget, so callers keep a plain pointer. The char pointer as second
// parameter keeps this helper apart from the Textfeld calls that pass a QString.
QPlainTextEdit* Textfeld(QWidget* parent, const char* name) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  m->setReadOnly(true);
  return m;
}
}  // namespace

TFrame_Dlg::TFrame_Dlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Frame_Dlg"));
  setWindowTitle(Tr(QStringLiteral("Übertragung einrahmen"), QStringLiteral("Frame parameters")));
  setFixedSize(360, 340);
  Label1 = new QLabel(Tr(QStringLiteral("Präfix (wird vor dem Wert gesendet)"), QStringLiteral("Prefix (send before data)")), this);
  Label1->setGeometry(8, 8, 344, 16);
  PrefixEdit = new QLineEdit(this);
  PrefixEdit->setObjectName(QStringLiteral("PrefixEdit"));
  PrefixEdit->setGeometry(8, 26, 344, 22);
  // A byte takes at least one typed character, so 200 characters stay below kMaxBytefolge and the
  // parser drops no token.
  PrefixEdit->setMaxLength(200);
  Label2 = new QLabel(Tr(QStringLiteral("Suffix (wird nach dem Wert gesendet)"), QStringLiteral("Suffix (send after data)")), this);
  Label2->setGeometry(8, 56, 344, 16);
  SuffixEdit = new QLineEdit(this);
  SuffixEdit->setObjectName(QStringLiteral("SuffixEdit"));
  SuffixEdit->setGeometry(8, 74, 344, 22);
  SuffixEdit->setMaxLength(200);
  Textfeld(PrefixEdit, Tr(QStringLiteral("Präfix"), QStringLiteral("Prefix")));
  Textfeld(SuffixEdit, Tr(QStringLiteral("Suffix"), QStringLiteral("Suffix")));
  Monitor = new QLabel(Tr(QStringLiteral("Übertragungsvorschau (HEX):"), QStringLiteral("Preview [HEX]")), this);
  Monitor->setObjectName(QStringLiteral("Monitor"));
  Monitor->setGeometry(8, 104, 344, 16);
  MonitorMemo = Textfeld(this, "MonitorMemo");
  MonitorMemo->setGeometry(8, 122, 344, 60);
  Memo1 = Textfeld(this, "Memo1");
  Memo1->setEnabled(false);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setGeometry(8, 190, 344, 104);
  QStringList hilfe{Tr(QStringLiteral("Für Pre-/Suffix können Sie verwenden:"),
                       QStringLiteral("Enter Prefix and Suffix in the following format:")),
                    QString()};
  Memo1->setPlainText((hilfe + NotationZeilen()).join(QLatin1Char('\n')));
  Button1 = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 306, 100, 25);
  Button2 = new QPushButton(QStringLiteral("&OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(252, 306, 100, 25);
  Button2->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  // A change in either field rebuilds the whole preview, because both texts share one line.
  connect(PrefixEdit, &QLineEdit::textChanged, this, [this] { PrefixEditChange(); });
  connect(SuffixEdit, &QLineEdit::textChanged, this, [this] { PrefixEditChange(); });
  PasseAnTexte(*this);
}

// With $02 as prefix and 13 10 as suffix the English preview reads " 02 <Data> 0D 0A".
void TFrame_Dlg::PrefixEditChange() {
  MonitorMemo->setPlainText(HexVorschau(Bytefolge(PrefixEdit->text())) + Tr(QStringLiteral(" <Wert>"), QStringLiteral(" <Data>")) +
                            HexVorschau(Bytefolge(SuffixEdit->text())));
}

// textChanged stays silent while a text does not change, so two fields left empty would otherwise
// show a blank preview instead of the data marker.
void TFrame_Dlg::showEvent(QShowEvent* event) {
  PrefixEditChange();
  QDialog::showEvent(event);
}
