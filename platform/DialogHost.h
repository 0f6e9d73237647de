#pragma once
#include <QString>
#include <functional>

class QDialog;
class QWidget;
struct TFontData;

// Flags and answers of message boxes, as the original platform numbers them.
enum : int {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_TASKMODAL = 0x2000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Results of modal forms.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct TFileDialogRequest {
  QString Title;
  QString InitialDir;
  QString Filter;  // "Text|*.ext|Other|*.x" as the original platform writes it
  int FilterIndex = 1;
  QString DefaultExt;
  QString FileName;
};

// Every modal dialog and message box goes through one host, so tests can
// answer them without a window blocking.
class TDialogHost {
 public:
  virtual ~TDialogHost() = default;
  virtual int MessageBox(QWidget* parent, const QString& text, const QString& caption, int flags);
  // Shows a dialog modally; returns its result (mrOk, mrCancel, ...). A
  // dialog left with OK whose entries fail their checks (Eingabefelder.h)
  // is shown again, after the message, until they pass or it is left
  // otherwise; so mrOk always comes with entries that passed.
  int Exec(QDialog& dialog);
  // The chosen file, or an empty string when cancelled.
  virtual QString OpenFileName(QWidget* parent, const TFileDialogRequest& request);
  virtual QString SaveFileName(QWidget* parent, const TFileDialogRequest& request);
  // Lets the user change the font; false when cancelled.
  virtual bool ChooseFont(QWidget* parent, TFontData& font);
  virtual bool ChooseColor(QWidget* parent, int& color);

 protected:
  // Shows the dialog once.
  virtual int Zeige(QDialog& dialog);
};

TDialogHost& DialogHost();
// Replaces the host and returns the one it replaced; nullptr brings back the default one.
TDialogHost* SetDialogHost(TDialogHost* host);

// "Text|*.a|Other|*.b" in the form of the platform's file dialogs.
QString ConvertFilter(const QString& filter, int index, QString* selected);
