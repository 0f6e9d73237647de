#pragma once
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <memory>
#include <vector>

#include "Colors.h"
#include "IniFile.h"
#include "Stream.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;
class TBibo;
class TDesign;
class TFrontplatte;
class TPlatine;
class TScrollBoxEx;
class TBauteil;
class TIOBauteil;
class TReader;
class TWriter;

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
  TLogPalette Farbpalette;
  bool HinweiseZeigen = true;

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
  void UpdateHistory();
  void AddHistory(const QString& fileName);
  void HistoryClick(int tag);
  void TreiberInstallieren();
  void TreiberEntfernen();
  static bool IsRuntimeName(const QString& programPath);

  // Services for the other parts of the program.
  void RedrawBauteil(TBauteil* item);
  void SetProjektName(const QString& name);
  bool SaveChanges();
  void NeuesProjekt();
  void LoadProjekt(const QString& fileName);
  QString ProgramTitle() const;

  // Sheet events.
  void PlatineChanged(TPlatine* sheet);
  void PopupRequest(TPlatine* sheet);
  void ModeChanged(TPlatine* sheet);
  void AktTools(TPlatine* sheet = nullptr);
  void PlatineScrollboxScroll(bool horizontal);

  // Modes and commands.
  void SpeedBtnClick(int tag);
  void StopRequest();
  void StartRequest();
  void SB_StopClick();
  void SB_StartClick();

  TFrontplatte* FrontplatteWindow() const;

  // The front panel and the binding of components to their elements (Form1Frontplatte.cpp).
  void BindeFrontplatte();
  TDesign* GezeigtesDesign();
  void NeuesBauteil(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TReader& R, uint8_t Version);
  void WriteFPDaten(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TWriter& W);
  void EntferneBauteil(TPlatine* Sender, TIOBauteil* B);
  void ElementUmbenennen(TIOBauteil* B);
  void ShowMakroDesigns(TPlatine* sheet);
  void HideMakroDesigns(TPlatine* sheet);
  void FPAnzeigenClick();
  void Benennen1Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildControls();
  void BuildMenus();
  void BuildToolBar();
  void BuildLibraryPanel();
  void BuildModeButtons();
  QToolButton* MakeButton(QWidget* parent, const QString& glyph, int size);
  void FrontplatteEntfernt();
  bool shown_ = false;
  TFrontplatte* gebundeneFrontplatte_ = nullptr;
  bool closeTimerEnabled_ = false;
  bool closing_ = false;
};

// The main window of the running program.
TForm1* Form1();
