/*
 * Edits up to 1024 bytes in a grid as hex, binary or decimal text. Puffer holds the real contents;
 * FillGrid writes them into the cells, and a cell's text goes back to Puffer when the cell is
 * left, through currentChanged, HexGridSelectCell, CheckCell and CellValue. A cell still being
 * edited has not been left, so changing the view, saving and OK first store it through
 * UebernimmAktuelleZelle. Modus, Laenge and TopAdresse must be set before FillGrid, which reads
 * all three.
 */
#include "HexEditor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Speicherinhalt.h"
#include "Sprache.h"
#include "Stream.h"

THexGrid::THexGrid(QWidget* parent) : QTableWidget(parent) {
  setColumnCount(8);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Scrolling by item makes the scroll bar's value a row number; SetTopRow relies on that.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setMinimumSectionSize(26);
  horizontalHeader()->setDefaultSectionSize(26);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(16);
  verticalHeader()->setDefaultSectionSize(16);
  verticalHeader()->setFixedWidth(43);
}

// Row 0 and column 0 are answered from the headers, the rest from the items one row and one column
// lower. A title or cell without an item reads as empty text.
QString THexGrid::Cells(int c, int r) const {
  if (r == 0) {
    const QTableWidgetItem* h = horizontalHeaderItem(c - 1);
    return h ? h->text() : QString();
  }
  if (c == 0) {
    const QTableWidgetItem* h = verticalHeaderItem(r - 1);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* i = item(r - 1, c - 1);
  return i ? i->text() : QString();
}

// Takes c and r from 1 only; unlike Cells it does not reach the titles.
void THexGrid::SetCells(int c, int r, const QString& text) {
  if (QTableWidgetItem* i = item(r - 1, c - 1))
    i->setText(text);
  else
    setItem(r - 1, c - 1, new QTableWidgetItem(text));
}

int THexGrid::TopRow() const {
  // rowAt gives -1 when no row lies at the top edge, as in an empty grid; row 1 stands in for
  // that.
  const int r = rowAt(0);
  return r < 0 ? 1 : r + 1;
}

void THexGrid::SetTopRow(int r) {
  // The scroll range follows the rows only once they are laid out.
  doItemsLayout();
  verticalScrollBar()->setValue(r - 1);
}

void THexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The base commits an open cell editor to the cell being left.
  QTableWidget::currentChanged(current, previous);
  // Nothing is asked while the selection is being put back, when no cell was current before, or
  // when no handler is set.
  if (zurueck_ || !previous.isValid() || !OnSelectCell) return;
  if (OnSelectCell(previous.column() + 1, previous.row() + 1)) return;
  // setCurrentIndex calls this method again, this time with the refused target as the cell being
  // left. The flag stops that inner call from checking and storing a cell the user never edited.
  zurueck_ = true;
  setCurrentIndex(previous);
  zurueck_ = false;
}

