/*
 * Builds the logger's window by hand and links three parts: the recorder Graf, the multimeter in
 * Graf->Device and the setup file. Tool buttons pass their tag number to the recorder, which calls
 * back through OnStart, OnStop and OnTBLoad so that the buttons and the time base label follow its
 * state. Timer1 shows the current reading whether or not a recording runs. Whoever changes the
 * device must stop it first and start it again afterwards, as LoadSetup, SetupKnopfClick and
 * FormClose show for their parts.
 */
#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClassRegistry.h"
#include "CustomComm.h"
#include "DMMInterface.h"
#include "DialogHost.h"
#include "Filer.h"
#include "Graf.h"
#include "HIDDmm.h"
#include "HidLibrary.h"
#include "KonfigDlg.h"
#include "ProgramFolder.h"
#include "Raster.h"
#include "Sprache.h"
#include "Sprachen.h"
#include "Stream.h"
#include "YTGraf.h"
#include "Zeitbasen.h"

namespace Tarvilog {

namespace {
// The logger offers the first eight of the recorders' time bases.
constexpr int kLoggerZeitbasen = 8;

// The background colour needs the auto fill: without it Qt lets a child widget show its parent's
// background, and the Window colour of the palette has no effect.
void Farben(QWidget* w, const QColor& grund, const QColor& text) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, grund);
  p.setColor(QPalette::WindowText, text);
  w->setPalette(p);
}

// The size is set in pixels because FormResize reads pixelSize() back to count the lines; for a
// font set in points Qt returns -1 there.
QFont Schrift(const char* familie, int pixel, bool fett) {
  QFont f(QString::fromLatin1(familie));
  f.setPixelSize(pixel);
  f.setBold(fett);
  return f;
}

// A small picture for a tool button: a letter or sign on the button face.
QIcon Bild(const QString& zeichen, const QColor& farbe) {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(farbe);
  p.setFont(Schrift("Liberation Sans", 12, true));
  p.drawText(pm.rect(), Qt::AlignCenter, zeichen);
  return QIcon(pm);
}

QFrame* Trenner(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::VLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}
}  // namespace

// Gives 0 for an index outside 0 to 7, so 8 gives 0 even if the shared table goes on.
double TForm1::ZeitbasisSekunden(int index) { return index >= 0 && index < kLoggerZeitbasen ? kZeitbasisSekunden[index] : 0; }

// One index selects both a text here and a value in kZeitbasisSekunden, so the order must agree
// with that table. For a Sprache other than 0 or 1 the list is empty, and the up button then does
// nothing.
QStringList TForm1::ZeitbasisTexte() {
  static const char* const de[] = {"0.1 sek", "0.2 sek", "0.5 sek", "1 sek", "2 sek", "5 sek", "10 sek", "30 sek"};
  static const char* const en[] = {"0.1 sec", "0.2 sec", "0.5 sec", "1 sec", "2 sec", "5 sec", "10 sec", "30 sec"};
  QStringList l;
  if (Sprache != 0 && Sprache != 1) return l;
  for (int i = 0; i < 8; ++i) l << QString::fromLatin1(Sprache == 1 ? en[i] : de[i]);
  return l;
}

