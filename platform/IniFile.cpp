/*
 * Reads and edits INI text as sections made of raw lines, so a change touches the affected lines
 * and leaves the others' text in place. Queries go through Load, which parses the file afresh or
 * copies the pending buffer; changes edit that copy and pass it to Save. Between BeginUpdate and
 * UpdateFile the buffer replaces the file for reads and writes alike. Outside an update nothing is
 * cached, so edits made to the file by others are seen at the next call.
 */
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Codecs.h"
#include "Dateidienst.h"

TIniFile::TIniFile(QString path) : path_(std::move(path)) {}

std::vector<TIniFile::Section> TIniFile::Load() const {
  if (puffer_) return *puffer_;
  std::vector<Section> out;
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) return out;
  QString text = FromCp1252(f.readAll());
  // Without this, split would report an extra empty line after the final line break, and each
  // rewrite would add one to the file.
  if (text.endsWith('\n')) text.chop(1);
  if (text.isEmpty()) return out;
  out.push_back({QString(), true, {}});
  for (QString raw : text.split('\n')) {
    if (raw.endsWith('\r')) raw.chop(1);
    QString line = raw.trimmed();
    if (line.startsWith('[')) {
      int end = line.indexOf(']');
      // For "[Foo]" end is 4 and mid(1, 3) gives "Foo"; without a closing bracket the rest of the
      // line is the name.
      out.push_back({line.mid(1, end < 0 ? -1 : end - 1).trimmed(), false, {}});
      out.back().lines.push_back({raw, QString(), QString()});  // the header line itself
      continue;
    }
    Line l{raw, QString(), QString()};
    int eq = line.indexOf('=');
    // A line starting with "=" has no key name and is kept as plain text, like a comment.
    if (!line.startsWith(';') && eq > 0) {
      l.key = line.left(eq).trimmed();
      l.value = line.mid(eq + 1).trimmed();
    }
    out.back().lines.push_back(l);
  }
  return out;
}

bool TIniFile::Save(const std::vector<Section>& sections) {
  if (puffer_) {
    *puffer_ = sections;
    return true;
  }
  return Schreibe(sections);
}

// Only the text of each line is written; key and value serve the lookup. Whoever changes a line
// must therefore set its text too. Lines that ended in a bare line feed come out with CR LF.
QByteArray TIniFile::Text(const std::vector<Section>& sections) {
  QString text;
  for (const auto& s : sections)
    for (const auto& l : s.lines) text += l.text + "\r\n";
  return ToCp1252(text);
}

QByteArray TIniFile::Inhalt() const { return Text(Load()); }

bool TIniFile::Schreibe(const std::vector<Section>& sections) {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QString grund;
  if (SchreibeDatei(path_, Text(sections), &grund)) return true;
  // Later failures do not replace the first reason.
  if (fehler_.isEmpty()) fehler_ = grund;
  return false;
}

void TIniFile::BeginUpdate(bool leer) {
  fehler_.clear();
  // Load runs while an earlier buffer is still set, so a repeated BeginUpdate without leer keeps
  // the changes collected so far.
  std::vector<Section> inhalt = leer ? std::vector<Section>() : Load();
  puffer_ = std::move(inhalt);
}

bool TIniFile::UpdateFile() {
  // With no update open nothing is written, and the result tells whether a failure is on record.
  if (!puffer_) return fehler_.isEmpty();
  std::vector<Section> inhalt = std::move(*puffer_);
  // The buffer is dropped before writing, so a failed write also ends the update and discards the
  // collected changes.
  puffer_.reset();
  return Schreibe(inhalt);
}

TIniFile::Section* TIniFile::Find(std::vector<Section>& s, const QString& name) {
  for (auto& sec : s)
    if (!sec.preamble && sec.name.compare(name, Qt::CaseInsensitive) == 0) return &sec;
  return nullptr;
}

// The first entry of a key counts, as on the original platform.
const TIniFile::Line* TIniFile::FindKey(const Section& s, const QString& key) {
  for (const auto& l : s.lines)
    if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) return &l;
  return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  auto all = Load();
  Section* s = Find(all, section);
  const Line* l = s ? FindKey(*s, key) : nullptr;
  if (!l) return def;
  // A value in matching single or double quotes loses them, as on Windows.
  const QString& v = l->value;
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.mid(1, v.size() - 2);
  return v;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  // The quotes are already gone here, so "$1F" in quotes still reads as 31. Text that is not
  // wholly a number, such as "12abc", gives def.
  QString s = ReadString(section, key, QString()).trimmed();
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

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  auto all = Load();
  Section* s = Find(all, section);
  if (!s) {
    // A new section goes at the end, after a blank line.
    if (!all.empty() && !all.back().lines.empty() && !all.back().lines.back().text.trimmed().isEmpty())
      all.back().lines.push_back({QString(), QString(), QString()});
    all.push_back({section, false, {{'[' + section + ']', QString(), QString()}}});
    // push_back may move the sections, so the pointer is taken afterwards.
    s = &all.back();
  }
  const QString text = key + '=' + value;
  for (auto& l : s->lines)
    if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
      // The first matching entry is replaced, the same one that FindKey reads. It keeps its
      // spelling of the key but loses spaces around "=".
      l = {l.key + '=' + value, l.key, value};
      return Save(all);
    }
  // A new key follows the last non-blank line of its section.
  size_t at = s->lines.size();
  while (at > 1 && s->lines[at - 1].text.trimmed().isEmpty()) --at;
  // Index 0 is the header, which the search never passes. With header, "a=1" and a blank line, at
  // goes from 3 to 2 and the new key lands before the blank line.
  s->lines.insert(s->lines.begin() + qsizetype(at), Line{text, key, value});
  return Save(all);
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
  auto all = Load();
  return Find(all, section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  auto all = Load();
  Section* s = Find(all, section);
  return s && FindKey(*s, key);
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  auto all = Load();
  if (Section* s = Find(all, section))
    for (const auto& l : s->lines)
      if (!l.key.isEmpty() && !keys.contains(l.key, Qt::CaseInsensitive)) keys << l.key;
  return keys;
}

QStringList TIniFile::ReadSections() const {
  QStringList names;
  for (const auto& s : Load())
    if (!s.preamble && !names.contains(s.name, Qt::CaseInsensitive)) names << s.name;
  return names;
}

bool TIniFile::EraseSection(const QString& section) {
  auto all = Load();
  auto n = std::erase_if(
      all, [&](const Section& s) { return !s.preamble && s.name.compare(section, Qt::CaseInsensitive) == 0; });
  // When nothing matched, the file is not touched and the call succeeds.
  return n == 0 || Save(all);
}

bool TIniFile::DeleteKey(const QString& section, const QString& key) {
  auto all = Load();
  size_t n = 0;
  // Repeated sections and keys are all cleared; removing just the first entry would bring the next
  // one to light.
  for (auto& s : all)
    if (!s.preamble && s.name.compare(section, Qt::CaseInsensitive) == 0)
      n += std::erase_if(s.lines,
                         [&](const Line& l) { return !l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0; });
  return n == 0 || Save(all);
}
