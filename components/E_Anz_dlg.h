#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;
class QSpinBox;
class TIOBauteil;

// The shared input-count dialog (2 to 16 inputs) of the gates and the
// arithmetic components: created once at start and reused by every caller.
class TE_Anz_dlg : public QDialog {
 public:
  TE_Anz_dlg();
  ~TE_Anz_dlg() override;

  QGroupBox* GroupBox1 = nullptr;
  QSpinBox* EingangsAnz = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel
};

// The shared instance; nullptr until the main window has created it.
TE_Anz_dlg* E_Anz_dlg();

// The calling protocol of every user: the component's input count goes in, OK
// sets the chosen count (which rebuilds the input pins), Cancel changes nothing.
void EingangsAnzahlWaehlen(TIOBauteil& bauteil);