// P_Speebbar must exist before the first call, as it becomes the parent. A tag above 0 sends the
// click to SB_Click and from there to TYTGraf::ToolClick; tag 0 makes no connection, and the
// caller adds its own, as for SB_Fliessend.
QToolButton* TForm1::Knopf(const QString& hint, int tag) {
  auto* b = new QToolButton(P_Speebbar);
  b->setAutoRaise(true);
  b->setFixedSize(28, 28);
  b->setToolTip(hint);
  b->setProperty("tag", tag);
  if (tag > 0) connect(b, &QToolButton::clicked, this, [this, b] { SB_Click(b); });
  return b;
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Tarvilog (32-bit-Version)"));
  resize(600, 440);
  auto* zentrum = new QWidget(this);
  setCentralWidget(zentrum);
  auto* aussen = new QVBoxLayout(zentrum);
  aussen->setContentsMargins(0, 0, 0, 0);
  aussen->setSpacing(0);
  auto* oben = new QHBoxLayout;
  oben->setSpacing(0);
  aussen->addLayout(oben, 1);

  Panel1 = new QFrame(zentrum);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setLineWidth(2);
  oben->addWidget(Panel1, 1);

  Panel2 = new QFrame(zentrum);
  Panel2->setFixedWidth(135);
  Farben(Panel2, QColor(192, 192, 192), Qt::black);
  oben->addWidget(Panel2);
  auto* rechts = new QVBoxLayout(Panel2);
  rechts->setContentsMargins(4, 4, 4, 4);
  P_AktMesswert = new QLabel(Panel2);
  P_AktMesswert->setObjectName(QStringLiteral("P_AktMesswert"));
  P_AktMesswert->setFrameShape(QFrame::Panel);
  P_AktMesswert->setFrameShadow(QFrame::Sunken);
  P_AktMesswert->setAlignment(Qt::AlignCenter);
  P_AktMesswert->setFixedHeight(26);
  P_AktMesswert->setFont(Schrift("Courier New", 13, true));
  Farben(P_AktMesswert, Qt::black, QColor(0, 255, 0));
  rechts->addWidget(P_AktMesswert);
  Messwert_Tabelle = new QPlainTextEdit(Panel2);
  Messwert_Tabelle->setObjectName(QStringLiteral("Messwert_Tabelle"));
  Messwert_Tabelle->setReadOnly(true);
  Messwert_Tabelle->setEnabled(false);
  Messwert_Tabelle->setFont(Schrift("Courier New", 13, false));
  Messwert_Tabelle->setLineWrapMode(QPlainTextEdit::NoWrap);
  rechts->addWidget(Messwert_Tabelle, 1);
  // The filter calls FormResize when the list changes its height, which keeps ZeilenLimit in step
  // with the visible area.
  Messwert_Tabelle->installEventFilter(this);
  auto* geraet = new QFrame(Panel2);
  Farben(geraet, Qt::black, QColor(255, 255, 0));
  auto* geraetLayout = new QVBoxLayout(geraet);
  auto* bild = new QLabel(geraet);
  {
    QPixmap pm(40, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(Qt::gray));
    p.setBrush(QColor(255, 200, 0));
    p.drawRoundedRect(2, 2, 36, 52, 4, 4);
    p.setBrush(QColor(160, 190, 160));
    p.drawRect(7, 7, 26, 12);
    p.setBrush(QColor(Qt::darkGray));
    p.drawEllipse(12, 26, 16, 16);
    bild->setPixmap(pm);
  }
  bild->setAlignment(Qt::AlignCenter);
  geraetLayout->addWidget(bild);
  // The loop runs over the addresses of the three members, so that it can store each new label in
  // its member. The order of the list is the order on the panel: meter name, joining word, port.
  for (QLabel** l : {&DMM_Label, &Label3, &COM_Label}) {
    *l = new QLabel(geraet);
    (*l)->setFont(Schrift("Arial", 16, true));
    (*l)->setAlignment(Qt::AlignCenter);
    geraetLayout->addWidget(*l);
  }
  DMM_Label->setObjectName(QStringLiteral("DMM_Label"));
  COM_Label->setObjectName(QStringLiteral("COM_Label"));
  Label3->setText(QStringLiteral("an"));
  rechts->addWidget(geraet);
  SetupKnopf = new QToolButton(Panel2);
  SetupKnopf->setText(QStringLiteral("&Einstellen..."));
  SetupKnopf->setToolTip(QStringLiteral("Multimeter-Setup"));
  SetupKnopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SetupKnopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(SetupKnopf, &QToolButton::clicked, this, [this] { SetupKnopfClick(); });
  rechts->addWidget(SetupKnopf);

  P_Speebbar = new QFrame(zentrum);
  P_Speebbar->setFixedHeight(37);
  P_Speebbar->setFrameShape(QFrame::Panel);
  P_Speebbar->setFrameShadow(QFrame::Raised);
  aussen->addWidget(P_Speebbar);
  auto* leiste = new QHBoxLayout(P_Speebbar);
  leiste->setContentsMargins(4, 2, 4, 2);
  leiste->setSpacing(2);
  P_TimeBase = new QFrame(P_Speebbar);
  P_TimeBase->setToolTip(QStringLiteral("Aufnahmerate"));
  auto* tb = new QHBoxLayout(P_TimeBase);
  tb->setContentsMargins(0, 0, 0, 0);
  tb->setSpacing(0);
  P_TBDisplay = new QLabel(QStringLiteral("0.1 sek"), P_TimeBase);
  P_TBDisplay->setObjectName(QStringLiteral("P_TBDisplay"));
  P_TBDisplay->setFixedSize(64, 26);
  P_TBDisplay->setAlignment(Qt::AlignCenter);
  P_TBDisplay->setFont(Schrift("Arial", 12, true));
  Farben(P_TBDisplay, Qt::black, QColor(0, 255, 0));
  tb->addWidget(P_TBDisplay);
  auto* spin = new QVBoxLayout;
  spin->setSpacing(0);
  SB_TBUp = new QToolButton(P_TimeBase);
  SB_TBUp->setArrowType(Qt::UpArrow);
  SB_TBUp->setFixedSize(16, 13);
  SB_TBDown = new QToolButton(P_TimeBase);
  SB_TBDown->setArrowType(Qt::DownArrow);
  SB_TBDown->setFixedSize(16, 13);
  spin->addWidget(SB_TBUp);
  spin->addWidget(SB_TBDown);
  tb->addLayout(spin);
  connect(SB_TBUp, &QToolButton::clicked, this, [this] { SB_TBUpDownUpClick(); });
  connect(SB_TBDown, &QToolButton::clicked, this, [this] { SB_TBUpDownDownClick(); });
  leiste->addWidget(P_TimeBase);
  leiste->addWidget(Trenner(P_Speebbar));

  QStyle* st = style();
  SB_Start = Knopf(QStringLiteral("Start"), 1);
  SB_Start->setIcon(st->standardIcon(QStyle::SP_MediaPlay));
  SB_Start->setCheckable(true);
  SB_Stop = Knopf(QStringLiteral("Stop"), 2);
  SB_Stop->setIcon(st->standardIcon(QStyle::SP_MediaStop));
  SB_Stop->setCheckable(true);
  SB_Stop->setChecked(true);
  // Qt makes auto-exclusive buttons with the same parent behave as one group, so checking Start
  // releases Stop and the reverse. SB_Fliessend shares the parent but lacks the flag and switches
  // independently.
  SB_Start->setAutoExclusive(true);
  SB_Stop->setAutoExclusive(true);
  leiste->addWidget(SB_Start);
  leiste->addWidget(SB_Stop);
  leiste->addWidget(Trenner(P_Speebbar));
  SpeedButton2 = Knopf(QStringLiteral("Zoom +"), 10);
  SpeedButton2->setIcon(Bild(QStringLiteral("+"), Qt::darkBlue));
  SpeedButton1 = Knopf(QStringLiteral("Zoom -"), 9);
  SpeedButton1->setIcon(Bild(QStringLiteral("\u2212"), Qt::darkBlue));
  SB_YRange = Knopf(QStringLiteral("Y-Achse-Dialog"), 3);
  SB_YRange->setIcon(Bild(QStringLiteral("Y"), Qt::darkBlue));
  SB_ZoomAll = Knopf(QStringLiteral("Zoom alles"), 8);
  SB_ZoomAll->setIcon(Bild(QStringLiteral("\u2195"), Qt::darkBlue));
  for (QToolButton* b : {SpeedButton2, SpeedButton1, SB_YRange, SB_ZoomAll}) leiste->addWidget(b);
  leiste->addWidget(Trenner(P_Speebbar));
  SB_Clipboard = Knopf(QStringLiteral("Zwischenablage"), 7);
  SB_Clipboard->setIcon(Bild(QStringLiteral("C"), Qt::darkGreen));
  SB_Print = Knopf(QStringLiteral("Drucken"), 6);
  SB_Print->setIcon(Bild(QStringLiteral("P"), Qt::darkGreen));
  SB_Load = Knopf(QStringLiteral("Laden"), 5);
  SB_Load->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
  SB_Save = Knopf(QStringLiteral("Speichern"), 4);
  SB_Save->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
  for (QToolButton* b : {SB_Clipboard, SB_Print, SB_Load, SB_Save}) leiste->addWidget(b);
  leiste->addWidget(Trenner(P_Speebbar));
  SB_Fliessend = Knopf(QStringLiteral("Fliessende Darstellung"), 0);
  SB_Fliessend->setIcon(Bild(QStringLiteral("\u21C4"), Qt::darkRed));
  SB_Fliessend->setCheckable(true);
  connect(SB_Fliessend, &QToolButton::clicked, this, [this] { SB_FliessendClick(); });
  leiste->addWidget(SB_Fliessend);
  leiste->addStretch();

  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  // FormCreate
  Sprache = GetSprache(ProgramFolder());
  // Comes after the widgets are built, since it writes into them. Sprache itself has to be set
  // before ZeitbasisTexte() below selects its language.
  SetSprache();
  SetupPfad = QDir(ProgramFolder()).filePath(QStringLiteral("setup.ini"));
  Graf = new TYTGraf(Panel1);
  auto* grafLayout = new QVBoxLayout(Panel1);
  grafLayout->setContentsMargins(2, 2, 2, 2);
  grafLayout->addWidget(Graf);
  Graf->OnStart = [this] { GrafStart(); };
  Graf->OnStop = [this] { GrafStop(); };
  Zeitbasen = ZeitbasisTexte();
  // Interval, index and label have to agree: 0.1 seconds is entry 0 of the list, and P_TBDisplay
  // already shows that text. SetInterval also clears the chart, as no recording runs yet.
  Graf->SetInterval(0.1);
  Graf->Zeitbasis = 0;
  Graf->Fliessend = true;
  // setChecked() does not emit clicked(), so SB_FliessendClick does not run here and
  // Graf->Fliessend had to be set separately.
  SB_Fliessend->setChecked(true);
  // The HID library is loaded after the setup library has succeeded. The two flags remember what
  // was loaded, so that FormClose unloads just that, in reverse order.
  setupApi_ = LoadSetupApi();
  if (setupApi_) hid_ = LoadHid();
  // The USB meter is made by its class name.
  RegisterHIDMultimeter();
  // Needs Graf, SetupPfad, the libraries and the registered USB class: a stored USB meter is
  // created by its name, and NeuesGeraet would give a serial one if the name were unknown.
  LoadSetup();
  Graf->OnTBLoad = [this] { GrafTBLoad(); };
  Timer1->start();
}

