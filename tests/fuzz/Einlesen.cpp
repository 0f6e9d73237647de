/*
 * Feeds arbitrary bytes to the program's file readers and produces valid files to start from. The
 * constructor builds a private folder with settings, a silent dialog host and the real main form,
 * all of which stay for many inputs. Lies writes the bytes to a file there, loads it the way its
 * TLeseweg says, saves the result and empties the form, so each input meets an empty sheet.
 * Vorlagen uses the same form and recorders to build its files from the component libraries, and
 * clears them afterwards.
 */
#include "Einlesen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <exception>

#include "Bibo.h"
#include "ClassRegistry.h"
#include "Design.h"
#include "FPGraf.h"
#include "Graf.h"
#include "DialogHost.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "IOBauteil.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "Kommentar.h"
#include "Raster.h"
#include "YTGraf.h"

namespace {
// Answers every question with No and every dialog with Cancel.
class TStillerHost : public TDialogHost {
 public:
  int Anzahl = 0;
  int MessageBox(QWidget*, const QString&, const QString&, int) override {
    ++Anzahl;
    return IDNO;
  }
  QString OpenFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
  QString SaveFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
  bool ChooseFont(QWidget*, TFontData&) override { return false; }
  bool ChooseColor(QWidget*, int&) override { return false; }

 protected:
  int Zeige(QDialog&) override { return mrCancel; }
};

// Replaces an existing file. The file is closed on return, so a reader can open it at once.
void Lege(const QString& pfad, const QByteArray& inhalt) {
  QFile f(pfad);
  if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
}

// Places a copy of the component as the palette does: its record, no element data.
TIOBauteil* Setze(TPlatine& p, TIOBauteil& vorlage, int x, int y) {
  TMemoryStream s;
  {
    // The writer's block ends before the stream is rewound, so the stream is complete when
    // Einfuegen reads it.
    TWriter w(s, 2000);
    w.WriteInteger(1);
    w.WriteString(QString::fromLatin1(vorlage.ClassName()));
    // The position travels in the record, so the template itself is moved and keeps the place of
    // its last copy.
    vorlage.X = x;
    vorlage.Y = y;
    vorlage.SaveToStream(s, w);
    w.WriteBoolean(false);
  }
  s.SetPosition(0);
  p.Einfuegen(s, 2);
  // The pasted component still hangs from the mouse; this drops it on the sheet.
  p.EndDrag(Qt::LeftButton);
  // The newest component stands last. It belongs to the sheet, not to the caller.
  return p.Bauteile.empty() ? nullptr : dynamic_cast<TIOBauteil*>(p.Bauteile.back());
}

// Components in a grid, each wired from the one before.
void SetzeAlle(TPlatine& p, const std::vector<TIOBauteil*>& vorlagen) {
  TIOBauteil* vorher = nullptr;
  int i = 0;
  for (TIOBauteil* v : vorlagen) {
    // Six to a row, 900 apart: number 7 goes to column 1, row 1, at (1200, 1200).
    TIOBauteil* b = Setze(p, *v, 300 + (i % 6) * 900, 300 + (i / 6) * 900);
    // Counted before the test for null, so a component that could not be placed leaves its cell
    // empty.
    ++i;
    if (!b) continue;
    if (vorher && !vorher->Ausgaenge.empty() && !b->Eingaenge.empty()) {
      // The wire has two legs with a right angle: from an output at (500, 400) to an input at
      // (1150, 350) it runs level to (1150, 400), then up or down to the pin.
      const QPoint a(vorher->Ausgaenge[0]->X, vorher->Ausgaenge[0]->Y), e(b->Eingaenge[0]->X, b->Eingaenge[0]->Y);
      p.NewSegment(a, QPoint(e.x(), a.y()));
      p.NewSegment(QPoint(e.x(), a.y()), e);
    }
    vorher = b;
  }
  // Once at the end, when all segments are in place.
  p.RecomputeConnections();
}

// A library file's bytes into a palette, read as the main window reads them;
// false when they are refused.
bool LadePalette(TBibo& palette, const QByteArray& bytes) {
  palette.Stumm = true;
  // The format version is the fourth of the five header bytes. The handler stays in the palette
  // and refers to it, so the palette must not be copied to another place.
  palette.OnReadHeader = [&palette](TStream&, TReader& r) {
    uint8_t kopf[5];
    r.Read(kopf, 5);
    palette.Version = kopf[3];
  };
  TMemoryStream s;
  s.Write(bytes.constData(), bytes.size());
  try {
    palette.LoadFromStream(s);
    return true;
  } catch (const std::exception&) {
    // A damaged library file is refused with a message.
    return false;
  }
}

std::unique_ptr<TIOBauteil> Neu(const char* klasse) {
  return std::unique_ptr<TIOBauteil>(dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(klasse))));
}
}  // namespace

