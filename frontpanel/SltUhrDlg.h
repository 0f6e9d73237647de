#pragma once
#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFarbQuadrat;
class TSchaltUhr;

// The time switch's colours and its alarm time and weekday.
class TSltUhr_Dlg : public QDialog {
 public:
  explicit TSltUhr_Dlg(QWidget* parent = nullptr);
  void Fuellen(const TSchaltUhr& u);
  void Uebernehmen(TSchaltUhr& u) const;

  QGroupBox *GB_Farben, *GB_Vorschau, *GB_Alarm;
  QLabel *L_Alarm, *L_Zeichen, *L_BK, *L_Zeit, *L_AlarmVorschau;
  TFarbQuadrat *S_Alarm, *S_Zeichen, *S_BK;
  QFrame* Shape1;
  QSpinBox *STD, *MIN, *SEK;
  QRadioButton *RB_taeglich, *RB_Mo, *RB_Di, *RB_Mi, *RB_Do, *RB_Fr, *RB_Sa, *RB_So;
  QPushButton *BT_OK, *BT_Abbrechen;

  // The radio button of a weekday (0 daily, 1 Sunday ... 7 Saturday).
  QRadioButton* TagKnopf(int tag) const;

 private:
  void Vorschau();
};
