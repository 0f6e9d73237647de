#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// An INI file with the semantics of the original platform: sections and keys
// match without regard to case, a missing file or key gives the default, every
// write goes to the file at once and creates it when needed.
class TIniFile {
 public:
  explicit TIniFile(QString path);
  const QString& FileName() const { return path_; }

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSection(const QString& section) const;  // key names
  QStringList ReadSections() const;
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& key);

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
  void Save(const std::vector<Section>& sections);
  static Section* Find(std::vector<Section>& s, const QString& name);
  static const Line* FindKey(const Section& s, const QString& key);
  QString path_;
};
