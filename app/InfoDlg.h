#pragma once
#include <QDialog>
#include <QImage>

class QLabel;

// The about box; at start it serves as the splash.
class TInfoDlg : public QDialog {
 public:
  explicit TInfoDlg(QWidget* parent = nullptr);
  void SetSplashMode();
  // The picture from the file, or our own when it cannot be read.
  void LoadPicture(const QString& path);

 private:
  QLabel* picture_;
};
