/*
 * Compares the process before and after each test, reports what a test left changed and puts it
 * back. Each part has a function that reads it as a text, together with a closure that restores
 * what was read. At the start of a test the watcher stores one such reading per part; at the end
 * it reads again, compares the texts and runs the stored closure where they differ. The parts
 * stand in one shared list, the general ones ahead of those that a test program registered before
 * the watcher was installed.
 */
#include "Zustand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AxControl.h"
#include "ClassRegistry.h"
#include "DialogHost.h"
#include "DruckerGeraete.h"
#include "Fensternachricht.h"
#include "HidGeraete.h"
#include "Hilfe.h"
#include "Joysticks.h"
#include "Klang.h"
#include "NumberText.h"
#include "PerformanceCounter.h"
#include "PortIO.h"
#include "ProgramFolder.h"
#include "Programmstart.h"
#include "Schlaf.h"
#include "SerialPort.h"
#include "Sprache.h"
#include "Uhrzeit.h"
#include "Zufall.h"

namespace {

// Made on first use, so a part can also be registered from a static initializer before main runs.
std::vector<TZustandsteil>& Teile() {
  static std::vector<TZustandsteil> t;
  return t;
}

QString Zeiger(const void* p) {
  return p ? QStringLiteral("0x%1").arg(quintptr(p), 0, 16) : QStringLiteral("the program's own");
}

QString Klasse(const QObject* o) {
  return o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("none");
}

// An installed service, read through its setter, which returns what it replaces.
template <class T>
TZustandsteil Dienst(const char* name, T* (*setze)(T*)) {
  // The first call takes the service out to learn its address, the second puts it straight back.
  // Only the pointer is kept, so a service installed before a test has to outlive that test.
  return {QString::fromLatin1(name), [setze] {
            T* p = setze(nullptr);
            setze(p);
            return TZustandsstand{Zeiger(p), [setze, p] { setze(p); }};
          }};
}

// The files in a folder (and below it) that `zaehlt` takes, with their sizes
// and checksums; the folder can be brought back to them.
TZustandsstand Dateien(const QString& ordner, bool (*zaehlt)(const QFileInfo&), bool mitUnterordnern) {
  // Captures by value: the restoring closure below carries this function along and runs it long
  // after the parameters are gone.
  auto jede = [=](const std::function<void(const QString&, const QString&)>& tue) {
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    mitUnterordnern ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
      it.next();
      if (zaehlt(it.fileInfo())) tue(QDir(ordner).relativeFilePath(it.filePath()), it.filePath());
    }
  };
  // The map sorts by relative path, so the text does not depend on the order in which the folder
  // lists its files.
  std::map<QString, QByteArray> inhalt;
  jede([&](const QString& name, const QString& pfad) {
    QFile f(pfad);
    inhalt[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  });
  QStringList zeilen;
  // The checksum shows a change that keeps the length. A file a.ini that holds abc reads as "a.ini
  // (3 bytes, 90015098)".
  for (const auto& [name, bytes] : inhalt)
    zeilen << QStringLiteral("%1 (%2 bytes, %3)")
                  .arg(name)
                  .arg(bytes.size())
                  .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(8)));
  // First the files that were not there before are removed, then the old ones are written again
  // from the bytes held in memory. The path is made anew because opening a file for writing does
  // not create a missing folder.
  return {zeilen.isEmpty() ? QStringLiteral("no files") : zeilen.join(QStringLiteral(", ")), [ordner, jede, inhalt] {
            jede([&](const QString& name, const QString& pfad) {
              if (!inhalt.count(name)) QFile::remove(pfad);
            });
            for (const auto& [name, bytes] : inhalt) {
              QFile f(QDir(ordner).filePath(name));
              QDir().mkpath(QFileInfo(f).path());
              if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
            }
          }};
}

