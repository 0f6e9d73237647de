#pragma once
#include <QStringList>
#include <functional>
#include <utility>

#include "CLabDlg.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

// The settings dialog of a port-mapped card: the address group of the
// generic dialog, below it the card's own groups (a list or two radio
// buttons each), the expander, the text and OK and cancel.
class TKartenDlg : public TCLabDlg {
 public:
  // hoehe: the form's height as a multiple of its width; breit: the expanded
  // width counts this many times the left edge of the address group.
  TKartenDlg(const char* name, const QString& titel, double hoehe, int breit, const char* okName,
             const char* abbrechenName);

  QComboBox* Liste(const char* gruppe, const QString& titel, const char* name, const QStringList& eintraege,
                   bool editierbar);
  std::pair<QRadioButton*, QRadioButton*> Radios(const char* gruppe, const QString& titel, const char* name1,
                                                 const QString& text1, const char* name2, const QString& text2,
                                                 QGroupBox* in = nullptr);
  // Places the groups; called once the last group is added. The text goes
  // below the groups, or below the pin editor when the groups fill the left.
  void Anordnen(bool memoUnterPinEdit = false);

  // A list or radio change: the pin editor's pending edits are stored first.
  std::function<void()> BeiAenderung;

 private:
  void Geaendert();
};

// The dialogs of the cards, each built from its own controls.
class TDlg8255 : public TKartenDlg {
 public:
  TDlg8255();
  QRadioButton *A_alsEingang, *A_alsAusgang, *B_alsEingang, *B_alsAusgang;
  QRadioButton *CL_alsEingang, *CL_alsAusgang, *CH_alsEingang, *CH_alsAusgang;
};

class TAD12LC_Dlg : public TKartenDlg {
 public:
  TAD12LC_Dlg();
  QRadioButton *unipolar, *bipolar, *alsEingang, *alsAusgang;
};