const char* Name(TLeseweg weg) {
  // Without a default the compiler can warn about a value of the enumeration that has no case
  // here. The question mark is left for numbers outside it.
  switch (weg) {
    case TLeseweg::Projekt: return "projekt";
    case TLeseweg::Makro: return "makro";
    case TLeseweg::Bibliothek: return "bibliothek";
    case TLeseweg::Schreiber: return "schreiber";
  }
  return "?";
}

TEinlesen::TEinlesen() : host_(std::make_unique<TStillerHost>()) {
  // Installed before the form exists, so that no dialog raised while it starts waits for a user.
  SetDialogHost(host_.get());
  const QString prog = ordner_.filePath("prog");
  QDir(ordner_.path()).mkpath("prog/ZYK_BIBO");
  QDir(ordner_.path()).mkpath("conf");
  Lege(prog + "/ZYK_BIBO/anzeigen.bib", {});
  TForm1::SplashPause = 0;
  TForm1::ProgramFile = prog + "/vektrona";
  SetProgramFolder(prog);
  // Qt looks here for the user's configuration on Unix. It must be set before the form is built,
  // or the form could use the settings of whoever runs the program.
  qputenv("XDG_CONFIG_HOME", ordner_.filePath("conf").toLocal8Bit());
  form_ = std::make_unique<TForm1>();
  front_ = std::make_unique<TFrontplatte>();
  form_->show();
  schreiber_ = std::make_unique<TFPGraf>();
  logger_ = std::make_unique<Tarvilog::TYTGraf>();
  logger_->resize(600, 400);
}

TEinlesen::~TEinlesen() {
  // Taken down against the order of construction. The dialog host is removed last, since closing
  // the form may still ask something.
  logger_.reset();
  schreiber_.reset();
  form_->FormClose();
  front_.reset();
  form_.reset();
  SetProgramFolder(QString());
  TForm1::ProgramFile.clear();
  SetDialogHost(nullptr);
}

// The cast holds because the constructor installs no other host. The count runs on from input to
// input, so compare the values before and after one.
int TEinlesen::Meldungen() const { return static_cast<TStillerHost*>(host_.get())->Anzahl; }

QByteArray TEinlesen::Gespeichert(bool alsMakro) {
  TMemoryStream s;
  QString fehler;
  // The flag decides whether the form writes a macro or a project, and is cleared again for the
  // next save. The bytes are copied out because the stream ends with this function.
  form_->MakroSpeichern = alsMakro;
  form_->ProjektDaten(s, fehler);
  form_->MakroSpeichern = false;
  return QByteArray(reinterpret_cast<const char*>(s.Memory()), qsizetype(s.Size()));
}

void TEinlesen::Leeren() {
  form_->NeuesProjekt();
  // Handles events still pending from the old project before the next input arrives.
  QCoreApplication::processEvents();
}

void TEinlesen::Lies(TLeseweg weg, const uint8_t* daten, size_t anzahl) {
  const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(anzahl));
  switch (weg) {
    case TLeseweg::Projekt: {
      const QString pfad = ordner_.filePath("eingabe.prj");
      Lege(pfad, bytes);
      form_->LoadProjekt(pfad);
      break;
    }
    case TLeseweg::Makro: {
      const QString pfad = ordner_.filePath("eingabe.mak");
      Lege(pfad, bytes);
      form_->ImportMakroDatei(pfad);
      // An imported macro waits in insert mode for the mouse. Dropping it puts it on the sheet, so
      // that it is part of the save below; when the import was refused there is nothing to drop.
      if (form_->AktPlatine->Modus == pmEinfuegen) form_->AktPlatine->EndDrag(Qt::LeftButton);
      break;
    }
    case TLeseweg::Bibliothek: {
      // A library is read twice, once straight into a palette and once through the form with
      // BiboLaden set. The flag is cleared afterwards, or the next project would be loaded as a
      // library.
      TBibo palette;
      LadePalette(palette, bytes);
      const QString pfad = ordner_.filePath("eingabe.bib");
      Lege(pfad, bytes);
      form_->BiboLaden = true;
      form_->LoadProjekt(pfad);
      form_->BiboLaden = false;
      break;
    }
    case TLeseweg::Schreiber: {
      const QString pfad = ordner_.filePath("eingabe.GRF");
      Lege(pfad, bytes);
      // Both recorders get the same bytes, whichever of them the format belongs to, and save what
      // they made of it. The sheet is not touched, so this path returns without saving or emptying
      // it.
      schreiber_->LoadFromFile(pfad);
      schreiber_->SaveToFile(ordner_.filePath("zurueck.GRF"));
      logger_->LoadFromFile(pfad);
      logger_->SaveToFile(ordner_.filePath("zurueck.GRF"));
      return;
    }
  }
  // What was read before a fault stays on the sheet and must save.
  Gespeichert(false);
  Leeren();
}

