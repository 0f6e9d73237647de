/*
 * Builds the fixed-size dialog for model and COM port. The constructor fills the port box itself,
 * while the model box stays empty until SetModelle is called; OK and cancel only close the dialog
 * with their result, and the caller reads the boxes afterwards.
 */
#include "DMMDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "SerialPortTable.h"
#include "Sprache.h"

TDMMDlg::TDMMDlg() : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("DMMDlg"));
  setWindowTitle(QStringLiteral("Multimeter-Interface"));
  setFixedSize(218, 170);
  Label1 = new QLabel(Tr(QStringLiteral("Modell"), QStringLiteral("Type")), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(12, 10, 190, 16);
  ModellListe = new QComboBox(this);
  ModellListe->setObjectName(QStringLiteral("ModellListe"));
  ModellListe->setGeometry(12, 28, 194, 24);
  Label2 = new QLabel(Tr(QStringLiteral("Anschluss"), QStringLiteral("COM port")), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(12, 62, 190, 16);
  ComListe = new QComboBox(this);
  ComListe->setObjectName(QStringLiteral("ComListe"));
  ComListe->setGeometry(12, 80, 194, 24);
  ComListeFuellen(*ComListe);
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button1->setGeometry(12, 126, 90, 28);
  Button2 = new QPushButton(Tr(QStringLiteral("&Abbruch"), QStringLiteral("&Cancel")), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(116, 126, 90, 28);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TDMMDlg::SetModelle(const QStringList& modelle, const QString& name) {
  QStringList sortiert = modelle;
  // Case is ignored for the order only. Names that differ just in case keep the order they came
  // in, and the search below still needs the exact spelling.
  std::stable_sort(sortiert.begin(), sortiert.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  ModellListe->clear();
  ModellListe->addItems(sortiert);
  const int i = int(sortiert.indexOf(name));
  // With an empty list the index stays -1 even though 0 is asked for, which callers can test.
  ModellListe->setCurrentIndex(i >= 0 ? i : 0);
}