// Covers a window destroyed without a close event. The child widgets still exist here, because the
// base class deletes them after this body.
TForm1::~TForm1() { FormClose(); }

// Changes texts for Sprache 1 and otherwise keeps the German ones set in the constructor. Label3
// becomes empty because the English layout has no joining word between meter and port.
void TForm1::SetSprache() {
  if (Sprache != 1) return;
  setWindowTitle(QStringLiteral("Tarvilog (32-bit version)"));
  Label3->setText(QString());
  SetupKnopf->setText(QStringLiteral("&Setup"));
  SB_Clipboard->setToolTip(QStringLiteral("Clipboard"));
  SB_YRange->setToolTip(QStringLiteral("Range"));
  SB_Print->setToolTip(QStringLiteral("Print"));
  SB_Load->setToolTip(QStringLiteral("Open"));
  SB_Save->setToolTip(QStringLiteral("Save"));
  SB_ZoomAll->setToolTip(QStringLiteral("Zoom all"));
  SB_Fliessend->setToolTip(QStringLiteral("Soft scrolling"));
  P_TBDisplay->setText(QStringLiteral("0.1 sec"));
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // A window can receive several show events, for instance after being minimised. Clearing the
  // chart on a later one would delete the recorded points, so FormShow runs once.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() { Graf->Clear(); }

void TForm1::closeEvent(QCloseEvent* e) {
  FormClose();
  QMainWindow::closeEvent(e);
}

// Runs once, although both closeEvent and the destructor call it. The timers stop first, so that
// no tick asks the device for a reading during the shutdown; the device stops before the libraries
// are unloaded. SaveSetup still needs Graf->Device, which therefore stays in place.
void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
  Timer1->stop();
  Graf->Timer->stop();
  Graf->Device->SimStop();
  if (hid_) UnloadHid();
  if (setupApi_) UnloadSetupApi();
  SaveSetup();
  Zeitbasen.clear();
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  // The list gets its real height only when the layouts are applied, at the
  // first showing as after every resize of the window.
  if (watched == Messwert_Tabelle && e->type() == QEvent::Resize) FormResize();
  return QMainWindow::eventFilter(watched, e);
}

