/*
 * Samples analog inputs into a text log, one semicolon-separated line per falling edge of "|Add".
 * SimStart chooses the file name and empties that file; Berechne then compares "|Add" with its
 * level in the previous pass and appends what Zeile builds. The channel count fixes the pin
 * layout, so everything that changes it must also set the input count: channels first, then
 * "|Add", then "/RST".
 */
#include "MesswertRecorder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "ClassRegistry.h"
#include "Dateidienst.h"
#include "DialogHost.h"
#include "MesswertRecorderDlg.h"
#include "Mittelwert.h"
#include "NumberText.h"
#include "ProgramFolder.h"
#include "Sprache.h"
#include "Textdatei.h"
#include "Uhrzeit.h"

QString DateiPraefix(const QString& praefix) {
  QString sauber;
  // Upper-casing comes before the filter, so small letters survive: "mess-1a" becomes "MESSA".
  // Input without a letter gives an empty prefix.
  for (QChar c : praefix.toUpper())
    if (c >= 'A' && c <= 'Z' && sauber.size() < TBTMesswertRecorder::kMaxPraefix) sauber += c;
  return sauber;
}

TBTMesswertRecorder::TBTMesswertRecorder() {
  ElementKlasse.clear();
  Bezeichner = QStringLiteral("REC");
  HatEigenschaften = true;
  Praefix = Tr(QStringLiteral("Datei"), QStringLiteral("File"));
  SetEingangsAnz(Kanaele + 2);
}

void TBTMesswertRecorder::Paint(TCanvas& c) {
  TGrundBT::Paint(c);
  const QString text = Tr(QStringLiteral("MWR"), QStringLiteral("REC"));
  const bool transparent = c.TransparentText;
  c.TransparentText = true;
  c.Font.Name = QStringLiteral("ARIAL");
  c.Font.Style = 0;
  c.Font.Escapement = 0;
  c.Font.Height = 36;
  c.Font.Color = Markiert ? clRed : clBlack;
  c.TextOut((Koerper.Left + Koerper.Right - c.TextWidth(text)) / 2, (Koerper.Top + Koerper.Bottom) / 2 - 30, text);
  c.TransparentText = transparent;
}

void TBTMesswertRecorder::BenenneEingaenge() {
  const int n = EingangsAnz - 2;
  // With two channels the four pins read "E1", "E2", "|Add", "/RST".
  for (int i = 0; i < EingangsAnz; ++i)
    SetPinName(*Eingaenge[size_t(i)], i < n    ? QStringLiteral("E%1").arg(i + 1)
                                     : i == n ? QStringLiteral("|Add")
                                              : QStringLiteral("/RST"));
}

QString TBTMesswertRecorder::LogDatei() const {
  const QString ordner = ProgramFolder();
  const QString praefix = DateiPraefix(Praefix);
  if (Ueberschreiben) return FindFileNoCase(ordner, praefix + QStringLiteral(".LOG"));
  // The lowest free number wins, so a gap is filled: with DATEI1.LOG and DATEI3.LOG present the
  // result is DATEI2.LOG.
  for (int n = 1;; ++n) {
    const QString name = praefix + QString::number(n) + QStringLiteral(".LOG");
    if (!FileExistsNoCase(ordner, name)) return WithSlash(ordner) + name;
  }
}

QByteArray TBTMesswertRecorder::Zeile() const {
  const int n = EingangsAnz - 2;
  QString zeile;
  for (int i = 0; i < n; ++i) {
    if (i > 0) zeile += ';';
    zeile += WertToStr(GetEingangAnalog(i));
  }
  const QChar sep = DecimalSeparator();
  // The fields are joined by semicolons, so a decimal comma cannot be mistaken for a field break:
  // "1.5;2.25" turns into "1,5;2,25".
  if (sep != '.') zeile.replace('.', sep);
  // Added after the separator is put in: the points of a date stay.
  const QDateTime jetzt = Jetzt();
  if (MitZeit) zeile += ';' + ZeitText(jetzt.time());
  if (MitDatum) zeile += ';' + DatumText(jetzt.date());
  return zeile.toUtf8() + "\r\n";
}

