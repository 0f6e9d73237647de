/*
 * Runs the main window of a circuit editor that can also act as a bare player for a finished
 * project. The constructor builds the widgets first, then FormCreate loads settings, registers the
 * components and creates the main sheet and the library; the first show event restores window
 * positions and opens a project. Laufzeitmodus, taken from the program's file name, decides
 * between editor and player. AktPlatine is the sheet in view and HauptPlatine the root sheet, and
 * many handlers depend on them. Closing may take several attempts while a simulation winds down,
 * and FormClose then tears everything down in a fixed order.
 */
#include "Form1.h"

#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QAbstractEventDispatcher>

#include "Analog.h"
#include "Arithmetik.h"
#include "BTMemPIO.h"
#include "BTPin.h"
#include "Bibo.h"
#include "ClassRegistry.h"
#include "ComBauteile.h"
#include "Cursors.h"
#include "BtAnal.h"
#include "DateiListen.h"
#include "Dateidienst.h"
#include "Dekoder.h"
#include "Design.h"
#include "DialogHost.h"
#include "Diverse.h"
#include "E_Anz_dlg.h"
#include "FPBauteile.h"
#include "FlipFlops.h"
#include "Frontplatte.h"
#include "HintBox.h"
#include "Gatter.h"
#include "GrundBT.h"
#include "HidLibrary.h"
#include "Hilfe.h"
#include "InfoDlg.h"
#include "KolterUSB.h"
#include "Karten.h"
#include "Label_Dlg.h"
#include "LPTGeraete.h"
#include "Messgeraete.h"
#include "HIDDmm.h"
#include "Makro.h"
#include "MesswertRecorder.h"
#include "ModemWandler.h"
#include "Multiplexer.h"
#include "PCPorts.h"
#include "PerformanceCounter.h"
#include "Platine.h"
#include "PortDriver.h"
#include "PortZugriff.h"
#include "ProgramFolder.h"
#include "Rechner.h"
#include "Register.h"
#include "ReglerBauteile.h"
#include "Resources.h"
#include "SList.h"
#include "Schieberegister.h"
#include "SchreiberBauteile.h"
#include "ScrollBoxEx.h"
#include "Speicher.h"
#include "SensorSeriell.h"
#include "SerialPortTable.h"
#include "SerielleGeraete.h"
#include "Sprachen.h"
#include "Sprache.h"
#include "TabelleUhrBauteile.h"
#include "Text.h"
#include "VModul.h"
#include "Zaehler.h"
#include "ZahlenBauteile.h"
#include "Zeitgeber.h"
#include "ZoomTool.h"

namespace {
TForm1* g_form1 = nullptr;

// The redraw hook takes a plain function and a context pointer, so this adapter turns the context
// back into the form. FormCreate installs it with the form as context, and it must be removed
// before the form is gone.
void RedrawHandler(TBauteil* item, void* context) { static_cast<TForm1*>(context)->RedrawBauteil(item); }
}  // namespace

TForm1* Form1() { return g_form1; }

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  // Set before anything is built, so that code called during construction can already reach the
  // window through Form1().
  g_form1 = this;
  setObjectName("Form1");
  BuildControls();
  FormCreate();
  // Shared by every component with a variable input count.
  eAnzDlg_ = std::make_unique<TE_Anz_dlg>();
}

TForm1::~TForm1() {
  // A window destroyed without having been closed still gets its full teardown here. After a
  // normal close closing_ is set and the step is skipped.
  if (!closing_) FormClose();
  SetRedrawBauteilHandler(nullptr, nullptr);
  if (g_form1 == this) g_form1 = nullptr;
}

TFrontplatte* TForm1::FrontplatteWindow() const { return Frontplatte(); }

// The file name alone selects the mode, without regard to case. "Vektrona.EXE" gives false and
// starts the editor, while a copy called "Demo.exe" gives true and runs as a player.
bool TForm1::IsRuntimeName(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName().toLower();
  return name != QLatin1String("vektrona") && name != QLatin1String("vektrona.exe");
}

QString TForm1::ProgrammDatei() {
  return ProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : ProgramFile;
}

QString TForm1::ProgramTitle() const { return QStringLiteral("Vektrona 1.0"); }

// An empty glyph name leaves the button without a picture, which the toolbar uses because
// LoadGlyphs sets its icons later. The icon is 6 pixels smaller than the button: a 26 pixel button
// gets a 20 pixel icon.
QToolButton* TForm1::MakeButton(QWidget* parent, const QString& glyph, int size) {
  auto* b = new QToolButton(parent);
  b->setAutoRaise(true);
  b->setFixedSize(size, size);
  if (!glyph.isEmpty()) {
    b->setIcon(QIcon(TransparentGlyph(ResourceBitmap(glyph))));
    b->setIconSize(QSize(size - 6, size - 6));
  }
  return b;
}

// Creates every child widget before any command is connected, since the connect calls at the end
// need the actions and buttons to exist. No sheet exists yet at this stage; FormCreate puts one
// into the scroll box.
void TForm1::BuildControls() {
  setGeometry(100, 60, 1000, 700);
  BuildMenus();
  BuildToolBar();

  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  BuildLibraryPanel();
  row->addWidget(P_Bibo);
  BuildModeButtons();
  row->addWidget(Panel7);

  Panel4 = new QWidget(central);
  auto* column = new QVBoxLayout(Panel4);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  PlatineScrollbox = new TScrollBoxEx(Panel4);
  PlatineScrollbox->setObjectName("PlatineScrollbox");
  PlatineScrollbox->viewport()->setAutoFillBackground(true);
  QPalette pal = PlatineScrollbox->viewport()->palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  PlatineScrollbox->viewport()->setPalette(pal);
  column->addWidget(PlatineScrollbox, 1);
  TabSet = new QTabBar(Panel4);
  TabSet->setShape(QTabBar::RoundedSouth);
  TabSet->addTab(QStringLiteral("Hauptschaltung"));
  TabSet->setObjectName("TabSet");
  // Connected after the first tab was added. Adding the first tab makes it current and emits the
  // signal, which would call TabSetChange before there is a sheet to show.
  connect(TabSet, &QTabBar::currentChanged, this, [this](int index) { TabSetChange(index); });
  column->addWidget(TabSet);
  row->addWidget(Panel4, 1);
  setCentralWidget(central);

  // Both timers are only configured here. CloseTimer is single shot, so each failed attempt to
  // close has to start it again for another try one second later.
  LMDHiTimer1.setInterval(50);
  connect(&LMDHiTimer1, &QTimer::timeout, this, [this] { LMDHiTimer1Timer(); });
  CloseTimer.setInterval(1000);
  CloseTimer.setSingleShot(true);
  connect(&CloseTimer, &QTimer::timeout, this, [this] { CloseTimerTimer(); });
  PlatineScrollbox->OnScroll = [this](TScrollBoxEx*, bool horizontal) { PlatineScrollboxScroll(horizontal); };
  ConnectCommands();
  ConnectFileCommands();
}

