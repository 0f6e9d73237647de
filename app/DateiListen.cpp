/*
 * Two list widgets that together browse a disk: one walks the folders, the other shows the
 * matching files of one folder. They do not know each other; the owner links them through
 * OnChange. Both keep Directory absolute with a closing slash, so a file name can simply be
 * appended.
 */
#include "DateiListen.h"

#include <QDir>

#include "ProgramFolder.h"

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (!item) return;
    QDir d(Directory);
    if (item->text() == QLatin1String(".."))
      d.cdUp();
    else
      d.cd(item->text());
    SetDirectory(d.absolutePath());
  });
}

void TDirectoryListBox::SetDirectory(const QString& folder) {
  QString neu = WithSlash(QDir(folder).absolutePath());
  bool anders = neu != Directory;
  // Directory is set and the list refilled before OnChange runs, so the listener sees the new
  // folder.
  Directory = neu;
  Aktualisieren();
  if (anders && OnChange) OnChange();
}

void TDirectoryListBox::Aktualisieren() {
  clear();
  QDir d(Directory);
  if (!d.isRoot()) addItem(QStringLiteral(".."));
  addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {}

void TFileListBox::SetDirectory(const QString& folder) {
  Directory = WithSlash(QDir(folder).absolutePath());
  Aktualisieren();
}

void TFileListBox::Aktualisieren() {
  // The text is copied first because clear() deletes the items; a file that still exists is then
  // selected again.
  QString selected = currentItem() ? currentItem()->text() : QString();
  clear();
  if (Directory.isEmpty()) return;
  QDir d(Directory);
  addItems(d.entryList({Mask}, QDir::Files, QDir::Name | QDir::IgnoreCase));
  const QList<QListWidgetItem*> same = findItems(selected, Qt::MatchExactly);
  if (!selected.isEmpty() && !same.isEmpty()) setCurrentItem(same.front());
}

QString TFileListBox::FileName() const {
  QListWidgetItem* item = currentItem();
  if (!item || !item->isSelected()) return QString();
  return Directory + item->text();
}
