/*
 * Shows an editable text in a window of its own, and loads, saves and prints it. The memo holds
 * the text itself: Zeilen and SetZeilen are the way out and in, and the file and print commands go
 * through them. Loading passes the bytes through AusDateitext into the memo, saving takes the
 * reverse way through Dateitext, and printing sends the lines to DruckeAuf. The two check boxes
 * change nothing here; they call Aktualisieren, which is bound from outside to build the list
 * anew. The controls must exist before FormCreate runs, because it writes to them.
 */
#include "SList.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "Canvas.h"
#include "Codecs.h"
#include "Graf.h"
#include "Resources.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
TSList* g_sList = nullptr;
}

TSList* SList() { return g_sList; }

TSList::TSList(QWidget* parent) : QWidget(parent, Qt::Window) {
  g_sList = this;
  setObjectName("SList");
  setWindowTitle(QStringLiteral("Stückliste"));
  resize(460, 420);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(4, 2, 4, 2);
  // The button comes in by reference, so the new object lands in the member itself. The silver
  // ground of the glyph turns transparent through TransparentGlyph's default colour.
  auto button = [this, row](QToolButton*& b, const char* name, const char* glyph) {
    b = new QToolButton(Panel1);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(27, 27);
    b->setIcon(QIcon(TransparentGlyph(ResourceBitmap(QString::fromLatin1(glyph)))));
    row->addWidget(b);
  };
  button(SB_Load, "SB_Load", "OPEN");
  button(SB_Save, "SB_Save", "SAVE");
  button(SB_Print, "SB_Print", "PRINT");
  row->addSpacing(12);
  CB_Makros = new QCheckBox(QStringLiteral("Makros aufschlüsseln"), Panel1);
  CB_Makros->setObjectName("CB_Makros");
  CB_Gruppen = new QCheckBox(QStringLiteral("Gruppenüberschriften"), Panel1);
  CB_Gruppen->setObjectName("CB_Gruppen");
  row->addWidget(CB_Makros);
  row->addWidget(CB_Gruppen);
  row->addStretch(1);
  column->addWidget(Panel1);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  QFont font(MapFontFamily(QStringLiteral("Courier New")));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(13);
  Memo->setFont(font);
  QPalette pal = Memo->palette();
  pal.setColor(QPalette::Text, Qt::black);
  Memo->setPalette(pal);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setTabChangesFocus(false);
  column->addWidget(Memo, 1);
  // Three lines, the last two empty: the memo holds the heading and two line feeds, and Zeilen
  // gives the same three back.
  SetZeilen({QStringLiteral("Stückliste"), QString(), QString()});

  for (TFileDialogRequest* d : {&OpenDialog, &SaveDialog}) {
    d->Filter = QStringLiteral("Text (*.txt) |*.TXT");
    d->DefaultExt = QStringLiteral("TXT");
  }
  connect(SB_Load, &QToolButton::clicked, this, [this] { SB_LoadClick(); });
  connect(SB_Save, &QToolButton::clicked, this, [this] { SB_SaveClick(); });
  connect(SB_Print, &QToolButton::clicked, this, [this] { SB_PrintClick(); });
  connect(CB_Makros, &QCheckBox::clicked, this, [this] { CB_MakrosClick(); });
  connect(CB_Gruppen, &QCheckBox::clicked, this, [this] { CB_GruppenClick(); });
  FormCreate();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    // rect() starts at 0, so its centre is half the window: 460 x 420 on a free area of 1920 x
    // 1080 at the origin goes to (959 - 229, 539 - 209) = (730, 330).
    move(s.center() - rect().center());
  }
}

TSList::~TSList() {
  // A window created later has taken the pointer over; destroying the older one must leave that
  // entry alone.
  if (g_sList == this) g_sList = nullptr;
}

void TSList::FormCreate() {
  hints_[0] = Tr(QStringLiteral("Öffnen"), QStringLiteral("Open"));
  hints_[1] = Tr(QStringLiteral("Speichern"), QStringLiteral("Save"));
  hints_[2] = Tr(QStringLiteral("Drucken"), QStringLiteral("Print"));
  if (Sprache == 1) {
    setWindowTitle(QStringLiteral("Components list"));
    CB_Makros->setText(QStringLiteral("&Detailed macros"));
    CB_Gruppen->setText(QStringLiteral("&Group headlines"));
  }
  // Applies the present setting again, so that the hints just chosen reach the buttons.
  SetShowHint(ShowHint);
}

void TSList::SetShowHint(bool zeigen) {
  ShowHint = zeigen;
  QToolButton* buttons[3] = {SB_Load, SB_Save, SB_Print};
  for (int i = 0; i < 3; ++i) buttons[i]->setToolTip(zeigen ? hints_[i] : QString());
}

QStringList TSList::Zeilen() const {
  const QString text = Memo->toPlainText();
  // Splitting an empty text would give one empty line. An empty memo counts as no lines, so a
  // single empty line given to SetZeilen also comes back as none.
  if (text.isEmpty() && Memo->document()->blockCount() <= 1) return {};
  return text.split(QLatin1Char('\n'));
}