THexEditor::THexEditor() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("HexEditor");
  setWindowTitle(QStringLiteral("Speicher-Inhalt"));

  HexGrid = new THexGrid(this);
  HexGrid->setObjectName("HexGrid");
  // The same width rule as in FillGrid, so that the row titles, all eight columns and the scroll
  // bar fit side by side in the minimum width.
  const int spalte = std::max(26, HexGrid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("bit 7")) + 10);
  HexGrid->setMinimumSize(43 + 8 * spalte + HexGrid->verticalScrollBar()->sizeHint().width() + 4, 16 * 20);
  HexGrid->OnSelectCell = [this](int c, int r) { return HexGridSelectCell(c, r); };
  connect(HexGrid, &QTableWidget::cellDoubleClicked, this, [this] { HexGridDblClick(); });
  L_Bin = new QLabel(QStringLiteral("(Doppelklick invertiert die Bits)"), this);
  L_Bin->setObjectName("L_Bin");
  QSizePolicy platz = L_Bin->sizePolicy();
  platz.setRetainSizeWhenHidden(true);  // the editor keeps its size in every view
  L_Bin->setSizePolicy(platz);
  L_Bin->hide();

  GroupBox1 = new QGroupBox(QStringLiteral("Darstellung"), this);
  GroupBox1->setObjectName("GroupBox1");
  RB_Hex = new QRadioButton(QStringLiteral("&Hex"), GroupBox1);
  RB_Hex->setObjectName("RB_Hex");
  RB_Hex->setChecked(true);
  RB_Bin = new QRadioButton(QStringLiteral("&Binär"), GroupBox1);
  RB_Bin->setObjectName("RB_Bin");
  RB_Dez = new QRadioButton(QStringLiteral("&Dezimal"), GroupBox1);
  RB_Dez->setObjectName("RB_Dez");
  auto* ansicht = new QVBoxLayout(GroupBox1);
  for (QRadioButton* rb : {RB_Hex, RB_Bin, RB_Dez}) {
    ansicht->addWidget(rb);
    connect(rb, &QRadioButton::toggled, this, [this](bool an) {
      // A change of view toggles two buttons, one off and one on; only the one switched on is
      // followed, so the handler runs once.
      if (an) RB_HexClick();
    });
  }

  Label2 = new QLabel(QStringLiteral("Füllbyte (dez):"), this);
  Label2->setObjectName("Label2");
  SE_Fill = new QSpinBox(this);
  SE_Fill->setObjectName("SE_Fill");
  SE_Fill->setRange(0, 255);
  Label2->setBuddy(SE_Fill);
  Button5 = new QPushButton(QStringLiteral("&Füllen... "), this);
  Button5->setObjectName("Button5");
  Button3 = new QPushButton(QStringLiteral("&Laden..."), this);
  Button3->setObjectName("Button3");
  Button4 = new QPushButton(QStringLiteral("&Speichern..."), this);
  Button4->setObjectName("Button4");
  Button2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
  Button2->setObjectName("Button2");
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // accept is virtual, so OK runs THexEditor::accept and the current cell is checked before the
  // dialog closes.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  GroupBox2 = new QGroupBox(QStringLiteral("Datei"), this);
  GroupBox2->setObjectName("GroupBox2");
  CB_AutoLoad = new QCheckBox(QStringLiteral("Bei Si&mulationsbeginn einlesen"), GroupBox2);
  CB_AutoLoad->setObjectName("CB_AutoLoad");
  Label1 = new QLabel(QStringLiteral("Da&tei:"), GroupBox2);
  Label1->setObjectName("Label1");
  E_Datei = new QLineEdit(GroupBox2);
  E_Datei->setObjectName("E_Datei");
  Label1->setBuddy(E_Datei);
  Textfeld(E_Datei);
  auto* datei = new QGridLayout(GroupBox2);
  datei->addWidget(CB_AutoLoad, 0, 0, 1, 2);
  datei->addWidget(Label1, 1, 0);
  datei->addWidget(E_Datei, 1, 1);

  auto* rechts = new QVBoxLayout;
  rechts->addWidget(GroupBox1);
  rechts->addWidget(Label2);
  rechts->addWidget(SE_Fill);
  rechts->addWidget(Button5);
  rechts->addSpacing(8);
  rechts->addWidget(Button3);
  rechts->addWidget(Button4);
  rechts->addStretch(1);
  rechts->addWidget(Button1);
  rechts->addWidget(Button2);
  auto* links = new QVBoxLayout;
  links->addWidget(HexGrid, 1);
  links->addWidget(L_Bin);
  auto* oben = new QHBoxLayout;
  oben->addLayout(links, 1);
  oben->addLayout(rechts);
  auto* alles = new QVBoxLayout(this);
  alles->addLayout(oben, 1);
  alles->addWidget(GroupBox2);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  SetSprache();
  Laenge = 1024;
  SetModus(0);
  TopAdresse = 0;
  FillGrid();
}

