/*
 * Lists the parts of a sheet as lines of text. Each library file is loaded in turn into the shared
 * Bibliothek, and the sheet's components are counted against its entries by class name. Macros
 * follow, grouped by name, and on request the same routine runs again on their inner sheets. Load
 * errors from all levels gather in stuecklistenFehler_, which the click handler empties before the
 * build and shows after it.
 */
#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QCheckBox>
#include <set>

#include "BTHardware.h"
#include "Bibo.h"
#include "Cursors.h"
#include "Form1.h"
#include "Makro.h"
#include "Platine.h"
#include "PrintDlg.h"
#include "ProgramFolder.h"
#include "SList.h"
#include "SerialInterface.h"
#include "Sprache.h"

// The parts list of the shown sheet and the print command.

namespace {
// Classes whose parts are listed apart by their number of inputs; TBTADC is split by outputs in
// the caller.
bool NachEingaengen(const QString& klasse) {
  static const char* const namen[] = {"TBTAnd", "TBTNand", "TBTOr", "TBTNor", "TBTExor", "TBTDAC"};
  for (const char* n : namen)
    if (klasse == QLatin1String(n)) return true;
  return false;
}

// "DMM2: <interface> an COM3"; a meter without a serial port is on "kein".
QString DMMZeile(const TIOBauteil& b) {
  QString name, port = QStringLiteral("kein");
  // Without an interface the name stays empty; a ComIndex of 0 counts as no port.
  if (auto* hw = dynamic_cast<const TBTHardware*>(&b); hw && hw->Interface) {
    name = hw->Interface->Name;
    if (auto* s = dynamic_cast<const TSerialInterface*>(hw->Interface.get()); s && s->ComIndex != 0)
      port = QStringLiteral("COM%1").arg(s->ComIndex);
  }
  return QStringLiteral("DMM%1: %2 an %3").arg(b.Nummer).arg(name, port);
}
}  // namespace