// Each line counts as the font height plus 3 pixels: with the 13 pixel font and a list 200 pixels
// high, 200 / 16 gives 12 lines. At least one line remains, so the newest reading is kept even in
// a very low list.
void TForm1::FormResize() {
  const int hoehe = std::abs(Messwert_Tabelle->font().pixelSize());
  ZeilenLimit = std::max(1, Messwert_Tabelle->height() / (hoehe + 3));
}

void TForm1::SB_Click(QToolButton* sender) { Graf->ToolClick(sender->property("tag").toInt()); }

// At either end of the list the buttons do nothing: setting the same time
// base again would restart a running recording empty.
void TForm1::SB_TBUpDownDownClick() {
  if (Graf->Zeitbasis <= 0) return;
  --Graf->Zeitbasis;
  // The test protects the access to the list, which can be shorter than the index. The up button
  // needs no such test, since its first line already bounds the index.
  if (Graf->Zeitbasis < Zeitbasen.size()) P_TBDisplay->setText(Zeitbasen[Graf->Zeitbasis]);
  SetTimebase();
}

// With eight texts the last step leads from 6 to 7. An empty list gives the limit -1, and the
// method returns before it reads a text.
void TForm1::SB_TBUpDownUpClick() {
  if (Graf->Zeitbasis >= Zeitbasen.size() - 1) return;
  ++Graf->Zeitbasis;
  P_TBDisplay->setText(Zeitbasen[Graf->Zeitbasis]);
  SetTimebase();
}

