/*
 * Lays out a small fixed-size dialog with a framed picture, an address text and a web address that
 * acts as a link, and can reduce it to the bare picture. The constructor builds the widgets and
 * ends in FormCreate, which stacks them by their measured sizes. LoadPicture and LadeTitel both
 * hand their image to SetPicture; on an unreadable file the first falls back to a drawn picture
 * while the second throws. The web label has no click signal of its own, so eventFilter turns its
 * mouse events into the underline and the call that opens the page.
 */
#include "InfoDlg.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "Resources.h"
#include "Programmstart.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
// The inside of the picture frame.
constexpr int kBildBreite = 260, kBildHoehe = 140;
}  // namespace

QString TInfoDlg::WebAdresse() { return QStringLiteral("www.vektrona.example"); }

// Built from WebAdresse, so that the label and the link cannot drift apart.
QUrl TInfoDlg::WebSeite() { return QUrl(QStringLiteral("https://") + WebAdresse() + QLatin1Char('/')); }

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("InfoDlg");
  setWindowTitle(QStringLiteral("Info"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(288, 323);
  P_Image = new QFrame(this);
  P_Image->setObjectName("P_Image");
  P_Image->setGeometry(10, 10, 270, 150);
  P_Image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  P_Image->setLineWidth(3);
  Titel = new QLabel(P_Image);
  Titel->setObjectName("Titel");
  Titel->move(5, 5);
  L_Adresse = new QLabel(this);
  L_Adresse->setObjectName("L_Adresse");
  L_Adresse->setAlignment(Qt::AlignHCenter);
  L_Adresse->setText(QStringLiteral("Vektrona 1.0\n") +
                     Tr(QStringLiteral("Messen, Steuern, Regeln"), QStringLiteral("Measurement and control")) +
                     QStringLiteral("\n\nVektrona-Projekt\nMusterstraße 1\n12345 Musterstadt\ninfo@vektrona.example"));
  L_Adresse->move(0, 172);
  L_Adresse->adjustSize();
  WebLabel = new QLabel(WebAdresse(), this);
  WebLabel->setObjectName("WebLabel");
  QPalette navy = WebLabel->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  WebLabel->setPalette(navy);
  WebLabel->setCursor(Qt::PointingHandCursor);
  WebLabel->adjustSize();
  WebLabel->installEventFilter(this);
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  OKBtn->setGeometry(106, 0, 75, 25);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Needs the labels' adjusted sizes, so it comes last.
  FormCreate();
}

// Centres both labels and sets the final height; with the button 25 pixels high, the 35 added to
// its top leave 10 pixels free below it.
void TInfoDlg::FormCreate() {
  L_Adresse->move((width() - L_Adresse->width()) / 2, L_Adresse->y());
  WebLabel->move((width() - WebLabel->width()) / 2, L_Adresse->y() + L_Adresse->height() + 10);
  OKBtn->move(OKBtn->x(), WebLabel->y() + 34);
  // The designed height counted the caption bar and the borders, about 30 pixels.
  setFixedSize(width(), OKBtn->y() + 65 - 30);
}

// Qt hides a visible window when its flags change, so a dialog that is already open must be shown
// again afterwards.
void TInfoDlg::SetSplashMode() {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  P_Image->move(0, 0);
  setFixedSize(P_Image->size());
  // Only the picture shows; the rest would be cut at its edge.
  for (QWidget* w : std::initializer_list<QWidget*>{L_Adresse, WebLabel, OKBtn}) w->hide();
}

void TInfoDlg::LoadPicture(const QString& path) {
  const QImage image(path);
  if (!image.isNull()) {
    SetPicture(image);
    return;
  }
  // Our own picture, in the middle of the frame.
  const QImage eigenes =
      DefaultSplash(Sprache).scaled(kBildBreite, kBildHoehe, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  SetPicture(eigenes);
  // SetPicture puts the label back at (5, 5), so the centring must follow it: 400 by 250 shrinks
  // to 224 by 140 and moves 18 pixels right.
  Titel->move(QPoint(5, 5) + QPoint((kBildBreite - eigenes.width()) / 2, (kBildHoehe - eigenes.height()) / 2));
}

void TInfoDlg::LadeTitel(const QString& path) {
  TMemoryStream stream;
  stream.LoadFromFile(path);
  const auto& bytes = stream.Bytes();
  QImage image;
  // The format is told from the content, not from the file's suffix. Throwing before SetPicture
  // leaves the former picture in place.
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
    throw EFileError(Tr(QStringLiteral("Die Datei \"%1\" enthält kein lesbares Bild."),
                        QStringLiteral("The file \"%1\" holds no readable picture."))
                         .arg(path));
  SetPicture(image);
}

void TInfoDlg::SetPicture(const QImage& image) {
  Titel->setPixmap(QPixmap::fromImage(image));
  // A larger picture shows as far as the frame reaches.
  Titel->setGeometry(QRect(QPoint(5, 5), image.size().boundedTo(QSize(kBildBreite, kBildHoehe))));
}

void TInfoDlg::SB_HomepageClick() { Programmstart().OeffneDokument(WebSeite()); }

void TInfoDlg::WebLabelMouseEnter() {
  QFont f = WebLabel->font();
  f.setUnderline(true);
  WebLabel->setFont(f);
  WebLabel->update();
}

void TInfoDlg::WebLabelMouseExit() {
  QFont f = WebLabel->font();
  f.setUnderline(false);
  WebLabel->setFont(f);
  WebLabel->update();
}

bool TInfoDlg::eventFilter(QObject* watched, QEvent* e) {
  if (watched == WebLabel) {
    if (e->type() == QEvent::Enter) WebLabelMouseEnter();
    if (e->type() == QEvent::Leave) WebLabelMouseExit();
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      // Qt sends the release to the widget that took the press, even when the pointer has left it,
      // so letting go outside cancels the click.
      if (m->button() == Qt::LeftButton && WebLabel->rect().contains(m->position().toPoint())) SB_HomepageClick();
    }
  }
  return QDialog::eventFilter(watched, e);
}