TZustandsstand Umgebung() {
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QStringList zeilen = env.toStringList();
  // Sorted, so only names and values count and not the order of the listing.
  zeilen.sort();
  return {zeilen.join('\n'), [env] {
            // Works on the difference from now. With A=1 before and A=2, B=3 after the test, B is
            // unset and A goes back to 1.
            const QProcessEnvironment jetzt = QProcessEnvironment::systemEnvironment();
            for (const QString& k : jetzt.keys())
              if (!env.contains(k)) qunsetenv(k.toLocal8Bit().constData());
            for (const QString& k : env.keys())
              if (jetzt.value(k) != env.value(k)) qputenv(k.toLocal8Bit().constData(), env.value(k).toLocal8Bit());
          }};
}

TZustandsstand AktuellerOrdner() {
  const QString p = QDir::currentPath();
  return {p, [p] { QDir::setCurrent(p); }};
}

TZustandsstand Mauszeiger() {
  const QPoint p = QCursor::pos();
  return {QStringLiteral("%1,%2").arg(p.x()).arg(p.y()), [p] { QCursor::setPos(p); }};
}

// Overridden because QWidget's own handler would ignore the event; here it ends without effect.
class TAbseits : public QWidget {
  void mouseReleaseEvent(QMouseEvent*) override {}
};

TZustandsstand Maustasten() {
  return {
      QStringLiteral("by the test events %1, by the application %2")
          .arg(int(QTestPrivate::qtestMouseButtons))
          .arg(int(QGuiApplication::mouseButtons())),
      [] {
        // Both records are joined before the first release, since the releases change them. A
        // button that only one of the two still holds is released as well.
        const Qt::MouseButtons gehalten = QTestPrivate::qtestMouseButtons | QGuiApplication::mouseButtons();
        // A spontaneous release clears the application's count as well; a
        // widget of its own keeps it from the test's widgets.
        TAbseits abseits;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
          if (gehalten & b) QTest::mouseRelease(&abseits, b, {}, QPoint(1, 1));
        // Clears whatever the releases leave, such as a button outside the five in the loop.
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
      }};
}

// The depth of the application's override cursor stack, which has no size of
// its own: taken apart and built up again.
int Ueberlagerungen() {
  std::vector<QCursor> stapel;
  while (const QCursor* c = QGuiApplication::overrideCursor()) {
    // Copied before the restore, which destroys the cursor that c points to.
    stapel.push_back(*c);
    QGuiApplication::restoreOverrideCursor();
  }
  // The copies lie with the topmost first, so they go back in reverse: a stack of A with B above
  // it was read as B, A and is set as A, then B.
  for (auto it = stapel.rbegin(); it != stapel.rend(); ++it) QGuiApplication::setOverrideCursor(*it);
  return int(stapel.size());
}

TZustandsstand UeberlagerteCursor() {
  const int n = Ueberlagerungen();
  return {QString::number(n), [n] {
            // Takes off only what the test added: with 3 now and 1 before, two go.
            for (int m = Ueberlagerungen(); m > n; --m) QGuiApplication::restoreOverrideCursor();
          }};
}

// Has no way back: a grab or popup left behind is reported, but the watcher does not end it.
TZustandsstand Griffe() {
  return {QStringLiteral("mouse grab %1, keyboard grab %2, popup %3, modal %4")
              .arg(Klasse(QWidget::mouseGrabber()), Klasse(QWidget::keyboardGrabber()),
                   Klasse(QApplication::activePopupWidget()), Klasse(QApplication::activeModalWidget())),
          {}};
}

TZustandsstand GezeigteFenster() {
  QStringList namen;
  // A QPointer turns null when its widget is destroyed, so a new window at the same address is not
  // taken for an old one.
  std::vector<QPointer<QWidget>> vorher;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) {
      namen << QStringLiteral("%1 \"%2\"").arg(Klasse(w), w->windowTitle());
      vorher.emplace_back(w);
    }
  namen.sort();
  return {namen.isEmpty() ? QStringLiteral("none") : namen.join(QStringLiteral(", ")), [vorher] {
            // New windows are hidden, not deleted, because they still belong to whoever made them.
            for (QWidget* w : QApplication::topLevelWidgets())
              if (w->isVisible() && std::find(vorher.begin(), vorher.end(), w) == vorher.end()) w->hide();
          }};
}

TZustandsstand Sprachnummer() {
  const int s = Sprache;
  return {QString::number(s), [s] { Sprache = s; }};
}

