/*
 * Holds four components that link a circuit to chance or to the system: a random source, a WAV
 * player, a program starter and a sender of window messages. The player and the starter compare
 * their input with AltE from the pass before and act when it falls, while the sender acts when its
 * analog value changes. SimStart resets these memories, so each run begins afresh. What
 * SaveToStream adds after the base part, LoadFromStream must read in the same order and size.
 */
#include "Diverse.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>
#include <cstdlib>

#include "ClassRegistry.h"
#include "Codecs.h"
#include "DialogHost.h"
#include "Eingabefelder.h"
#include "DiverseDlg.h"
#include "FestePins.h"
#include "Fensternachricht.h"
#include "Klang.h"
#include "LogikPins.h"
#include "ProgramFolder.h"
#include "Programmstart.h"
#include "Sprache.h"
#include "Textdatei.h"
#include "Zufall.h"

namespace {
struct TMitte {
  int cx, cy;
};
TMitte Mitte(const TRect& k) { return {(k.Left + k.Right) / 2, (k.Top + k.Bottom) / 2}; }

// Only the transparency setting is put back afterwards; the font keeps the values set here.
void Zeichen(TCanvas& c, TColor farbe, const TRect& koerper, const QString& text) {
  const auto [cx, cy] = Mitte(koerper);
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Height = 40;
  c.Font.Color = farbe;
  c.TextOut(cx - 10, cy - 34, text);
  c.TransparentText = transparent;
}

void Lautsprecher(TCanvas& c, TColor farbe, const TRect& koerper) {
  const auto [cx, cy] = Mitte(koerper);
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Width = 2;
  c.Pen.Color = farbe;
  c.Brush.Style = TBrushStyle::Clear;
  c.Rectangle(cx - 10, cy - 24, cx, cy - 4);
  c.Polyline({{cx, cy - 24}, {cx + 10, cy - 34}, {cx + 10, cy + 6}, {cx, cy - 4}});
  // The clear brush leaves the box as an outline; solid is set again for whatever is drawn next.
  c.Brush.Style = TBrushStyle::Solid;
}

void Flankeneingang(TIOBauteil& b) {
  for (auto& pin : b.Eingaenge) pin->Name = QStringLiteral("|E");
}

// The name without any folder, whichever separator the file was written with.
QString OhneOrdner(const QString& pfad) {
  // With neither separator both searches give -1, and mid(0) returns the whole text.
  const qsizetype i = std::max(pfad.lastIndexOf('/'), pfad.lastIndexOf('\\'));
  return pfad.mid(i + 1);
}
}  // namespace

// Counts the halvings down to 1: 5 goes to 2 and then to 1, which gives 3 bits. Zero and negative
// numbers skip the loop and give 1.
int BitsFuer(int32_t bis) {
  int n = 1;
  for (; bis > 1; bis /= 2) ++n;
  return n;
}

TBTRandom::TBTRandom() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("RND");
  HatEigenschaften = true;
  SetAusgangsAnz(1);
}

void TBTRandom::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  Zeichen(c, Markiert ? clRed : Farbe, Koerper, QStringLiteral("?"));
}

void TBTRandom::BenenneAusgaenge() {
  const int n = AusgangsAnz;
  for (int i = 0; i < n; ++i)
    SetPinName(*Ausgaenge[size_t(i)], Digital ? QStringLiteral("B%1").arg(n - 1 - i) : QStringLiteral("A"));
}

void TBTRandom::SimStart() {
  Zufall().Randomize();
  Zaehler = 0;
}

void TBTRandom::Berechne() {
  // The old count is compared, so the counts 0 to 3 leave here and the fifth pass finds 4 and goes
  // on.
  if (Zaehler++ != 4) return;
  Zaehler = 0;
  if (!Digital) {
    // The cast comes before the subtraction, so a wide range cannot overflow 32 bits.
    SetAusgangAnalog(0, Zufall().Random() * std::fabs((long double)Bis - Von) + Von);
    return;
  }
  // The + 1 counts both ends, so 0 to 1 is a range of two numbers. The sum is formed in 64 bits,
  // as the full range does not fit into 32.
  const int64_t k = Zufall().Random(std::llabs(int64_t(Bis) - Von + 1));
  SchreibeBits(*this, uint32_t(k + Von), AusgangsAnz);
}