void TBTMesswertRecorder::Melde(const QString& grund) {
  // A pass repeats what failed; once per run is enough to tell the user.
  if (gemeldet_) return;
  // Set before the box opens, so that a pass running while it is shown cannot open a second one.
  gemeldet_ = true;
  DialogHost().MessageBox(nullptr,
                          Tr(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\n%2"),
                             QStringLiteral("Cannot write file \"%1\".\n%2"))
                              .arg(Dateiname, grund),
                          QStringLiteral("Vektrona"), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void TBTMesswertRecorder::Leere() {
  QString grund;
  if (!SchreibeDatei(Dateiname, {}, &grund)) Melde(grund);
}

void TBTMesswertRecorder::SimStart() {
  // Cleared first, because Leere may already report a failure; the file name must also be set
  // before Leere writes to it.
  gemeldet_ = false;
  Dateiname = LogDatei();
  Leere();
}

void TBTMesswertRecorder::Berechne() {
  const int n = EingangsAnz - 2;
  const bool add = GetEingangDigital(n);
  // A low "/RST" wins over "|Add": the file is emptied in every such pass, and an edge that falls
  // in it records nothing.
  if (!GetEingangDigital(n + 1)) {
    Leere();
  } else if (AltAdd && !add) {
    QString grund;
    if (!HaengeAnDatei(Dateiname, Zeile(), &grund)) Melde(grund);
  }
  // Updated during a reset too, so that an edge from that time is not taken for a new one
  // afterwards.
  AltAdd = add;
}

void TBTMesswertRecorder::Eigenschaften() {
  TMesswertRecorderDlg dlg;
  dlg.SE_Kanal->setValue(Kanaele);
  dlg.E_Datei->setText(Praefix);
  dlg.CB_Overwrite->setChecked(Ueberschreiben);
  dlg.CB_Zeit->setChecked(MitZeit);
  dlg.CB_Datum->setChecked(MitDatum);
  dlg.ZeigeDateiname();
  if (DialogHost().Exec(dlg) != mrOk) return;
  Kanaele = dlg.SE_Kanal->value();
  // The dialog accepts small letters; this stores them in upper case.
  Praefix = DateiPraefix(dlg.E_Datei->text());
  Ueberschreiben = dlg.CB_Overwrite->isChecked();
  MitZeit = dlg.CB_Zeit->isChecked();
  MitDatum = dlg.CB_Datum->isChecked();
  // Berechne looks for "|Add" and "/RST" at the end of the input list, so the pins must follow the
  // new channel count.
  SetEingangsAnz(Kanaele + 2);
}

void TBTMesswertRecorder::SaveToStream(TStream& s, TWriter& w) {
  TGrundBT::SaveToStream(s, w);
  // LoadFromStream reads in this same order, the date flag before the time flag.
  w.WriteInteger(Kanaele);
  w.WriteString(Praefix);
  w.WriteBoolean(MitDatum);
  w.WriteBoolean(MitZeit);
  w.WriteBoolean(Ueberschreiben);
}

void TBTMesswertRecorder::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  Kanaele = r.ReadInteger();
  // The pass finds "|Add" and "/RST" after the channels.
  if (Kanaele < 1 || Kanaele > kMaxKanaele) PruefeAnschluesse(3, kMaxKanaele + 2, 0, 0);
  PruefeAnschluesse(Kanaele + 2, 0);
  // The prefix becomes part of a file name: nothing but A to Z may reach it.
  Praefix = DateiPraefix(r.ReadString());
  MitDatum = r.ReadBoolean();
  MitZeit = r.ReadBoolean();
  Ueberschreiben = r.ReadBoolean();
}

void RegisterMesswerte() {
  RegisterClass<TBTMesswertRecorder>();
  RegisterClass<TBTMittelwert>();
}
