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
#include <map>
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

std::vector<TZustandsteil>& Teile() {
  static std::vector<TZustandsteil> t;
  return t;
}

QString Zeiger(const void* p) {
  return p ? QStringLiteral("0x%1").arg(quintptr(p), 0, 16) : QStringLiteral("the program's own");
}

// An installed service, read through its setter, which returns what it replaces.
template <class T>
TZustandsteil Dienst(const char* name, T* (*setze)(T*)) {
  return {QString::fromLatin1(name), [setze] {
            T* p = setze(nullptr);
            setze(p);
            return TZustandsstand{Zeiger(p), [setze, p] { setze(p); }};
          }};
}

// The files below a folder with their sizes and checksums; the folder can be
// brought back to them.
TZustandsstand Dateien(const QString& ordner, const std::function<bool(const QFileInfo&)>& zaehlt) {
  std::map<QString, QByteArray> inhalt;
  QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (!zaehlt(it.fileInfo())) continue;
    QFile f(it.filePath());
    inhalt[QDir(ordner).relativeFilePath(it.filePath())] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList zeilen;
  for (const auto& [name, bytes] : inhalt)
    zeilen << QStringLiteral("%1 (%2 bytes, %3)")
                  .arg(name)
                  .arg(bytes.size())
                  .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(8)));
  return {zeilen.isEmpty() ? QStringLiteral("no files") : zeilen.join(QStringLiteral(", ")), [ordner, zaehlt, inhalt] {
            QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
              it.next();
              if (zaehlt(it.fileInfo()) && !inhalt.count(QDir(ordner).relativeFilePath(it.filePath())))
                QFile::remove(it.filePath());
            }
            for (const auto& [name, bytes] : inhalt) {
              QFile f(QDir(ordner).filePath(name));
              QDir().mkpath(QFileInfo(f).path());
              if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
            }
          }};
}

class TAbseits : public QWidget {
  void mouseReleaseEvent(QMouseEvent*) override {}
};

