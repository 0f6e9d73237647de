#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

// A vendor control reached only through its dispatch interface: properties
// and methods by dispatch number. Every call says whether the control took
// it; a refused or failed call changes nothing on our side.
class TAxControl {
 public:
  virtual ~TAxControl() = default;
  virtual bool SetBoolean(int dispId, bool wert) = 0;
  virtual bool SetInteger(int dispId, int32_t wert) = 0;
  // An indexed property: property[index] := wert, or its value.
  virtual bool PutIndexed(int dispId, int16_t index, int32_t wert) = 0;
  virtual std::optional<int32_t> GetIndexed(int dispId, int16_t index) = 0;
  // A method without arguments whose result is not needed.
  virtual bool Invoke(int dispId) = 0;
};

// Creates controls by class id. The owner is the window that the control
// would belong to; the control is never shown.
class TAxFactory {
 public:
  virtual ~TAxFactory() = default;
  // nullptr when no such control is installed or it cannot be created.
  virtual std::unique_ptr<TAxControl> Create(const QString& klassenId, QWidget* besitzer);
};

// The program's factory. This system has no ActiveX, so the default one
// finds no control; tests put a simulated one in its place.
TAxFactory& AxFactory();
// Replaces the factory and returns the one it replaced; nullptr brings back the default one.
TAxFactory* SetAxFactory(TAxFactory* fabrik);

// The owner of controls and of the driver messages: the program's main
// window when there is one, else the active window.
QWidget* AxOwner();