TZustandsstand Gebietsschema() {
  // A QLocale built without arguments is the current default locale.
  const QLocale l;
  return {l.name(), [l] { QLocale::setDefault(l); }};
}

TZustandsstand CGebietsschema() {
  // With a null pointer setlocale only asks. The answer lies in storage that a later call may
  // overwrite, hence the copy into a string.
  const char* l = std::setlocale(LC_ALL, nullptr);
  const std::string name = l ? l : "C";
  return {QString::fromStdString(name), [name] { std::setlocale(LC_ALL, name.c_str()); }};
}

TZustandsstand Schrift() {
  const QFont f = QApplication::font();
  return {f.toString(), [f] { QApplication::setFont(f); }};
}

TZustandsstand Programmordner() {
  const QString p = ProgramFolder();
  const QString eigener = WithSlash(QCoreApplication::applicationDirPath());
  // As in TProgrammordnerwahl, the program's own folder is put back as an empty string, so that no
  // fixed path stays set.
  return {p, [p, eigener] { SetProgramFolder(p == eigener ? QString() : p); }};
}

TZustandsstand Dezimalzeichen() {
  const QChar c = DecimalSeparator();
  return {QString(c), [c] {
            // The null character goes in first; the old separator is set explicitly only if it
            // does not come back by itself.
            SetDecimalSeparator(QChar());
            if (DecimalSeparator() != c) SetDecimalSeparator(c);
          }};
}

TZustandsstand Uhr() {
  // Taking the clock out is the only way used here to see it. An empty function means that the
  // system's clock was in force, and it goes back by copy because the closure needs it too.
  auto uhr = SetJetzt({});
  const bool fest = bool(uhr);
  SetJetzt(uhr);
  return {fest ? QStringLiteral("a clock of a test") : QStringLiteral("the system's"), [uhr] { SetJetzt(uhr); }};
}

// Formats set by a test cannot be read back: only told.
TZustandsstand Zeitformate() { return {ZeitText(QTime(13, 14, 15)) + ' ' + DatumText(QDate(2001, 2, 3)), {}}; }

TZustandsstand Zeitquelle() {
  TZeitquelle* q = SetZeitquelle(nullptr);
  SetZeitquelle(q);
  // The frequency is a variable of its own beside the source, so it is read and put back
  // separately.
  const int64_t f = ZaehlerFrequenz;
  return {QStringLiteral("%1 at %2 Hz").arg(Zeiger(q)).arg(f), [q, f] {
            SetZeitquelle(q);
            ZaehlerFrequenz = f;
          }};
}

TZustandsstand Klassen() {
  std::vector<std::pair<QString, TPersistentFactory>> klassen;
  for (const QString& k : RegisteredClasses()) klassen.emplace_back(k, GetClass(k));
  return {RegisteredClasses().join(' '), [klassen] {
            // Emptied first, so that names the test added disappear; then the old factories are
            // registered in the order in which they were read.
            UnregisterAllClasses();
            for (const auto& [name, fabrik] : klassen) RegisterClassFactory(name, fabrik);
          }};
}

TZustandsstand Einstellungsdateien() {
  return Dateien(
      SettingsFolder(), [](const QFileInfo&) { return true; }, true);
}

// Beside the test programs lies only what the build puts there; a test that
// writes the files of its program folder (SPRACHE.INI) gives itself a folder.
TZustandsstand DateienBeimProgramm() {
  return Dateien(
      QCoreApplication::applicationDirPath(),
      [](const QFileInfo& f) {
        // Dateien keeps the bytes of each file it counts and writes them back, so leaving out
        // executables also keeps the running test program from being loaded and rewritten.
        return !f.isExecutable() && f.suffix() != QLatin1String("cmake") && f.suffix() != QLatin1String("a");
      },
      false);
}

