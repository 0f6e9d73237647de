#pragma once
#include <QDateTime>

#include "Uhrzeit.h"

// A wall clock that moves only when the test moves it, with the time format
// fixed to "HH:mm:ss". For its lifetime it is the program's clock.
class TTestUhr {
 public:
  // Monday, 4 March 2024, 10:17:34.
  explicit TTestUhr(QDateTime start = QDateTime(QDate(2024, 3, 4), QTime(10, 17, 34)))
      : jetzt(start), vorher_(SetJetzt([this] { return jetzt; })) {
    SetZeitformate(QStringLiteral("HH:mm:ss"), QStringLiteral("dd.MM.yyyy"));
  }
  ~TTestUhr() {
    SetJetzt(std::move(vorher_));
    SetZeitformate({}, {});
  }
  TTestUhr(const TTestUhr&) = delete;
  TTestUhr& operator=(const TTestUhr&) = delete;

  void Weiter(int sekunden) { jetzt = jetzt.addSecs(sekunden); }
  void Setze(QDate tag, QTime zeit) { jetzt = QDateTime(tag, zeit); }

  QDateTime jetzt;

 private:
  std::function<QDateTime()> vorher_;
};
