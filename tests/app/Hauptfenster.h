#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "Form1.h"
#include "Frontplatte.h"
#include "ProgramFolder.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

// The main window with its front panel, in a program folder and a settings
// folder of its own; the palette's first category is an empty file. Each test
// puts the program folder and the language back.
class Hauptfenster : public testing::Test {
 protected:
  void SetUp() override {
    TForm1::SplashPause = 0;
    TForm1::ProgramFile = program.path() + "/vektrona";
    SetProgramFolder(program.path());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QDir(program.path()).mkdir("ZYK_BIBO");
    QFile(program.path() + "/ZYK_BIBO/anzeigen.bib").open(QIODevice::WriteOnly);
  }
  void TearDown() override {
    Close();
    SetProgramFolder(QString());
    TForm1::ProgramFile.clear();
    Sprache = 0;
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

  QTemporaryDir program, config;
  ScriptedDialogHost dialogs;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TFrontplatte> front;
};
