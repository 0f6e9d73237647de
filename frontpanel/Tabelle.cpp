/*
 * Collects measured values in a grid, one row per call of AddZeile with the time in the last
 * column, and exports them as semicolon-separated text. The channel count governs the layout:
 * SetKanal derives the columns, the place of the time heading and the element's width from it.
 * Callers address the headings as row 0 and the data from row 1, while the QTableWidget keeps the
 * headings in its header and counts data from 0. WriteData and ReadData carry the height, colours,
 * channel count and headings, but no measured rows.
 */
#include "Tabelle.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "Bauteil.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "NumberText.h"
#include "RohFelder.h"
#include "Sprache.h"
#include "Stream.h"
#include "TabDlg.h"
#include "Uhrzeit.h"

namespace {
constexpr int kWertBreite = 60, kZeitBreite = 70, kZeilenHoehe = 18;

QString ZeitUeberschrift() { return Tr(QStringLiteral("Zeit"), QStringLiteral("Time")); }
}  // namespace

TTabelle::TTabelle(QWidget* parent) : TFP_Element(parent) {
  Grid = new QTableWidget(1, 2, this);
  Grid->setObjectName("Grid");
  QFont f(MapFontFamily(QStringLiteral("ARIAL")));
  f.setPixelSize(14);
  Grid->setFont(f);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->horizontalHeader()->setFixedHeight(kZeilenHoehe + 2);
  Grid->horizontalHeader()->setHighlightSections(false);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Grid->setShowGrid(true);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setContextMenuPolicy(Qt::NoContextMenu);
  Grid->setGeometry(rect());

  Menu = new QMenu(this);
  QAction* a = Menu->addAction(Tr(QStringLiteral("Exportieren"), QStringLiteral("Export")));
  connect(a, &QAction::triggered, this, [this] { MenuClick(1); });
  MenuItems.push_back(a);

  // The width follows from the channel count, so only the height is left to the user. The 134
  // pixels below are what SetKanal computes for one channel: 61 + 73.
  BreiteVeraenderbar = false;
  HoeheVeraenderbar = true;
  resize(134, 208);
  SetKanal(1);
  FarbenAnwenden();
}

void TTabelle::resizeEvent(QResizeEvent* e) {
  TFP_Element::resizeEvent(e);
  Grid->setGeometry(rect());
}

void TTabelle::contextMenuEvent(QContextMenuEvent* e) {
  // Not exec: the menu must never hold up the run.
  Menu->popup(e->globalPos());
  e->accept();
}

void TTabelle::SetKanal(int n) {
  n = std::clamp(n, 1, MaxKanal);
  // The old time column becomes a value column when the count grows, so its heading is emptied
  // first. Going from 1 to 3 channels, column 1 would otherwise still be headed as the time.
  if (kanal_ > 0 && Grid->horizontalHeaderItem(kanal_)) Grid->horizontalHeaderItem(kanal_)->setText(QString());
  kanal_ = n;
  Grid->setColumnCount(n + 1);
  for (int c = 0; c <= n; ++c) {
    // Columns just added have no header item yet. Creating them here lets SetUeberschrift and the
    // line after the loop use the items without a null check.
    if (!Grid->horizontalHeaderItem(c)) Grid->setHorizontalHeaderItem(c, new QTableWidgetItem);
    Grid->setColumnWidth(c, c < n ? kWertBreite : kZeitBreite);
  }
  Grid->horizontalHeaderItem(n)->setText(ZeitUeberschrift());
  // Three channels give 3 * 61 + 73 = 256 pixels.
  resize(n * 61 + 73, height());
}

int TTabelle::RowCount() const { return Grid->rowCount() + 1; }

QString TTabelle::Cell(int col, int row) const {
  if (col < 0 || col >= Grid->columnCount()) return QString();
  // Row 0 is answered from the header, and row r from grid row r - 1. A row outside the grid has
  // no item and reads as an empty text, like a column out of range.
  const QTableWidgetItem* item = row == 0 ? Grid->horizontalHeaderItem(col) : Grid->item(row - 1, col);
  return item ? item->text() : QString();
}

void TTabelle::SetUeberschrift(int col, const QString& text) {
  // The time column has the index kanal_ and is refused too, so its heading cannot be overwritten
  // from here.
  if (col < 0 || col >= kanal_) return;
  Grid->horizontalHeaderItem(col)->setText(text);
}

void TTabelle::SetFarben(TColor zeichen, TColor hintergrund) {
  zeichen_ = zeichen;
  hintergrund_ = hintergrund;
  FarbenAnwenden();
}

void TTabelle::FarbenAnwenden() {
  QPalette p = Grid->palette();
  p.setColor(QPalette::Text, ToQColor(zeichen_));
  p.setColor(QPalette::Base, ToQColor(hintergrund_));
  Grid->setPalette(p);
}

