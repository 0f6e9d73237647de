#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// An INI file with the semantics of the original platform: sections and keys
// match without regard to case, a missing file or key gives the default, every
// write goes to the file at once and creates it when needed. A write that
// cannot reach the file returns false and leaves the old file as it was.
class TIniFile {
 public:
  explicit TIniFile(QString path);
  const QString& FileName() const { return path_; }

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool WriteBool(const QString& section, const QString& key, bool value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSection(const QString& section) const;  // key names
  QStringList ReadSections() const;
  bool EraseSection(const QString& section);
  bool DeleteKey(const QString& section, const QString& key);

  // From here on the writes collect in memory, starting from the file's
  // contents or, with `leer`, from an empty file; UpdateFile writes them
  // in one go.
  void BeginUpdate(bool leer = false);
  bool UpdateFile();
  // The file's bytes as the next write puts them.
  QByteArray Inhalt() const;
  // The reason of the first write that failed since the start or the last
  // BeginUpdate, in the user's language; empty while every write reached the file.
  const QString& Fehler() const { return fehler_; }

 private:
  // The file as lines, so that a write keeps comments and foreign lines.
  struct Line {
    QString text;  // the line as it stands in the file
    QString key;   // empty for a line that holds no key
    QString value;
  };
  struct Section {
    QString name;
    bool preamble = false;  // the lines before the first section
    std::vector<Line> lines;
  };
  std::vector<Section> Load() const;
  bool Save(const std::vector<Section>& sections);
  bool Schreibe(const std::vector<Section>& sections);
  static QByteArray Text(const std::vector<Section>& sections);
  static Section* Find(std::vector<Section>& s, const QString& name);
  static const Line* FindKey(const Section& s, const QString& key);
  QString path_;
  std::optional<std::vector<Section>> puffer_;
  QString fehler_;
};