// The widgets are built with German captions; language 1 replaces them and any other value leaves
// them. It works in one direction only, so it cannot switch an English editor back.
void THexEditor::SetSprache() {
  if (Sprache != 1) return;
  setWindowTitle(QStringLiteral("Memory contents"));
  GroupBox1->setTitle(QStringLiteral("Display"));
  RB_Hex->setText(QStringLiteral("Hex"));
  RB_Bin->setText(QStringLiteral("Binary"));
  RB_Dez->setText(QStringLiteral("Decimal"));
  Label2->setText(QStringLiteral("Fill byte [Dec]"));
  Button5->setText(QStringLiteral("&Fill..."));
  Button3->setText(QStringLiteral("&Load..."));
  Button4->setText(QStringLiteral("&Save..."));
  Button2->setText(QStringLiteral("&Cancel"));
  GroupBox2->setTitle(QStringLiteral("File"));
  CB_AutoLoad->setText(QStringLiteral("Load &when simulation is started"));
  Label1->setText(QStringLiteral("File"));
  L_Bin->setText(QStringLiteral("Invert bits with double click!"));
}

void THexEditor::SetModus(uint8_t modus) {
  // Modus is set before the button is checked, and a value above 2 becomes hex. Checking the
  // button fires its toggled signal, and RB_HexClick then finds the view already equal to Modus
  // and returns, so the grid is not filled from here.
  Modus = modus <= 2 ? modus : 0;
  (Modus == 1 ? RB_Bin : Modus == 2 ? RB_Dez : RB_Hex)->setChecked(true);
}

namespace {
// Upper-case hex digits, padded with zeros to at least `stellen`: Hex(10, 2) gives "0A" and
// Hex(1016, 3) gives "3F8".
QString Hex(int wert, int stellen) { return QStringLiteral("%1").arg(wert, stellen, 16, QChar('0')).toUpper(); }
}  // namespace

void THexEditor::FillGrid() {
  // Emptying the grid and selecting a cell below can report a cell as left. With Busy set
  // HexGridSelectCell stores nothing then, so half-filled cells cannot overwrite Puffer.
  Busy = true;
  const bool binaer = Modus == 1;
  // The binary view has a row for each byte, the others a row for each 8 bytes: a length of 1024
  // gives 1024 or 128 rows. Laenge must not exceed the size of Puffer.
  const int zeilen = binaer ? Laenge : Laenge / 8;
  HexGrid->setUpdatesEnabled(false);
  HexGrid->setRowCount(0);
  HexGrid->setRowCount(zeilen);
  // In the binary view a double click flips the bit, so it must not open the cell editor as well.
  HexGrid->setEditTriggers(binaer ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                  : QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::DoubleClicked);
  QStringList spalten;
  for (int c = 0; c < 8; ++c) spalten << (binaer ? QStringLiteral("bit %1").arg(c) : QStringLiteral("+%1").arg(c));
  HexGrid->setHorizontalHeaderLabels(spalten);
  // Columns of 26, wider only where the header's font needs it to show "bit 7".
  const int breite = std::max(26, HexGrid->horizontalHeader()->fontMetrics().horizontalAdvance(spalten.last()) + 10);
  for (int c = 0; c < 8; ++c) HexGrid->setColumnWidth(c, breite);
  QStringList titel;
  for (int r = 1; r <= zeilen; ++r) {
    // Row 3 starts at byte 2 in the binary view and at byte 16 in the others, where its title is
    // "$010" or "16".
    const int adresse = binaer ? r - 1 : (r - 1) * 8;
    titel << (Modus == 2 ? QString::number(adresse) : QStringLiteral("$") + Hex(adresse, 3));
    for (int c = 1; c <= 8; ++c) {
      QString text;
      if (binaer)
        text = (Puffer[size_t(r - 1)] >> (c - 1)) & 1 ? QStringLiteral("1") : QStringLiteral("0");
      else if (Modus == 2)
        text = QString::number(Puffer[size_t(adresse + c - 1)]);
      else
        text = Hex(Puffer[size_t(adresse + c - 1)], 2);
      HexGrid->setItem(r - 1, c - 1, new QTableWidgetItem(text));
    }
  }
  HexGrid->setVerticalHeaderLabels(titel);
  L_Bin->setVisible(binaer);
  if (zeilen > 0) HexGrid->setCurrentCell(0, 0);
  // This follows the selection of the first cell because making a cell current can scroll the grid
  // to it. In the hex and decimal views address 20 leads to row 3, which begins at 16.
  HexGrid->SetTopRow(binaer ? TopAdresse + 1 : TopAdresse / 8 + 1);
  HexGrid->setUpdatesEnabled(true);
  Busy = false;
}

