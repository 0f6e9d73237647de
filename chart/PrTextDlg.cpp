/*
 * Takes the headline and comment of a printout in two fields; the caller fills them before the
 * dialog runs and reads them back after OK.
 */
#include "PrTextDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Sprache.h"

TprTextDlg::TprTextDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("prTextDlg");
  setWindowTitle(Tr(QStringLiteral("Ausdruck beschriften..."), QStringLiteral("Inscription for printout")));
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(Tr(QStringLiteral("Überschrift"), QStringLiteral("Headline")), this);
  HeadlineEdit = new QLineEdit(this);
  HeadlineEdit->setMaxLength(40);
  Label2 = new QLabel(Tr(QStringLiteral("Kommentar"), QStringLiteral("Comment")), this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setMinimumSize(320, 120);
  OKBtn = new QPushButton(Tr(QStringLiteral("Beschriftung fertigstellen"), QStringLiteral("&Finished")), this);
  OKBtn->setDefault(true);
  l->addWidget(Label1);
  l->addWidget(HeadlineEdit);
  l->addWidget(Label2);
  l->addWidget(Memo1);
  l->addWidget(OKBtn);
  l->setSizeConstraint(QLayout::SetFixedSize);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TprTextDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Comes after the base class's handling, so that focus starts on the button and not in the
  // headline.
  OKBtn->setFocus();
}

QStringList TprTextDlg::Zeilen() const {
  const QString text = Memo1->toPlainText();
  // Splitting an empty text would give one empty line, so it is handled first. A text of a and b,
  // each ended by a line break, splits into a, b and an empty entry, which is dropped below.
  if (text.isEmpty()) return {};
  QStringList z = text.split('\n');
  // A final line break ends the last line; it starts no new one.
  if (text.endsWith('\n')) z.removeLast();
  return z;
}