// Releases every mouse button that the test events or the application still
// count as held.
void LasseMaustastenLos() {
  const Qt::MouseButtons gehalten = QTestPrivate::qtestMouseButtons | QGuiApplication::mouseButtons();
  if (!gehalten) return;
  // A spontaneous release clears the application's count as well; a widget
  // of its own keeps it from every widget of the test.
  TAbseits abseits;
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
    if (gehalten & b) QTest::mouseRelease(&abseits, b, {}, QPoint(1, 1));
  QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

// The depth of the application's override cursor stack, which has no size of
// its own: taken apart and built up again.
int Ueberlagerungen() {
  std::vector<QCursor> stapel;
  while (const QCursor* c = QGuiApplication::overrideCursor()) {
    stapel.push_back(*c);
    QGuiApplication::restoreOverrideCursor();
  }
  for (auto it = stapel.rbegin(); it != stapel.rend(); ++it) QGuiApplication::setOverrideCursor(*it);
  return int(stapel.size());
}

void Grundteile() {
  auto& t = Teile();
  t.push_back({"environment", [] {
                 const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                 QStringList zeilen = env.toStringList();
                 zeilen.sort();
                 return TZustandsstand{zeilen.join('\n'), [env] {
                                         const QProcessEnvironment jetzt = QProcessEnvironment::systemEnvironment();
                                         for (const QString& k : jetzt.keys())
                                           if (!env.contains(k)) qunsetenv(k.toLocal8Bit().constData());
                                         for (const QString& k : env.keys())
                                           if (jetzt.value(k) != env.value(k))
                                             qputenv(k.toLocal8Bit().constData(), env.value(k).toLocal8Bit());
                                       }};
               }});
  t.push_back({"current folder", [] {
                 const QString p = QDir::currentPath();
                 return TZustandsstand{p, [p] { QDir::setCurrent(p); }};
               }});
  // The mouse belongs to the test events: every test starts with the cursor
  // where the first one found it and with no button held. Qt sends no move
  // to the place where the cursor already is, so a cursor left on a test's
  // target would swallow the next test's move there.
  t.push_back({"cursor position",
               [] {
                 const QPoint p = QCursor::pos();
                 return TZustandsstand{QStringLiteral("%1,%2").arg(p.x()).arg(p.y()), [p] { QCursor::setPos(p); }};
               },
               true});
  t.push_back({"mouse buttons held",
               [] {
                 return TZustandsstand{QStringLiteral("by the test events %1, by the application %2")
                                           .arg(int(QTestPrivate::qtestMouseButtons))
                                           .arg(int(QGuiApplication::mouseButtons())),
                                       [] { LasseMaustastenLos(); }};
               },
               true});
  t.push_back({"override cursors", [] {
                 const int n = Ueberlagerungen();
                 return TZustandsstand{QString::number(n), [n] {
                                         for (int m = Ueberlagerungen(); m > n; --m) QGuiApplication::restoreOverrideCursor();
                                       }};
               }});
  t.push_back({"grabs, popups and modal windows", [] {
                 auto name = [](QWidget* w) {
                   return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none");
                 };
                 return TZustandsstand{QStringLiteral("mouse grab %1, keyboard grab %2, popup %3, modal %4")
                                           .arg(name(QWidget::mouseGrabber()), name(QWidget::keyboardGrabber()),
                                                name(QApplication::activePopupWidget()),
                                                name(QApplication::activeModalWidget())),
                                       {}};
               }});
  t.push_back({"windows shown", [] {
                 QStringList namen;
                 std::vector<QPointer<QWidget>> vorher;
                 for (QWidget* w : QApplication::topLevelWidgets())
                   if (w->isVisible()) {
                     namen << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                                             w->windowTitle());
                     vorher.emplace_back(w);
                   }
                 namen.sort();
                 return TZustandsstand{namen.isEmpty() ? QStringLiteral("none") : namen.join(QStringLiteral(", ")),
                                       [vorher] {
                                         for (QWidget* w : QApplication::topLevelWidgets())
                                           if (w->isVisible() && std::find(vorher.begin(), vorher.end(), w) == vorher.end())
                                             w->hide();
                                       }};
               }});
  t.push_back({"language", [] {
                 const int s = Sprache;
                 return TZustandsstand{QString::number(s), [s] { Sprache = s; }};
               }});
  t.push_back({"default locale", [] {
                 const QLocale l;
                 return TZustandsstand{l.name(), [l] { QLocale::setDefault(l); }};
               }});
  t.push_back({"application font", [] {
                 const QFont f = QApplication::font();
                 return TZustandsstand{f.toString(), [f] { QApplication::setFont(f); }};
               }});
  t.push_back({"program folder", [] {
                 const QString p = ProgramFolder();
                 const QString eigener = WithSlash(QCoreApplication::applicationDirPath());
                 return TZustandsstand{p, [p, eigener] { SetProgramFolder(p == eigener ? QString() : p); }};
               }});
  t.push_back({"decimal separator", [] {
                 const QChar c = DecimalSeparator();
                 return TZustandsstand{QString(c), [c] {
                                         SetDecimalSeparator(QChar());
                                         if (DecimalSeparator() != c) SetDecimalSeparator(c);
                                       }};
               }});
  t.push_back({"clock", [] {
                 auto uhr = SetJetzt({});
                 const bool fest = bool(uhr);
                 SetJetzt(uhr);
                 return TZustandsstand{fest ? QStringLiteral("a clock of a test") : QStringLiteral("the system's"),
                                       [uhr] { SetJetzt(uhr); }};
               }});
  t.push_back({"time formats", [] {
                 const QString text = ZeitText(QTime(13, 14, 15)) + ' ' + DatumText(QDate(2001, 2, 3));
                 SetZeitformate({}, {});
                 const bool eigene = ZeitText(QTime(13, 14, 15)) + ' ' + DatumText(QDate(2001, 2, 3)) == text;
                 return TZustandsstand{text, [eigene] {
                                         if (eigene) SetZeitformate({}, {});
                                       }};
               }});
  t.push_back({"performance counter", [] {
                 TZeitquelle* q = SetZeitquelle(nullptr);
                 SetZeitquelle(q);
                 const int64_t f = ZaehlerFrequenz;
                 return TZustandsstand{QStringLiteral("%1 at %2 Hz").arg(Zeiger(q)).arg(f), [q, f] {
                                         SetZeitquelle(q);
                                         ZaehlerFrequenz = f;
                                       }};
               }});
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
  t.push_back({"class registry", [] {
                 std::vector<std::pair<QString, TPersistentFactory>> klassen;
                 for (const QString& k : RegisteredClasses()) klassen.emplace_back(k, GetClass(k));
                 return TZustandsstand{RegisteredClasses().join(' '), [klassen] {
                                         UnregisterAllClasses();
                                         for (const auto& [name, fabrik] : klassen) RegisterClassFactory(name, fabrik);
                                       }};
               },
               true});
  t.push_back({"settings files", [] { return Dateien(SettingsFolder(), [](const QFileInfo&) { return true; }); }});
  // Beside the test programs lie only what the build puts there; a test that
  // writes its program folder's files (SPRACHE.INI) must use a folder of its own.
  t.push_back({"files in the program folder", [] {
                 return Dateien(QCoreApplication::applicationDirPath(), [](const QFileInfo& f) {
                   const QString ordner = QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath();
                   return f.absolutePath() == ordner && !f.isExecutable() && f.suffix() != QLatin1String("cmake") &&
                          f.suffix() != QLatin1String("a");
                 });
               }});
}

class TZustandswaechter : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    vorher_.clear();
    for (const TZustandsteil& t : Teile()) vorher_.push_back(t.lesen());
  }
  void OnTestEnd(const testing::TestInfo&) override {
    for (size_t i = 0; i < vorher_.size() && i < Teile().size(); ++i) {
      const QString nachher = Teile()[i].lesen().text;
      if (nachher == vorher_[i].text) continue;
      if (Teile()[i].stillZurueck) {
        if (vorher_[i].zurueck) vorher_[i].zurueck();
        continue;
      }
      ADD_FAILURE() << "The test leaves the " << Teile()[i].name.toStdString() << " changed.\n  Before: "
                    << vorher_[i].text.toStdString() << "\n  After:  " << nachher.toStdString();
      if (vorher_[i].zurueck) vorher_[i].zurueck();
    }
    vorher_.clear();
  }

  std::vector<TZustandsstand> vorher_;
};

}  // namespace

void RegistriereZustandsteil(TZustandsteil teil) { Teile().push_back(std::move(teil)); }

void InstalliereZustandswaechter() {
  std::vector<TZustandsteil> eigene = std::move(Teile());
  Teile().clear();
  Grundteile();
  for (auto& t : eigene) Teile().push_back(std::move(t));
  testing::UnitTest::GetInstance()->listeners().Append(new TZustandswaechter);
}