std::vector<QByteArray> TEinlesen::Vorlagen(TLeseweg weg, const QString& bibliotheken) {
  std::vector<QByteArray> vorlagen;
  if (weg == TLeseweg::Schreiber) {
    // A recording with points in every curve and comments, from either program.
    for (int i = 0; i < 40; ++i)
      for (int k = 0; k < 4; ++k) {
        // The curves differ in level and direction: the first recorder's values rise from 0 to 69,
        // the second's fall from 3 to -39.
        schreiber_->AddWerte(k, i * 0.5, k * 10 + i);
        logger_->AddWert(k, i * 0.5, k - i);
      }
    schreiber_->Graf->Kommentarzeilen = QStringList{"Versuch", "warm"};
    schreiber_->Graf->Raster->AddKommentar(100, 50)->SetCaption("Spitze");
    for (const QString& name : {QStringLiteral("element.GRF"), QStringLiteral("logger.GRF")}) {
      const QString pfad = ordner_.filePath(name);
      // The first letter of the name picks the program that writes the file.
      if (name.startsWith('e') ? schreiber_->SaveToFile(pfad) : logger_->SaveToFile(pfad)) {
        QFile f(pfad);
        if (f.open(QIODevice::ReadOnly)) vorlagen.push_back(f.readAll());
      }
    }
    // Lies works with the same recorders, so the sample points must not stay in them.
    schreiber_->Clear();
    logger_->Clear();
    return vorlagen;
  }
  std::vector<std::unique_ptr<TBibo>> paletten;
  // Sorted by name, so the results come in the same order on each run.
  for (const QString& name : QDir(bibliotheken).entryList({"*.bib"}, QDir::Files, QDir::Name)) {
    QFile f(bibliotheken + "/" + name);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = f.readAll();
    // The bytes are taken even when the palette refuses them; only palettes read without an error
    // go on to build projects and macros.
    if (weg == TLeseweg::Bibliothek) vorlagen.push_back(bytes);
    auto palette = std::make_unique<TBibo>();
    if (LadePalette(*palette, bytes)) paletten.push_back(std::move(palette));
  }
  if (weg == TLeseweg::Bibliothek) return vorlagen;

  // The pointers belong to the palettes, which live until this function returns.
  auto eintraege = [](const TBibo& p) {
    std::vector<TIOBauteil*> v;
    for (const auto& e : p.Eintraege) v.push_back(e.get());
    return v;
  };
  // One project per library file: its components with their elements and
  // wires, and the decorations of the front panel.
  if (weg == TLeseweg::Projekt)
    for (const auto& p : paletten) {
      Leeren();
      SetzeAlle(*form_->AktPlatine, eintraege(*p));
      for (const char* deko : {"TBeschriftung", "TFlaeche", "TRahmen", "TSkale", "TLogo"})
        form_->HauptDesign->AddElement(QString::fromLatin1(deko));
      vorlagen.push_back(Gespeichert(false));
    }

  // Macros: pins and the displays and controls of every palette, then a
  // macro holding that macro twice, and a project holding them.
  Leeren();
  auto ein = Neu("TBTPin"), aus = Neu("TBTPin");
  std::vector<TIOBauteil*> innen{ein.get(), aus.get()};
  // Small components only: no more than two pins in all, and no hardware.
  for (const auto& p : paletten)
    for (TIOBauteil* e : eintraege(*p))
      if (e->Eingaenge.size() + e->Ausgaenge.size() <= 2 && !e->IstHardware) innen.push_back(e);
  SetzeAlle(*form_->AktPlatine, innen);
  const QByteArray makro = Gespeichert(true);
  const QString datei = ordner_.filePath("innen.mak");
  // The inner macro goes through a file, because the import takes a path.
  Lege(datei, makro);
  Leeren();
  // The same two pins can be used again, since Setze places copies of them.
  SetzeAlle(*form_->AktPlatine, {ein.get(), aus.get()});
  for (int i = 0; i < 2; ++i) {
    form_->ImportMakroDatei(datei);
    if (form_->AktPlatine->Modus == pmEinfuegen) form_->AktPlatine->EndDrag(Qt::LeftButton);
  }
  form_->HauptDesign->AddElement(QStringLiteral("TBeschriftung"));
  // The macro path gets the plain macro and the nested one; the project path gets one more project
  // after those of the libraries.
  if (weg == TLeseweg::Makro) {
    vorlagen.push_back(makro);
    vorlagen.push_back(Gespeichert(true));
  } else {
    vorlagen.push_back(Gespeichert(false));
  }
  Leeren();
  return vorlagen;
}
