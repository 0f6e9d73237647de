/*
 * Shows the pins of one port at a time and writes the user's edits straight into them. Choosing
 * another pin or port first checks the entries, then stores them in the old pin or port, and only
 * then shows the new one; Uebernehmen stores what is left at the end. AktuellerPort and
 * AktuellerPin therefore name the place the shown entries belong to, not always the row just
 * clicked. While fuellt_ is set, row changes made by the code are not taken for clicks.
 */
#include "PinEdit.h"

#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "Codecs.h"
#include "Eingabefelder.h"
#include "IOPort.h"
#include "NumberText.h"
#include "Sprache.h"

namespace {
// Remembers the editor of the cell being typed into, so OK can take its text.
class TMerkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QWidget* e = QStyledItemDelegate::createEditor(parent, o, i);
    // The pointer clears itself when the view deletes the editor, so it does not dangle after
    // editing ends. It is mutable because Qt declares createEditor const.
    editor = e;
    return e;
  }
  mutable QPointer<QWidget> editor;
};

// A pin's range is read with the system's decimal separator.
TZahlRegel BereichRegel(const QString& name) {
  // The fields' check and BereichUebernehmen both use this rule, so that they apply the same
  // limits and separator.
  TZahlRegel r;
  r.Name = name;
  r.Min = -kExtendedGrenze;
  r.Max = kExtendedGrenze;
  r.Schrift = TZahlSchrift::System;
  return r;
}
}  // namespace

TPinGrid::TPinGrid(QWidget* parent) : QTableWidget(parent) { setItemDelegate(new TMerkDelegate(this)); }

void TPinGrid::EditorUebernehmen() {
  // The cast is unchecked and relies on the delegate set in the constructor; the grid must not be
  // given one of another type.
  auto* d = static_cast<TMerkDelegate*>(itemDelegate());
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* e = d->editor) {
    // The text has to be committed before the editor closes, or it would be lost. NoHint keeps the
    // view from opening the next cell.
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
  }
}

TPinEdit::TPinEdit(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("PinEdit1"));
  resize(210, 274);
  PortBox = new QListWidget(this);
  PortBox->setObjectName(QStringLiteral("PortBox"));
  PortBox->setGeometry(5, 5, 200, 65);

  PinGrid = new TPinGrid(this);
  PinGrid->setObjectName(QStringLiteral("PinGrid"));
  PinGrid->setGeometry(5, 80, 200, 120);
  PinGrid->setColumnCount(2);
  PinGrid->setHorizontalHeaderLabels({Tr(QStringLiteral("Anschluss"), QStringLiteral("Connection")),
                                      Tr(QStringLiteral("Beschreibung"), QStringLiteral("Comment"))});
  PinGrid->setColumnWidth(0, 60);
  PinGrid->setColumnWidth(1, 150);
  PinGrid->verticalHeader()->hide();
  PinGrid->verticalHeader()->setDefaultSectionSize(16);
  PinGrid->horizontalHeader()->setFixedHeight(16);
  PinGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  PinGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

  BereichBox = new QGroupBox(Tr(QStringLiteral("Bereich"), QStringLiteral("Range")), this);
  BereichBox->setObjectName(QStringLiteral("BereichBox"));
  BereichBox->setGeometry(4, 204, 201, 65);
  MinEdit = new QLineEdit(BereichBox);
  MinEdit->setObjectName(QStringLiteral("MinEdit"));
  MinEdit->setGeometry(23, 32, 60, 20);
  MaxEdit = new QLineEdit(BereichBox);
  MaxEdit->setObjectName(QStringLiteral("MaxEdit"));
  MaxEdit->setGeometry(115, 32, 60, 20);
  Zahlfeld(MinEdit, BereichRegel(Tr(QStringLiteral("Bereich, Min"), QStringLiteral("Range, Min"))));
  Zahlfeld(MaxEdit, BereichRegel(Tr(QStringLiteral("Bereich, Max"), QStringLiteral("Range, Max"))));

  // Fits the column titles for now; SetPortliste calls it again once the port names are known.
  Einpassen();

  connect(PinGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // Row -1 means that no cell is current, as when the grid is emptied.
    if (!fuellt_ && row >= 0) GridClick(row);
  });
  connect(PortBox, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!fuellt_ && row >= 0) ListBoxClick(row);
  });
  BereichAnzeigen(nullptr);
  // The dialog that shows the editor checks its entries at OK.
  if (auto* dialog = qobject_cast<QDialog*>(owner)) Pruefung(dialog, [this] { return EingabenOk(true); });
}

