#pragma once
#include <QString>

// Base of every class that a stream names: it knows its registered name.
class TPersistent {
 public:
  virtual ~TPersistent() = default;
  virtual const char* ClassName() const = 0;
  // The class name of the direct base, for the few places that ask whether a
  // class derives directly from another one.
  virtual const char* ClassParentName() const { return ""; }
};

// Gives a class its name and its direct base's name.
#define DECLARE_CLASS(Name, Parent)                                     \
 public:                                                               \
  static constexpr const char* StaticClassName = #Name;                \
  const char* ClassName() const override { return StaticClassName; }   \
  const char* ClassParentName() const override { return #Parent; }     \
                                                                       \
 private:
