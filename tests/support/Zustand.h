#pragma once
#include <QString>
#include <functional>

// What the process holds across tests: current folder, environment, cursor,
// language, installed services, settings files, the class registry. The
// watcher reads every part before and after each test; a test that leaves a
// part changed fails with the part's name, and the part is put back so that
// the tests after it start as they would alone.
struct TZustandsstand {
  QString text;                   // the state as it reads
  std::function<void()> zurueck;  // brings this state back; may be empty
};

struct TZustandsteil {
  QString name;
  std::function<TZustandsstand()> lesen;
  // State that the program fills on its own as it starts (the class
  // registry): put back after every test without a failure.
  bool stillZurueck = false;
};

// Adds a part to the ones the watcher reads; a test program registers the
// state of its own layers (the serial port table, the port driver) so.
void RegistriereZustandsteil(TZustandsteil teil);

// Installs the watcher; called once from the test programs' main.
void InstalliereZustandswaechter();
