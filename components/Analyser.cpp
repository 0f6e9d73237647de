/*
 * Provides the window of an eight-channel logic analyser, with its traces, editable channel names
 * and measuring cursor. AddSample spreads a byte over the eight trace buffers and advances the
 * progress bar, but the traces show it only after KanaeleNeuZeichnen. The record button merely
 * raises StartAnforderung; the recording state itself changes through SetAufnahme, which each mode
 * click calls to stop. Mouse events on PB_Display arrive through the event filter and move a
 * cursor drawn on an overlay above the traces.
 */
#include "Analyser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "Colors.h"
#include "DialogHost.h"
#include "Label_Dlg.h"
#include "Sprache.h"
#include "Textpassung.h"

// Each value is the denominator less one: "1/10" carries 9, and "Max" carries 0 for the undivided
// rate. The combo box is filled in this order, so its index is also the index into the table.
const std::array<TAnalyserTabelle, 10> kAnalyserTeiler{{{"Max", 0},
                                                        {"1/2 ", 1},
                                                        {"1/4", 3},
                                                        {"1/10", 9},
                                                        {"1/20", 19},
                                                        {"1/40", 39},
                                                        {"1/100", 99},
                                                        {"1/200", 199},
                                                        {"1/400", 399},
                                                        {"1/1000", 999}}};
// The values count units of 0.05 s: "0.5 s" is 10 units and "5 s" is 100. Here too the order is
// that of the combo box.
const std::array<TAnalyserTabelle, 7> kAnalyserZeitbasis{
    {{"0.05 s", 1}, {"0.1 s", 2}, {"0.2 s", 4}, {"0.5 s", 10}, {"1 s", 20}, {"2 s", 40}, {"5 s", 100}}};

namespace {
void Hintergrund(QWidget* w, TColor farbe) {
  // A plain child widget does not paint its palette's window colour unless this is on.
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ToQColor(farbe));
  w->setPalette(p);
}

// Draws the progress bar and passes PB_Display's mouse on to the cursor.
class TPaintBox : public QWidget {
 public:
  using QWidget::QWidget;
  // Lets the owner supply the drawing as a lambda instead of a subclass; while it is empty,
  // nothing is painted.
  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (OnPaint) OnPaint(p);
  }
};
}  // namespace

TKanalDisplay::TKanalDisplay(QWidget* parent) : QWidget(parent) {
  resize(200, 20);
  // The traces are drawn over the display, whose mouse carries the cursor.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TKanalDisplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TCanvas c(&p);
  ZeichneKanal(c, Puffer, height());
}

// Walks through the samples once, drawing the line and filling each high stretch when it ends. For
// samples 0, 1, 1, 0 the line rises at x = 4 and falls at x = 12, and the fill covers x from 5 up
// to, but not including, 12. The fill starts at y = 1, which leaves the top row to the line.
void ZeichneKanal(TCanvas& c, const std::array<bool, kAnalyserSamples>& puffer, int hoehe) {
  c.Brush.Color = clGreen;
  c.Brush.Style = TBrushStyle::Solid;
  c.Pen.Color = clLime;
  c.Pen.Width = 1;
  const int unten = hoehe - 1;
  auto y = [&](bool high) { return high ? 0 : unten; };
  auto fuelle = [&](int von, int bis) {
    if (bis > von) c.FillRect({von, 1, bis, hoehe});
  };
  // -1 stands for low, because 0 is a real position: a trace that begins high has its stretch
  // start there.
  int hochSeit = puffer[0] ? 0 : -1;  // x of the rising edge of the current high stretch
  c.MoveTo(0, y(puffer[0]));
  for (int i = 1; i < kAnalyserSamples; ++i) {
    // Sample i stands at x = 4i, so the last one, 99, is at 396, while a closing fill runs on to
    // 400.
    const int x = 4 * i;
    // The old level is drawn up to x first and the change of level after it, which keeps the edges
    // vertical instead of slanted.
    c.LineTo(x, y(puffer[size_t(i - 1)]));
    if (puffer[size_t(i)] != puffer[size_t(i - 1)]) {
      if (puffer[size_t(i)]) {
        hochSeit = x;
      } else {
        fuelle(hochSeit + 1, x);
        hochSeit = -1;
      }
      c.LineTo(x, y(puffer[size_t(i)]));
    }
  }
  // The trace ends at the last sample; only its fill reaches the right edge.
  if (hochSeit >= 0) fuelle(hochSeit + 1, 4 * kAnalyserSamples);
}

