#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SerialPort.h"

class TSimCom;

// The device at the far end of a simulated COM port: it sees every byte the
// program writes and every change of DTR, RTS and break, and answers through
// the port (TSimCom::Senden, SetCts, ...), so a test speaks a device's real
// bytes and line sequences. Its calls come on whatever thread the program
// uses for the transfer.
class TComEmulator {
 public:
  virtual ~TComEmulator() = default;
  virtual void Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) {}
  virtual void Leitungen(TSimCom& port) {}
};

// One simulated COM port with its line state, its queues and a log of what
// the program did. The program reaches it through TSimComGeraete.
class TSimCom {
 public:
  enum TArt : uint8_t { Oeffnen, Schliessen, Zustand, Zeiten, Puffer, Escape, Leeren, Schreiben, Lesen, Maske };
  struct TEintrag {
    TArt Art;
    uint32_t Wert = 0;           // escape function, purge bits, event mask, bytes asked for
    std::vector<uint8_t> Bytes;  // written or read
    TComDCB DCB;                 // as set
  };

  // Set up by the test. An open refused with OeffnenFehler (EBUSY: another
  // program holds the port) or because the port is missing raises nothing
  // in the program.
  bool Vorhanden = true;
  bool KeinZeichengeraet = false;
  int OeffnenFehler = 0;
  // Refusals of the system calls, as error codes.
  int ZustandFehler = 0, ZeitenFehler = 0, PufferFehler = 0, EscapeFehler = 0;
  int SchreibFehler = 0, LeseFehler = 0, ModemFehler = 0;
  // A write or read that does not finish in its time.
  bool SchreibenHaengt = false, LesenHaengt = false;
  // Bytes that the system still holds for output.
  int AusgangWartend = 0;
  TComEmulator* Geraet = nullptr;
  // Called at the start of a write or read, outside the port's own lock:
  // a test holds a transfer there to see who waits for it.
  std::function<void()> BeimSchreiben, BeimLesen;

  // The control block as the system holds it: what the program reads before
  // it sets its own. Opening brings DTR and RTS up as its flags say.
  TComDCB DCB;
  TComZeiten ZeitenGesetzt;
  int EingangsPuffer = 0, AusgangsPuffer = 0;
  uint32_t EreignisMaske = 0;

  // The far end: bytes and line levels from the device.
  void Senden(const std::vector<uint8_t>& bytes);
  void Senden(const std::string& text);
  void SetCts(bool an);
  void SetDsr(bool an);
  void SetRing(bool an);
  void SetDcd(bool an);
  // Line errors (CE_...); a break (CE_BREAK) is also a break event.
  void LeitungsFehler(uint32_t fehler);
  // Any event, as the system would report it.
  void Ereignis(uint32_t ereignisse);

  // What the program did.
  bool Dtr() const;
  bool Rts() const;
  bool Break() const;
  bool Offen() const;
  int Oeffnungen() const;
  // Every call of the program, in order.
  std::vector<TEintrag> Protokoll() const;
  // Every byte written, in order.
  std::vector<uint8_t> Geschrieben() const;
  // Every write, one frame each.
  std::vector<std::vector<uint8_t>> Rahmen() const;
  // Every change of the program's lines: "DTR+", "RTS-", "BRK+", ...
  std::vector<std::string> Linien() const;
  // Every escape function asked for, also refused ones.
  std::vector<int> Escapes() const;
  // The bytes not yet read.
  size_t Wartend() const;
  // How often the program's event wait has taken events, and a wait until
  // it has done so n times (at most ms milliseconds; false when it has not).
  int Abgeholt() const;
  bool WarteAufAbholung(int n, int ms) const;
  void ProtokollLeeren();

  // The program's open, through TSimComGeraete.
  static std::shared_ptr<TComGeraet> Oeffne(const std::shared_ptr<TSimCom>& port, int& fehler);

 private:
  friend class TSimComGeraet;
  void Eintragen(TEintrag e);
  void Linie(bool& linie, bool an, const char* name);
  void Melden(uint32_t ereignisse);

  mutable std::recursive_mutex lock_;
  mutable std::condition_variable_any geweckt_;
  std::deque<uint8_t> eingang_;
  std::vector<TEintrag> protokoll_;
  std::vector<std::string> linien_;
  bool dtr_ = false, rts_ = false, break_ = false;
  bool cts_ = false, dsr_ = false, ring_ = false, dcd_ = false;
  uint32_t fehler_ = 0;
  uint32_t anstehend_ = 0;
  int oeffnungen_ = 0;
  int abgeholt_ = 0;
  uint64_t handle_ = 0;  // the number of the open handle; 0 when closed
};

// Simulated COM ports in memory. For its lifetime it is the program's serial
// backend. Only the ports that a test asks for exist; any other COM number
// cannot be opened, as on a machine without that port.
class TSimComGeraete : public TComGeraete {
 public:
  TSimComGeraete();
  ~TSimComGeraete() override;
  TSimComGeraete(const TSimComGeraete&) = delete;
  TSimComGeraete& operator=(const TSimComGeraete&) = delete;

  TSimCom& Port(int com);
  // Every COM number that the program tried to open, in order.
  std::vector<int> Versuche() const;

  std::shared_ptr<TComGeraet> Oeffnen(int com, int& fehler) override;

 private:
  mutable std::mutex lock_;
  std::map<int, std::shared_ptr<TSimCom>> ports_;
  std::vector<int> versuche_;
  TComGeraete* vorher_;
};

// A loop-back plug: every byte written comes back, RTS drives CTS, DTR
// drives DSR and carrier detect.
class TComSchleife : public TComEmulator {
 public:
  void Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) override { port.Senden(bytes); }
  void Leitungen(TSimCom& port) override;
};

// A device that answers requests from a script: each step waits for its
// request bytes and then sends its reply; bytes that no step expects are
// kept in Unerwartet.
class TComSkript : public TComEmulator {
 public:
  void Antwort(std::vector<uint8_t> anfrage, std::vector<uint8_t> antwort);
  void Antwort(const std::string& anfrage, const std::string& antwort);
  void Empfangen(TSimCom& port, const std::vector<uint8_t>& bytes) override;
  bool Fertig() const;

  std::vector<uint8_t> Unerwartet;

 private:
  struct TSchritt {
    std::vector<uint8_t> Anfrage, Antwort;
  };
  mutable std::mutex lock_;
  std::deque<TSchritt> schritte_;
  std::vector<uint8_t> empfangen_;
};