void TSList::SetZeilen(const QStringList& zeilen) {
  Memo->setPlainText(zeilen.join(QLatin1Char('\n')));
}

QByteArray TSList::Dateitext(const QStringList& zeilen) {
  QByteArray out;
  for (const QString& z : zeilen) out += ToCp1252(z) + "\r\n";
  return out;
}

QStringList TSList::AusDateitext(const QByteArray& bytes) {
  QString text = FromCp1252(bytes);
  if (text.isEmpty()) return {};
  // CR LF stands first in the pattern so that it counts as one break; with the single CR first it
  // would split twice and add an empty line. A CR LF B CR LF gives A, B and an empty piece, which
  // is dropped below.
  QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // A break at the end ends the last line; it starts no further one.
  if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) zeilen.removeLast();
  return zeilen;
}

void TSList::Melde(const QString& text) {
  DialogHost().MessageBox(this, text, QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void TSList::SB_LoadClick() {
  const QString name = DialogHost().OpenFileName(this, OpenDialog);
  if (name.isEmpty()) return;
  try {
    TMemoryStream stream;
    stream.LoadFromFile(name);
    const auto& bytes = stream.Bytes();
    // The memo changes only after the file has been read, so it keeps its text when LoadFromFile
    // throws. QByteArray copies the bytes and does not depend on the stream afterwards.
    SetZeilen(AusDateitext(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))));
  } catch (const EStreamError& e) {
    Melde(e.Text);
  }
}

void TSList::SB_SaveClick() {
  const QString name = DialogHost().SaveFileName(this, SaveDialog);
  if (name.isEmpty()) return;
  try {
    const QByteArray text = Dateitext(Zeilen());
    TMemoryStream stream;
    stream.WriteBuffer(text.constData(), text.size());
    stream.SaveToFile(name);
  } catch (const EStreamError& e) {
    Melde(e.Text);
  }
}

QPrinter& TSList::Drucker() { return Printer ? *Printer : TGraf::AktuellerDrucker(); }

void TSList::SB_PrintClick() {
  QPrinter& printer = Drucker();
  QPrintDialog dialog(&printer, this);
  if (DialogHost().Exec(dialog) != mrOk) return;
  // Set before DruckeAuf begins painting, since that starts the job. The window title gives the
  // job a name in the program's language.
  printer.setDocName(windowTitle());
  DruckeAuf(printer, [&printer] { return printer.newPage(); });
}

void TSList::DruckeAuf(QPaintDevice& seite, const std::function<bool()>& neueSeite) {
  QPainter p;
  if (!p.begin(&seite)) {
    Melde(Tr(QStringLiteral("Der Druck konnte nicht gestartet werden."), QStringLiteral("Printing could not be started.")));
    return;
  }
  TCanvas c(&p);
  c.Font = TFontData();
  c.Font.Name = QStringLiteral("Courier New");
  // A seventh of an inch in device pixels: 85 at 600 dpi, 13 at 96 dpi.
  c.Font.Height = std::max(1, seite.logicalDpiX() / 7);
  c.Font.Color = clBlack;
  c.TransparentText = true;
  const int zeilenhoehe = std::max(1, c.TextHeight(QStringLiteral("Wg")));
  // Eight blanks wide, and at least 1 because x is divided by it below.
  const int tab = std::max(1, c.TextWidth(QString(8, QLatin1Char(' '))));
  QStringList zeilen{QString(), QString(), QString()};
  for (const QString& z : Zeilen()) zeilen << QLatin1Char('\t') + z;
  int y = 0;
  for (const QString& z : zeilen) {
    // Checked before drawing, so a new page starts only when a line is waiting for it. With a
    // height of 1000 and lines of 30, the line at y 960 still fits and the one at 990 moves on.
    // Without y > 0, a line higher than the page would leave the first page blank.
    if (y > 0 && y + zeilenhoehe > seite.height()) {
      if (!neueSeite()) break;
      y = 0;
    }
    // A tab goes on to the next stop; the leading one is the left margin.
    int x = 0;
    const QStringList teile = z.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < teile.size(); ++i) {
      // Moves on even from a stop: with stops of 80, x 100 goes to 160 and x 160 to 240. The
      // leading tab leaves an empty first piece, so the text begins at 80.
      if (i > 0) x = (x / tab + 1) * tab;
      if (teile[i].isEmpty()) continue;
      c.TextOut(x, y, teile[i]);
      x += c.TextWidth(teile[i]);
    }
    y += zeilenhoehe;
  }
  p.end();
}

void TSList::CB_MakrosClick() {
  // Bound to clicked, which setChecked does not emit, so setting the box in code does not rebuild
  // the list.
  if (Aktualisieren) Aktualisieren(CB_Makros);
}

void TSList::CB_GruppenClick() {
  if (Aktualisieren) Aktualisieren(CB_Gruppen);
}
