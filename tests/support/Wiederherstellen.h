#pragma once
#include <QByteArray>
#include <QChar>
#include <QDir>
#include <QString>
#include <optional>
#include <utility>

// Guards for what a test changes in the process: each takes the state as it
// finds it, may set a new one, and puts the old one back when it goes.

// A variable of the program, such as the language: TBewahre englisch(Sprache, 1);
template <class T>
class TBewahre {
 public:
  explicit TBewahre(T& ort) : ort_(ort), alt_(ort) {}
  TBewahre(T& ort, T neu) : ort_(ort), alt_(std::exchange(ort, std::move(neu))) {}
  ~TBewahre() { ort_ = std::move(alt_); }
  TBewahre(const TBewahre&) = delete;
  TBewahre& operator=(const TBewahre&) = delete;

 private:
  T& ort_;
  T alt_;
};

// The process's current folder; without a folder it only puts the old one back.
class TOrdnerwahl {
 public:
  explicit TOrdnerwahl(const QString& neu = {});
  ~TOrdnerwahl();
  TOrdnerwahl(const TOrdnerwahl&) = delete;
  TOrdnerwahl& operator=(const TOrdnerwahl&) = delete;

 private:
  QString alt_;
};

// An environment variable; without a value only put back at the end.
class TUmgebungsvariable {
 public:
  explicit TUmgebungsvariable(const char* name);
  TUmgebungsvariable(const char* name, const QByteArray& wert);
  ~TUmgebungsvariable();
  TUmgebungsvariable(const TUmgebungsvariable&) = delete;
  TUmgebungsvariable& operator=(const TUmgebungsvariable&) = delete;

 private:
  QByteArray name_;
  std::optional<QByteArray> alt_;
};

// The folder that the program takes for its own; without a folder it only
// puts the old one back.
class TProgrammordnerwahl {
 public:
  explicit TProgrammordnerwahl(const QString& ordner = {});
  ~TProgrammordnerwahl();
  TProgrammordnerwahl(const TProgrammordnerwahl&) = delete;
  TProgrammordnerwahl& operator=(const TProgrammordnerwahl&) = delete;

 private:
  QString alt_;  // empty: the folder of the running program
};

// A file as it was: its bytes, or that there was none.
class TDateiBewahren {
 public:
  explicit TDateiBewahren(const QString& pfad);
  ~TDateiBewahren();
  TDateiBewahren(const TDateiBewahren&) = delete;
  TDateiBewahren& operator=(const TDateiBewahren&) = delete;

 private:
  QString pfad_;
  std::optional<QByteArray> alt_;
};
