/*
 * Stands in for the sound, program start, window message and random number backends during a test.
 * Each constructor installs the object and keeps the backend that the setter returns, and the
 * destructor installs that one again. Two objects of one kind must therefore end in the reverse
 * order of their creation, as nested scopes do. A test creates the object, runs the code and then
 * reads the public lists.
 */
#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <deque>
#include <vector>

#include "Fensternachricht.h"
#include "Klang.h"
#include "Programmstart.h"
#include "Zufall.h"

// Backends that record what would have reached the system: no test plays a
// sound, starts a program or talks to another program. Each is the program's
// backend for its lifetime.

class TKlangAufzeichner : public TKlang {
 public:
  TKlangAufzeichner() : vorher_(SetKlang(this)) {}
  ~TKlangAufzeichner() override { SetKlang(vorher_); }
  // A copy would put the former backend back when it ends, while the first object is still meant
  // to be in use.
  TKlangAufzeichner(const TKlangAufzeichner&) = delete;
  TKlangAufzeichner& operator=(const TKlangAufzeichner&) = delete;

  void Spiele(const QString& datei) override { Gespielt.push_back(datei); }
  void Stopp() override { ++Stopps; }

  std::vector<QString> Gespielt;
  int Stopps = 0;

 private:
  TKlang* vorher_;
};

class TProgrammstartAufzeichner : public TProgrammstart {
 public:
  struct TStart {
    QString Programm;
    QStringList Argumente;
  };

  TProgrammstartAufzeichner() : vorher_(SetProgrammstart(this)) {}
  ~TProgrammstartAufzeichner() override { SetProgrammstart(vorher_); }
  TProgrammstartAufzeichner(const TProgrammstartAufzeichner&) = delete;
  TProgrammstartAufzeichner& operator=(const TProgrammstartAufzeichner&) = delete;

  // Success is reported without starting anything, so the caller follows the path it takes after a
  // real start.
  bool StarteProgramm(const QString& programm, const QStringList& argumente) override {
    Programme.push_back({programm, argumente});
    return true;
  }
  bool OeffneDokument(const QUrl& url) override {
    Dokumente.push_back(url);
    return true;
  }

  std::vector<TStart> Programme;
  std::vector<QUrl> Dokumente;

 private:
  // Declared after the lists, so these are already built when the initializer installs the object
  // as the backend.
  TProgrammstart* vorher_;
};

class TFensterAufzeichner : public TFensternachricht {
 public:
  struct TNachricht {
    QString Klasse;
    uint32_t Nachricht;
    uint64_t WParam;
    int64_t LParam;
  };

  TFensterAufzeichner() : vorher_(SetFensternachricht(this)) {}
  ~TFensterAufzeichner() override { SetFensternachricht(vorher_); }
  TFensterAufzeichner(const TFensterAufzeichner&) = delete;
  TFensterAufzeichner& operator=(const TFensterAufzeichner&) = delete;

  bool Sende(const QString& klasse, uint32_t nachricht, uint64_t wParam, int64_t lParam) override {
    // Without a window the message is not recorded either, so Gesendet holds just the messages
    // that were taken.
    if (!FensterDa) return false;
    Gesendet.push_back({klasse, nachricht, wParam, lParam});
    return true;
  }

  bool FensterDa = true;  // false: no window of the class is open
  std::vector<TNachricht> Gesendet;

 private:
  TFensternachricht* vorher_;
};

// Hands out the numbers the test queued; with none queued, 0. Records every
// range asked for.
class TTestZufall : public TZufall {
 public:
  TTestZufall() : vorher_(SetZufall(this)) {}
  ~TTestZufall() override { SetZufall(vorher_); }
  TTestZufall(const TTestZufall&) = delete;
  TTestZufall& operator=(const TTestZufall&) = delete;

  // Seeding is only counted; the queued numbers stay as they are.
  void Randomize() override { ++Randomizes; }
  long double Random() override { return Nimm(Reelle, 0.0L); }
  int64_t Random(int64_t n) override {
    // The range is noted even when no number is queued. The number itself is not checked against
    // n: with 9 queued, Random(6) returns 9, so a test has to queue values that fit.
    Bereiche.push_back(n);
    return Nimm(Ganze, int64_t(0));
  }

  std::deque<long double> Reelle;
  std::deque<int64_t> Ganze;
  std::vector<int64_t> Bereiche;
  int Randomizes = 0;

 private:
  // Takes numbers in the order they were queued: with 3 and 5 in the queue, three calls give 3, 5
  // and then the fallback.
  template <class T>
  static T Nimm(std::deque<T>& q, T leer) {
    if (q.empty()) return leer;
    T v = q.front();
    q.pop_front();
    return v;
  }
  TZufall* vorher_;
};
