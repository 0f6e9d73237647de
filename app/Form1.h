#pragma once
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "Colors.h"
#include "DialogHost.h"
#include "Filer.h"
#include "IniFile.h"
#include "Stream.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TBibo;
class TDesign;
class TFrontplatte;
class TPlatine;
class TScrollBoxEx;
class TBauteil;
class TIOBauteil;
class TMakro;
class TDirectoryListBox;
class TFP_Element;
class TFileListBox;
class TWriter;
class TReader;

// A library category: its caption, its library file and its menu group.
struct TBibliothek {
  QString Titel;  // at most 30 characters
  QString Datei;  // at most 12 characters
  uint8_t Gruppe = 0;
};
class TE_Anz_dlg;

// The main window: it builds the system at start, owns the sheets, the
// clipboard stream, the palette and the settings file, and shuts all down.
class TForm1 : public QMainWindow {
 public:
  // How long the splash stays; tests set it to 0.
  static inline int SplashPause = 1200;
  // The program file whose name decides the runtime mode; empty: the running executable.
  static inline QString ProgramFile;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls of the window, named as designed.
  QMenu* Datei1 = nullptr;
  QMenu* Bearbeiten1 = nullptr;
  QMenu* Frontplatte1 = nullptr;
  QMenu* Option = nullptr;
  QMenu* Fenster1 = nullptr;
  QMenu* Hilfe1 = nullptr;
  QAction *DateiNeuBtn = nullptr, *ffnen2 = nullptr, *Speichern1 = nullptr, *Speichernals1 = nullptr,
          *N2 = nullptr, *Makroimportieren1 = nullptr, *MakroSpeichern1 = nullptr, *N5 = nullptr,
          *Drucken1 = nullptr, *N3 = nullptr, *Compilieren = nullptr, *N4 = nullptr, *History1 = nullptr,
          *History2 = nullptr, *History3 = nullptr, *History4 = nullptr, *HistoryTrenner = nullptr,
          *Beenden1 = nullptr, *SaveBibo1 = nullptr, *LoadBibo1 = nullptr;
  QAction *Ausschneiden1 = nullptr, *Kopieren1 = nullptr, *Einfgen1 = nullptr, *Duplizieren1 = nullptr,
          *Allesauswhlen1 = nullptr, *Lschen1 = nullptr, *N1 = nullptr, *Nachvornesetzen1 = nullptr,
          *Nachhintensetzen1 = nullptr;
  QAction *FPAnzeigen = nullptr, *N9 = nullptr, *Benennen1 = nullptr;
  QAction *ZoomZeigen = nullptr, *Raster = nullptr, *N10 = nullptr, *Stueckliste = nullptr, *N11 = nullptr,
          *Hinweistexte = nullptr;
  QAction *naechstes1 = nullptr, *Makrofensterschliessen1 = nullptr;
  QAction *Index = nullptr, *N8 = nullptr, *Info = nullptr, *WebPageItem = nullptr;
  QMenu* BauteilMenu = nullptr;
  QAction *Ausschneiden2 = nullptr, *Kopieren = nullptr, *Einfgen = nullptr, *Duplizieren = nullptr,
          *Lschen2 = nullptr, *NachVorn = nullptr, *NachHinten = nullptr, *Tauschen = nullptr,
          *Eigenschaften = nullptr, *Bearbeiten2 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  std::vector<QToolButton*> ToolButtons;  // the tool bar's buttons, left to right
  QToolButton* SB_Raster = nullptr;
  QToolButton* Button1 = nullptr;
  QLabel* Status = nullptr;
  QWidget* P_Bibo = nullptr;
  QToolButton* BiboButton = nullptr;
  QMenu* PopupBibo = nullptr;
  TScrollBoxEx* SB_Bibliothek = nullptr;
  QWidget* P_NurText = nullptr;
  QCheckBox* CB_NurText = nullptr;
  QToolButton *SB_BiboMinus = nullptr, *SB_BiboPlus = nullptr, *SB_DelMakro = nullptr;
  // The macro browser, hidden until the category menu's "Makros" entry shows it.
  QComboBox* DriveComboBox = nullptr;
  TDirectoryListBox* DirectoryListBox = nullptr;
  TFileListBox* FileListBox = nullptr;
  QWidget* Panel7 = nullptr;
  QToolButton *StandardBtn = nullptr, *LineBtn = nullptr, *ZoomBtn = nullptr, *SB_Start = nullptr,
              *SB_Stop = nullptr, *SB_HILO = nullptr, *SB_Front = nullptr;
  QWidget* Panel4 = nullptr;
  TScrollBoxEx* PlatineScrollbox = nullptr;
  QTabBar* TabSet = nullptr;
  QTimer LMDHiTimer1;
  QTimer CloseTimer;
  std::vector<QPixmap> IL_Toolbar, IL_Bibo;