void TBTRandom::Eigenschaften() {
  TRandomDlg dlg;
  (Digital ? dlg.RB_Digital : dlg.RB_Analog)->setChecked(true);
  dlg.SE_Von->setValue(Von);
  dlg.SE_Bis->setValue(Bis);
  if (DialogHost().Exec(dlg) != mrOk) return;
  Von = dlg.SE_Von->value();
  Bis = dlg.SE_Bis->value();
  // The order must be right before BitsFuer looks at Bis: 10 and 3 become 3 and 10, and 10 needs 4
  // outputs.
  if (Bis < Von) std::swap(Von, Bis);
  Digital = dlg.RB_Digital->isChecked();
  SetAusgangsAnz(Digital ? BitsFuer(Bis) : 1);
}

void TBTRandom::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.WriteBoolean(Digital);
  w.WriteInteger(Von);
  w.WriteInteger(Bis);
}

void TBTRandom::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  // Bit j goes to an output for every j below the count: at most 20 bits.
  PruefeAnschluesse(0, 0, 1, 20);
  Digital = r.ReadBoolean();
  Von = r.ReadInteger();
  Bis = r.ReadInteger();
  BenenneAusgaenge();  // the pins were named before the mode was read
}

TBTSound::TBTSound() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("SND");
  HatEigenschaften = true;
  SetEingangsAnz(1);
}

void TBTSound::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  Lautsprecher(c, Markiert ? clRed : Farbe, Koerper);
}

void TBTSound::BenenneEingaenge() { Flankeneingang(*this); }

// Berechne plays the copy in Spielname, so a file chosen during a run is heard only after the next
// start. AltE is false, so an input that is low from the beginning gives no edge.
void TBTSound::SimStart() {
  AltE = false;
  Spielname = Datei;
}

void TBTSound::Berechne() {
  const bool e = GetEingangDigital(0);
  if (AltE && !e) SpieleWav(Spielname);
  AltE = e;
}

void TBTSound::Eigenschaften() {
  TFileDialogRequest req;
  req.Filter = Tr(QStringLiteral("Audiodateien (*.WAV)|*.WAV"), QStringLiteral("Wave files (*.WAV)|*.WAV"));
  req.DefaultExt = QStringLiteral("WAV");
  req.FileName = Datei;
  const QString name = SpeicherbareDatei(nullptr, req, kMaxDatei);
  // An empty name leaves the earlier choice in place.
  if (!name.isEmpty()) Datei = name;
}

void TBTSound::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  // The name is stored as a short string; LoadFromStream reads it back as 256 bytes, a length byte
  // and 255 characters.
  const QByteArray datei = EncodeShortString(Datei, kMaxDatei);
  w.Write(datei.constData(), datei.size());
}

void TBTSound::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  uint8_t datei[kMaxDatei + 1];
  r.Read(datei, sizeof datei);
  Datei = DecodeShortString(datei, kMaxDatei);
  // The project reader makes the project's folder the current one: a sound
  // lying beside the project is found there, wherever it was when saved.
  const QString ordner = AktuellerOrdner();
  // A file found in the current folder wins, and Datei becomes its bare name as spelled there.
  // Otherwise a stored path that still exists is kept, and one that does not is pointed at the
  // current folder.
  const QString name = OhneOrdner(Datei);
  if (FileExistsNoCase(ordner, name))
    Datei = OhneOrdner(FindFileNoCase(ordner, name));
  else if (!Datei.isEmpty() && !DateiExistiert(Datei))
    Datei = WithSlash(ordner) + name;
}

TBTEXE::TBTEXE() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("EXE");
  HatEigenschaften = true;
  SetEingangsAnz(1);
}

void TBTEXE::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  Zeichen(c, Markiert ? clRed : Farbe, Koerper, QStringLiteral("X"));
}

void TBTEXE::BenenneEingaenge() { Flankeneingang(*this); }