TLabel_D::TLabel_D(QWidget* parent) : QLabel(parent) {}

// The font data is kept as well because DblClick hands it to the dialog. A QFont carries no
// colour, so that goes into the palette.
void TLabel_D::SetSchrift(const TFontData& f) {
  Schrift = f;
  setFont(f.ToQFont(1.0));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, ToQColor(f.Color));
  setPalette(p);
}

// Changes nothing unless the dialog ends with OK. With FontChange off, the font button is disabled
// and the dialog's font is not taken over either.
void TLabel_D::DblClick() {
  TLabel_Dlg dlg(this);
  dlg.FontKnopf->setEnabled(FontChange);
  dlg.Bezeichner->setText(text());
  dlg.Font = Schrift;
  if (DialogHost().Exec(dlg) != mrOk) return;
  setText(dlg.Bezeichner->text());
  if (FontChange) SetSchrift(dlg.Font);
}

void TLabel_D::mouseDoubleClickEvent(QMouseEvent*) { DblClick(); }

// CustomizeWindowHint drops the default title bar buttons, so only the hints listed here apply and
// no close button is requested. The constructor builds all controls, sets the idle state and shows
// the window itself.
TMyAnalyser::TMyAnalyser(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
  // The window lives as long as its component and never keeps the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(470, 314);
  setWindowTitle(Tr(QStringLiteral("8-Kanal-Analyser"), QStringLiteral("Logic analyser")));

  Panel2 = new QFrame(this);
  Panel2->setGeometry(0, 0, 470, 55);
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Raised);

  RB_System = new QRadioButton(Tr(QStringLiteral("&Systemtakt"), QStringLiteral("System clock")), Panel2);
  RB_System->setObjectName(QStringLiteral("RB_System"));
  RB_System->setGeometry(8, 6, 110, 20);
  RB_System->setChecked(true);
  CB_Systemtakt = new QComboBox(Panel2);
  CB_Systemtakt->setObjectName(QStringLiteral("CB_Systemtakt"));
  CB_Systemtakt->setGeometry(120, 5, 80, 22);
  for (const auto& t : kAnalyserTeiler) CB_Systemtakt->addItem(QString::fromLatin1(t.Text));

  RB_Time = new QRadioButton(Tr(QStringLiteral("&Samplerate"), QStringLiteral("Sample rate")), Panel2);
  RB_Time->setObjectName(QStringLiteral("RB_Time"));
  RB_Time->setGeometry(8, 30, 110, 20);
  CB_TimeBase = new QComboBox(Panel2);
  CB_TimeBase->setObjectName(QStringLiteral("CB_TimeBase"));
  CB_TimeBase->setGeometry(120, 29, 80, 22);
  for (const auto& t : kAnalyserZeitbasis) CB_TimeBase->addItem(QString::fromLatin1(t.Text));
  // Matches RB_System being checked at the start; setChecked emits no clicked signal, so no
  // handler has done this.
  CB_TimeBase->setEnabled(false);

  // The three radio buttons share Panel2 as parent, and Qt therefore treats them as one exclusive
  // group.
  RB_Ext = new QRadioButton(Tr(QStringLiteral("&Extern Sync."), QStringLiteral("External sync.")), Panel2);
  RB_Ext->setObjectName(QStringLiteral("RB_Ext"));
  RB_Ext->setGeometry(210, 6, 120, 20);

  SB_Start = new QToolButton(Panel2);
  SB_Start->setObjectName(QStringLiteral("SB_Start"));
  SB_Start->setText(Tr(QStringLiteral("Aufnahme"), QStringLiteral("Record")));
  SB_Start->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(Qt::red));
    p.setPen(QColor(Qt::darkRed));
    p.drawEllipse(2, 2, 12, 12);
    SB_Start->setIcon(QIcon(glyph));
  }
  SB_Start->setGeometry(336, 4, 58, 46);

  P_Rahmen = new QFrame(Panel2);
  P_Rahmen->setGeometry(210, 30, 118, 20);
  P_Rahmen->setFrameShape(QFrame::Panel);
  P_Rahmen->setFrameShadow(QFrame::Sunken);
  P_Color = new QFrame(P_Rahmen);
  P_Color->setObjectName(QStringLiteral("P_Color"));
  P_Color->setGeometry(4, 4, 12, 12);
  L_Text = new QLabel(P_Rahmen);
  L_Text->setObjectName(QStringLiteral("L_Text"));
  L_Text->setGeometry(22, 2, 92, 16);
  TFontData fett;
  fett.Name = QStringLiteral("Arial");
  fett.Height = -11;
  fett.Style = fsBold;
  L_Text->setFont(fett.ToQFont(1.0));

  P_Fortschritt = new QFrame(Panel2);
  P_Fortschritt->setGeometry(400, 20, 62, 14);
  Hintergrund(P_Fortschritt, clSilver);
  auto* box = new TPaintBox(P_Fortschritt);
  box->setGeometry(1, 1, 60, 12);
  box->OnPaint = [this, box](QPainter& p) {
    TCanvas c(&p);
    c.Brush.Color = clBlue;
    c.Brush.Style = TBrushStyle::Solid;
    // Multiplying before dividing keeps the integer result useful: 50 of 100 samples give 60 * 50
    // / 100 = 30 pixels.
    c.FillRect({0, 0, box->width() * fortschritt_ / kAnalyserSamples, box->height()});
  };
  PaintBox1 = box;

  P_Display = new QFrame(this);
  P_Display->setGeometry(0, 55, 470, 314 - 55);
  Hintergrund(P_Display, clBlack);
  PB_Display = new QWidget(P_Display);
  PB_Display->setObjectName(QStringLiteral("PB_Display"));
  PB_Display->setGeometry(0, 0, P_Display->width(), P_Display->height());
  // PB_Display is a plain QWidget, so its mouse events are picked up in eventFilter.
  PB_Display->installEventFilter(this);

  TFontData schrift;
  schrift.Name = QStringLiteral("Arial");
  schrift.Height = -12;  // 9 points
  schrift.Style = fsBold;
  schrift.Color = clAqua;
  for (int n = 0; n < 8; ++n) {
    auto* k = new TKanalDisplay(P_Display);
    // Rows are 28 pixels apart, from y = 12 to y = 208. The width of 400 is 100 samples at 4
    // pixels, so KanalBreite has to follow the sample count and spacing.
    k->setGeometry(60, 12 + 28 * n, KanalBreite, KanalHoehe);
    k->setEnabled(false);
    Kanaele[size_t(n)] = k;
    auto* l = new TLabel_D(P_Display);
    l->setGeometry(2, 12 + 28 * n, 50, 20);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setText(QStringLiteral("Data %1").arg(n));
    l->SetSchrift(schrift);
    // A double-click then edits only the channel's name; SetSchrift can still be called from code.
    l->FontChange = false;
    Labels[size_t(n)] = l;
  }

  // Created after the traces and labels, so it lies above them in the stacking order. It lets the
  // mouse through to what is below.
  auto* overlay = new TPaintBox(P_Display);
  overlay->setGeometry(PB_Display->geometry());
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay->OnPaint = [this, overlay](QPainter& p) {
    if (!CursorAktiv) return;
    // With a black pen this mode inverts what is underneath, so the cursor is white on the black
    // background and stays visible across the traces.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QColor(Qt::black));
    p.drawLine(CursorX, 0, CursorX, overlay->height());
  };
  cursorOverlay_ = overlay;

  // clicked comes from user action and not from setChecked, so SetModus does not run these
  // handlers.
  connect(RB_System, &QRadioButton::clicked, this, [this] { RB_SystemClick(); });
  connect(RB_Time, &QRadioButton::clicked, this, [this] { RB_TimeClick(); });
  connect(RB_Ext, &QRadioButton::clicked, this, [this] { RB_ExtClick(); });
  connect(SB_Start, &QToolButton::clicked, this, [this] { SB_StartClick(); });

  // Needs L_Text, P_Color and P_Fortschritt, so it has to follow their creation.
  SetAufnahme(false);
  PasseAnTexte(*this);
  show();
}

