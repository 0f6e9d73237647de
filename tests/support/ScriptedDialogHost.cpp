/*
 * Notes down what the program asks for, then answers from the front of the matching queue, so a
 * test lists its answers in the order of the questions. An empty queue gives its default at once;
 * open and save requests share one queue and one record.
 */
#include "ScriptedDialogHost.h"

#include "Canvas.h"

ScriptedDialogHost::ScriptedDialogHost() : previous_(SetDialogHost(this)) {}
ScriptedDialogHost::~ScriptedDialogHost() { SetDialogHost(previous_); }

int ScriptedDialogHost::MessageBox(QWidget* parent, const QString& text, const QString& caption, int flags) {
  messages.push_back({text, caption, flags, parent});
  if (answers.empty()) return IDOK;
  int a = answers.front();
  answers.pop_front();
  return a;
}

int ScriptedDialogHost::Zeige(QDialog& dialog) {
  dialogTitles.push_back(dialog.windowTitle());
  if (dialogs.empty()) return mrCancel;
  // Taken out of the queue before it runs, so a dialog that the handler opens in turn gets the
  // next entry.
  auto handler = std::move(dialogs.front());
  dialogs.pop_front();
  return handler(dialog);
}

QString ScriptedDialogHost::OpenFileName(QWidget*, const TFileDialogRequest& r) {
  fileRequests.push_back(r);
  if (files.empty()) return QString();
  QString f = files.front();
  files.pop_front();
  return f;
}

QString ScriptedDialogHost::SaveFileName(QWidget* parent, const TFileDialogRequest& r) {
  return OpenFileName(parent, r);
}

bool ScriptedDialogHost::ChooseFont(QWidget*, TFontData& f) { return font ? font(f) : false; }
