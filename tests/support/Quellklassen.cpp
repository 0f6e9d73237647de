/*
 * Finds classes in the source tree by regular expressions, without parsing C++, and tells which of
 * them a test has not reached. QuellKlassen maps class names to folder, base and window flag;
 * FormularKlassen keeps the dialogs, main windows and own windows; Ungeprueft sets such a map
 * against the names checked.
 */
#include "Quellklassen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

std::map<QString, TQuellKlasse> QuellKlassen(const QString& quellordner) {
  static const QStringList ordner{"platform", "model", "app", "frontpanel", "chart", "components", "devices", "drivers", "logger"};
  static const QRegularExpression klasse(QStringLiteral("\\bclass\\s+(\\w+)(?:\\s+final)?\\s*:\\s*(?:public\\s+)?([\\w:]+)"));
  // Matches a constructor, its name repeated by \1, that hands QWidget the flag Qt::Window or
  // Qt::Tool.
  static const QRegularExpression fenster(
      QStringLiteral("\\b(\\w+)::\\1\\s*\\([^)]*\\)\\s*:\\s*QWidget\\s*\\([^;{]*Qt::(?:Window|Tool)\\b"));
  std::map<QString, TQuellKlasse> out;
  std::set<QString> fenster_;
  for (const QString& o : ordner) {
    QDirIterator it(QDir(quellordner).filePath(o), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(f.readAll());
      const QString vorsatz = o == QLatin1String("logger") ? QStringLiteral("Tarvilog::") : QString();
      for (auto m = klasse.globalMatch(text); m.hasNext();) {
        const auto t = m.next();
        out[vorsatz + t.captured(1)] = {o, t.captured(2), false};
      }
      for (auto m = fenster.globalMatch(text); m.hasNext();) fenster_.insert(vorsatz + m.next().captured(1));
    }
  }
  // Done after the reading, since a constructor may be read before its class, whose entry starts
  // with false.
  for (const QString& k : fenster_)
    if (auto it = out.find(k); it != out.end()) it->second.Fenster = true;
  return out;
}

std::map<QString, TQuellKlasse> FormularKlassen(const QString& quellordner) {
  const auto alle = QuellKlassen(quellordner);
  auto vorfahr = [&](QString k) {
    // The bound ends the walk should the base names form a circle.
    for (int i = 0; i < 20; ++i) {
      if (k == QLatin1String("QDialog") || k == QLatin1String("QMainWindow")) return true;
      auto b = alle.find(k);
      if (b == alle.end()) {
        b = alle.find(QStringLiteral("Tarvilog::") + k);
        if (b == alle.end()) return false;
      }
      k = b->second.Basis;
    }
    return false;
  };
  std::map<QString, TQuellKlasse> out;
  for (const auto& [k, info] : alle)
    if (vorfahr(info.Basis) || info.Fenster) out[k] = info;
  return out;
}

QStringList Ungeprueft(const std::map<QString, TQuellKlasse>& klassen, const std::set<QString>& geprueft,
                       const QStringList& ordner) {
  std::set<QString> gedeckt;
  // A checked class also covers its bases: with B derived from A, checking B marks both.
  for (QString k : geprueft)
    for (int i = 0; i < 20 && klassen.count(k); ++i) {
      gedeckt.insert(k);
      const QString b = klassen.at(k).Basis;
      // The base is tried as written first, then with the namespace of the derived class.
      k = klassen.count(b) ? b : (k.startsWith(QLatin1String("Tarvilog::")) ? QStringLiteral("Tarvilog::") + b : b);
    }
  QStringList out;
  for (const auto& [k, info] : klassen)
    if (ordner.contains(info.Ordner) && !gedeckt.count(k)) out << k;
  return out;
}