void TBTEXE::SimStart() { AltE = false; }

// For "a b.exe" /x with its quotes, the file is a b.exe and the parameter /x. For edit.exe "my
// file.txt" the file is edit.exe, and the parameter keeps its quotes.
void ZerlegeBefehl(const QString& befehl, QString& datei, QString& parameter) {
  parameter.clear();
  // Blanks do not split a line without quotes: a.exe /x is taken whole as the file name.
  if (!befehl.contains('"')) {
    datei = befehl;
  } else if (befehl.startsWith('"')) {
    // The closing quote ends the file, so quoted parameters stay parameters.
    const qsizetype q = befehl.indexOf('"', 1);
    // When the closing quote is missing, all the rest is the file and the parameter stays empty.
    if (q < 0) {
      datei = befehl.mid(1);
    } else {
      datei = befehl.mid(1, q - 1);
      // Skips the quote and the one character after it. If the quote ends the line, mid starts
      // past the end and gives an empty text.
      parameter = befehl.mid(q + 2);
    }
  } else {
    const qsizetype blank = befehl.indexOf(' ');
    datei = blank < 0 ? befehl : befehl.left(blank);
    if (blank >= 0) parameter = befehl.mid(blank + 1);
  }
}

void TBTEXE::Berechne() {
  const bool e = GetEingangDigital(0);
  // The command is split at each falling edge, so a change to Befehl takes effect at the next one,
  // without a new start.
  if (AltE && !e) {
    QString datei, parameter;
    ZerlegeBefehl(Befehl, datei, parameter);
    OeffneMitSystem(datei, parameter);
  }
  AltE = e;
}

void TBTEXE::Eigenschaften() {
  TEXEDlg dlg;
  dlg.Befehl->setText(Befehl);
  if (DialogHost().Exec(dlg) != mrOk) return;
  Befehl = dlg.Befehl->text();
}

void TBTEXE::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  w.WriteString(Befehl);
}

void TBTEXE::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  Befehl = r.ReadString();
}

TBtSendMessage::TBtSendMessage() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("SV");
  HatEigenschaften = true;
  SetEingangsAnz(1);
}

void TBtSendMessage::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  Lautsprecher(c, Markiert ? clRed : Farbe, Koerper);
}

void TBtSendMessage::BenenneEingaenge() {
  for (auto& pin : Eingaenge) pin->Name = QStringLiteral("E");
}

// The first pass sees a change for every input value except -30000 itself, so the starting value
// is normally sent too.
void TBtSendMessage::SimStart() { AltWert = -30000; }

void TBtSendMessage::Berechne() {
  const TSignal v = GetEingangAnalog(0);
  // The unrounded values are compared, so a step from 1.2 to 1.4 sends the number 1 again.
  if (v == AltWert) return;
  // The lower bound is -210000, as the companion has always been sent.
  if (v < 21000 && v > -210000)
    Fensternachricht().Sende(QStringLiteral("TSonvelo"), WM_USER, Funktion, int64_t(std::nearbyint(v)));
  // A value outside the limits is remembered as well, though it was not sent; coming back inside
  // them is then a change and is sent.
  AltWert = v;
}

void TBtSendMessage::Eigenschaften() {
  TSendMessageDlg dlg;
  int funktion = Funktion;
  // The dialog works on an int copy, and Funktion changes only when it reports success.
  if (dlg.Abfragen(funktion)) Funktion = uint16_t(funktion);
}

void TBtSendMessage::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  uint8_t funktion[2];
  // The casts keep the 16 bits as they are: 40000 is written as -25536 and read back as 40000.
  PutInt16(funktion, int16_t(Funktion));
  w.Write(funktion, 2);
}

void TBtSendMessage::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  LadeMitFestenPins(*this, s, r, version);
  uint8_t funktion[2];
  r.Read(funktion, 2);
  Funktion = uint16_t(GetInt16(funktion));
}

void RegisterDiverse() {
  RegisterClass<TBTRandom>();
  RegisterClass<TBTSound>();
  RegisterClass<TBTEXE>();
  RegisterClass<TBtSendMessage>();
}
