#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "Filer.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Stream.h"
#include "Wiederherstellen.h"

// The main window with its front panel, in a program folder and a settings
// folder of its own; the palette's first category is an empty file. Each test
// gets back the process as it found it: the folders and the language.
class Hauptfenster : public testing::Test {
 protected:
  void SetUp() override { Einrichten(program.path(), config.path()); }
  void TearDown() override { Close(); }
  // The program folder and the folder of the settings folder the window starts with.
  void Einrichten(const QString& programm, const QString& einstellungen) {
    TForm1::SplashPause = 0;
    TForm1::ProgramFile = programm + "/vektrona";
    SetProgramFolder(programm);
    qputenv("XDG_CONFIG_HOME", einstellungen.toLocal8Bit());
    QDir(programm).mkdir("ZYK_BIBO");
    QFile(programm + "/ZYK_BIBO/anzeigen.bib").open(QIODevice::WriteOnly);
  }
  void Start() {
    form = std::make_unique<TForm1>();
    front = std::make_unique<TFrontplatte>();
  }
  void Close() {
    if (form) form->FormClose();
    front.reset();
    form.reset();
  }

  // Places a component as the palette does: its record without element data.
  template <class T>
  T* Place() {
    TMemoryStream s;
    TWriter w(s);
    T proto;
    w.WriteInteger(1);
    w.WriteString(QString::fromLatin1(proto.ClassName()));
    proto.SaveToStream(s, w);
    w.WriteBoolean(false);
    form->HauptPlatine->Einfuegen(s, 2);
    form->HauptPlatine->EndDrag(Qt::LeftButton);
    return Last<T>();
  }
  // The component of that class placed last on the main sheet.
  template <class T>
  T* Last() const {
    for (auto it = form->HauptPlatine->Bauteile.rbegin(); it != form->HauptPlatine->Bauteile.rend(); ++it)
      if (auto* b = dynamic_cast<T*>(*it)) return b;
    return nullptr;
  }

 private:
  // Loading a project makes its folder the current one.
  TOrdnerwahl ordner_;
  TUmgebungsvariable einstellungen_{"XDG_CONFIG_HOME"};
  TBewahre<int> sprache_{Sprache};
  TBewahre<int> splashPause_{TForm1::SplashPause};
  TBewahre<QString> programFile_{TForm1::ProgramFile};
  TProgrammordnerwahl programmordner_;

 protected:
  QTemporaryDir program, config;
  ScriptedDialogHost dialogs;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TFrontplatte> front;
};

// The main window started and shown, with its front panel.
class GezeigtesHauptfenster : public Hauptfenster {
 protected:
  void SetUp() override {
    Hauptfenster::SetUp();
    Start();
    form->show();
  }
};