// Switching on moves to the end at once, because without a recording no tick would do it.
// Switching off leaves the view where it is; the next tick of a recording then uses ShowLatest.
void TForm1::SB_FliessendClick() {
  Graf->Fliessend = SB_Fliessend->isChecked();
  if (Graf->Fliessend) {
    Graf->ScrollToEnd();
    Graf->Graf->PlotPanel->update();
  }
}

// A valid index always costs the recorded points: SetInterval restarts a running recording empty
// and clears a stopped one. An index outside the eight time bases changes nothing.
void TForm1::SetTimebase() {
  const int i = Graf->Zeitbasis;
  if (i < 0 || i >= kLoggerZeitbasen) return;
  Graf->SetInterval(kZeitbasisSekunden[i]);
}

// Runs as Graf->OnStart. Files, printing, clipboard and full zoom are locked during a recording,
// while the Y range and the two zoom steps stay available. setChecked() emits no clicked(), so
// this does not start the recorder a second time.
void TForm1::GrafStart() {
  for (QToolButton* b : {SB_ZoomAll, SB_Print, SB_Clipboard, SB_Save, SB_Load}) b->setEnabled(false);
  SB_Start->setChecked(true);
}

// Runs as Graf->OnStop, also when the recorder stops itself because a channel is full; checking
// SB_Stop then releases SB_Start without a click.
void TForm1::GrafStop() {
  for (QToolButton* b : {SB_ZoomAll, SB_Print, SB_Clipboard, SB_Save, SB_Load}) b->setEnabled(true);
  SB_Stop->setChecked(true);
}

