/*
 * Fills the category menu of the component palette from a fixed table and loads the chosen
 * category's library file. InitBibliotheken has to run first: it copies the table into
 * Bibliotheken and builds the group menus that SelectBibliothek and the plus and minus steps read.
 * SelectBibliothek notes the shown record in BiboTag, and the steps search the menus for that
 * number to find their neighbour. A click in the palette goes through BiboClick to the current
 * sheet. Exceptions from loading or inserting end in the message box of ShowException.
 */
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

#include "Bibo.h"
#include "DialogHost.h"
#include "Filer.h"
#include "Form1.h"
#include "Platine.h"
#include "Resources.h"
#include "ScrollBoxEx.h"
#include "Sprache.h"

// The library categories, the category menu and the palette's hooks.

namespace {
struct CategoryRow {
  const char* deutsch;
  const char* englisch;
  // InitBibliotheken cuts this to 12 characters, which "bedien_d.bib" already fills; a longer name
  // would lose its end and no longer match its file.
  const char* datei;
  // Index into both BiboGruppen and kGroupPictures, so it must stay within 0 to 4.
  uint8_t gruppe;
};

// A row's position is its record number, kept in the menu actions, kMenuOrder and BiboTag; moving
// a row means adapting kMenuOrder and the default 16. A doubled ampersand shows as a single one in
// Qt menu and button texts.
const CategoryRow kCategories[28] = {
    {"Bedienung digital", "Digital controls", "bedien_d.bib", 0},
    {"Bedienung analog", "Analogue controls", "bedien_a.bib", 0},
    {"Gatter", "Gates", "gatter.bib", 1},
    {"Flipflops", "Flip-flops", "flipflop.bib", 1},
    {"Zähler", "Counter", "zaehler.bib", 1},
    {"Register", "Register", "register.bib", 1},
    {"Schieberegister", "Shift register", "schieber.bib", 1},
    {"Multiplexer", "Multiplexer", "mux.bib", 1},
    {"Arithmetik", "Arithmetic", "arithm.bib", 1},
    {"Ram && Rom", "RAM && ROM", "ramrom.bib", 1},
    {"Zeitgeber", "Timer", "timer.bib", 1},
    {"Diverses", "Miscellaneous", "diverses.bib", 3},
    {"Diverse", "Miscellaneous", "hardware.bib", 4},
    {"Formeln", "Formulas", "formeln.bib", 2},
    {"AD/DA-Wandler", "AD/DA", "wandler.bib", 1},
    {"Analogfunktionen", "Analogue", "analog.bib", 2},
    {"Anzeigen", "Displays", "anzeigen.bib", 0},
    {"Digitales", "Logic", "digital.bib", 1},
    {"Kolter", "Kolter", "kolter.bib", 4},
    {"ELV", "ELV", "elv.bib", 4},
    {"ModulBus", "ModulBus", "modulbus.bib", 4},
    {"Seriell", "Serial", "com.bib", 4},
    {"Uhren", "Clocks", "uhren.bib", 1},
    {"Dekoder", "Decoder", "dekoder.bib", 1},
    {"Multimeter", "Multimeter", "dmm.bib", 4},
    {"Relaiskarten", "Relay cards", "relais.bib", 4},
    {"Portzugriffe", "Port access", "ports.bib", 4},
    {"Digitales", "Logic", "digital.bib", 1},
};

// The category menu's order of records; 17 and 27 are not offered.
const int kMenuOrder[] = {16, 0, 1, 2, 10, 3, 4, 5, 6, 7, 23, 8, 9, 14, 11, 15, 13, 22, 24, 25, 18, 19, 20, 21, 26, 12};

const char* kGroupPictures[5] = {"LED", "GATTER", "ANALOG", "DIVERSES", "HARDWARE"};
}  // namespace

void TForm1::InitBibliotheken() {
  for (int i = 0; i < 28; ++i) {
    const CategoryRow& row = kCategories[i];
    // The titles contain umlauts and need the UTF-8 conversion; the file names are plain ASCII.
    Bibliotheken[i].Titel = QString::fromUtf8(Sprache == 1 ? row.englisch : row.deutsch).left(30);
    Bibliotheken[i].Datei = QString::fromLatin1(row.datei).left(12);
    Bibliotheken[i].Gruppe = row.gruppe;
  }
  // Emptied first, so that a second call does not list the entries twice.
  PopupBibo->clear();
  const struct {
    const char* name;
    const char* deutsch;
    const char* englisch;
  } groups[5] = {
      {"Frontplattenelemente2", "Frontplattenelemente", "Control elements"},
      {"Frontplattenelemente1", "Logikbauteile", "Logic components"},
      {"Analoges1", "Analoges", "Analogue components"},
      {"Diverses1", "Diverses", "Miscellaneous"},
      {"Hardware1", "Hardware", "Hardware components"},
  };
  for (int g = 0; g < 5; ++g) {
    BiboGruppen[g] = PopupBibo->addMenu(QIcon(TransparentGlyph(ResourceBitmap(kGroupPictures[g]))),
                                        Tr(QString::fromUtf8(groups[g].deutsch), QString::fromUtf8(groups[g].englisch)));
    BiboGruppen[g]->setObjectName(groups[g].name);
  }
  PopupBibo->addSeparator();
  Makros1 = PopupBibo->addAction(Tr(QStringLiteral("Makros"), QStringLiteral("Macros")));
  Makros1->setObjectName("Makros1");
  // Lies outside the records 0 to 27. The action also sits beside the group menus, not in them, so
  // FindItem never meets it and stepping skips the macros.
  Makros1->setData(1000);
  connect(Makros1, &QAction::triggered, this, [this] { MakroClick(); });
  QIcon bibo(TransparentGlyph(ResourceBitmap("BIBO")));
  // Within a group the entries keep this order, which is also the stepping order: group 0 gets 16,
  // 0, 1.
  for (int record : kMenuOrder) {
    QAction* item = BiboGruppen[Bibliotheken[record].Gruppe]->addAction(bibo, Bibliotheken[record].Titel);
    item->setData(record);
    connect(item, &QAction::triggered, this, [this, item] { SelectBibliothek(item); });
  }
}