void TForm1::SB_SListClick() {
  TSList* liste = SList();
  if (!liste || !AktPlatine) return;
  QApplication::setOverrideCursor(ScreenCursor(crHourGlass));
  liste->show();
  liste->raise();
  QStringList zeilen{Tr(QStringLiteral("Stückliste"), QStringLiteral("Components list")), QString()};
  stuecklistenFehler_.clear();
  // Stumm stays set over the whole recursion, since every level loads library files; a single
  // update follows once it is cleared.
  Bibliothek->Stumm = true;
  BuildPartsList(AktPlatine, 0, zeilen);
  Bibliothek->Stumm = false;
  Bibliothek->update();
  liste->SetZeilen(zeilen);
  liste->Memo->moveCursor(QTextCursor::Start);
  liste->Memo->verticalScrollBar()->setValue(0);
  liste->Memo->horizontalScrollBar()->setValue(0);
  QApplication::restoreOverrideCursor();
  // A damaged library file once, not once per sheet.
  if (!stuecklistenFehler_.isEmpty())
    DialogHost().MessageBox(liste, stuecklistenFehler_.join(QLatin1Char('\n')), QStringLiteral("Vektrona"),
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void TForm1::BuildPartsList(TPlatine* sheet, int indent, QStringList& zeilen) {
  TSList* liste = SList();
  const bool gruppen = liste && liste->CB_Gruppen->isChecked();
  const bool makros = liste && liste->CB_Makros->isChecked();
  const QString P(indent, QLatin1Char(' '));
  // Line count just after the latest heading; if it is unchanged at the end, nothing was listed
  // below that heading.
  qsizetype nachUeberschrift = zeilen.size();
  std::set<QString> besucht;
  for (int record = 0; record < 28; ++record) {
    if (!FileExistsNoCase(Bibliothek->BiboPfad, Bibliotheken[record].Datei)) continue;
    const QString name = QFileInfo(FindFileNoCase(Bibliothek->BiboPfad, Bibliotheken[record].Datei)).fileName();
    // Two records may name one file; its components are listed once.
    if (!besucht.insert(name.toLower()).second) continue;
    try {
      Bibliothek->LoadLibraryFile(name);
    } catch (const std::exception& e) {
      auto* s = dynamic_cast<const EStreamError*>(&e);
      const QString text = s ? s->Text : QString::fromLocal8Bit(e.what());
      if (!stuecklistenFehler_.contains(text)) stuecklistenFehler_ << text;
      continue;
    }
    bool ueberschrift = false;
    for (const auto& E : Bibliothek->Eintraege) {
      const QString klasse = QString::fromLatin1(E->ClassName());
      std::vector<const TIOBauteil*> gleiche;
      // Only an equal class name counts; the cast merely gives access to the TIOBauteil fields.
      for (TBauteil* b : sheet->Bauteile)
        if (klasse == QLatin1String(b->ClassName()))
          if (auto* io = dynamic_cast<const TIOBauteil*>(b)) gleiche.push_back(io);
      if (gleiche.empty()) continue;
      // The heading waits for the first match, so a category with no parts on this sheet leaves no
      // trace.
      if (gruppen && !ueberschrift) {
        zeilen << QString() << P + QStringLiteral("--- ") + Bibliotheken[record].Titel + QStringLiteral(" ---");
        nachUeberschrift = zeilen.size();
        ueberschrift = true;
      }
      const QString caption = Bibliothek->GetCaptionLine(E.get());
      const bool eingaenge = NachEingaengen(klasse), ausgaenge = klasse == QLatin1String("TBTADC");
      if (eingaenge || ausgaenge) {
        // Gates with 2, 2 and 3 inputs give two lines: "2x ..., 2 Eingänge" and "1x ..., 3
        // Eingänge".
        for (int k = 2; k <= 16; ++k) {
          const auto m = std::count_if(gleiche.begin(), gleiche.end(), [&](const TIOBauteil* b) {
            return (eingaenge ? b->EingangsAnz : b->AusgangsAnz) == k;
          });
          if (m > 0)
            zeilen << P + QStringLiteral("%1x %2, %3").arg(m).arg(caption).arg(k) +
                          (eingaenge ? QStringLiteral(" Eingänge") : QStringLiteral(" Ausgänge"));
        }
      } else if (klasse == QLatin1String("TBTDMM")) {
        // Meters are not summed up: each has its own number and port.
        for (const TIOBauteil* b : gleiche) zeilen << P + DMMZeile(*b);
      } else {
        zeilen << P + QStringLiteral("%1x %2").arg(gleiche.size()).arg(caption);
      }
    }
  }
  // The palette shows its own category again.
  if (BiboTag >= 0 && BiboTag < 28) {
    // Must stay behind the loop above, which walks Eintraege. Each inner level ends its own loop
    // this way too, so the category is still loaded after the recursion.
    try {
      Bibliothek->LoadLibraryFile(Bibliotheken[BiboTag].Datei);
    } catch (const std::exception&) {
      // Reported when the category was chosen.
    }
  }

  if (gruppen) {
    zeilen << QString() << P + Tr(QStringLiteral("--- Makros ---"), QStringLiteral("--- Macros ---"));
    nachUeberschrift = zeilen.size();
  }
  // Macros already counted, so that each name gets one line at its first occurrence: A, B, A
  // becomes "2x A", "1x B".
  std::set<const TMakro*> gelistet;
  for (TBauteil* b : sheet->Bauteile) {
    auto* m = dynamic_cast<TMakro*>(b);
    if (!m || gelistet.count(m)) continue;
    gelistet.insert(m);
    const QString name = m->MakroName.left(TMakro::MaxNameLaenge);
    int n = 1;
    bool spaeter = false;
    for (TBauteil* c : sheet->Bauteile) {
      if (c == b) {
        spaeter = true;
        continue;
      }
      auto* andere = dynamic_cast<TMakro*>(c);
      // Only components behind b are compared; an earlier one of the same name would already have
      // put b into gelistet.
      if (!spaeter || !andere || gelistet.count(andere)) continue;
      if (andere->MakroName.left(TMakro::MaxNameLaenge) == name) {
        gelistet.insert(andere);
        ++n;
      }
    }
    zeilen << P + QStringLiteral("%1x %2").arg(n).arg(name);
    if (makros && m->Innenschaltung) {
      // The inner sheet is listed once per name, from the first macro found, and its counts are
      // for one copy, not multiplied by n.
      BuildPartsList(m->Innenschaltung, indent + 3, zeilen);
      zeilen << QString();
    }
  }
  // Takes back the blank line and the macro heading when no macro followed: 10 lines grow to 12
  // and shrink to 10 again.
  if (gruppen && zeilen.size() == nachUeberschrift) zeilen.resize(zeilen.size() - 2);
}
