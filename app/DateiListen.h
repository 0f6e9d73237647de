#pragma once
#include <QListWidget>
#include <functional>

// The folder list of the macro browser: the way up ("..") and the folders
// inside the current one; activating an entry enters it.
class TDirectoryListBox : public QListWidget {
 public:
  explicit TDirectoryListBox(QWidget* parent = nullptr);

  QString Directory;  // with a trailing "/"
  std::function<void()> OnChange;

  // Shows the folder; fires OnChange when it is another one.
  void SetDirectory(const QString& folder);
  void Aktualisieren();
};

// The file list of the macro browser: the files of one folder that match the mask.
class TFileListBox : public QListWidget {
 public:
  explicit TFileListBox(QWidget* parent = nullptr);

  QString Directory;  // with a trailing "/"
  QString Mask = QStringLiteral("*.*");

  void SetDirectory(const QString& folder);
  void Aktualisieren();
  // The selected file with its folder, empty when none is selected.
  QString FileName() const;
};