// Without an item, record 16 is chosen.
void TForm1::SelectBibliothek(QAction* item) {
  MakroBrowserZeigen(false);
  CB_NurText->setVisible(true);
  SB_BiboPlus->setVisible(true);
  SB_BiboMinus->setVisible(true);
  int record = item ? item->data().toInt() : 16;
  if (record < 0 || record >= 28) return;
  const TBibliothek& b = Bibliotheken[record];
  BiboButton->setText(b.Titel);
  BiboButton->setIcon(QIcon(TransparentGlyph(ResourceBitmap(kGroupPictures[b.Gruppe % 5]))));
  // Set before loading, so a file that fails to load does not stop the user from stepping past it.
  BiboTag = record;
  try {
    Bibliothek->LoadLibraryFile(b.Datei);
  } catch (const std::exception& e) {
    ShowException(e);
  }
  SB_Bibliothek->SetPositions(0, 0);
}

namespace {
// The group and index of the first menu item with the tag; false when none.
bool FindItem(QMenu* const groups[5], int tag, int& group, int& index) {
  // group and index are written only on a hit.
  for (int g = 0; g < 5; ++g) {
    const QList<QAction*> items = groups[g]->actions();
    for (int i = 0; i < items.size(); ++i)
      if (items[i]->data().toInt() == tag) {
        group = g;
        index = i;
        return true;
      }
  }
  return false;
}
}  // namespace

void TForm1::SB_BiboPlusClick() {
  int g, i;
  if (!FindItem(BiboGruppen, BiboTag, g, i)) return;
  if (i + 1 < BiboGruppen[g]->actions().size()) {
    SelectBibliothek(BiboGruppen[g]->actions()[i + 1]);
    return;
  }
  // At the end of a group the next filled one follows, with wrap-around: from record 12, the last
  // of group 4, next is 0 and record 16 comes up. Step 5 reaches the starting group again.
  for (int step = 1; step <= 5; ++step) {
    int next = (g + step) % 5;
    if (!BiboGruppen[next]->actions().isEmpty()) {
      SelectBibliothek(BiboGruppen[next]->actions().first());
      return;
    }
  }
}

void TForm1::SB_BiboMinusClick() {
  int g, i;
  if (!FindItem(BiboGruppen, BiboTag, g, i)) return;
  if (i > 0) {
    SelectBibliothek(BiboGruppen[g]->actions()[i - 1]);
    return;
  }
  for (int step = 1; step <= 5; ++step) {
    // Adding 5 keeps the index from going negative: from group 0 the first step gives 4, whose
    // last entry is record 12.
    int prev = (g - step + 5) % 5;
    if (!BiboGruppen[prev]->actions().isEmpty()) {
      SelectBibliothek(BiboGruppen[prev]->actions().last());
      return;
    }
  }
}

void TForm1::CB_NurTextClick() {
  // Set before the reload so that loading works with the new value; without a file name it waits
  // for the next load.
  Bibliothek->NurText = CB_NurText->isChecked();
  if (Bibliothek->BiboDatei.isEmpty()) return;
  try {
    Bibliothek->LoadLibraryFile(Bibliothek->BiboDatei);
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

void TForm1::BiboClick(TBibo* sender) {
  if (!AktPlatine || !sender->KlickStream) return;
  // Must be set before Einfuegen runs. This handler takes it back only when the insertion throws.
  AktPlatine->AusBibliothek = true;
  try {
    AktPlatine->Einfuegen(*sender->KlickStream, uint8_t(HeaderVersion));
  } catch (const std::exception& e) {
    AktPlatine->AusBibliothek = false;
    ShowException(e);
  }
}

void TForm1::BiboReadHeader(TStream&, TReader& r) {
  uint8_t header[5];
  // All five bytes are consumed so that reading goes on behind the header; only the fourth is
  // kept.
  r.Read(header, 5);
  Bibliothek->Version = header[3];
}

void TForm1::ShowException(const std::exception& e) {
  // EStreamError carries its text as a QString, which spares it the conversion from the local
  // 8-bit encoding.
  auto* s = dynamic_cast<const EStreamError*>(&e);
  QString text = s ? s->Text : QString::fromLocal8Bit(e.what());
  DialogHost().MessageBox(this, text, QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
