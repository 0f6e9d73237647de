/*
 * Builds the small dialogs that ask for the name of a macro pin or of a macro. The base class
 * makes the edit and the buttons and closes with mrOk or mrCancel; the derived classes supply only
 * caption, length limit and object name. The caller fills E_Bez before showing the dialog and
 * reads it after mrOk.
 */
#include "MakroDialoge.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "Eingabefelder.h"
#include "Sprache.h"

TBezeichnungDlg::TBezeichnungDlg(const QString& caption, int maxLength, QWidget* parent) : QDialog(parent) {
  setWindowTitle(caption);
  auto* column = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(Tr(QStringLiteral("Bezeichnung"), QStringLiteral("Designation")), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* group = new QHBoxLayout(GroupBox1);
  E_Bez = new QLineEdit(GroupBox1);
  Textfeld(E_Bez);
  E_Bez->setObjectName(QStringLiteral("E_Bez"));
  // The limit also cuts text that a caller sets with setText.
  E_Bez->setMaxLength(maxLength);
  group->addWidget(E_Bez);
  column->addWidget(GroupBox1);

  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(Tr(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  // Keeps Enter on OK even while Cancel has the focus.
  Button2->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  column->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
  E_Bez->setFocus();
}

TPin_Dlg::TPin_Dlg(QWidget* parent)
    : TBezeichnungDlg(Tr(QStringLiteral("Makro-Pin"), QStringLiteral("Macro pin")), MaxLaenge, parent) {
  setObjectName(QStringLiteral("Pin_Dlg"));
}

// The limit of 10 equals TMakro::MaxNameLaenge, so a name accepted here is not shortened by
// TMakro::Eigenschaften.
TMakro_Dlg::TMakro_Dlg(QWidget* parent)
    : TBezeichnungDlg(Tr(QStringLiteral("Makro"), QStringLiteral("Macro")), MaxLaenge, parent) {
  setObjectName(QStringLiteral("Makro_Dlg"));
}
