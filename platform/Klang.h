#pragma once
#include <QString>
#include <QStringList>

// Plays WAV files. One sound at a time: a new one cuts off the one still
// playing, as the original platform's asynchronous playback does.
class TKlang {
 public:
  virtual ~TKlang() = default;
  // Starts playing the file and returns at once.
  virtual void Spiele(const QString& datei) = 0;
  virtual void Stopp() = 0;
};

// The backend in use. Until the program installs the system's one, nothing
// is heard.
TKlang& Klang();
// nullptr goes back to the silent backend; returns the backend set before.
TKlang* SetKlang(TKlang* klang);

// Qt Multimedia when it was built in and the system has an audio output,
// else the system's `aplay`.
TKlang& SystemKlang();

// Plays the WAV file asynchronously through the backend in use; a file that
// does not exist plays nothing (no default sound) and returns false.
bool SpieleWav(const QString& datei);

// The arguments of `aplay` for one file: the name is one argument of its own
// and cannot be taken for an option.
QStringList AplayArgumente(const QString& datei);
