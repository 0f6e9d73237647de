#pragma once
#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "DialogHost.h"

// A dialog host that answers from a script and records what it was asked.
// Install it for the life of a test; it puts the previous host back.
class ScriptedDialogHost : public TDialogHost {
 public:
  struct Message {
    QString text, caption;
    int flags;
    QWidget* parent = nullptr;  // the owner the box was given
  };

  ScriptedDialogHost();
  ~ScriptedDialogHost() override;

  // Answers for the next message boxes (IDOK when the queue is empty).
  std::deque<int> answers;
  // Handles the next modal dialogs: may fill the dialog's controls, returns
  // the modal result (mrCancel when the queue is empty).
  std::deque<std::function<int(QDialog&)>> dialogs;
  // Answers for file dialogs (an empty string cancels).
  std::deque<QString> files;
  std::function<bool(TFontData&)> font;

  std::vector<Message> messages;
  std::vector<TFileDialogRequest> fileRequests;
  std::vector<QString> dialogTitles;

  int MessageBox(QWidget* parent, const QString& text, const QString& caption, int flags) override;
  QString OpenFileName(QWidget* parent, const TFileDialogRequest& request) override;
  QString SaveFileName(QWidget* parent, const TFileDialogRequest& request) override;
  bool ChooseFont(QWidget* parent, TFontData& f) override;
  bool ChooseColor(QWidget* parent, int& color) override { return false; }

 protected:
  // Every showing of a dialog takes the next handler, also a showing again
  // after entries that failed their checks.
  int Zeige(QDialog& dialog) override;

 private:
  TDialogHost* previous_;
};