void THexEditor::RB_HexClick() {
  const uint8_t neu = RB_Bin->isChecked() ? 1 : RB_Dez->isChecked() ? 2 : 0;
  if (neu == Modus) return;
  // The cell being edited is taken before the view changes, or it is lost.
  if (!UebernimmAktuelleZelle()) {
    // The clicked button is already checked, so a refused cell means checking the button of the
    // old view again.
    SetModus(Modus);
    return;
  }
  // The top row is turned into a byte address with the old Modus, before the new one is set, so
  // the new view opens at the same place: binary row 21 is address 20.
  const int top = HexGrid->TopRow();
  TopAdresse = Modus == 1 ? top - 1 : (top - 1) * 8;
  Modus = neu;
  FillGrid();
}

// Checks the text of a cell for the current view and writes it back in its normal form: in hex "a"
// becomes "0A", in decimal "007" becomes "7", and an empty cell becomes zero. Text that fails
// stays in the cell as typed.
bool THexEditor::CheckCell(int c, int r) {
  QString t = HexGrid->Cells(c, r);
  bool ok = true;
  switch (Modus) {
    case 1:
      if (t.isEmpty()) t = QStringLiteral("0");
      ok = t == QStringLiteral("0") || t == QStringLiteral("1");
      break;
    case 2: {
      // Three characters at most also keep toInt within range; 256 to 999 then fail the test
      // against 255.
      if (t.size() > 3) return false;
      if (t.isEmpty()) t = QStringLiteral("0");
      for (QChar ch : t) ok = ok && ch >= '0' && ch <= '9';
      const int wert = t.toInt();
      ok = ok && wert <= 255;
      if (ok) t = QString::number(wert);
      break;
    }
    default:
      if (t.size() > 2) return false;
      if (t.isEmpty()) t = QStringLiteral("00");
      if (t.size() == 1) t.prepend('0');
      t = t.toUpper();
      for (QChar ch : t) ok = ok && ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'));
      break;
  }
  if (ok && t != HexGrid->Cells(c, r)) HexGrid->SetCells(c, r, t);
  return ok;
}

// The byte a cell stands for, taken from text that CheckCell has passed. In the binary view the
// column does not matter, as the whole row makes up the byte: ones in columns 1 and 3 give 1 + 4 =
// 5.
int THexEditor::CellValue(int c, int r) const {
  switch (Modus) {
    case 1: {
      int wert = 0;
      for (int k = 1; k <= 8; ++k)
        if (HexGrid->Cells(k, r) == QStringLiteral("1")) wert += 1 << (k - 1);
      return wert;
    }
    case 2: return HexGrid->Cells(c, r).toInt();
    default: return HexGrid->Cells(c, r).toInt(nullptr, 16);
  }
}

// Called for the cell being left, and directly for the current one. False means the text was
// invalid: the user has been told, Puffer is unchanged and the cell should stay selected.
bool THexEditor::HexGridSelectCell(int c, int r) {
  if (Busy) return true;
  if (!CheckCell(c, r)) {
    // The rows are in the order of Modus: hex, binary, decimal.
    static const char* const texte[3][2] = {{"Kein gültiger HEX-Wert", "Invalid HEX value"},
                                            {"Kein gültiger Binärwert", "Invalid binary value"},
                                            {"Kein gültiger Dezimalwert", "Invalid decimal value"}};
    DialogHost().MessageBox(this, Tr(QString::fromUtf8(texte[Modus][0]), QString::fromUtf8(texte[Modus][1])),
                            Tr(QStringLiteral("Fehleingabe"), QStringLiteral("Invalid entry")),
                            MB_OK | MB_ICONWARNING);
    return false;
  }
  // In the hex view the cell in column 3 of row 2 is byte 8 + 2 = 10; in the binary view the row
  // alone decides.
  const int index = Modus == 1 ? r - 1 : (r - 1) * 8 + c - 1;
  Puffer[size_t(index)] = uint8_t(CellValue(c, r));
  return true;
}