void TPinEdit::Einpassen() {
  constexpr int kBreite = 200;
  // Room for a scroll bar beside the rows in both.
  const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, PinGrid);
  // The columns as designed, 60 and 150, or as their titles need; the
  // descriptions take what the grid leaves, so that nothing scrolls sideways.
  QHeaderView* kopf = PinGrid->horizontalHeader();
  // The width of a column title with the header's margin on both sides.
  auto titel = [kopf](int spalte) {
    return kopf->fontMetrics().horizontalAdvance(kopf->model()->headerData(spalte, Qt::Horizontal).toString()) +
           2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
  };
  const int namen = std::max(60, titel(0));
  const int rand = 2 * PinGrid->frameWidth() + leiste;
  int breite = std::max(kBreite, namen + titel(1) + rand);
  breite = std::max(breite, PortBox->sizeHintForColumn(0) + 2 * PortBox->frameWidth() + leiste);
  PinGrid->setColumnWidth(0, namen);
  // With a frame of 1, a scroll bar of 16 and a name column of 60, a width of 200 leaves 200 - 18
  // - 60 = 122 for the descriptions.
  PinGrid->setColumnWidth(1, std::min(150, breite - rand - namen));
  // What is needed beyond the designed 200 is added to all the parts alike, so their right edges
  // stay in line.
  const int mehr = breite - kBreite;
  PortBox->resize(breite, PortBox->height());
  PinGrid->resize(breite, PinGrid->height());
  BereichBox->resize(kBreite + 1 + mehr, BereichBox->height());
  resize(kBreite + 10 + mehr, height());
}

// Null for an empty list too, where AktuellerPort is still 0.
TIOPort* TPinEdit::ZeigterPort() const {
  if (AktuellerPort < 0 || size_t(AktuellerPort) >= portliste_.size()) return nullptr;
  return portliste_[size_t(AktuellerPort)];
}

void TPinEdit::SetPortliste(const std::vector<TIOPort*>& liste) {
  // Only the pointers are kept, so the ports must live as long as the list is in use. Edits still
  // pending for the former list are not stored here.
  portliste_ = liste;
  // Without the flag, filling the box would call ListBoxClick, which would store the old grid's
  // texts in a port of the new list.
  fuellt_ = true;
  PortBox->clear();
  for (TIOPort* p : portliste_) PortBox->addItem(p->Name);
  if (!portliste_.empty()) PortBox->setCurrentRow(0);
  fuellt_ = false;
  Einpassen();
  AktuellerPort = 0;
  AktuellerPin = -1;
  ZeigePort(ZeigterPort());
}

// Replaces the grid's contents without storing them, so the callers take over pending edits first.
// It leaves fuellt_ false, whatever it was before.
void TPinEdit::ZeigePort(TIOPort* port) {
  fuellt_ = true;
  const int n = port ? int(port->Pins.size()) : 0;
  PinGrid->setEnabled(n > 0);
  PinGrid->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    const TPin& pin = *port->Pins[size_t(i)];
    auto* name = new QTableWidgetItem(pin.Name);
    // Without the editable flag the name cannot be typed over.
    name->setFlags(Qt::ItemIsEnabled);
    PinGrid->setItem(i, 0, name);
    PinGrid->setItem(i, 1, new QTableWidgetItem(pin.Beschreibung));
  }
  if (n == 0) {
    BereichAnzeigen(nullptr);
    AktuellerPin = -1;
  } else {
    AktuellerPin = -1;
    PinGrid->setCurrentCell(0, 1);
    // Called directly because fuellt_ holds back the GridClick that the new current cell would
    // cause.
    BereichAnzeigen(port->Pins[0].get());
    AktuellerPin = 0;
  }
  fuellt_ = false;
}

void TPinEdit::BereichAnzeigen(TPin* pin) {
  const bool analog = pin && pin->Analog;
  MinEdit->setEnabled(analog);
  MaxEdit->setEnabled(analog);
  if (pin) {
    MinEdit->setText(FloatToStrGeneral(pin->Min, 15, 0, DecimalSeparator()));
    MaxEdit->setText(FloatToStrGeneral(pin->Max, 15, 0, DecimalSeparator()));
    // Remembered to tell an untouched field from an edited one: a Min of 1/3 shows 15 digits, and
    // reading those back would change the pin.
    minGezeigt_ = MinEdit->text();
    maxGezeigt_ = MaxEdit->text();
  } else {
    MinEdit->setText(QStringLiteral("0"));
    MaxEdit->setText(QStringLiteral("0"));
  }
}