TMyAnalyser::~TMyAnalyser() = default;

// Switches the flag, text, lamp and bar visibility. Samples and progress count stay as they are
// until AddSample overwrites them.
void TMyAnalyser::SetAufnahme(bool a) {
  aufnahme_ = a;
  L_Text->setText(a ? Tr(QStringLiteral("Aufnahme"), QStringLiteral("Recording")) : Tr(QStringLiteral("Bereit"), QStringLiteral("Ready")));
  Hintergrund(P_Color, a ? clRed : clGreen);
  P_Fortschritt->setVisible(a);
}

// An index outside 0 to 99 is ignored. A byte of 5 sets traces 0 and 2 high at that index and the
// others low.
void TMyAnalyser::AddSample(int index, uint8_t byte) {
  if (index < 0 || index >= kAnalyserSamples) return;
  for (int i = 0; i < 8; ++i) Kanaele[size_t(i)]->Puffer[size_t(index)] = (byte >> i) & 1;
  // Follows the index rather than counting calls, so a new recording that begins at 0 sets the bar
  // back to one sample.
  fortschritt_ = index + 1;
  PaintBox1->update();
}

void TMyAnalyser::KanaeleNeuZeichnen() {
  for (auto* k : Kanaele) k->update();
  cursorOverlay_->update();
}