  // State, in the order the window keeps it.
  QString Programmpfad;
  QString Dateiname;
  int TickZaehler = 0;
  TPlatine* AktPlatine = nullptr;
  TPlatine* HauptPlatine = nullptr;
  std::vector<TPlatine*> Platinen;
  bool SimLaeuft = false;
  bool Laedt = false;
  TDesign* AktDesign = nullptr;
  TDesign* HauptDesign = nullptr;
  bool TastenSperre = false;
  uint8_t HeaderByte = 2;
  uint16_t HeaderNummer = 48189;
  uint16_t HeaderVersion = 2;
  std::unique_ptr<TIniFile> IniDatei;
  bool HistorieGemeldet = false;  // a failed write of the history was shown
  QString HistoryNamen[4];
  bool Laufzeitmodus = false;
  bool ModulModus = false;
  int Durchlaeufe = 0;
  uint8_t GeleseneVersion = 2;
  QString Makropfad;
  QString Projektpfad;
  bool MakroSpeichern = false, BiboLaden = false, StartAngefordert = false;
  bool OhneCHM = true;
  std::unique_ptr<TMemoryStream> Zwischenablage;
  TBibo* Bibliothek = nullptr;
  TBibliothek Bibliotheken[28];
  QMenu* BiboGruppen[5] = {};  // Frontplattenelemente2, Frontplattenelemente1, Analoges1, Diverses1, Hardware1
  QAction* Makros1 = nullptr;
  int BiboTag = 16;  // the category that BiboButton shows
  TLogPalette Farbpalette;
  bool HinweiseZeigen = true;
  // The zoom tool window's place and visibility, kept from one start to the next.
  QPoint ZoomToolPos{10, 10};
  bool ZoomToolSichtbar = false;

  // Start-up and shut-down.
  void FormCreate();
  void FormShow();
  bool FormCloseQuery();
  void FormClose();
  void CloseTimerTimer();
  void LoadGlyphs();
  void SetSprache();
  void CreateSheetPalette();
  void RegisterBauteile();
  TPlatine* CreatePlatine();
  void AppIdle();
  void ReadHistory();
  // False when the settings file could not be written.
  bool UpdateHistory();
  void AddHistory(const QString& fileName);
  void HistoryClick(int tag);
  void TreiberInstallieren();
  void TreiberEntfernen();
  static bool IsRuntimeName(const QString& programPath);
  // The running program file (ProgramFile when a test set it).
  static QString ProgrammDatei();

  // The runtime copy (Form1Runtime.cpp).
  void CompilierenClick();
  // True when every file of the copy was written.
  bool Compile(const QString& target);
  // A target that may not be chosen: the program's own name, in any case.
  static bool IsReservedName(const QString& target);
  // The hardware components' sections, walking the sheets; `counter` is the
  // running sheet number shared by the whole walk, 1 for the main sheet.
  void SaveHardwareIni(TPlatine* sheet, TIniFile& ini, int& counter);
  void LoadHardwareIni(TPlatine* sheet, TIniFile& ini, int& counter);
  // False when one of the files could not be copied (the user was told).
  bool CopySounds(TPlatine* sheet, const QString& folder);
  bool CopyLogos(TDesign* surface, const QString& folder);
  bool CopyDatei(const QString& source, const QString& target);
  // Writes comp.mod and HARDWARE.INI; false when either stays as it was (the user was told).
  bool SchreibeModul(const QString& pfad, const TMemoryStream& modul, const TIniFile& ini);
  void RuntimeStart();
  void RuntimeClose();

