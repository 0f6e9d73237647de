/*
 * Writes files so that a failure leaves the old contents in place. TNeueDatei runs the steps open,
 * write, sync, close and rename; each step first brings about the ones it depends on, and the
 * first error code sticks and stops all later ones. SchreibeDatei and KopiereDatei are built on
 * it, while HaengeAnDatei writes to the file itself and cuts it back on error. An installable
 * hook, guarded by a mutex, can make single steps fail.
 */
#include "Dateidienst.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Sprache.h"

namespace {
std::mutex& StoerungLock() {
  static std::mutex m;
  return m;
}
TSchreibstoerung& Stoerung() {
  static TSchreibstoerung s;
  return s;
}

// The code with which the installed disturbance makes the step on `ziel` fail; 0 without one.
int StoerungBei(TSchreibschritt schritt, const QString& ziel) {
  // The hook is copied under the lock and called outside it, so it may call SetSchreibstoerung
  // itself without a deadlock.
  TSchreibstoerung s;
  {
    std::lock_guard l(StoerungLock());
    s = Stoerung();
  }
  return s ? s(schritt, ziel) : 0;
}

QByteArray Name(const QString& pfad) { return QFile::encodeName(pfad); }

// A symbolic link stays a link: the file it names is replaced.
QString Aufgeloest(const QString& pfad) {
  const QFileInfo info(pfad);
  if (!info.isSymLink()) return info.absoluteFilePath();
  const QString ziel = info.symLinkTarget();
  // A link whose target cannot be read is treated as an ordinary path.
  return ziel.isEmpty() ? info.absoluteFilePath() : ziel;
}

// write may take fewer bytes than offered, so the loop moves on by what was taken. Returns 0 or
// the errno value.
int Schreibe(int fd, const char* daten, int64_t anzahl) {
  while (anzahl > 0) {
    const ssize_t n = ::write(fd, daten, size_t(std::min<int64_t>(anzahl, 1 << 20)));
    if (n < 0) {
      // A signal came before anything was written; the same bytes are tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // No progress without an error would loop forever, so it counts as a full disk.
    if (n == 0) return ENOSPC;
    daten += n;
    anzahl -= n;
  }
  return 0;
}

struct TText {
  int Code;
  const char* Deutsch;
  const char* Englisch;
};
constexpr TText kSystemfehler[] = {
    {ENOSPC, "Auf dem Datenträger ist kein Platz mehr frei.", "There is no space left on the disk."},
    {EDQUOT, "Das Speicherkontingent auf dem Datenträger ist erschöpft.", "The disk quota is used up."},
    {EFBIG, "Die Datei wird für den Datenträger zu groß.", "The file grows too large for the disk."},
    {EACCES, "Zugriff verweigert: keine Berechtigung.", "Access denied: no permission."},
    {EPERM, "Zugriff verweigert: keine Berechtigung.", "Access denied: no permission."},
    {EROFS, "Der Datenträger ist schreibgeschützt.", "The disk is read-only."},
    {EISDIR, "Unter diesem Namen liegt ein Ordner.", "A folder has this name."},
    {ENOTDIR, "Ein Teil des Pfads ist kein Ordner.", "A part of the path is not a folder."},
    {ENOENT, "Die Datei oder der Ordner existiert nicht.", "The file or folder does not exist."},
    {ENAMETOOLONG, "Der Name ist zu lang.", "The name is too long."},
    {EIO, "Ein-/Ausgabefehler des Datenträgers.", "Input/output error of the disk."},
    {EBUSY, "Das Gerät oder die Datei ist belegt.", "The device or file is busy."},
    {ENOTTY, "Das Gerät ist kein Terminal.", "The device is not a terminal."},
};
}  // namespace

TSchreibstoerung SetSchreibstoerung(TSchreibstoerung stoerung) {
  std::lock_guard l(StoerungLock());
  // After the swap the parameter holds the previous hook, which the caller can install again
  // later.
  std::swap(Stoerung(), stoerung);
  return stoerung;
}

QString Systemfehlertext(int code) {
  for (const TText& t : kSystemfehler)
    if (t.Code == code) return Tr(QString::fromUtf8(t.Deutsch), QString::fromUtf8(t.Englisch));
  return Tr(QStringLiteral("Systemfehler %1: %2"), QStringLiteral("System error %1: %2"))
      .arg(code)
      .arg(QString::fromLocal8Bit(std::strerror(code)));
}

QString Schreibfehlertext(const QString& pfad, const QString& grund) {
  return Tr(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2"), QStringLiteral("Cannot create file \"%1\". %2"))
      .arg(pfad, grund);
}