void TMyAnalyser::SetModus(bool system, bool zeit, bool extern_) {
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while the states are set.
  for (auto* rb : {RB_System, RB_Time, RB_Ext}) rb->setAutoExclusive(false);
  RB_System->setChecked(system);
  RB_Time->setChecked(zeit);
  RB_Ext->setChecked(extern_);
  for (auto* rb : {RB_System, RB_Time, RB_Ext}) rb->setAutoExclusive(true);
  // The divider box is also enabled when no mode is checked; with `zeit` or `extern_` alone it is
  // disabled.
  CB_Systemtakt->setEnabled(system || !(zeit || extern_));
  CB_TimeBase->setEnabled(zeit);
}

void TMyAnalyser::RB_SystemClick() {
  CB_Systemtakt->setEnabled(true);
  CB_TimeBase->setEnabled(false);
  SetAufnahme(false);
}

void TMyAnalyser::RB_TimeClick() {
  CB_Systemtakt->setEnabled(false);
  CB_TimeBase->setEnabled(true);
  SetAufnahme(false);
}

void TMyAnalyser::RB_ExtClick() {
  CB_Systemtakt->setEnabled(false);
  CB_TimeBase->setEnabled(false);
  SetAufnahme(false);
}

void TMyAnalyser::CursorDown(QPoint p, Qt::MouseButton button) {
  if (button == Qt::RightButton) return;
  raise();
  activateWindow();
  CursorX = p.x();
  CursorAktiv = true;
  cursorOverlay_->update();
}

// Dragging with the right button also sends moves, but CursorDown has not activated the cursor
// then, so they are dropped.
void TMyAnalyser::CursorMove(QPoint p) {
  if (!CursorAktiv) return;
  CursorX = p.x();
  cursorOverlay_->update();
}

void TMyAnalyser::CursorUp() {
  if (!CursorAktiv) return;
  CursorAktiv = false;
  cursorOverlay_->update();
}

bool TMyAnalyser::eventFilter(QObject* o, QEvent* e) {
  if (o == PB_Display) {
    switch (e->type()) {
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // The position is relative to PB_Display, and the overlay has the same geometry, so x
        // serves as the cursor column without conversion.
        CursorDown(m->position().toPoint(), m->button());
        return true;
      }
      case QEvent::MouseMove:
        CursorMove(static_cast<QMouseEvent*>(e)->position().toPoint());
        return true;
      case QEvent::MouseButtonRelease:
        CursorUp();
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(o, e);
}

// Refuses every close request, including those from the keyboard or the system, so the window goes
// away only when it is hidden or destroyed.
void TMyAnalyser::closeEvent(QCloseEvent* e) { e->ignore(); }