  // Services for the other parts of the program.
  void RedrawBauteil(TBauteil* item);
  QString ProgramTitle() const;

  // Project files (Form1Files.cpp). Failures are shown to the user; the
  // Boolean results say whether the file was written or read.
  bool SaveProjekt(const QString& fileName);
  // The bytes that SaveProjekt writes; false with the reason when they cannot be built.
  bool ProjektDaten(TMemoryStream& stream, QString& error);
  bool LoadProjekt(const QString& fileName);
  void WriteHeader(TStream& aStream, TWriter& W);
  // False when the header is refused (the user was told).
  bool ReadHeader(TStream& aStream, TReader& R);
  void NeuesProjekt();
  // Asks whether to save; false when the caller must not go on.
  bool SaveChanges();
  void SetProjektName(const QString& name);
  // Hooks of the front panel: the decorations of the surface that a project
  // (root surface) or a macro file (shown surface) carries. The surface
  // numbers its elements before writing; after reading it restores their
  // stacking order and refreshes the transparent ones.
  void WriteDecorations(TStream& aStream, TWriter& W);
  void ReadDecorations(TStream& aStream, TReader& R, uint8_t Version);
  // The front-panel window's position, size and caption behind the circuit.
  void WriteFensterDaten(TStream& aStream, TWriter& W);
  void ReadFensterDaten(TStream& aStream, TReader& R, uint8_t Version);
  void FrontplatteOnScreen();
  void FormsOnScreen();
  TFileDialogRequest ProjektDialog(const QString& fileName) const;
  void ConnectFileCommands();
  void DateiNeuBtnClick();
  void ffnen2Click();
  bool Speichern1Click();
  bool Speichernals1Click();
  void SaveBibo1Click();
  // The library-file save: the circuit without element data.
  bool SaveBibo(const QString& fileName);
  void LoadBibo1Click();

  // Sheet events.
  void PlatineChanged(TPlatine* sheet);
  void PopupRequest(TPlatine* sheet);
  void ModeChanged(TPlatine* sheet);
  void AktTools(TPlatine* sheet = nullptr);
  void PlatineScrollboxScroll(bool horizontal);

  // Menus, edit commands, keys and mouse modes.
  void ConnectCommands();
  void Datei1Click();
  void Bearbeiten1Click();
  void OptionClick();
  void Fenster1Click();
  void Ausschneiden1Click();
  void Kopieren1Click();
  void Einfgen1Click();
  void Duplizieren1Click();
  void Allesauswhlen1Click();
  void Lschen1Click();
  void nachvornesetzen1Click();
  void Nachhintensetzen1Click();
  void TauschenClick();
  void EigenschaftenClick();
  void Bearbeiten2Click();
  void Drucken1Click();
  void FPAnzeigenClick();
  void Benennen1Click();
  void ZoomZeigenClick();
  void SB_RasterClick();
  void HinweistexteClick();
  void SB_TextClick();
  void FormKeyDown(QKeyEvent* e);
  void FormKeyUp(QKeyEvent* e);

  // Parts list and print preview (Form1Stueckliste.cpp).
  void SB_SListClick();
  // Appends the lines of one sheet; macros add their inner sheets when asked.
  void BuildPartsList(TPlatine* sheet, int indent, QStringList& zeilen);

