#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// Every file the programs write goes through here. A new file is written
// beside its target under a temporary name, flushed to the disk and closed,
// each step checked, and only then renamed over the old file: a full disk,
// a write error or a target that cannot be replaced leaves the old file as
// it was, and the caller gets the reason.

// The steps of a write, for a test that makes one of them fail.
enum class TSchreibschritt { Anlegen, Schreiben, Sichern, Schliessen, Ersetzen };

// Returns the system error code with which the step on the target is to
// fail, or 0 to let it run. Only tests install one.
using TSchreibstoerung = std::function<int(TSchreibschritt schritt, const QString& ziel)>;
// Installs the disturbance (an empty one for none); returns the one before.
TSchreibstoerung SetSchreibstoerung(TSchreibstoerung stoerung);

// The system's error code as a sentence in the user's language.
QString Systemfehlertext(int code);
// The message for a file that could not be written, with the reason.
QString Schreibfehlertext(const QString& pfad, const QString& grund);

// A file being written: nothing of the target changes before Ersetzen.
class TNeueDatei {
 public:
  explicit TNeueDatei(const QString& ziel);
  ~TNeueDatei();  // a file not yet in place is removed
  TNeueDatei(const TNeueDatei&) = delete;
  TNeueDatei& operator=(const TNeueDatei&) = delete;

  // Each step returns false once any step has failed; Grund() tells why.
  bool Oeffnen();
  bool Schreiben(const void* daten, int64_t anzahl);
  // Flushes the new file to the disk and closes it.
  bool Fertigstellen();
  // Puts the complete new file in the target's place.
  bool Ersetzen();
  // The new file takes these permission bits (as chmod takes them); by
  // default those of the old file, or the usual ones for a new file.
  void SetRechte(int rechte) { rechte_ = rechte; }

  const QString& Ziel() const { return ziel_; }
  bool Fehlerfrei() const { return code_ == 0; }
  int Code() const { return code_; }
  // The reason of the first failure, in the user's language; empty without one.
  QString Grund() const;

 private:
  bool Fehler(int code);
  int Stoerung(TSchreibschritt schritt) const;
  QString ziel_, temp_;
  int fd_ = -1;
  int code_ = 0;
  int rechte_ = -1;
  bool fertig_ = false, ersetzt_ = false;
};

// The whole contents of a file; false with the reason when the old file stays.
bool SchreibeDatei(const QString& pfad, const QByteArray& inhalt, QString* grund = nullptr);
// A copy that replaces the target only when it is complete; it takes the
// permission bits of the source (a program stays executable).
bool KopiereDatei(const QString& quelle, const QString& ziel, QString* grund = nullptr);
// Appends at the end of the file, creating it when it is missing; a failed
// append cuts the file back to what it held, so no half line stays.
bool HaengeAnDatei(const QString& pfad, const QByteArray& text, QString* grund = nullptr);