// LoadFromFile calls this before it adds the loaded points. The order matters, because SetTimebase
// leads to SetInterval, which clears the chart.
void TForm1::GrafTBLoad() {
  if (Graf->Zeitbasis >= 0 && Graf->Zeitbasis < Zeitbasen.size()) P_TBDisplay->setText(Zeitbasen[Graf->Zeitbasis]);
  SetTimebase();
}

// Looks at the first port and tries the USB type, then the serial one. No port, a port of another
// type or a port without Messgeraet gives an empty text.
QString TForm1::AnzeigeText(TIOInterface& device) {
  if (device.Ports.empty()) return QString();
  if (auto* usb = dynamic_cast<THIDDMMInPort*>(device.Ports.front().get()))
    return usb->Messgeraet ? usb->Messgeraet->AnzeigeText() : QString();
  auto* port = dynamic_cast<TDMMInPort*>(device.Ports.front().get());
  return port && port->Messgeraet ? port->Messgeraet->AnzeigeText() : QString();
}

// Runs every 500 ms and reads the display text, apart from the recorder's own timer, which fetches
// numbers at the chosen rate.
void TForm1::Timer1Timer() { ShowMesswert(AnzeigeText(*Graf->Device)); }

void TForm1::ShowMesswert(const QString& text) {
  QString t = text;
  // In a text of more than 8 characters, the code 0xEA in the last place but one makes the last
  // two characters become "Ohm". A text of 9 characters with that code at index 7 keeps its first
  // 7 and ends up with 10.
  if (t.size() > 8 && t.at(t.size() - 2).unicode() == 0xEA) t = t.left(t.size() - 2) + QStringLiteral("Ohm");
  P_AktMesswert->setText(t);
  QStringList zeilen = Messwert_Tabelle->toPlainText().split(QChar('\n'));
  // Splitting an empty text gives a list with one empty string, which would remain below the first
  // reading as a blank line.
  if (Messwert_Tabelle->document()->isEmpty()) zeilen.clear();
  zeilen.prepend(t);
  while (zeilen.size() > ZeilenLimit) zeilen.removeLast();
  Messwert_Tabelle->setPlainText(zeilen.join(QChar('\n')));
  // The newest reading is the first line, so the view has to return to the top after the text was
  // replaced.
  Messwert_Tabelle->moveCursor(QTextCursor::Start);
}

// Falls back to a serial device if the class name is unknown or the created object is no
// TIOInterface. In the second case obj still owns the object and deletes it; on success release()
// comes before the new owner takes over, so that it is not deleted twice.
std::unique_ptr<TIOInterface> TForm1::NeuesGeraet(bool usb) {
  if (usb) {
    try {
      std::unique_ptr<TPersistent> obj(CreateByName(QStringLiteral("THID_DMM")));
      if (auto* d = dynamic_cast<TIOInterface*>(obj.get())) {
        obj.release();
        return std::unique_ptr<TIOInterface>(d);
      }
    } catch (const EClassNotFound&) {
    }
  }
  return std::make_unique<TDMMInterface>();
}

// Reads in the order in which SaveSetup writes: first the USB flag, then the device's own data.
// The flag has to come first because it decides which class reads the rest.
void TForm1::LoadSetup() {
  bool gelesen = false;
  if (QFileInfo::exists(SetupPfad)) {
    try {
      TMemoryStream s;
      s.LoadFromFile(SetupPfad);
      TReader r(s);
      const bool usb = r.ReadBoolean();
      std::unique_ptr<TIOInterface> d = NeuesGeraet(usb);
      d->ReadDaten(s, r);
      // USB and Graf->Device change after ReadDaten has succeeded. A stream error before this
      // point leaves both untouched, and the defaults below apply.
      USB = usb;
      Graf->Device = std::move(d);
      gelesen = true;
    } catch (const EStreamError&) {
      // An unreadable file gives the same defaults as none.
    }
  }
  if (!gelesen) {
    // The defaults are a serial meter with port index 0, which ShowDevice shows as no port. The
    // model type is looked up from the name, so the name has to be set first.
    USB = false;
    auto d = std::make_unique<TDMMInterface>();
    d->SetComIndex(0);
    d->Name = QStringLiteral("M 4660");
    d->SetModellTyp(d->GetModellTyp(d->Name));
    Graf->Device = std::move(d);
  }
  // The return value is dropped, so that the user sees just what MeldePorts fetches after
  // SimStart.
  ComMeldungenAbholen();
  Graf->Device->SimStart();
  MeldePorts();
  ShowDevice();
}

