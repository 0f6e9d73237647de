// Damaged files for the readers: copies of files that the program wrote
// itself, changed at random where a damaged disk or a careless editor would
// change them, and opened as a project, a macro, a library file and a
// recorder file. The same seed gives the same inputs. Under the sanitizers any fault ends the run;
// the input that caused it stays in the current folder as
// mutation-SEED-PATH.bin, to be read again with --wiederhole.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Einlesen.h"

namespace {
constexpr int32_t kZahlen[] = {0,       1,         -1,         127,        128,       255,      32767,
                               -32768,  65535,     1000000,    1000001,    -1000001,  0x3FFFFFFF,
                               0x40000000, INT32_MAX, INT32_MIN, INT32_MAX - 1, 0x7FFF0000, -2147483000};
constexpr uint8_t kBytes[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 12, 0x7F, 0x80, 0xFF};

using TZufall = std::mt19937_64;

size_t Bis(TZufall& z, size_t n) { return n == 0 ? 0 : size_t(z() % n); }

QByteArray Le32(int32_t v) {
  QByteArray b(4, 0);
  for (int i = 0; i < 4; ++i) b[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return b;
}

// One change of the kinds that break the stream's records.
void Aendere(QByteArray& d, TZufall& z, const std::vector<QByteArray>& vorlagen) {
  const size_t n = size_t(d.size());
  switch (z() % 8) {
    case 0:
      if (n) d[qsizetype(Bis(z, n))] ^= char(1 << (z() % 8));
      break;
    case 1:
      if (n) d[qsizetype(Bis(z, n))] = char(kBytes[Bis(z, std::size(kBytes))]);
      break;
    case 2:
      if (n >= 4) d.replace(qsizetype(Bis(z, n - 3)), 4, Le32(kZahlen[Bis(z, std::size(kZahlen))]));
      break;
    case 3: {
      // A tagged Integer (tag 2, 3 or 4) takes another value, in four bytes.
      const size_t ab = Bis(z, n);
      for (size_t i = ab; i < n; ++i) {
        const uint8_t tag = uint8_t(d[qsizetype(i)]);
        const size_t laenge = tag == 2 ? 1 : tag == 3 ? 2 : tag == 4 ? 4 : 0;
        if (!laenge || i + laenge >= n) continue;
        d.replace(qsizetype(i), qsizetype(1 + laenge), "\x04" + Le32(kZahlen[Bis(z, std::size(kZahlen))]));
        break;
      }
      break;
    }
    case 4:
      if (n) d.remove(qsizetype(Bis(z, n)), qsizetype(1 + Bis(z, 16)));
      break;
    case 5: {
      const QByteArray& q = vorlagen[Bis(z, vorlagen.size())];
      if (q.isEmpty()) break;
      const qsizetype von = qsizetype(Bis(z, size_t(q.size())));
      d.insert(qsizetype(Bis(z, n + 1)), q.mid(von, qsizetype(1 + Bis(z, 64))));
      break;
    }
    case 6:
      if (n) d.truncate(qsizetype(Bis(z, n)));
      break;
    case 7:
      if (n >= 2) d.replace(qsizetype(Bis(z, n - 1)), 2, Le32(kZahlen[Bis(z, std::size(kZahlen))]).left(2));
      break;
  }
}

// Each input is laid down before it is read: a fault that ends the process
// leaves it behind for --wiederhole.
void Ablegen(const QString& pfad, const QByteArray& eingabe) {
  QFile f(pfad);
  if (f.open(QIODevice::WriteOnly)) f.write(eingabe);
}

QByteArray Lies(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Fehler(const char* text) {
  std::fprintf(stderr,
               "%s\nusage: mutationen [--saat N] [--laeufe N] [--weg projekt|makro|bibliothek|schreiber|alle]\n"
               "                  [--bibliotheken FOLDER] [--vorlagen-schreiben FOLDER] [--wiederhole FILE]\n",
               text);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The offscreen platform's notes on every load would bury the report.
  qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ == QtCriticalMsg || typ == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  // Reading a project makes its folder the current one.
  const QDir hier = QDir::current();
  unsigned long long saat = 1;
  long laeufe = 1000;
  std::vector<TLeseweg> wege(std::begin(kLesewege), std::end(kLesewege));
  QString bibliotheken, schreibeNach, wiederhole;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* wert = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!wert) return Fehler("a value is missing");
    ++i;
    if (a == "--saat") {
      saat = std::strtoull(wert, nullptr, 10);
    } else if (a == "--laeufe") {
      laeufe = std::strtol(wert, nullptr, 10);
    } else if (a == "--weg") {
      if (std::strcmp(wert, "alle") != 0) {
        wege.clear();
        for (TLeseweg w : kLesewege)
          if (std::strcmp(wert, Name(w)) == 0) wege.push_back(w);
        if (wege.empty()) return Fehler("unknown path");
      }
    } else if (a == "--bibliotheken") {
      bibliotheken = hier.absoluteFilePath(QString::fromLocal8Bit(wert));
    } else if (a == "--vorlagen-schreiben") {
      schreibeNach = hier.absoluteFilePath(QString::fromLocal8Bit(wert));
    } else if (a == "--wiederhole") {
      wiederhole = hier.absoluteFilePath(QString::fromLocal8Bit(wert));
    } else {
      return Fehler("unknown option");
    }
  }

  TEinlesen einlesen;
  if (!wiederhole.isEmpty()) {
    const QByteArray d = Lies(wiederhole);
    for (TLeseweg w : wege) einlesen.Lies(w, reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
    std::printf("Mutationen: %s read through %zu paths\n", qPrintable(wiederhole), wege.size());
    return 0;
  }

  std::vector<std::vector<QByteArray>> vorlagen;
  for (TLeseweg w : wege) {
    vorlagen.push_back(einlesen.Vorlagen(w, bibliotheken));
    if (vorlagen.back().empty()) return Fehler("no files to start from (--bibliotheken)");
    if (!schreibeNach.isEmpty()) {
      QDir().mkpath(schreibeNach);
      int n = 0;
      for (const QByteArray& v : vorlagen.back()) {
        QFile f(QStringLiteral("%1/%2-%3").arg(schreibeNach, QString::fromLatin1(Name(w))).arg(++n));
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(1, char(w)) + v);
      }
    }
  }
  std::printf("Mutationen: seed %llu, %ld inputs through", saat, laeufe);
  for (size_t k = 0; k < wege.size(); ++k) std::printf(" %s (%zu files)", Name(wege[k]), vorlagen[k].size());
  std::printf("\n");
  std::fflush(stdout);

  TZufall zufall(saat);
  for (long i = 0; i < laeufe; ++i) {
    const size_t k = size_t(i) % wege.size();
    const std::vector<QByteArray>& v = vorlagen[k];
    QByteArray eingabe = v[Bis(zufall, v.size())];
    for (size_t m = 1 + Bis(zufall, 4); m > 0; --m) Aendere(eingabe, zufall, v);
    const QString ablage =
        hier.absoluteFilePath(QStringLiteral("mutation-%1-%2.bin").arg(saat).arg(QString::fromLatin1(Name(wege[k]))));
    Ablegen(ablage, eingabe);
    einlesen.Lies(wege[k], reinterpret_cast<const uint8_t*>(eingabe.constData()), size_t(eingabe.size()));
    QFile::remove(ablage);
  }
  std::printf("Mutationen: %ld inputs read, %d messages, no fault (seed %llu)\n", laeufe, einlesen.Meldungen(), saat);
  return 0;
}
