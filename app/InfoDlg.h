#pragma once
#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;

// The about box; at start it serves as the splash.
class TInfoDlg : public QDialog {
 public:
  // The maker's web page, shown by the about box and the help menu.
  static QString WebAdresse();
  static QUrl WebSeite();

  explicit TInfoDlg(QWidget* parent = nullptr);

  QFrame* P_Image = nullptr;
  QLabel* Titel = nullptr;
  QLabel* L_Adresse = nullptr;
  QLabel* WebLabel = nullptr;
  QPushButton* OKBtn = nullptr;

  void FormCreate();
  void SetSplashMode();
  // The picture from the file, or our own when it cannot be read.
  void LoadPicture(const QString& path);
  // The picture from the file; raises EFileError when it cannot be opened or read.
  void LadeTitel(const QString& path);
  void SetPicture(const QImage& image);
  void SB_HomepageClick();
  void WebLabelMouseEnter();
  void WebLabelMouseExit();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};
