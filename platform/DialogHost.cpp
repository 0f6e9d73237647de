/*
 * Shows message boxes and file, font and colour dialogs through a replaceable host, translating
 * between the numeric flags and results of the callers and those of Qt. DialogHost returns the
 * installed host or a default one. Exec is fixed and repeats the overridable Zeige until the
 * entries pass, so a substitute host answers dialogs but keeps the checks.
 */
#include "DialogHost.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

#include "Canvas.h"
#include "Eingabefelder.h"

namespace {
TDialogHost& DefaultHost() {
  static TDialogHost h;
  return h;
}
TDialogHost* g_host = nullptr;
}  // namespace

TDialogHost& DialogHost() { return g_host ? *g_host : DefaultHost(); }
TDialogHost* SetDialogHost(TDialogHost* host) {
  TDialogHost* vorher = g_host;
  // The pointer is only borrowed: the host must outlive its installation, and the caller keeps
  // ownership of both.
  g_host = host;
  return vorher;
}

int TDialogHost::MessageBox(QWidget* parent, const QString& text, const QString& caption, int flags) {
  QMessageBox box(parent);
  box.setText(text);
  box.setWindowTitle(caption);
  // The second hex digit selects the icon and the lowest the buttons: MB_YESNO | MB_ICONWARNING is
  // 0x34, giving 0x30 and 0x4.
  switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (flags & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
  }
}

int TDialogHost::Exec(QDialog& dialog) {
  EingabenVorbereiten(dialog);
  for (;;) {
    const int r = Zeige(dialog);
    // Only OK is checked, so a user can always cancel with invalid entries.
    if (r != mrOk || EingabenPruefen(dialog)) return r;
  }
}

int TDialogHost::Zeige(QDialog& dialog) {
  int r = dialog.exec();
  // Qt's Rejected is 0 and becomes mrCancel (2); other codes such as mrYes pass unchanged.
  return r == QDialog::Accepted ? mrOk : (r == QDialog::Rejected ? mrCancel : r);
}

// "Text|*.txt;*.md|All|*.*" becomes "Text (*.txt *.md);;All (*.*)". The index counts from 1; one
// out of range leaves `selected` untouched.
QString ConvertFilter(const QString& filter, int index, QString* selected) {
  QStringList parts = filter.split('|');
  QStringList out;
  // Takes label and pattern in pairs; a last label without a pattern is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  if (selected && index >= 1 && index <= out.size()) *selected = out[index - 1];
  return out.join(QStringLiteral(";;"));
}

namespace {
QString RunFileDialog(QWidget* parent, const TFileDialogRequest& r, QFileDialog::AcceptMode mode) {
  QFileDialog dlg(parent, r.Title, r.InitialDir);
  QString selected;
  dlg.setNameFilter(ConvertFilter(r.Filter, r.FilterIndex, &selected));
  if (!selected.isEmpty()) dlg.selectNameFilter(selected);
  dlg.setAcceptMode(mode);
  dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dlg.setDefaultSuffix(r.DefaultExt);
  if (!r.FileName.contains('*')) dlg.selectFile(r.FileName);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
  return dlg.selectedFiles().first();
}
}  // namespace

QString TDialogHost::OpenFileName(QWidget* parent, const TFileDialogRequest& r) {
  return RunFileDialog(parent, r, QFileDialog::AcceptOpen);
}

QString TDialogHost::SaveFileName(QWidget* parent, const TFileDialogRequest& r) {
  return RunFileDialog(parent, r, QFileDialog::AcceptSave);
}

bool TDialogHost::ChooseFont(QWidget* parent, TFontData& font) {
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, font.ToQFont(1.0), parent);
  if (ok) font.FromQFont(chosen);
  return ok;
}

bool TDialogHost::ChooseColor(QWidget* parent, int& color) {
  QColor c = QColorDialog::getColor(ToQColor(color), parent);
  if (!c.isValid()) return false;
  // The result is plain RGB: confirming clBtnFace unchanged stores 0xC8D0D4, no longer the system
  // colour.
  color = FromQColor(c);
  return true;
}
