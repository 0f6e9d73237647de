#include "InfoDlg.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "Resources.h"
#include "Sprache.h"

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent) {
  picture_ = new QLabel(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture_);
  setWindowTitle(QStringLiteral("Info"));
}

void TInfoDlg::SetSplashMode() {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
}

void TInfoDlg::LoadPicture(const QString& path) {
  QImage image(path);
  if (image.isNull()) image = DefaultSplash(Sprache);
  picture_->setPixmap(QPixmap::fromImage(image));
  adjustSize();
}