void TPinEdit::BeschreibungenUebernehmen(TIOPort* port) {
  if (!port) return;
  // The cell's item holds the old text until the open editor is committed.
  PinGrid->EditorUebernehmen();
  for (size_t i = 0; i < port->Pins.size() && int(i) < PinGrid->rowCount(); ++i)
    if (QTableWidgetItem* it = PinGrid->item(int(i), 1)) port->Pins[i]->Beschreibung = it->text();
}

void TPinEdit::BereichUebernehmen(TPin* pin) {
  // Only an analog pin's range is edited; an end whose text is no number, or
  // is still the one shown (its value rounded to 15 digits), stays as it was.
  if (!pin || !pin->Analog) return;
  const TZahlRegel regel = BereichRegel(QString());
  long double v = 0;
  if (MinEdit->text() != minGezeigt_ && LiesZahl(MinEdit->text(), regel, v)) pin->Min = v;
  if (MaxEdit->text() != maxGezeigt_ && LiesZahl(MaxEdit->text(), regel, v)) pin->Max = v;
}

bool TPinEdit::EingabenOk(bool mitBeschreibungen) {
  // BereichAnzeigen enables both fields together, so one stands for both. A digital pin's range is
  // not checked, and a bad Min ends the check before Max.
  if (MinEdit->isEnabled() && (!FeldPruefen(MinEdit) || !FeldPruefen(MaxEdit))) return false;
  if (!mitBeschreibungen) return true;
  PinGrid->EditorUebernehmen();
  for (int r = 0; r < PinGrid->rowCount(); ++r) {
    const QTableWidgetItem* it = PinGrid->item(r, 1);
    // An empty result means that every character can be stored. The check stops at the first row
    // with one that cannot.
    if (!it || NichtInCp1252(it->text()).isEmpty()) continue;
    fuellt_ = true;
    // Brings the faulty cell into view. AktuellerPin stays, since the range fields still show that
    // pin.
    PinGrid->setCurrentCell(r, 1);
    fuellt_ = false;
    const QTableWidgetItem* name = PinGrid->item(r, 0);
    return TextPruefen(PinGrid, name ? name->text() : QString(), it->text());
  }
  return true;
}

void TPinEdit::GridClick(int row) {
  TIOPort* port = ZeigterPort();
  if (!port) return;
  // A range that is no number keeps its pin selected.
  if (AktuellerPin >= 0 && row != AktuellerPin && !EingabenOk(false)) {
    fuellt_ = true;
    PinGrid->setCurrentCell(AktuellerPin, 1);
    fuellt_ = false;
    return;
  }
  // Has to come before BereichAnzeigen, which overwrites the range fields with the new pin's
  // values.
  if (AktuellerPin >= 0) {
    BeschreibungenUebernehmen(port);
    if (size_t(AktuellerPin) < port->Pins.size()) BereichUebernehmen(port->Pins[size_t(AktuellerPin)].get());
  }
  if (row < 0 || size_t(row) >= port->Pins.size()) return;
  BereichAnzeigen(port->Pins[size_t(row)].get());
  AktuellerPin = row;
}

void TPinEdit::ListBoxClick(int row) {
  // Here the descriptions are checked as well, because the whole grid is about to be refilled.
  if (row != AktuellerPort && ZeigterPort() && !EingabenOk(true)) {
    fuellt_ = true;
    PortBox->setCurrentRow(AktuellerPort);
    fuellt_ = false;
    return;
  }
  if (TIOPort* alt = ZeigterPort()) {
    BeschreibungenUebernehmen(alt);
    if (AktuellerPin >= 0 && size_t(AktuellerPin) < alt->Pins.size())
      BereichUebernehmen(alt->Pins[size_t(AktuellerPin)].get());
  }
  if (row < 0 || size_t(row) >= portliste_.size()) return;
  // Set only after the old port's edits are stored, since ZeigterPort finds that port through it.
  AktuellerPort = row;
  ZeigePort(portliste_[size_t(row)]);
}

void TPinEdit::Uebernehmen() {
  TIOPort* port = ZeigterPort();
  if (!port) return;
  // Makes no check of its own: a range text that is no number leaves that end of the pin
  // unchanged.
  if (AktuellerPin >= 0 && size_t(AktuellerPin) < port->Pins.size())
    BereichUebernehmen(port->Pins[size_t(AktuellerPin)].get());
  BeschreibungenUebernehmen(port);
}