void TForm1::MeldePorts() {
  // A meter on a port that exists but cannot be used says why, once per opening.
  if (const QStringList ports = ComMeldungenAbholen(); !ports.isEmpty())
    DialogHost().MessageBox(this, ports.join(QStringLiteral("\n\n")), QStringLiteral("Tarvilog"),
                            MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

// The data is put together in memory and written to the file in one call. A change in the order
// here needs the same change in LoadSetup.
void TForm1::SaveSetup() {
  TMemoryStream s;
  TWriter w(s);
  w.WriteBoolean(USB);
  Graf->Device->WriteDaten(s, w);
  try {
    s.SaveToFile(SetupPfad);
  } catch (const EStreamError&) {
    // Nowhere to report at the end of the program; the next start uses the defaults.
  }
}

// Treats a device that is no TSerialInterface as USB, whatever the flag says, so serial is never
// null where its port is read. Index 0 shows "kein..." or "None", and 3 shows "COM3".
void TForm1::ShowDevice() {
  auto* serial = dynamic_cast<TSerialInterface*>(Graf->Device.get());
  const bool usb = USB || !serial;
  COM_Label->setVisible(!usb);
  Label3->setVisible(!usb);
  if (!usb) {
    const int com = serial->ComIndex;
    COM_Label->setText(com == 0 ? Tr(QStringLiteral("kein..."), QStringLiteral("None")) : QStringLiteral("COM%1").arg(com));
  }
  DMM_Label->setText(Graf->Device->Name);
}

void TForm1::SetupKnopfClick() {
  TIOInterface* alt = Graf->Device.get();
  // The device has to rest while its settings change, and it may be replaced below. After that
  // replacement alt points to a deleted object and must not be used.
  alt->SimStop();
  // Owns the dialog just when no shared one exists, and deletes it at the end of the method; a
  // shared dialog stays alive.
  std::unique_ptr<TKonfig_Dlg> eigener;
  TKonfig_Dlg* dlg = Konfig_Dlg();
  if (!dlg) {
    eigener = std::make_unique<TKonfig_Dlg>(this);
    dlg = eigener.get();
  }
  dlg->RB_USB->setChecked(USB);
  dlg->RB_COM->setChecked(!USB);
  DialogHost().Exec(*dlg);
  const bool usb = dlg->RB_USB->isChecked();
  // With the same connection type the device stays and keeps its settings. A change deletes it and
  // begins with a new one, which the second dialog can then configure.
  if (usb != USB) {
    USB = usb;
    Graf->Device = NeuesGeraet(usb);
  }
  TIOInterface& d = *Graf->Device;
  // A device may have no dialog of its own; the settings are then left alone. Otherwise
  // getKonfigData runs before the dialog is shown, and setKonfigData runs after OK.
  std::unique_ptr<QDialog> einstellungen = d.CreateKonfigDialog();
  d.Dialog = einstellungen.get();
  if (einstellungen) {
    d.getKonfigData();
    if (d.ShowKonfigDialog() == mrOk) d.setKonfigData();
  }
  // Cleared before the dialog is deleted, so that the device, which lives on, keeps no dangling
  // pointer.
  d.Dialog = nullptr;
  einstellungen.reset();
  ComMeldungenAbholen();
  // Starts the device again after the SimStop above or starts the new one, also when the user
  // cancelled; without this the readings would stay stopped.
  d.ResetHardware();
  d.SimStart();
  MeldePorts();
  ShowDevice();
}

}  // namespace Tarvilog
