#pragma once
#include <QTableWidget>
#include <QWidget>
#include <vector>

class QGroupBox;
class QLineEdit;
class QListWidget;
class TIOPort;
class TPin;

// The pin grid: the names fixed in the first column, the descriptions
// editable in the second.
class TPinGrid : public QTableWidget {
 public:
  explicit TPinGrid(QWidget* parent);
  // Takes a description that is still being typed into its cell.
  void EditorUebernehmen();
};

// A panel that lists the ports of a device and lets the user rename the
// descriptions of their pins and set the range of analog pins. It edits the
// ports' own pins; a cancelled dialog has the interface restore them. The
// dialog it is made in checks its entries (EingabenOk) when closed with OK.
class TPinEdit : public QWidget {
 public:
  explicit TPinEdit(QWidget* owner);

  int AktuellerPin = -1;  // the row whose range is shown, -1 for none
  int AktuellerPort = 0;
  QListWidget* PortBox = nullptr;
  TPinGrid* PinGrid = nullptr;
  QGroupBox* BereichBox = nullptr;
  QLineEdit* MinEdit = nullptr;
  QLineEdit* MaxEdit = nullptr;

  const std::vector<TIOPort*>& Portliste() const { return portliste_; }
  void SetPortliste(const std::vector<TIOPort*>& liste);
  // The ports of an interface, as a list for the editor.
  template <class Container>
  void SetPortliste(const Container& ports) {
    std::vector<TIOPort*> liste;
    for (const auto& p : ports) liste.push_back(&*p);
    SetPortliste(liste);
  }

  void ZeigePort(TIOPort* port);
  void BereichAnzeigen(TPin* pin);
  void BeschreibungenUebernehmen(TIOPort* port);
  void BereichUebernehmen(TPin* pin);
  void GridClick(int row);
  void ListBoxClick(int row);
  // The edits still pending when the dialog is closed with OK.
  void Uebernehmen();
  // The range of the shown pin holds numbers, and (with `mitBeschreibungen`)
  // the descriptions of the shown port hold only what the files store; else
  // the user is told and false.
  bool EingabenOk(bool mitBeschreibungen);

 private:
  // As wide as designed, or as the grid's columns and the port names need.
  void Einpassen();
  TIOPort* ZeigterPort() const;
  std::vector<TIOPort*> portliste_;
  bool fuellt_ = false;
  QString minGezeigt_, maxGezeigt_;  // the range as shown for the current pin
};
