#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "BTHardware.h"
#include "IOInterface.h"

class TCLabDlg;
class TKartenPort;
class TPortKarte;

// A pin as a table row; the English description falls back to the German one.
struct TKartenPin {
  const char* Name;
  const char* De;
  const char* En = nullptr;
};
// Pins numbered n = Erste .. Erste+Anzahl-1: Name followed by n, the description followed by n.
struct TKartenPinReihe {
  const char* Name = nullptr;
  const char* De = nullptr;
  const char* En = nullptr;
  int Erste = 0, Anzahl = 0;
};

// What the port keeps beyond the base port record.
enum class TKartenZusatz : uint8_t { Nichts, Polaritaet, Bereich, BereichUndPolaritaet };

// One port of a port-mapped card: its pins, its register and what its pass does.
struct TKartenPortTyp {
  bool Eingang = false;
  const char* NameDe = "";
  const char* NameEn = nullptr;
  std::span<const TKartenPin> Pins = {};  // the pins first,
  TKartenPinReihe Reihe = {};             // then the series,
  std::span<const TKartenPinReihe> WeitereReihen = {};  // then these
  int Versatz = 0;  // the port's register above the card's base address
  long double Min = 0, Max = 5;
  uint16_t RawMax = 255;
  bool Analog = false;  // the user may edit the range
  void (*Durchgang)(TKartenPort&) = nullptr;
  void (*Start)(TKartenPort&) = nullptr;  // at the start of a run, after the base start
  TKartenZusatz Zusatz = TKartenZusatz::Nichts;
  void (*BereichAnwenden)(TKartenPort&) = nullptr;  // sets the pins' ranges from Bereich and Unipolar

  int PinAnzahl() const { return int(PinTexte().size()); }
  // Name and description of every pin, in order.
  std::vector<std::pair<QString, QString>> PinTexte() const;
};

// A port of a card, at an offset from the card's base address.
class TKartenPort : public TIOPort {
  DECLARE_CLASS(TKartenPort, TIOPort)
 public:
  TKartenPort(TPortKarte& karte, const TKartenPortTyp& typ);
  void MachEsJetzt() override;
  void SimStart() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

  TPortKarte& Karte;
  const TKartenPortTyp* Typ;

  // A port of the same pins in another role (an 8255 port as input or as
  // output): name, direction and pin names follow, descriptions stay.
  void SetTyp(const TKartenPortTyp& typ);
  void SetBereich(int bereich, bool unipolar);

  // State of the scans and strobes, as far as the card's passes need it.
  uint8_t Kanal = 0;
  bool Gewaehlt = false, Gestartet = false, ZweiterSchritt = false;
  uint8_t Status = 0;
  int64_t Tick = 0;
  int Bereich = 0;        // range index of the pins
  bool Unipolar = false;  // the range starts at 0

  uint16_t Basis() const;
  bool Hoch(int i) const { return Pins[size_t(i)]->Wert > 2.5L; }
  void Setze(int i, bool hoch) { Pins[size_t(i)]->Wert = hoch ? 5.0L : 0.0L; }
  // Bit k set when pin erster+k is high.
  uint32_t Bits(int erster, int anzahl) const;
  // Pin erster+k from bit k; inverted: high when the bit is clear.
  void SetzeBits(int erster, int anzahl, uint32_t wert, bool invertiert = false);
  uint16_t Raw(int i) const { return WertZuRaw(*Pins[size_t(i)]); }
  // Pin i takes the raw count and the counter reading of now.
  void Messen(int i, uint16_t raw);
};

// A port-mapped card as a table row.
struct TKartenTyp {
  const char* NameDe = "";
  const char* NameEn = nullptr;
  int Spanne = 0;           // the grant covers the base address to base + Spanne
  bool NurNullAus = false;  // only the address 0 means that no card is set
  uint16_t Vorgabe = 0;     // the address of a new card
  // The address dialog: the group's caption, the address's hex digits and the text.
  const char* FeldDe = "Basisadresse [HEX]";
  const char* FeldEn = "Port address [HEX]";
  int Stellen = 3;
  std::span<const char* const> MemoDe = {}, MemoEn = {};
};

// A card at a base address whose ports are described by table rows.
class TPortKarte : public TIOInterface {
  DECLARE_CLASS(TPortKarte, TIOInterface)
 public:
  explicit TPortKarte(const TKartenTyp& typ);

  int PortFreigabe() override;
  void PortsAktualisieren() override;
  void ReadDaten(TStream& stream, TReader& r) override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  void setKonfigData() override;

  const TKartenTyp& Typ;

  // The registers may be reached: an address is set and the port driver
  // granted the card's range (without the grant the process may not touch them).
  bool Erreichbar() const;
  TKartenPort& NeuerPort(const TKartenPortTyp& typ);
  TKartenPort& Port(int i) { return static_cast<TKartenPort&>(*Ports[size_t(i)]); }
  // Builds the given ports in place of the old ones. Without collecting, the
  // flat list stays as it was, so a cancelled dialog can restore from it.
  void PortsBauen(std::span<const TKartenPortTyp* const> typen, bool sammeln = true);

  // The address part of a settings dialog: pins, address, caption, text.
  void AdresseZeigen(TCLabDlg& dlg);
  void AdresseNehmen(TCLabDlg& dlg);
};

// Text of a table: German, or English when the language is English.
QString KartenText(const char* de, const char* en);
QStringList KartenZeilen(std::span<const char* const> de, std::span<const char* const> en);
