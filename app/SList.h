#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

#include "DialogHost.h"

class QCheckBox;
class QPaintDevice;
class QPlainTextEdit;
class QPrinter;
class QToolButton;

// The parts list window: a text that the main window fills with the
// components of the shown sheet; it can be saved, loaded and printed.
class TSList : public QWidget {
 public:
  explicit TSList(QWidget* parent = nullptr);
  ~TSList() override;

  QWidget* Panel1 = nullptr;
  QToolButton *SB_Load = nullptr, *SB_Save = nullptr, *SB_Print = nullptr;
  QCheckBox *CB_Makros = nullptr, *CB_Gruppen = nullptr;
  QPlainTextEdit* Memo = nullptr;
  TFileDialogRequest OpenDialog, SaveDialog;
  // Builds the list anew; the main window binds it.
  std::function<void(QObject* Sender)> Aktualisieren;
  // The printer of the print command; nullptr is the program's current printer.
  QPrinter* Printer = nullptr;
  bool ShowHint = true;

  void FormCreate();
  void SB_LoadClick();
  void SB_SaveClick();
  void SB_PrintClick();
  void CB_MakrosClick();
  void CB_GruppenClick();
  void SetShowHint(bool zeigen);

  // The memo's lines as they stand.
  QStringList Zeilen() const;
  void SetZeilen(const QStringList& zeilen);
  // Lines as the text file holds them: Windows-1252, each ended by CR LF.
  static QByteArray Dateitext(const QStringList& zeilen);
  static QStringList AusDateitext(const QByteArray& text);
  // The print job's pages: three empty lines, then every line after a tab.
  // neueSeite starts the next page; false ends the job.
  void DruckeAuf(QPaintDevice& seite, const std::function<bool()>& neueSeite);
  QPrinter& Drucker();

 private:
  void Melde(const QString& text);
  QString hints_[3];
};

// The parts list window of the running program, or nullptr.
TSList* SList();
