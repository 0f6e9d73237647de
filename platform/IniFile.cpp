#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Codecs.h"

TIniFile::TIniFile(QString path) : path_(std::move(path)) {}

std::vector<TIniFile::Section> TIniFile::Load() const {
  std::vector<Section> out;
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) return out;
  const QString text = FromCp1252(f.readAll());
  Section* cur = nullptr;
  for (QString line : text.split('\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[')) {
      int end = line.indexOf(']');
      QString name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
      cur = Find(out, name);
      if (!cur) {
        out.push_back({name, {}});
        cur = &out.back();
      }
      continue;
    }
    if (!cur) continue;
    int eq = line.indexOf('=');
    if (eq < 0) continue;
    QString key = line.left(eq).trimmed();
    QString value = line.mid(eq + 1).trimmed();
    bool found = false;
    for (auto& kv : cur->values)
      if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
        found = true;  // the first entry of a key wins, as on the original platform
        break;
      }
    if (!found) cur->values.emplace_back(key, value);
  }
  return out;
}

void TIniFile::Save(const std::vector<Section>& sections) {
  QString text;
  for (const auto& s : sections) {
    text += '[' + s.name + "]\r\n";
    for (const auto& kv : s.values) text += kv.first + '=' + kv.second + "\r\n";
    text += "\r\n";
  }
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile f(path_);
  if (f.open(QIODevice::WriteOnly)) {
    f.write(ToCp1252(text));
    f.commit();
  }
}

TIniFile::Section* TIniFile::Find(std::vector<Section>& s, const QString& name) {
  for (auto& sec : s)
    if (sec.name.compare(name, Qt::CaseInsensitive) == 0) return &sec;
  return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  auto all = Load();
  if (Section* s = Find(all, section))
    for (const auto& kv : s->values)
      if (kv.first.compare(key, Qt::CaseInsensitive) == 0) return kv.second;
  return def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  QString s = ReadString(section, key, QString());
  if (s.isEmpty()) return def;
  bool ok = false;
  int v;
  if (s.startsWith('$'))
    v = s.mid(1).toInt(&ok, 16);
  else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    v = s.mid(2).toInt(&ok, 16);
  else
    v = s.toInt(&ok, 10);
  return ok ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  auto all = Load();
  Section* s = Find(all, section);
  if (!s) {
    all.push_back({section, {}});
    s = &all.back();
  }
  bool done = false;
  for (auto& kv : s->values)
    if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
      kv.second = value;
      done = true;
      break;
    }
  if (!done) s->values.emplace_back(key, value);
  Save(all);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
  auto all = Load();
  return Find(all, section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  return ReadSection(section).contains(key, Qt::CaseInsensitive);
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  auto all = Load();
  if (Section* s = Find(all, section))
    for (const auto& kv : s->values) keys << kv.first;
  return keys;
}

QStringList TIniFile::ReadSections() const {
  QStringList names;
  for (const auto& s : Load()) names << s.name;
  return names;
}

void TIniFile::EraseSection(const QString& section) {
  auto all = Load();
  std::erase_if(all, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
  Save(all);
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
  auto all = Load();
  if (Section* s = Find(all, section)) {
    std::erase_if(s->values, [&](const auto& kv) { return kv.first.compare(key, Qt::CaseInsensitive) == 0; });
    Save(all);
  }
}