void TForm1::BuildMenus() {
  // Stores the new action in the member passed as slot, so the other methods can reach it by name.
  // The object name is set as well, and a shortcut only when one is given.
  auto add = [this](QMenu* menu, QAction*& slot, const char* objectName, const QString& caption,
                    const QKeySequence& key = {}) {
    slot = menu->addAction(caption);
    slot->setObjectName(objectName);
    if (!key.isEmpty()) slot->setShortcut(key);
    // A Ctrl combination acts once per press, not once per key repeat.
    if (!key.isEmpty() && (key[0].keyboardModifiers() & Qt::ControlModifier)) slot->setAutoRepeat(false);
  };
  auto sep = [](QMenu* menu, QAction*& slot, const char* objectName) {
    slot = menu->addSeparator();
    slot->setObjectName(objectName);
  };
  QMenuBar* bar = menuBar();
  bar->setObjectName("HauptMenu");
  Datei1 = bar->addMenu(QStringLiteral("&Datei"));
  add(Datei1, DateiNeuBtn, "DateiNeuBtn", QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N));
  add(Datei1, ffnen2, "ffnen2", QStringLiteral("Ö&ffnen..."), QKeySequence(Qt::CTRL | Qt::Key_L));
  add(Datei1, Speichern1, "Speichern1", QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
  add(Datei1, Speichernals1, "Speichernals1", QStringLiteral("Speichern &unter.."));
  sep(Datei1, N2, "N2");
  add(Datei1, Makroimportieren1, "Makroimportieren1", QStringLiteral("&Makro importieren..."),
      QKeySequence(Qt::CTRL | Qt::Key_I));
  add(Datei1, MakroSpeichern1, "MakroSpeichern1", QStringLiteral("Als Makro s&peichern..."));
  sep(Datei1, N5, "N5");
  add(Datei1, Drucken1, "Drucken1", QStringLiteral("&Drucken..."), QKeySequence(Qt::CTRL | Qt::Key_P));
  sep(Datei1, N3, "N3");
  add(Datei1, Compilieren, "Compilieren", QStringLiteral("&Compilieren..."));
  // Hidden until FormShow turns them on in the editor; a player returns from FormShow before that
  // point.
  N3->setVisible(false);
  Compilieren->setVisible(false);
  sep(Datei1, N4, "N4");
  add(Datei1, History1, "History1", QString());
  add(Datei1, History2, "History2", QString());
  add(Datei1, History3, "History3", QString());
  add(Datei1, History4, "History4", QString());
  sep(Datei1, HistoryTrenner, "HistoryTrenner");
  add(Datei1, Beenden1, "Beenden1", QStringLiteral("&Beenden"));
  add(Datei1, SaveBibo1, "SaveBibo1", QStringLiteral("SaveBibo"));
  add(Datei1, LoadBibo1, "LoadBibo1", QStringLiteral("LoadBibo"));
  int tag = 1;
  for (QAction* h : {History1, History2, History3, History4}) {
    // Each connection captures its own copy of the number, because tag goes on counting. History1
    // passes 1 and History4 passes 4, and HistoryClick subtracts one to get the array index.
    int t = tag++;
    connect(h, &QAction::triggered, this, [this, t] { HistoryClick(t); });
  }
  connect(Beenden1, &QAction::triggered, this, [this] { close(); });

  Bearbeiten1 = bar->addMenu(QStringLiteral("&Bearbeiten"));
  add(Bearbeiten1, Ausschneiden1, "Ausschneiden1", QStringLiteral("A&usschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X));
  add(Bearbeiten1, Kopieren1, "Kopieren1", QStringLiteral("Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C));
  add(Bearbeiten1, Einfgen1, "Einfgen1", QStringLiteral("&Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V));
  add(Bearbeiten1, Duplizieren1, "Duplizieren1", QStringLiteral("&Duplizieren"), QKeySequence(Qt::CTRL | Qt::Key_D));
  add(Bearbeiten1, Allesauswhlen1, "Allesauswhlen1", QStringLiteral("&Alles auswählen"),
      QKeySequence(Qt::CTRL | Qt::Key_A));
  add(Bearbeiten1, Lschen1, "Lschen1", QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete));
  sep(Bearbeiten1, N1, "N1");
  add(Bearbeiten1, Nachvornesetzen1, "Nachvornesetzen1", QStringLiteral("Nach &vorne setzen"));
  add(Bearbeiten1, Nachhintensetzen1, "Nachhintensetzen1", QStringLiteral("Nach &hinten setzen"));

  Frontplatte1 = bar->addMenu(QStringLiteral("&Frontplatte"));
  add(Frontplatte1, FPAnzeigen, "FPAnzeigen", QStringLiteral("&Anzeigen"), QKeySequence(Qt::Key_F12));
  sep(Frontplatte1, N9, "N9");
  add(Frontplatte1, Benennen1, "Benennen1", QStringLiteral("&Umbenennen..."));

  Option = bar->addMenu(QStringLiteral("&Optionen"));
  add(Option, ZoomZeigen, "ZoomZeigen", QStringLiteral("&Zoom-Tool"));
  add(Option, Raster, "Raster", QStringLiteral("&Raster"));
  sep(Option, N10, "N10");
  add(Option, Stueckliste, "Stueckliste", QStringLiteral("&Stückliste erstellen"));
  sep(Option, N11, "N11");
  add(Option, Hinweistexte, "Hinweistexte", QStringLiteral("&Hinweistexte"));
  Raster->setCheckable(true);
  Hinweistexte->setCheckable(true);
  ZoomZeigen->setCheckable(true);

  Fenster1 = bar->addMenu(QStringLiteral("&Fenster"));
  add(Fenster1, naechstes1, "naechstes1", QStringLiteral("&Nächstes"));
  add(Fenster1, Makrofensterschliessen1, "Makrofensterschliessen1", QStringLiteral("Makro&fenster schliessen"),
      QKeySequence(Qt::CTRL | Qt::Key_F4));

  Hilfe1 = bar->addMenu(QStringLiteral("&?"));
  add(Hilfe1, Index, "Index", QStringLiteral("&Hilfethemen"), QKeySequence(Qt::Key_F1));
  sep(Hilfe1, N8, "N8");
  add(Hilfe1, Info, "Info", QStringLiteral("I&nfo..."));
  add(Hilfe1, WebPageItem, "WebPageItem", TInfoDlg::WebAdresse());

  BauteilMenu = new QMenu(this);
  BauteilMenu->setObjectName("BauteilMenu");
  // The context menu repeats commands of the menu bar but has no shortcuts. In Qt a second active
  // action with the same key makes that key ambiguous, and then neither action is triggered.
  add(BauteilMenu, Ausschneiden2, "Ausschneiden2", QStringLiteral("Ausschneiden"));
  add(BauteilMenu, Kopieren, "Kopieren", QStringLiteral("Kopieren"));
  add(BauteilMenu, Einfgen, "Einfgen", QStringLiteral("Einfügen"));
  add(BauteilMenu, Duplizieren, "Duplizieren", QStringLiteral("Duplizieren"));
  add(BauteilMenu, Lschen2, "Lschen2", QStringLiteral("Löschen"));
  BauteilMenu->addSeparator();
  add(BauteilMenu, NachVorn, "NachVorn", QStringLiteral("Nach vorne setzen"));
  add(BauteilMenu, NachHinten, "NachHinten", QStringLiteral("Nach hinten setzen"));
  BauteilMenu->addSeparator();
  add(BauteilMenu, Tauschen, "Tauschen", QStringLiteral("Drehen"));
  add(BauteilMenu, Eigenschaften, "Eigenschaften", QStringLiteral("Eigenschaften"));
  add(BauteilMenu, Bearbeiten2, "Bearbeiten2", QStringLiteral("Makro bearbeiten"));
}

void TForm1::BuildToolBar() {
  ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(20, 20));
  // A null entry stands for a separator and gets no button, so ToolButtons holds the twelve
  // buttons without gaps. LoadGlyphs and SetSprache address them by position: a change in this
  // order must be repeated in both.
  const char* glyphs[] = {"NEU", "OPEN", "SAVE", "PRINT", nullptr, "CUT", "COPY", "PASTE", "DUPLIZ", "DELETE",
                          nullptr, "TEXT", "RASTER", "SLIST"};
  for (const char* g : glyphs) {
    if (!g) {
      ToolBar1->addSeparator();
      continue;
    }
    QToolButton* b = MakeButton(ToolBar1, QString(), 27);
    b->setObjectName(QStringLiteral("TB_") + g);
    ToolBar1->addWidget(b);
    ToolButtons.push_back(b);
  }
  // Index 10 counts buttons and not table entries: the two separators are skipped, so RASTER is at
  // 10 although it is the thirteenth entry in the table.
  SB_Raster = ToolButtons[10];
  SB_Raster->setObjectName("SB_Raster");
  SB_Raster->setCheckable(true);
  Button1 = MakeButton(ToolBar1, QString(), 27);
  Button1->setObjectName("Button1");
  Button1->setVisible(false);
  ToolBar1->addWidget(Button1);
  // The empty widget takes all spare width and so pushes the status display to the right end of
  // the toolbar.
  auto* spacer = new QWidget(ToolBar1);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ToolBar1->addWidget(spacer);
  Status = new QLabel(ToolBar1);
  Status->setObjectName("Status");
  Status->setMinimumWidth(120);
  Status->setAlignment(Qt::AlignCenter);
  Status->setStyleSheet(QStringLiteral("QLabel { background: black; color: lime; padding: 2px 8px; }"));
  ToolBar1->addWidget(Status);
}

void TForm1::BuildLibraryPanel() {
  P_Bibo = new QWidget(this);
  P_Bibo->setObjectName("P_Bibo");
  P_Bibo->setFixedWidth(113);
  auto* column = new QVBoxLayout(P_Bibo);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  BiboButton = new QToolButton(P_Bibo);
  BiboButton->setObjectName("BiboButton");
  BiboButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  BiboButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  PopupBibo = new QMenu(BiboButton);
  PopupBibo->setObjectName("PopupBibo");
  BiboButton->setMenu(PopupBibo);
  BiboButton->setPopupMode(QToolButton::InstantPopup);
  column->addWidget(BiboButton);
  // The macro browser shares this column with the library. Its widgets are added before the
  // library's scroll box and therefore lie above it when they are visible.
  BuildMakroBrowser(column);
  SB_Bibliothek = new TScrollBoxEx(P_Bibo);
  SB_Bibliothek->setObjectName("SB_Bibliothek");
  SB_Bibliothek->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SB_Bibliothek->viewport()->setAutoFillBackground(true);
  QPalette pal = SB_Bibliothek->viewport()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  SB_Bibliothek->viewport()->setPalette(pal);
  column->addWidget(SB_Bibliothek, 1);
  P_NurText = new QWidget(P_Bibo);
  P_NurText->setObjectName("P_NurText");
  auto* row = new QHBoxLayout(P_NurText);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(1);
  CB_NurText = new QCheckBox(QStringLiteral("Nur Text"), P_NurText);
  CB_NurText->setObjectName("CB_NurText");
  column->addWidget(CB_NurText);
  SB_BiboMinus = MakeButton(P_NurText, QStringLiteral("BIBOMINUS"), 24);
  SB_BiboMinus->setObjectName("SB_BiboMinus");
  SB_BiboPlus = MakeButton(P_NurText, QStringLiteral("BIBOPLUS"), 24);
  SB_BiboPlus->setObjectName("SB_BiboPlus");
  SB_DelMakro = MakeButton(P_NurText, QStringLiteral("DELMAKRO"), 24);
  SB_DelMakro->setObjectName("SB_DelMakro");
  SB_DelMakro->setVisible(false);
  row->addWidget(SB_BiboMinus);
  row->addWidget(SB_BiboPlus);
  row->addWidget(SB_DelMakro);
  row->addStretch(1);
  column->addWidget(P_NurText);
  connect(SB_BiboPlus, &QToolButton::clicked, this, [this] { SB_BiboPlusClick(); });
  connect(SB_BiboMinus, &QToolButton::clicked, this, [this] { SB_BiboMinusClick(); });
  connect(CB_NurText, &QCheckBox::clicked, this, [this] { CB_NurTextClick(); });
  connect(SB_DelMakro, &QToolButton::clicked, this, [this] { SB_DelMakroClick(); });
}

void TForm1::BuildMakroBrowser(QVBoxLayout* column) {
  DriveComboBox = new QComboBox(P_Bibo);
  DriveComboBox->setObjectName("DriveComboBox");
  for (const QFileInfo& drive : QDir::drives()) DriveComboBox->addItem(drive.absolutePath());
  DirectoryListBox = new TDirectoryListBox(P_Bibo);
  DirectoryListBox->setObjectName("DirectoryListBox");
  FileListBox = new TFileListBox(P_Bibo);
  FileListBox->setObjectName("FileListBox");
  FileListBox->Mask = QStringLiteral("*.mak");
  column->addWidget(DriveComboBox);
  column->addWidget(DirectoryListBox, 1);
  column->addWidget(FileListBox, 2);
  // Hidden at the start, so that the library has the column to itself.
  for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox, DirectoryListBox, FileListBox}) w->setVisible(false);
  // activated is emitted for a choice made by the user, not when the list is filled by code. The
  // choice goes to the folder list, whose OnChange then calls DirectoryListBoxChange if the folder
  // is a different one.
  connect(DriveComboBox, &QComboBox::activated, this,
          [this](int i) { DirectoryListBox->SetDirectory(DriveComboBox->itemText(i)); });
  DirectoryListBox->OnChange = [this] { DirectoryListBoxChange(); };
  connect(FileListBox, &QListWidget::itemDoubleClicked, this, [this] { FileListBoxDblClick(); });
}

void TForm1::BuildModeButtons() {
  Panel7 = new QWidget(this);
  Panel7->setObjectName("Panel7");
  Panel7->setFixedWidth(30);
  auto* column = new QVBoxLayout(Panel7);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  auto make = [&](QToolButton*& b, const char* name, const char* glyph) {
    b = MakeButton(Panel7, QString::fromLatin1(glyph), 26);
    b->setObjectName(name);
    b->setCheckable(true);
    column->addWidget(b);
  };
  make(StandardBtn, "StandardBtn", "STANDARD");
  make(LineBtn, "LineBtn", "LINE");
  make(ZoomBtn, "ZoomBtn", "ZOOM");
  column->addSpacing(8);
  make(SB_Start, "SB_Start", "START");
  make(SB_Stop, "SB_Stop", "STOP");
  column->addSpacing(8);
  make(SB_HILO, "SB_HILO", "HILO");
  make(SB_Front, "SB_Front", "FRONT");
  // make() creates every button checkable; this one acts as a plain push button and must not stay
  // down.
  SB_Front->setCheckable(false);
  column->addStretch(1);
  // The mode numbers do not follow the order of the buttons in the column: from top to bottom they
  // are 1, 3 and 2.
  connect(StandardBtn, &QToolButton::clicked, this, [this] { SpeedBtnClick(1); });
  connect(ZoomBtn, &QToolButton::clicked, this, [this] { SpeedBtnClick(2); });
  connect(LineBtn, &QToolButton::clicked, this, [this] { SpeedBtnClick(3); });
  // A button group is exclusive by default, so pressing Start releases Stop and the other way
  // round. SB_HILO stays outside and switches independently.
  auto* runGroup = new QButtonGroup(Panel7);
  runGroup->addButton(SB_Start);
  runGroup->addButton(SB_Stop);
  connect(SB_Start, &QToolButton::clicked, this, [this] { SB_StartClick(); });
  connect(SB_Stop, &QToolButton::clicked, this, [this] { SB_StopClick(); });
  connect(SB_HILO, &QToolButton::clicked, this, [this] { SB_Hilo1Click(); });
  // The run begins at the first mouse move over the start button after its click.
  SB_Start->setMouseTracking(true);
}

// Clears both lists first, so a second call does not double them. The toolbar names must be in the
// same order as ToolButtons. The library button takes the last picture of its list, so BIBO has to
// remain at the end.
void TForm1::LoadGlyphs() {
  IL_Toolbar.clear();
  for (const char* n : {"NEU", "OPEN", "SAVE", "PRINT", "CUT", "COPY", "PASTE", "DUPLIZ", "DELETE", "TEXT", "RASTER",
                        "SLIST"})
    IL_Toolbar.push_back(TransparentGlyph(ResourceBitmap(QString::fromLatin1(n))));
  IL_Bibo.clear();
  for (const char* n : {"LED", "GATTER", "ANALOG", "DIVERSES", "HARDWARE", "MAKRO", "BIBO"})
    IL_Bibo.push_back(TransparentGlyph(ResourceBitmap(QString::fromLatin1(n))));
  for (size_t i = 0; i < ToolButtons.size() && i < IL_Toolbar.size(); ++i) ToolButtons[i]->setIcon(QIcon(IL_Toolbar[i]));
  if (!IL_Bibo.empty()) BiboButton->setIcon(QIcon(IL_Bibo.back()));
}

// Sets the tool tips for either language, but replaces captions only for English, because the
// widgets were built with German ones. It needs Sprache to be read beforehand and all controls to
// exist. The change of captions goes one way: a later call with German would leave the English
// texts in place.
void TForm1::SetSprache() {
  struct Hint {
    QToolButton* button;
    const char* german;
    const char* english;
  };
  const Hint toolHints[] = {
      {ToolButtons[0], "Neu", "New"},         {ToolButtons[1], "Öffnen", "Open"},
      {ToolButtons[2], "Speichern", "Save"},  {ToolButtons[3], "Drucken", "Print"},
      {ToolButtons[4], "Ausschneiden", "Cut"}, {ToolButtons[5], "Kopieren", "Copy"},
      {ToolButtons[6], "Einfügen", "Paste"},  {ToolButtons[7], "Duplizieren", "Duplicate"},
      {ToolButtons[8], "Löschen", "Delete"},  {ToolButtons[9], "Neuer Text", "Label"},
      {ToolButtons[10], "Raster", "Grid"},    {ToolButtons[11], "Stückliste", "Components list"},
      {StandardBtn, "Standard", "Edit"},      {LineBtn, "Verbindungen", "Connect"},
      {ZoomBtn, "Zoom", "Zoom"},              {SB_Start, "Start (F9)", "Start (F9)"},
      {SB_Stop, "Stop (ESC)", "Stop (ESC)"},  {SB_HILO, "Zustand anzeigen", "Status"},
      {SB_Front, "Frontplatte anzeigen (F12)", "Show front panel"},
      {SB_BiboPlus, "Nächste Bibliothek", "Next page"},
      {SB_BiboMinus, "Vorherige Bibliothek", "Previous page"},
      {SB_DelMakro, "Datei löschen", "Delete file"},
  };
  for (const Hint& h : toolHints) h.button->setToolTip(Tr(QString::fromUtf8(h.german), QString::fromUtf8(h.english)));
  if (Sprache != 1) return;

  struct Caption {
    // Each entry must really be a QAction, as the loop below casts it without a check. A menu is
    // therefore entered through its menuAction().
    QObject* item;
    const char* english;
  };
  const Caption captions[] = {
      {Datei1->menuAction(), "&File"},
      {DateiNeuBtn, "&New"},
      {ffnen2, "&Open"},
      {Speichern1, "&Save"},
      {Speichernals1, "&Save as..."},
      {Makroimportieren1, "&Import macro..."},
      {MakroSpeichern1, "Save as &macro..."},
      {Drucken1, "&Print..."},
      {Compilieren, "&Compile..."},
      {Beenden1, "&Quit"},
      {Bearbeiten1->menuAction(), "&Edit"},
      {Ausschneiden1, "&Cut"},
      {Kopieren1, "&Copy"},
      {Einfgen1, "&Paste"},
      {Duplizieren1, "&Duplicate"},
      {Allesauswhlen1, "&Select all"},
      {Lschen1, "&Delete"},
      {Nachvornesetzen1, "&To front"},
      {Nachhintensetzen1, "To &back"},
      {Frontplatte1->menuAction(), "&Front panel"},
      {FPAnzeigen, "&Show"},
      {Benennen1, "&Rename"},
      {Option->menuAction(), "&Options"},
      {ZoomZeigen, "&Zoom tool"},
      {Raster, "&Grid"},
      {Stueckliste, "&Components list..."},
      {Hinweistexte, "&Show hints"},
      {Fenster1->menuAction(), "&Window"},
      {naechstes1, "&Next"},
      {Makrofensterschliessen1, "&Close macro"},
      {Index, "&Contents"},
      {Ausschneiden2, "Cut"},
      {Kopieren, "Copy"},
      {Einfgen, "Paste"},
      {Duplizieren, "Duplicate"},
      {Lschen2, "Delete"},
      {NachVorn, "To front"},
      {NachHinten, "To back"},
      {Tauschen, "Rotate"},
      {Eigenschaften, "Properties"},
      {Bearbeiten2, "Edit macro"},
  };
  for (const Caption& c : captions) static_cast<QAction*>(c.item)->setText(QString::fromUtf8(c.english));
  CB_NurText->setText(QStringLiteral("Text only"));
  TabSet->setTabText(0, QStringLiteral("Main circuit"));
}

void TForm1::CreateSheetPalette() {
  const QColor colours[4] = {{230, 240, 248}, {255, 255, 246}, {230, 230, 230}, {210, 210, 250}};
  QScreen* screen = QGuiApplication::primaryScreen();
  // Screens with a depth of 7 bits or less get a white palette instead of the tints: depth 24
  // keeps the four colours, depth 4 turns them all white. When no screen is reported, the colours
  // are kept.
  bool manyColours = !screen || screen->depth() > 7;
  for (int i = 0; i < 4; ++i) Farbpalette.Entries[i] = manyColours ? colours[i] : QColor(255, 255, 255);
}

// Every class that a stream may name, by the name that the files carry: the
// base classes first, then each component class as it comes to exist.
void TForm1::RegisterBauteile() {
  RegisterClass<TBauteil>();
  RegisterClass<TIOBauteil>();
  RegisterClass<TSegment>();
  RegisterClass<TGrundBT>();
  RegisterClass<TText>();
  RegisterClass<TBTPin>();
  RegisterClass<TMakro>();
  RegisterGatter();
  RegisterFPBauteile();
  RegisterReglerBauteile();
  RegisterZahlenBauteile();
  RegisterSchreiberBauteile();
  RegisterTabelleUhrBauteile();
  RegisterFlipFlops();
  RegisterZaehler();
  RegisterRegister();
  RegisterSchieberegister();
  RegisterMultiplexer();
  RegisterArithmetik();
  RegisterDekoder();
  RegisterZeitgeber();
  RegisterAnalog();
  RegisterFormeln();
  RegisterSpeicher();
  RegisterMesswerte();
  RegisterDiverse();
  RegisterAnalyser();
  RegisterLPTGeraete();
  RegisterComBauteile();
  RegisterPCPorts();
  RegisterMessgeraete();
  RegisterHIDMultimeter();
  RegisterVModule();
  RegisterKolterUSB();
  RegisterSensoren();
  RegisterSerielleGeraete();
  RegisterModemWandler();
  RegisterPortZugriffe();
  RegisterKarten();
  RegisterMemPIO();
}

// Makes a sheet and connects it to the form; every sheet should come from here, or its events go
// nowhere. The sheet gets plain pointers to the palette and the clipboard stream, both owned by
// the form, so the stream must exist before the first call and outlive the sheets.
TPlatine* TForm1::CreatePlatine() {
  auto* sheet = new TPlatine(PlatineScrollbox->viewport());
  sheet->Palette = &Farbpalette;
  sheet->Zwischenablage = Zwischenablage.get();
  sheet->OnChange = [this](TPlatine* s) { PlatineChanged(s); };
  sheet->OnPopupRequest = [this](TPlatine* s) { PopupRequest(s); };
  sheet->OnModeChange = [this](TPlatine* s) { ModeChanged(s); };
  sheet->OnAktTools = [this](TPlatine* s) { AktTools(s); };
  sheet->OnNeuesBauteil = [this](TPlatine* s, TIOBauteil* b, TStream& st, TReader& r, uint8_t v) {
    NeuesBauteil(s, b, st, r, v);
  };
  sheet->OnWriteFPDaten = [this](TPlatine* s, TIOBauteil* b, TStream& st, TWriter& w) { WriteFPDaten(s, b, st, w); };
  sheet->OnEntferneBauteil = [this](TPlatine* s, TIOBauteil* b) { EntferneBauteil(s, b); };
  sheet->OnRenummeriert = [this](TIOBauteil* b) { ElementUmbenennen(b); };
  sheet->OnNeuesMakro = [this](TMakro* m, TStream& st, TReader& r, TPlatine* s, uint8_t v) {
    ImportMakro(m, st, QString(), v, s, r);
  };
  sheet->Modus = pmAuswahl;
  sheet->AlterModus = pmAuswahl;
  sheet->ZoomToItems(false);
  // The sheet moves against the scroll direction: with the scroll box at 120 and 80, its corner
  // lies at -120 and -80 in the viewport.
  sheet->move(-PlatineScrollbox->HorzPosition(), -PlatineScrollbox->VertPosition());
  // The first sheet is created while HauptPlatine is null and becomes its own root. Every later
  // one gets the main sheet as its root.
  sheet->Wurzel = HauptPlatine ? HauptPlatine : sheet;
  return sheet;
}

// The order matters throughout. The language is read before the texts are set, the mode before the
// splash window, the settings before the history, and the component classes are registered before
// anything is loaded. The clipboard comes before the sheet that points to it.
void TForm1::FormCreate() {
  FreeSerialPortTable();
  LoadGlyphs();
  Sprache = GetSprache(ProgramFolder());
  SetSprache();
  Laufzeitmodus = IsRuntimeName(ProgrammDatei());
  if (Laufzeitmodus && QFileInfo::exists(QStringLiteral("ICON.ICO")))
    QApplication::setWindowIcon(QIcon(QStringLiteral("ICON.ICO")));
  else
    QApplication::setWindowIcon(ApplicationIcon());
  Programmpfad = ProgramFolder();

  std::unique_ptr<TInfoDlg> splash;
  if (!Laufzeitmodus) {
    splash = std::make_unique<TInfoDlg>();
    splash->SetSplashMode();
    splash->LoadPicture(FindFileNoCase(Programmpfad, QStringLiteral("TITEL.BMP")));
    if (SplashPause > 0) {
      // The event loop is not running yet, so the splash window is painted by hand and pending
      // events are processed once. The sleep then holds up the whole start; with a pause of zero
      // the window is not shown at all.
      splash->show();
      splash->repaint();
      QCoreApplication::processEvents();
      QThread::msleep(SplashPause);
    }
  }

  IniDatei = std::make_unique<TIniFile>(SettingsFolder() + QStringLiteral("QUOREL.INI"));
  HeaderByte = 2;
  HeaderNummer = 48189;
  HeaderVersion = 2;
  CreateSheetPalette();
  RegisterBauteile();

  Zwischenablage = std::make_unique<TMemoryStream>();
  // Must be null here, because CreatePlatine reads it to choose the root of the new sheet.
  HauptPlatine = nullptr;
  HauptPlatine = CreatePlatine();
  HauptPlatine->Wurzel = HauptPlatine;
  HauptPlatine->setObjectName("HauptPlatine");
  PlatineScrollbox->SetContent(HauptPlatine);
  AktPlatine = HauptPlatine;
  Platinen = {HauptPlatine};
  // Installed once AktPlatine is set, since redraw requests are passed on to that sheet.
  SetRedrawBauteilHandler(&RedrawHandler, this);

  Bibliothek = new TBibo;
  Bibliothek->setObjectName("Bibliothek");
  SB_Bibliothek->SetContent(Bibliothek);
  Bibliothek->Farbpalette = &Farbpalette;
  Bibliothek->OnBiboClick = [this](TBibo* b) { BiboClick(b); };
  Bibliothek->OnReadHeader = [this](TStream& s, TReader& r) { BiboReadHeader(s, r); };
  Bibliothek->resize(SB_Bibliothek->viewport()->width(), Bibliothek->height());
  Bibliothek->BiboPfad = Programmpfad + QStringLiteral("ZYK_BIBO/");

  LoadCursors();
  SetProjektName(QString());
  SimLaeuft = false;
  // The dispatcher emits this each time it is about to wait for events, so AppIdle runs after
  // every burst of activity and has to stay quick.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] { AppIdle(); });
  Laedt = false;
  ModulModus = false;
  naechstes1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
  naechstes1->setAutoRepeat(false);
  InitBibliotheken();
  TastenSperre = false;
  ReadHistory();
  OhneCHM = !FileExistsNoCase(Programmpfad, QStringLiteral("Vektrona.CHM"));
  // Both entries follow Button1, which BuildToolBar hides, so they are not offered in the menu.
  SaveBibo1->setVisible(Button1->isVisible());
  LoadBibo1->setVisible(Button1->isVisible());
  SpeedBtnClick(1);
  // setChecked only changes the look of the button: clicked is not emitted, so SB_StopClick does
  // not run here.
  SB_Stop->setChecked(true);
  // The program folder is the fallback for both paths. If it contains a folder such as "Makros",
  // the loop appends that name to the macro path as found and ends at the first match.
  Projektpfad = Makropfad = Programmpfad;
  // The folder as it is spelt on the disk, whatever its case.
  for (const QString& entry : QDir(Programmpfad).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (entry.compare(QLatin1String("MAKROS"), Qt::CaseInsensitive) == 0) {
      Makropfad = Programmpfad + entry + QLatin1Char('/');
      break;
    }
  MakroSpeichern = BiboLaden = StartAngefordert = false;
  // LoadHid is tried only when the setup library could be loaded. FormClose unloads the two in
  // reverse order.
  if (LoadSetupApi()) LoadHid();
  // An installation that is still present is stopped and removed before the driver is installed
  // and started anew. FormClose removes it again.
  TreiberEntfernen();
  TreiberInstallieren();
  if (!Laufzeitmodus) SelectBibliothek(nullptr);
  splash.reset();
  // Shared with every free text; it goes with the main window.
  SetLabel_Dlg(new TLabel_Dlg(this));
  AktTools();
  ZaehlerFrequenz = QueryPerformanceFrequency();
}

// The driver calls need the service manager open, so each sequence is framed by OpenSCM and
// CloseSCM. Installing comes before starting here, and TreiberEntfernen stops before it removes.
void TForm1::TreiberInstallieren() {
  TNT40& d = PortDriver();
  d.OpenSCM();
  d.InstallDriver();
  d.StartDriver();
  d.CloseSCM();
}

void TForm1::TreiberEntfernen() {
  TNT40& d = PortDriver();
  d.OpenSCM();
  d.StopDriver();
  d.RemoveDriver();
  d.CloseSCM();
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // A window gets a show event each time it reappears. The flag limits FormShow to the first one,
  // so positions are not reset and the project is not loaded again.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() {
  TFrontplatte* fp = FrontplatteWindow();
  BindeFrontplatte();
  if (Laufzeitmodus) {
    // Out of sight before the window first appears; the editor is never seen.
    AusserSicht();
    // The run loop does not return before a stop: it runs from the event
    // loop, not from inside the show, so that a close can end the program.
    QTimer::singleShot(0, this, [this] { RuntimeStart(); });
    // Everything below is for the editor: saved options, window positions and the project on the
    // command line.
    return;
  }
  BindeZoomTool();
  if (TSList* liste = SList()) liste->Aktualisieren = [this](QObject*) { SB_SListClick(); };
  N3->setVisible(true);
  Compilieren->setVisible(true);
  HauptPlatine->RasterZeigen = IniDatei->ReadBool("OPTIONS", "RASTER", false);
  if (HauptPlatine->RasterZeigen) {
    AktPlatine->update();
    SB_Raster->setChecked(true);
  }
  HinweiseZeigen = IniDatei->ReadBool("OPTIONS", "HINT", true);
  if (TSList* liste = SList()) liste->SetShowHint(HinweiseZeigen);
  if (fp) {
    // A maximised front panel skips the saved position and size. The defaults for the other case
    // apply as long as the settings hold no values.
    if (IniDatei->ReadBool("OPTIONS", "FPMAX", false)) {
      fp->showMaximized();
    } else {
      fp->move(IniDatei->ReadInteger("OPTIONS", "FPX", 60), IniDatei->ReadInteger("OPTIONS", "FPY", 60));
      fp->resize(IniDatei->ReadInteger("OPTIONS", "FPW", 220), IniDatei->ReadInteger("OPTIONS", "FPH", 180));
    }
  }
  ZoomToolPos = QPoint(IniDatei->ReadInteger("OPTIONS", "ZOOMX", 10), IniDatei->ReadInteger("OPTIONS", "ZOOMY", 10));
  ZoomToolSichtbar = IniDatei->ReadBool("OPTIONS", "ZOOMVISIBLE", false);
  if (TZoomTool* z = ZoomTool()) {
    z->move(ZoomToolPos);
    z->setVisible(ZoomToolSichtbar);
  }
  if (IniDatei->ReadBool("HAUPTFENSTER", "MAX", true)) {
    showMaximized();
  } else {
    // The current geometry serves as default, so any value absent from the settings leaves that
    // side of the window as it is.
    QRect g = geometry();
    move(IniDatei->ReadInteger("HAUPTFENSTER", "X", g.x()), IniDatei->ReadInteger("HAUPTFENSTER", "Y", g.y()));
    resize(IniDatei->ReadInteger("HAUPTFENSTER", "W", g.width()), IniDatei->ReadInteger("HAUPTFENSTER", "H", g.height()));
  }
  QStringList args = QCoreApplication::arguments();
  // Argument 0 is the program itself, so a project name can only be at index 1. It is loaded after
  // the options have been applied.
  if (args.size() > 1) LoadProjekt(args.at(1));
  if (fp) fp->show();
  if (HauptDesign) HauptDesign->RefreshTransparency();
}

// Tidies up what mouse events alone would leave behind: the sheet's tools once the pointer is off
// the scroll box, and the front panel's hint once the pointer is outside that window. During a
// simulation it returns at once.
void TForm1::AppIdle() {
  if (SimLaeuft || !AktPlatine) return;
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  // The scroll box itself and everything inside it count as the sheet area. Over another program's
  // window widgetAt gives null, which counts as outside.
  bool overSheet = under && (under == PlatineScrollbox || PlatineScrollbox->isAncestorOf(under));
  if (!overSheet) AktPlatine->HideTools();
  TFrontplatte* fp = FrontplatteWindow();
  if (fp && fp->Hinweis && fp->Hinweis->isVisible() && !fp->frameGeometry().contains(QCursor::pos()))
    fp->Hinweis->hide();
}

void TForm1::ReadHistory() {
  // The keys count from 1 and the array from 0: D1 belongs to index 0 and D4 to index 3. A missing
  // key gives an empty name.
  for (int i = 0; i < 4; ++i) HistoryNamen[i] = IniDatei->ReadString("History", QStringLiteral("D%1").arg(i + 1), QString());
  UpdateHistory();
}

// Brings the menu and the settings in line with HistoryNamen. The four values are gathered between
// BeginUpdate and UpdateFile, and the result tells whether the file could be written. Only the
// menu text is in lower case; the stored name keeps its spelling.
bool TForm1::UpdateHistory() {
  QAction* items[4] = {History1, History2, History3, History4};
  IniDatei->BeginUpdate();
  for (int i = 0; i < 4; ++i) {
    items[i]->setText(QStringLiteral("&%1 ").arg(i + 1) + HistoryNamen[i].toLower());
    IniDatei->WriteString("History", QStringLiteral("D%1").arg(i + 1), HistoryNamen[i]);
  }
  return IniDatei->UpdateFile();
}

// Takes only names ending in prj, and none in a player. A name already listed, in whatever case,
// keeps its place and does not move to the top.
void TForm1::AddHistory(const QString& name) {
  if (QFileInfo(name).suffix().toLower() != QLatin1String("prj") || Laufzeitmodus) return;
  for (const QString& h : HistoryNamen)
    if (h.compare(name, Qt::CaseInsensitive) == 0) return;
  // Shifts from the end, so no name is overwritten before it has been copied. With A, B, C, D in
  // the list, adding E gives E, A, B, C and D drops out.
  for (int i = 3; i > 0; --i) HistoryNamen[i] = HistoryNamen[i - 1];
  HistoryNamen[0] = name;
  // Told once: the history is the only setting that changes before the end.
  if (!UpdateHistory() && !HistorieGemeldet) {
    HistorieGemeldet = true;
    ShowException(EFileError(Schreibfehlertext(IniDatei->FileName(), IniDatei->Fehler())));
  }
}

void TForm1::HistoryClick(int tag) {
  if (tag >= 1 && tag <= 4) LoadProjekt(HistoryNamen[tag - 1]);
}

void TForm1::closeEvent(QCloseEvent* e) {
  // A refusal keeps the window open, but it may only be a delay: FormCloseQuery can have started
  // the timer that calls close() again.
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
  // Ends the event loop explicitly, so other windows that are still open do not keep the program
  // alive.
  QApplication::quit();
}

// Answers whether the window may close now. With a simulation running, the first call asks about
// changes, stops the run, starts the timer and returns false. A second later close() leads back
// here without the question, and this repeats until SimLaeuft is false.
bool TForm1::FormCloseQuery() {
  // The timer stays enabled once started, so the question is asked only once.
  if (!closeTimerEnabled_) {
    if (!SaveChanges()) return false;
  }
  AktDesign = HauptDesign;
  // A device waiting in its start lets messages through: the sheets stay until the run is up.
  if (vorbereitung_) {
    closeTimerEnabled_ = true;
    CloseTimer.start();
    return false;
  }
  if (!SimLaeuft) return true;
  SB_StopClick();
  closeTimerEnabled_ = true;
  CloseTimer.start();
  return false;
}

void TForm1::CloseTimerTimer() {
  close();
}

// Runs once, from closeEvent or else from the destructor. Settings are written while the sheets
// and windows they are read from still exist; only then are the sheets deleted. A player writes no
// settings.
void TForm1::FormClose() {
  if (closing_) return;
  closing_ = true;
  UnloadHid();
  UnloadSetupApi();
  TreiberEntfernen();
  AktDesign = HauptDesign;
  QApplication::setOverrideCursor(ScreenCursor(crHourGlass));
  TFrontplatte* fp = FrontplatteWindow();
  if (!Laufzeitmodus) {
    NeuesProjekt();
    // One write; a failure here has nobody to tell, and the old file stays.
    IniDatei->BeginUpdate();
    IniDatei->WriteBool("OPTIONS", "RASTER", HauptPlatine->RasterZeigen);
    IniDatei->WriteBool("OPTIONS", "HINT", HinweiseZeigen);
    if (fp) {
      IniDatei->WriteBool("OPTIONS", "FPMAX", fp->isMaximized());
      // For a maximised window the normal geometry is saved, so that it later returns to its
      // former size and not to that of the screen.
      QRect g = fp->isMaximized() ? fp->normalGeometry() : fp->geometry();
      IniDatei->WriteInteger("OPTIONS", "FPX", g.x());
      IniDatei->WriteInteger("OPTIONS", "FPY", g.y());
      IniDatei->WriteInteger("OPTIONS", "FPW", g.width());
      IniDatei->WriteInteger("OPTIONS", "FPH", g.height());
    }
    // Without a zoom tool the values read in FormShow are written back unchanged.
    if (TZoomTool* z = ZoomTool()) {
      ZoomToolSichtbar = z->isVisible();
      ZoomToolPos = z->pos();
    }
    IniDatei->WriteBool("OPTIONS", "ZOOMVISIBLE", ZoomToolSichtbar);
    IniDatei->WriteInteger("OPTIONS", "ZOOMX", ZoomToolPos.x());
    IniDatei->WriteInteger("OPTIONS", "ZOOMY", ZoomToolPos.y());
    IniDatei->WriteBool("HAUPTFENSTER", "MAX", isMaximized());
    QRect g = isMaximized() ? normalGeometry() : geometry();
    IniDatei->WriteInteger("HAUPTFENSTER", "X", g.x());
    IniDatei->WriteInteger("HAUPTFENSTER", "Y", g.y());
    IniDatei->WriteInteger("HAUPTFENSTER", "W", g.width());
    IniDatei->WriteInteger("HAUPTFENSTER", "H", g.height());
    IniDatei->UpdateFile();
    Hilfe().WinHelp(this, HilfeDatei(), THilfe::HELP_QUIT, 0);
  }
  IniDatei.reset();
  // Removed before the sheets are deleted, so a component cannot ask for a redraw on a sheet that
  // is going away.
  SetRedrawBauteilHandler(nullptr, nullptr);
  // The macro sheets go with the main sheet's macros; none of them may be the shown one then.
  if (AktPlatine != HauptPlatine) ShowSheet(0);
  // The scroll box lets go of the sheet before it is deleted and so keeps no pointer to it. The
  // library is treated the same way below.
  PlatineScrollbox->SetContent(nullptr);
  delete HauptPlatine;
  // The window object lives on and can still receive events. resizeEvent, AppIdle and
  // RedrawBauteil test AktPlatine and do nothing once it is null.
  HauptPlatine = AktPlatine = nullptr;
  Platinen.clear();
  // The sheets held a plain pointer to this stream, so it goes after them.
  Zwischenablage.reset();
  SB_Bibliothek->SetContent(nullptr);
  delete Bibliothek;
  Bibliothek = nullptr;
  QApplication::restoreOverrideCursor();
  FreeSerialPortTable();
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // Resize events can arrive before the first sheet exists and after the last is gone. A new size
  // can shift the scroll range, so the sheet takes over the positions that are now in force.
  if (AktPlatine) {
    AktPlatine->ScrollX = PlatineScrollbox->HorzPosition();
    AktPlatine->ScrollY = PlatineScrollbox->VertPosition();
  }
}

void TForm1::RedrawBauteil(TBauteil* item) {
  if (AktPlatine) AktPlatine->RedrawBauteil(item);
}

void TForm1::PlatineChanged(TPlatine* sheet) {
  // Only the visible sheet may move the scroll box; changes to a sheet in the background are
  // ignored.
  if (sheet != AktPlatine) return;
  PlatineScrollbox->SetPositions(sheet->ScrollX, sheet->ScrollY);
  // The positions are read back after setting, so the sheet stores what the scroll box actually
  // accepted.
  sheet->ScrollX = PlatineScrollbox->HorzPosition();
  sheet->ScrollY = PlatineScrollbox->VertPosition();
}

void TForm1::PlatineScrollboxScroll(bool) {
  if (!AktPlatine) return;
  // The tools are hidden before the new positions are stored and the sheet is repainted. The
  // direction of scrolling makes no difference, as both positions are copied each time.
  AktPlatine->HideTools();
  AktPlatine->ScrollX = PlatineScrollbox->HorzPosition();
  AktPlatine->ScrollY = PlatineScrollbox->VertPosition();
  AktPlatine->update();
}