// The target is resolved once, so the temporary file and the rename refer to the same folder even
// if the working directory changes.
TNeueDatei::TNeueDatei(const QString& ziel) : ziel_(Aufgeloest(ziel)) {}

TNeueDatei::~TNeueDatei() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.isEmpty() && !ersetzt_) ::unlink(Name(temp_).constData());
}

int TNeueDatei::Stoerung(TSchreibschritt schritt) const { return StoerungBei(schritt, ziel_); }

bool TNeueDatei::Fehler(int code) {
  // The first code is kept, as later failures are often only its consequences.
  if (code_ == 0) code_ = code;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.isEmpty()) ::unlink(Name(temp_).constData());
  temp_.clear();
  return false;
}

QString TNeueDatei::Grund() const { return code_ == 0 ? QString() : Systemfehlertext(code_); }

// May be called repeatedly: an open or completed file returns true at once. Schreiben and
// Fertigstellen both call it, so a file with no content is created too.
bool TNeueDatei::Oeffnen() {
  if (code_) return false;
  if (fd_ >= 0 || fertig_) return true;
  if (int e = Stoerung(TSchreibschritt::Anlegen)) return Fehler(e);
  struct stat alt {};
  const bool gibtEs = ::stat(Name(ziel_).constData(), &alt) == 0;
  // A folder or a device in the target's place would only fail at the end.
  if (gibtEs && S_ISDIR(alt.st_mode)) return Fehler(EISDIR);
  const QFileInfo info(ziel_);
  // The temporary file lies in the target's folder because rename works only within one file
  // system. For a.txt and the random number 1000 it is named ".a.txt.rs.tmp".
  const QString stamm = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".");
  for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
    temp_ = stamm + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
    // O_EXCL refuses an existing name, so a file of another writer is never opened; only that case
    // tries the next name.
    fd_ = ::open(Name(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      const int e = errno;
      // Cleared before Fehler, which would otherwise unlink a file that this object did not
      // create.
      temp_.clear();
      return Fehler(e);
    }
  }
  if (fd_ < 0) {
    temp_.clear();
    return Fehler(EEXIST);
  }
  const int rechte = rechte_ >= 0 ? rechte_ : gibtEs ? int(alt.st_mode & 07777) : -1;
  // The umask trims the mode given to open but not that of fchmod, so the bits are set exactly
  // here.
  if (rechte >= 0 && ::fchmod(fd_, mode_t(rechte)) != 0) return Fehler(errno);
  return true;
}

bool TNeueDatei::Schreiben(const void* daten, int64_t anzahl) {
  if (!Oeffnen()) return false;
  // Fehler also removes the completed temporary file, so a late write gives up a file that is not
  // yet in place.
  if (fertig_) return Fehler(EBADF);  // complete already
  if (anzahl <= 0) return true;
  if (int e = Stoerung(TSchreibschritt::Schreiben)) return Fehler(e);
  if (int e = Schreibe(fd_, static_cast<const char*>(daten), anzahl)) return Fehler(e);
  return true;
}