void THexEditor::HexGridDblClick() {
  if (Modus != 1) return;
  const int c = HexGrid->currentColumn() + 1, r = HexGrid->currentRow() + 1;
  if (c < 1 || r < 1) return;
  // The new bit goes into Puffer at once, without waiting for the cell to be left. Any text other
  // than "1" turns into "1".
  HexGrid->SetCells(c, r, HexGrid->Cells(c, r) == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1"));
  Puffer[size_t(r - 1)] = uint8_t(CellValue(c, r));
}

bool THexEditor::UebernimmAktuelleZelle() {
  const QModelIndex i = HexGrid->currentIndex();
  // With no current cell there is nothing to store, and that counts as success.
  return !i.isValid() || HexGridSelectCell(i.column() + 1, i.row() + 1);
}

int THexEditor::LoadFile(const QString& pfad) { return LadeInhaltsdatei(pfad, Puffer.data(), Laenge); }

void THexEditor::SaveFile(const QString& pfad) {
  // The text is built completely in memory before the file is written; only the first Laenge bytes
  // are included.
  const QByteArray text = InhaltAlsText(Puffer.data(), Laenge);
  TMemoryStream s;
  s.Write(text.constData(), text.size());
  s.SaveToFile(pfad);
}

namespace {
TFileDialogRequest Dateiauswahl() {
  TFileDialogRequest req;
  // "*" and not "*.*": here a name need not have an extension.
  req.Filter = Tr(QStringLiteral("Alle Dateien|*"), QStringLiteral("All files|*"));
  return req;
}
}  // namespace

void THexEditor::Fehler(const QString& text) {
  DialogHost().MessageBox(this, text, QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void THexEditor::Button3Click() {
  const QString pfad = DialogHost().OpenFileName(this, Dateiauswahl());
  if (pfad.isEmpty()) return;
  int n = 0;
  try {
    n = LoadFile(pfad);
  } catch (const EStreamError& e) {
    Fehler(e.Text);
    return;
  }
  // Reached only after a successful read. The view goes back to the start, and refilling the grid
  // replaces whatever was typed in it with the contents of Puffer.
  TopAdresse = 0;
  FillGrid();
  DialogHost().MessageBox(this,
                          Tr(QStringLiteral("Es wurden %1 Bytes eingelesen."), QStringLiteral("%1 bytes imported."))
                              .arg(n),
                          QStringLiteral("Vektrona"), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

void THexEditor::Button4Click() {
  // Without this a value just typed would be in the grid but not in the file. An invalid one ends
  // the command before a file name is asked for.
  if (!UebernimmAktuelleZelle()) return;
  const QString pfad = DialogHost().SaveFileName(this, Dateiauswahl());
  if (pfad.isEmpty()) return;
  try {
    SaveFile(pfad);
  } catch (const EStreamError& e) {
    Fehler(e.Text);
  }
}

void THexEditor::Button5Click() {
  const int antwort = DialogHost().MessageBox(
      this,
      Tr(QStringLiteral("Soll der gesamte Inhalt gefüllt werden?\nDer alte Inhalt geht dabei verloren."),
         QStringLiteral("Current contents will be overwritten!.")),
      Tr(QStringLiteral("Füllen"), QStringLiteral("Fill")), MB_OKCANCEL | MB_ICONQUESTION);
  if (antwort != IDOK) return;
  // Fills the whole array, also the part beyond Laenge. The spin box allows 0 to 255, so the cast
  // loses nothing.
  Puffer.fill(uint8_t(SE_Fill->value()));
  TopAdresse = 0;
  FillGrid();
}

void THexEditor::accept() {
  if (!UebernimmAktuelleZelle()) return;
  QDialog::accept();
}