void TTabelle::AddZeile(const std::array<double, MaxKanal>& werte) {
  // The limit counts the heading row, so at most 29999 data rows fit; later values are dropped
  // without a message.
  if (RowCount() >= MaxZeilen) return;
  // The grid keeps one blank row even when it holds no data. The first record fills that row, and
  // a new one is appended only once its first cell has text: the first call writes grid row 0, the
  // second row 1.
  if (!Cell(0, 1).isEmpty()) Grid->setRowCount(Grid->rowCount() + 1);
  const int row = Grid->rowCount() - 1;
  for (int c = 0; c < kanal_; ++c) Grid->setItem(row, c, new QTableWidgetItem(WertToStr(werte[size_t(c)])));
  Grid->setItem(row, kanal_, new QTableWidgetItem(ZeitText(Jetzt().time())));
  Grid->scrollToBottom();
}

void TTabelle::Clear() {
  Grid->clearContents();
  // One blank row must remain, because AddZeile writes into the last row without adding one to an
  // empty table.
  Grid->setRowCount(1);
}

QStringList TTabelle::ExportZeilen() const {
  QStringList zeilen;
  QString kopf;
  for (int c = 0; c < kanal_; ++c) kopf += Ueberschrift(c) + ';';
  zeilen << kopf + ZeitUeberschrift();
  const QChar sep = DecimalSeparator();
  // The blank row of an empty table is exported as well: with two channels it gives the line ";;".
  for (int r = 1; r < RowCount(); ++r) {
    QString z;
    for (int c = 0; c < kanal_; ++c) z += Cell(c, r) + ';';
    z += Cell(kanal_, r);
    // The system's decimal separator is put in for data lines only; the heading line was added
    // before and keeps its points.
    if (sep != '.') z.replace('.', sep);
    zeilen << z;
  }
  return zeilen;
}

bool TTabelle::Exportiere(const QString& pfad) {
  QByteArray text;
  for (const QString& z : ExportZeilen()) text += ToCp1252(z) + "\r\n";
  // The whole text is built in memory first, so the file is touched by a single SaveToFile call,
  // whose failure is reported here.
  try {
    TMemoryStream m;
    m.Write(text.constData(), text.size());
    m.SaveToFile(pfad);
  } catch (const EStreamError& e) {
    DialogHost().MessageBox(this, e.Text, QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
  }
  return true;
}

void TTabelle::MenuClick(int tag) {
  if (tag != 1) return;
  TFileDialogRequest req;
  req.Filter = Tr(QStringLiteral("Textdateien (*.txt)|*.TXT"), QStringLiteral("Text files (*.txt)|*.TXT"));
  req.DefaultExt = QStringLiteral("TXT");
  const QString pfad = DialogHost().SaveFileName(this, req);
  // An empty path means that no file was chosen, and nothing is written.
  if (!pfad.isEmpty()) Exportiere(pfad);
}

void TTabelle::WriteData(TStream& aStream, TWriter& W) {
  TFP_Element::WriteData(aStream, W);
  // The record has 12 fixed bytes and five per heading, so three channels take 27 bytes. ReadData
  // depends on the same offsets.
  std::vector<uint8_t> rec(2 + 4 + 4 + 2 + size_t(kanal_) * 5);
  PutInt16(rec.data(), int16_t(height()));
  PutInt32(rec.data() + 2, zeichen_);
  PutInt32(rec.data() + 6, hintergrund_);
  PutInt16(rec.data() + 10, int16_t(kanal_));
  for (int c = 0; c < kanal_; ++c) {
    const QByteArray h = EncodeShortString(Ueberschrift(c), 4);
    std::copy(h.begin(), h.end(), rec.begin() + 12 + c * 5);
  }
  W.Write(rec.data(), int64_t(rec.size()));
}

void TTabelle::ReadData(TStream& aStream, TReader& R, uint8_t Version) {
  TFP_Element::ReadData(aStream, R, Version);
  uint8_t kopf[12];
  R.Read(kopf, sizeof kopf);
  const int h = GetInt16(kopf);
  // The width is not part of the record; SetKanal sets it below from the channel count.
  if (rohfeld::GroesseOk(width(), h)) resize(width(), h);
  const TColor zeichen = GetInt32(kopf + 2), hintergrund = GetInt32(kopf + 6);
  // A negative stored colour is ignored, and the element keeps the one it has.
  if (zeichen >= 0) zeichen_ = zeichen;
  if (hintergrund >= 0) hintergrund_ = hintergrund;
  FarbenAnwenden();
  const int n = GetInt16(kopf + 10);
  // A count beyond the columns comes only from damage; the record's length still follows it.
  if (n < 1 || n > MaxKanal)
    throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Kanalzahl %1 der Tabelle"),
                        QStringLiteral("Read error: invalid channel count %1 of the table"))
                         .arg(n));
  SetKanal(n);
  // Up to version 1 the record holds four headings whatever the count. All of them must be read to
  // reach the next data: with two channels, 20 bytes are consumed and the last two headings
  // dropped.
  const int eintraege = Version > 1 ? n : 4;
  for (int c = 0; c < eintraege; ++c) {
    uint8_t b[5];
    R.Read(b, 5);
    if (c < n) SetUeberschrift(c, DecodeShortString(b, 4));
  }
}

void TTabelle::ShowProperties() {
  if (!userEdit) return;
  TTabDlg dlg(window());
  dlg.Fuellen(*this);
  if (DialogHost().Exec(dlg) != mrOk) return;
  dlg.Uebernehmen(*this);
}
