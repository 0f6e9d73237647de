/*
 * Lets the user type the bytes that mark the end of a received number and shows them in hex. The
 * constructor builds the widgets and connects the input field to SynchronEditChange, which sends
 * the text through Bytefolge and HexVorschau into MonitorMemo. The dialog stores no bytes itself:
 * the typed notation in SynchronEdit is its result, and the two buttons only end it as accepted or
 * rejected.
 */
#include "SyncDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "HexFkt.h"
#include "Eingabefelder.h"
#include "Sprache.h"
#include "Textpassung.h"

// The children get the dialog as parent, which deletes them, so the member pointers own nothing.
TSync_Dlg::TSync_Dlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Sync_Dlg"));
  setWindowTitle(Tr(QStringLiteral("Synchronzeichen definieren"), QStringLiteral("Define sync. bytes")));
  setFixedSize(360, 360);
  Label1 = new QLabel(Tr(QStringLiteral("Definition der Synchronzeichenkette::"), QStringLiteral("Sync. bytes definition:")), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 8, 344, 16);
  SynchronEdit = new QLineEdit(this);
  SynchronEdit->setObjectName(QStringLiteral("SynchronEdit"));
  SynchronEdit->setGeometry(8, 26, 344, 22);
  // Each byte needs at least one character, so the input cannot reach the 256-byte limit of the
  // parser.
  SynchronEdit->setMaxLength(200);
  Textfeld(SynchronEdit, Tr(QStringLiteral("Synchronzeichenkette"), QStringLiteral("Sync. bytes")));
  Monitor = new QLabel(Tr(QStringLiteral("Synchronzeichen (HEX):"), QStringLiteral("Preview sync. bytes [HEX]")), this);
  Monitor->setObjectName(QStringLiteral("Monitor"));
  Monitor->setGeometry(8, 56, 344, 16);
  MonitorMemo = new QPlainTextEdit(this);
  MonitorMemo->setObjectName(QStringLiteral("MonitorMemo"));
  MonitorMemo->setReadOnly(true);
  MonitorMemo->setGeometry(8, 74, 344, 60);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  // Read-only alone would still let the help text take the focus; disabled, it stays out of the
  // tab order.
  Memo1->setEnabled(false);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setGeometry(8, 142, 344, 172);
  // Sprache 1 selects English, every other value German, the same test as in NotationZeilen, so
  // both halves of the help text match. The empty last string leaves a blank line between them.
  const QStringList hilfe =
      Sprache == 1 ? QStringList{QStringLiteral("When the sync. bytes are recognised"),
                                 QStringLiteral("previously received data is being"),
                                 QStringLiteral("interpreted as value immediately."), QString(),
                                 QStringLiteral("Enter the sync. bytes in the folling format:"), QString()}
                   : QStringList{QStringLiteral("Sobald die Synchronzeichenkette empfangen wird,"),
                                 QStringLiteral("werden die zuvor empfangenen Zeichen als Zahlenwert"),
                                 QStringLiteral("interpretiert."), QString(),
                                 QStringLiteral("Für die Definition der Synchronzeichenkette "),
                                 QStringLiteral("können Sie verwenden:"), QString()};
  Memo1->setPlainText((hilfe + NotationZeilen()).join(QLatin1Char('\n')));
  Button1 = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 326, 100, 25);
  Button2 = new QPushButton(QStringLiteral("&OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(252, 326, 100, 25);
  Button2->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  // textChanged also fires when code sets the text, not just on typing, so the preview follows
  // both.
  connect(SynchronEdit, &QLineEdit::textChanged, this, [this] { SynchronEditChange(); });
  PasseAnTexte(*this);
}

// $0D 10 in the field shows as " 0D 0A"; an empty field gives an empty preview.
void TSync_Dlg::SynchronEditChange() { MonitorMemo->setPlainText(HexVorschau(Bytefolge(SynchronEdit->text()))); }

// Fills the preview before the dialog appears, whether or not textChanged has fired since
// construction.
void TSync_Dlg::showEvent(QShowEvent* event) {
  SynchronEditChange();
  QDialog::showEvent(event);
}
