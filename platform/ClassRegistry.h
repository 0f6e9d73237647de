#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "Persistent.h"
#include "Stream.h"

class EClassNotFound : public EStreamError {
  using EStreamError::EStreamError;
};

using TPersistentFactory = std::function<TPersistent*()>;

// Classes are registered under their names and created through them, as the
// stream reader and the palette need; names match without regard to case.
void RegisterClassFactory(const QString& name, TPersistentFactory factory);
template <class T>
void RegisterClass() {
  RegisterClassFactory(QString::fromLatin1(T::StaticClassName), [] { return static_cast<TPersistent*>(new T); });
}
// The factory of a registered name, or an empty one.
TPersistentFactory GetClass(const QString& name);
// Raises EClassNotFound for a name that is not registered.
TPersistentFactory FindClass(const QString& name);
// A new object of the named class; raises EClassNotFound.
TPersistent* CreateByName(const QString& name);
// The name as it was registered, or an empty string.
QString RegisteredName(const QString& name);
QStringList RegisteredClasses();
void UnregisterAllClasses();