// The order here is the order in which parts are read, reported and put back. A third value of
// true restores the part without a failure.
void Grundteile() {
  auto& t = Teile();
  t.push_back({"environment", Umgebung});
  t.push_back({"current folder", AktuellerOrdner});
  // The mouse belongs to the test events: every test starts with the cursor
  // where the first one found it and with no button held. Qt sends no move
  // to the place where the cursor already is, so a cursor left on a test's
  // target would swallow the next test's move there.
  t.push_back({"cursor position", Mauszeiger, true});
  t.push_back({"mouse buttons held", Maustasten, true});
  t.push_back({"override cursors", UeberlagerteCursor});
  t.push_back({"grabs, popups and modal windows", Griffe});
  t.push_back({"windows shown", GezeigteFenster});
  t.push_back({"language", Sprachnummer});
  t.push_back({"default locale", Gebietsschema});
  t.push_back({"C locale", CGebietsschema});
  t.push_back({"application font", Schrift});
  t.push_back({"program folder", Programmordner});
  t.push_back({"decimal separator", Dezimalzeichen});
  t.push_back({"clock", Uhr});
  t.push_back({"time formats", Zeitformate});
  t.push_back({"performance counter", Zeitquelle});
  t.push_back(Dienst("dialog host", &SetDialogHost));
  t.push_back(Dienst("ActiveX factory", &SetAxFactory));
  t.push_back(Dienst("port access", &SetPortIO));
  t.push_back(Dienst("HID devices", &SetHidGeraete));
  t.push_back(Dienst("joysticks", &SetJoysticks));
  t.push_back(Dienst("sound", &SetKlang));
  t.push_back(Dienst("help", &SetHilfe));
  t.push_back(Dienst("printer devices", &SetDruckerGeraete));
  t.push_back(Dienst("window messages", &SetFensternachricht));
  t.push_back(Dienst("program start", &SetProgrammstart));
  t.push_back(Dienst("random numbers", &SetZufall));
  t.push_back(Dienst("serial devices", &SetComGeraete));
  t.push_back(Dienst("sleeping", &SetSchlaefer));
  // Filled by whoever starts the program's parts, as the main window does;
  // every test starts with the registry of the program's start.
  t.push_back({"class registry", Klassen, true});
  t.push_back({"settings files", Einstellungsdateien});
  t.push_back({"files in the program folder", DateienBeimProgramm});
}

// Entry i of vorher_ belongs to part i of Teile(), so during a test the list may grow at its end
// but must not be reordered or shortened.
class TZustandswaechter : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    vorher_.clear();
    for (const TZustandsteil& t : Teile()) vorher_.push_back(t.lesen());
  }
  void OnTestEnd(const testing::TestInfo&) override {
    // Runs over the stored readings: a part registered during the test has no reading from before
    // and first counts in the next test. By now the test object is destroyed, so guards held in
    // the test or its fixture have already put their state back.
    for (size_t i = 0; i < vorher_.size(); ++i) {
      const TZustandsteil& teil = Teile()[i];
      const QString nachher = teil.lesen().text;
      // Only the texts are compared, so a part's text has to show everything whose change should
      // be noticed.
      if (nachher == vorher_[i].text) continue;
      if (!teil.stillZurueck)
        ADD_FAILURE() << "The test leaves the " << teil.name.toStdString()
                      << " changed.\n  Before: " << vorher_[i].text.toStdString()
                      << "\n  After:  " << nachher.toStdString();
      // The closure from before the test is the one to run; the one just read would restore the
      // changed state.
      if (vorher_[i].zurueck) vorher_[i].zurueck();
    }
    vorher_.clear();
  }

  std::vector<TZustandsstand> vorher_;
};

}  // namespace

void RegistriereZustandsteil(TZustandsteil teil) { Teile().push_back(std::move(teil)); }

void InstalliereZustandswaechter() {
  // Parts registered so far are set aside and appended again, which puts the general parts in
  // front. Nothing is read yet; that starts with the first test.
  std::vector<TZustandsteil> eigene = std::move(Teile());
  Teile().clear();
  Grundteile();
  for (auto& t : eigene) Teile().push_back(std::move(t));
  // GoogleTest takes ownership of the listener. It calls listeners in reverse order at the end of
  // a test, so this one, appended after the default printer, adds its failures before the printer
  // gives the test's result.
  testing::UnitTest::GetInstance()->listeners().Append(new TZustandswaechter);
}
