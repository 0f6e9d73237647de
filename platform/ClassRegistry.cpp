/*
 * Maps class names to factories, so that objects can be created from a name alone. Keys are
 * upper-cased on registering and on lookup, so case does not matter, while each entry keeps its
 * name as registered. For an unknown name GetClass returns an empty factory, but FindClass and
 * CreateByName throw.
 */
#include "ClassRegistry.h"

#include <map>

#include "Sprache.h"

namespace {
struct Entry {
  QString name;
  TPersistentFactory factory;
};
std::map<QString, Entry>& Registry() {
  // Built on first use, so registering works even during static initialisation.
  static std::map<QString, Entry> r;
  return r;
}
}  // namespace

void RegisterClassFactory(const QString& name, TPersistentFactory factory) {
  // Registering a name again replaces the earlier entry.
  Registry()[name.toUpper()] = Entry{name, std::move(factory)};
}

TPersistentFactory GetClass(const QString& name) {
  auto it = Registry().find(name.toUpper());
  return it == Registry().end() ? TPersistentFactory() : it->second.factory;
}

TPersistentFactory FindClass(const QString& name) {
  TPersistentFactory f = GetClass(name);
  if (!f) throw EClassNotFound(Tr(QStringLiteral("Klasse %1 nicht gefunden"), QStringLiteral("Class %1 not found")).arg(name));
  return f;
}

TPersistent* CreateByName(const QString& name) { return FindClass(name)(); }

QString RegisteredName(const QString& name) {
  auto it = Registry().find(name.toUpper());
  return it == Registry().end() ? QString() : it->second.name;
}

QStringList RegisteredClasses() {
  QStringList out;
  for (const auto& [key, e] : Registry()) out << e.name;
  return out;
}

void UnregisterAllClasses() { Registry().clear(); }
