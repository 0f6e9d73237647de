/*
 * Builds the dialog in which 256 byte sequences are edited in a grid, and shows the bytes that the
 * current definition produces. Texts enter through SetFolgen and leave through Folgen, with the
 * same index for list entry and grid row. The preview has two sources that meet in ZeigeBytes: the
 * stored text of the current row, through setMonitor, and the unfinished text in the cell editor,
 * through the delegate.
 */
#include "ByteDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "HexFkt.h"
#include "Eingabefelder.h"
#include "Sprache.h"
#include "Textpassung.h"

namespace {
// One header row and 256 sequences.
constexpr int kZeilen = 257;

// Shows the bytes of a definition while it is being typed.
class TVorschauDelegate : public QStyledItemDelegate {
 public:
  TVorschauDelegate(TByte_Dlg* dlg) : QStyledItemDelegate(dlg), dlg_(dlg) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    // The grid's own signal comes only when an edit is committed, so the editor is tapped
    // directly. textEdited reports the user's typing, not the text the grid puts into the editor.
    // An editor of another kind simply gets no live preview.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      connect(edit, &QLineEdit::textEdited, dlg_, [d = dlg_](const QString& t) { d->ZeigeBytes(t); });
    return w;
  }

 private:
  TByte_Dlg* dlg_;
};

QTableWidgetItem* Fest(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Without the editable and selectable flags the cell can be neither changed nor marked.
  item->setFlags(Qt::ItemIsEnabled);
  item->setBackground(QPalette().button());
  return item;
}
}  // namespace

TByte_Dlg::TByte_Dlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Byte_Dlg"));
  setWindowTitle(Tr(QStringLiteral("Bytefolgen definieren"), QStringLiteral("Byte sequences")));
  setFixedSize(600, 330);
  Grid = new QTableWidget(kZeilen, 2, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(8, 8, 300, 314);
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->setColumnWidth(0, 50);
  Grid->setColumnWidth(1, 222);
  Grid->verticalHeader()->setDefaultSectionSize(18);
  Grid->setItemDelegate(new TVorschauDelegate(this));
  Grid->setItem(0, 0, Fest(QStringLiteral(" Nr.")));
  Grid->setItem(0, 1, Fest(QStringLiteral(" Definition")));
  for (int r = 1; r < kZeilen; ++r) {
    // Row r holds the sequence for the value r - 1: row 1 shows "$00", row 256 "$FF".
    Grid->setItem(r, 0, Fest(QStringLiteral(" $%1").arg(r - 1, 2, 16, QLatin1Char('0')).toUpper()));
    Grid->setItem(r, 1, new QTableWidgetItem());
  }
  TextSpalte(this, Grid, 1, [this](int row) { return Grid->item(row, 0)->text().trimmed(); });
  Label3 = new QLabel(Tr(QStringLiteral("Übertragungsvorschau (HEX)"), QStringLiteral("Preview [HEX]")), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(316, 8, 276, 16);
  MonitorMemo = new QPlainTextEdit(this);
  MonitorMemo->setObjectName(QStringLiteral("MonitorMemo"));
  MonitorMemo->setReadOnly(true);
  MonitorMemo->setGeometry(316, 26, 276, 80);
  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setReadOnly(true);
  Memo2->setEnabled(false);
  Memo2->setFrameShape(QFrame::NoFrame);
  Memo2->setGeometry(316, 114, 276, 170);
  QStringList hilfe{Tr(QStringLiteral("Sie können 256 Bytefolgen definieren. Verwenden Sie"),
                       QStringLiteral("You may define 256 byte sequences. Format:")),
                    QString()};
  Memo2->setPlainText((hilfe + NotationZeilen()).join(QLatin1Char('\n')));
  Button1 = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(316, 297, 100, 25);
  Button2 = new QPushButton(QStringLiteral("&OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(492, 297, 100, 25);
  Button2->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  // The signals are connected after the grid is filled, so building the rows does not refresh the
  // preview for each cell.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this] { setMonitor(); });
  connect(Grid, &QTableWidget::cellChanged, this, [this] { setMonitor(); });
  // A press on the cell that is already current changes no current cell, so it needs its own
  // signal.
  connect(Grid, &QTableWidget::cellPressed, this, [this] { setMonitor(); });
  // Selecting the first definition here, after the connections, also fills the preview for the
  // first time.
  Grid->setCurrentCell(1, 1);
  PasseAnTexte(*this);
}

void TByte_Dlg::SetFolgen(const QStringList& folgen) {
  // A list that is too short leaves the remaining rows empty, as value() gives an empty text
  // beyond its end. Entry 0 is skipped because row 0 keeps its own header.
  for (int r = 1; r < kZeilen; ++r) Grid->item(r, 1)->setText(folgen.value(r));
  setMonitor();
}

QStringList TByte_Dlg::Folgen() const {
  // The header goes in as entry 0, so the list can be handed back to SetFolgen unchanged.
  QStringList l{Grid->item(0, 1)->text()};
  for (int r = 1; r < kZeilen; ++r) l << Grid->item(r, 1)->text();
  return l;
}

void TByte_Dlg::setMonitor() {
  const int r = Grid->currentRow();
  // The row is -1 when no cell is current and 0 on the header; both show an empty preview.
  ZeigeBytes(r >= 1 ? Grid->item(r, 1)->text() : QString());
}

void TByte_Dlg::ZeigeBytes(const QString& text) { MonitorMemo->setPlainText(HexVorschau(Bytefolge(text))); }

void TByte_Dlg::showEvent(QShowEvent* event) {
  setMonitor();
  QDialog::showEvent(event);
}
