/*
 * Lets the user enter the words of a free text and choose its font. The constructor builds the
 * widgets and ties OK and Cancel to done() with mrOk or mrCancel, while the font button writes
 * straight into Font. A font chosen there therefore stays in Font even if the dialog is then
 * cancelled.
 */
#include "Label_Dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Sprache.h"

namespace {
// Not owned: setting another dialog deletes nothing, and the destructor clears the pointer so that
// it never outlives its dialog.
TLabel_Dlg* g_shared = nullptr;
}

TLabel_Dlg* Label_Dlg() { return g_shared; }
void SetLabel_Dlg(TLabel_Dlg* dialog) { g_shared = dialog; }

TLabel_Dlg::TLabel_Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Label_Dlg"));
  setWindowTitle(QStringLiteral("Beschriftung"));
  Font.Name = QStringLiteral("Arial");
  Font.Height = 36;
  Font.Style = 0;
  Font.Color = clBlack;

  auto* column = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(QStringLiteral("Text"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* group = new QHBoxLayout(GroupBox1);
  Bezeichner = new QLineEdit(GroupBox1);
  Textfeld(Bezeichner);
  Bezeichner->setObjectName(QStringLiteral("Bezeichner"));
  Bezeichner->setMinimumWidth(260);
  group->addWidget(Bezeichner);
  column->addWidget(GroupBox1);

  auto* buttons = new QHBoxLayout;
  FontKnopf = new QPushButton(QStringLiteral("&Schriftart..."), this);
  FontKnopf->setObjectName(QStringLiteral("FontKnopf"));
  // In a QDialog an auto-default button takes over Enter while it has the focus; switched off,
  // Enter stays with OK.
  FontKnopf->setAutoDefault(false);
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setAutoDefault(false);
  buttons->addWidget(FontKnopf);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  column->addLayout(buttons);

  connect(FontKnopf, &QPushButton::clicked, this, [this] { FontKnopfClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

  // The language is read once, here; a dialog that already exists keeps its captions.
  if (Sprache == 1) {
    setWindowTitle(QStringLiteral("Label"));
    FontKnopf->setText(QStringLiteral("&Font"));
    Button2->setText(QStringLiteral("&Cancel"));
  }
  Bezeichner->setFocus();
}

TLabel_Dlg::~TLabel_Dlg() {
  if (g_shared == this) g_shared = nullptr;
}

void TLabel_Dlg::FontKnopfClick() {
  // The font dialog works on a copy, so a cancelled choice leaves Font as it was.
  TFontData chosen = Font;
  if (DialogHost().ChooseFont(this, chosen)) Font = chosen;
}

void TLabel_Dlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // One instance is shown many times, so the focus is set at each showing.
  Bezeichner->setFocus();
}