  // Help, about box, web page and the zoom tool's operations (Form1Hilfe.cpp).
  void IndexClick();
  // The older help file beside the program.
  QString HilfeDatei() const;
  void InfoClick();
  void WebPageItemClick();
  void ZoomAllBtnClick();
  void ZoomCircuit();
  void ZoomMarked();
  void ZoomIn();
  void ZoomOut();
  // The middle of the visible part of the sheet, in the sheet's pixels.
  QPoint SichtMitte() const;
  void BindeZoomTool();
  void PlatineScrollboxMouseDown(QMouseEvent* e);
  void PlatineScrollboxMouseMove(QMouseEvent* e);
  void PlatineScrollboxMouseUp(QMouseEvent* e);
  void ShowMakroDesigns(TPlatine* sheet);
  void HideMakroDesigns(TPlatine* sheet);
  void SpeedBtnClick(int tag);
  void StopRequest();
  void StartRequest();
  void SB_StopClick();
  void SB_StartClick();
  void SB_StartMouseMove();
  void StartSimulation();
  void LMDHiTimer1Timer();
  void SB_Hilo1Click();
  void SetUIGesperrt(bool locked);
  // The pass rate as the status panel shows it: "n Hz", from 10000 on "n,n kHz".
  static QString RateText(int passes);

  // The component palette and its categories.
  void InitBibliotheken();
  void SelectBibliothek(QAction* item);
  void SB_BiboPlusClick();
  void SB_BiboMinusClick();
  void CB_NurTextClick();
  void BiboClick(TBibo* sender);
  void BiboReadHeader(TStream& stream, TReader& reader);

  // Macros: files, the macro browser, the sheet tabs (Form1Makro.cpp).
  void MakroSpeichern1Click();
  void Makroimportieren1Click();
  void FileListBoxDblClick();
  void SB_DelMakroClick();
  void TabSetChange(int index);
  void Makrofensterschliessen1Click();
  void naechstes1Click();
  void MakroClick();
  void DirectoryListBoxChange();
  // Reads a macro's inner circuit and area; without a macro (a macro file) a
  // new one named after the file is made and appended to the shown sheet.
  // Returns the macro.
  TMakro* ImportMakro(TMakro* Makro, TStream& aStream, const QString& fileName, uint8_t Version, TPlatine* sheet,
                      TReader& R);
  void ImportMakroDatei(const QString& fileName);
  void OpenMakroWindow(TMakro* Makro);
  void ShowSheet(int index);
  void MakroNameChanged(TMakro* Makro);
  static int CountMakroElements(const TMakro* Makro);
  TFileDialogRequest MakroDialog() const;
  // A removed macro's inner sheet leaves the tabs and is freed, its area goes.
  void EntferneMakro(TMakro* Makro);

  // Shows the text of a failed operation in a message box.
  void ShowException(const std::exception& e);

  TFrontplatte* FrontplatteWindow() const;

  // The front panel and the binding of components to their elements (Form1Frontplatte.cpp).
  void BindeFrontplatte();
  TDesign* GezeigtesDesign();
  void NeuesBauteil(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TReader& R, uint8_t Version);
  void WriteFPDaten(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TWriter& W);
  void EntferneBauteil(TPlatine* Sender, TIOBauteil* B);
  void ElementUmbenennen(TIOBauteil* B);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildControls();
  void BuildMenus();
  void BuildToolBar();
  void BuildLibraryPanel();
  void BuildModeButtons();
  QToolButton* MakeButton(QWidget* parent, const QString& glyph, int size);
  // Front-panel side of the run start and stop; the element binding fills them in.
  void FPElementeAbwaehlen();
  void FPMarkiertLaufend(bool laeuft);  // the front panel knows that a run is going on
  void FPLaufmodus(bool laeuft);        // the root surface in run or edit mode
  void FPResetState();
  void FPHinweisVerbergen();
  bool vorbereitung_ = false;  // a run is being prepared
  bool EditingLocked() const { return SimLaeuft || vorbereitung_; }
  bool schleife_ = false;      // the run loop is on the stack
  std::unique_ptr<TE_Anz_dlg> eAnzDlg_;
  void BuildMakroBrowser(QVBoxLayout* column);
  void MakroBrowserZeigen(bool zeigen);
  void FrontplatteEntfernt();
  // Moves the window of a runtime copy out of every screen.
  void AusserSicht();
  bool shown_ = false;
  TFrontplatte* gebundeneFrontplatte_ = nullptr;
  bool closeTimerEnabled_ = false;
  bool closing_ = false;
  QStringList stuecklistenFehler_;  // library files that could not be read while the list was built
};

// The main window of the running program.
TForm1* Form1();
