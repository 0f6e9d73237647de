#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// What the four setting dialogs of the timing components differ in.
struct TZahlDlgTyp {
  const char* TitelDeutsch;
  const char* TitelEnglisch;
  const char* GruppeDeutsch;
  const char* GruppeEnglisch;
  const char* SpinName;
  int Min, Max;
  const char* Einheit;  // the label beside the spin edit; nullptr for none
  const char* OkName;
  const char* AbbrechenName;
  bool ImmerOben;
};

// One whole number in a group box, with OK and Cancel.
class TZahlDlg : public QDialog {
 public:
  explicit TZahlDlg(const TZahlDlgTyp& typ);

  QGroupBox* GroupBox1 = nullptr;
  QSpinBox* Wert = nullptr;
  QLabel* Label1 = nullptr;  // nullptr when the dialog has no unit
  QPushButton* OkKnopf = nullptr;
  QPushButton* AbbrechenKnopf = nullptr;

  // Shows the dialog with `wert`; on OK `wert` takes the chosen value.
  bool Abfragen(int& wert);
};

class TTakt_Dlg : public TZahlDlg {
 public:
  TTakt_Dlg();
  QSpinBox* const TaktFaktor = Wert;
  QPushButton* const Button1 = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;
};

class THiTaktDlg : public TZahlDlg {
 public:
  THiTaktDlg();
  QSpinBox* const SE_Frequenz = Wert;
  QPushButton* const OKBtn = OkKnopf;
  QPushButton* const CancelBtn = AbbrechenKnopf;
};

class TMono_Dlg : public TZahlDlg {
 public:
  TMono_Dlg();
  QSpinBox* const Zeitkonstante = Wert;
  QPushButton* const Button1 = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;
};

class TVerzDlg : public TZahlDlg {
 public:
  TVerzDlg();
  QSpinBox* const VerzTakte = Wert;
  QPushButton* const Button1 = OkKnopf;
  QPushButton* const Button2 = AbbrechenKnopf;
};