bool TNeueDatei::Fertigstellen() {
  if (!Oeffnen()) return false;
  if (fertig_) return true;
  int e = Stoerung(TSchreibschritt::Sichern);
  // A file system that cannot sync (EINVAL) has nothing buffered to lose.
  if (!e && ::fsync(fd_) != 0 && errno != EINVAL) e = errno;
  if (e) return Fehler(e);
  e = Stoerung(TSchreibschritt::Schliessen);
  const int fd = fd_;
  // Given up before the close, so that Fehler cannot close the same number twice.
  fd_ = -1;
  // The close runs even when the hook has reported an error, or the descriptor would leak.
  if (::close(fd) != 0 && !e) e = errno;
  if (e) return Fehler(e);
  fertig_ = true;
  return true;
}

bool TNeueDatei::Ersetzen() {
  if (!Fertigstellen()) return false;
  if (ersetzt_) return true;
  int e = Stoerung(TSchreibschritt::Ersetzen);
  // rename swaps the name in one step: others see either the old file or the whole new one.
  if (!e && ::rename(Name(temp_).constData(), Name(ziel_).constData()) != 0) e = errno;
  if (e) return Fehler(e);
  // From here on the destructor leaves the file alone.
  ersetzt_ = true;
  // The new name on the disk too; a folder that cannot be synced keeps the
  // file all the same, so this is not a failure of the write.
  const int ordner = ::open(Name(QFileInfo(ziel_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ordner >= 0) {
    ::fsync(ordner);
    ::close(ordner);
  }
  return true;
}

bool SchreibeDatei(const QString& pfad, const QByteArray& inhalt, QString* grund) {
  TNeueDatei d(pfad);
  if (d.Schreiben(inhalt.constData(), inhalt.size()) && d.Ersetzen()) return true;
  if (grund) *grund = d.Grund();
  return false;
}

bool KopiereDatei(const QString& quelle, const QString& ziel, QString* grund) {
  const int ein = ::open(Name(quelle).constData(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // Takes the first error of open and fstat, or EISDIR for a folder.
  int e = ein < 0 ? errno : ::fstat(ein, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  TNeueDatei d(ziel);
  if (!e) {
    // Must come before the first Oeffnen, which applies the bits.
    d.SetRechte(int(st.st_mode & 07777));
    std::vector<char> puffer(1 << 16);
    // Creates the file on the first pass and merely confirms it on later ones, so an empty source
    // still gives an empty copy.
    while (d.Oeffnen()) {
      const ssize_t n = ::read(ein, puffer.data(), puffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) e = errno;
      if (n <= 0 || !d.Schreiben(puffer.data(), n)) break;
    }
  }
  if (ein >= 0) ::close(ein);
  if (!e && d.Ersetzen()) return true;
  // A read error takes precedence; the unfinished copy goes with the destructor of d.
  if (grund) *grund = e ? Systemfehlertext(e) : d.Grund();
  return false;
}

bool HaengeAnDatei(const QString& pfad, const QByteArray& text, QString* grund) {
  auto fehler = [&](int code) {
    if (grund) *grund = Systemfehlertext(code);
    return false;
  };
  const QString ziel = QFileInfo(pfad).absoluteFilePath();
  // The link is resolved only for the hook; open follows links by itself.
  auto stoerung = [&](TSchreibschritt schritt) { return StoerungBei(schritt, Aufgeloest(ziel)); };
  if (int e = stoerung(TSchreibschritt::Anlegen)) return fehler(e);
  const int fd = ::open(Name(ziel).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return fehler(errno);
  struct stat st {};
  // The size before the append is the length to cut back to on failure.
  int e = ::fstat(fd, &st) != 0 ? errno : 0;
  if (!e) {
    if (!text.isEmpty()) e = stoerung(TSchreibschritt::Schreiben);
    if (!e) e = Schreibe(fd, text.constData(), text.size());
    // Asked before the real close, while the file can still be cut back.
    if (!e) e = stoerung(TSchreibschritt::Schliessen);
    // What did get written of a failed line goes again.
    if (e) (void)::ftruncate(fd, st.st_size);
  }
  if (::close(fd) != 0 && !e) e = errno;
  return e ? fehler(e) : true;
}
