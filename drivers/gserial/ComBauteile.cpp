/*
 * Gives each generic serial component an interface of the matching kind and adds to the receiving
 * ones an input that arms reception. The pin counts of a receiver follow from its interface, so
 * PinsAnpassen runs again after construction, loading and a confirmed settings dialog. In each
 * pass Berechne looks at the extra input first and then leaves the rest to TBTHardware.
 */
#include "ComBauteile.h"

#include <QDialog>

#include "ClassRegistry.h"
#include "DialogHost.h"
#include "Sprache.h"

namespace {
std::unique_ptr<TIOInterface> NeuesInterface(uint8_t art) {
  auto io = std::make_unique<TComInterface>();
  // The kind is set before the component gets the interface, since the receivers read their pin
  // counts from it at once.
  io->SetArt(art);
  return io;
}
}  // namespace

TBTCOM_SendByte::TBTCOM_SendByte()
    : TBTHardware(NeuesInterface(TComInterface::SendeByte), QStringLiteral("CBS"),
                  Tr(QStringLiteral("Byte senden"), QStringLiteral("Send byte"))) {}

TBTCOM_SendText::TBTCOM_SendText()
    : TBTHardware(NeuesInterface(TComInterface::SendeBytefolge), QStringLiteral("CTS"),
                  Tr(QStringLiteral("Bytefolge senden"), QStringLiteral("Send sequence"))) {}

TBTCOM_SendValue::TBTCOM_SendValue()
    : TBTHardware(NeuesInterface(TComInterface::SendeZahl), QStringLiteral("CVS"), QStringLiteral("COM")) {}

TBTComEmpfang::TBTComEmpfang(uint8_t art, const QString& bezeichner, const QString& titel)
    : TBTHardware(NeuesInterface(art), bezeichner, titel) {
  PinsAnpassen();
}

void TBTComEmpfang::PinsAnpassen() {
  // The extra input is always the last one: with 2 interface inputs there are 3, and "|REC" has
  // index 2. Berechne and BenenneEingaenge rely on that place.
  SetEingangsAnz(Interface->EingangsPinAnz + 1);
  SetAusgangsAnz(Interface->GetAusgangAnz());
}

void TBTComEmpfang::BenenneEingaenge() {
  TBTHardware::BenenneEingaenge();
  if (!Eingaenge.empty()) SetPinName(*Eingaenge.back(), QStringLiteral("|REC"));
}

void TBTComEmpfang::Berechne() {
  if (EingangsAnz > 0) {
    const bool rec = GetEingangDigital(EingangsAnz - 1);
    // Only a change from high to low arms. RecPegel starts false, so an input that is low from the
    // beginning does nothing until it has been high once.
    if (!rec && RecPegel) Interface->EmpfangAnfordern();
    RecPegel = rec;
  }
  TBTHardware::Berechne();
}

void TBTComEmpfang::LoadFromStream(TStream& s, TReader& r, uint8_t version) {
  TGrundBT::LoadFromStream(s, r, version);
  // The interface data must be read before the pins are fitted, because they decide the counts.
  Interface->ReadDaten(s, r);
  PinsAnpassen();
}

void TBTComEmpfang::Eigenschaften() {
  std::unique_ptr<QDialog> dlg = Interface->CreateKonfigDialog();
  // An interface without a dialog has no settings to change.
  if (!dlg) return;
  Interface->Dialog = dlg.get();
  Interface->getKonfigData();
  if (Interface->ShowKonfigDialog() == mrOk) {
    Interface->setKonfigData();
    Interface->PinsSammeln();
    PinsAnpassen();
  }
  // The dialog dies at the end of this method, so the interface must not keep its pointer.
  Interface->Dialog = nullptr;
}

TBTCOM_ReceiveByte::TBTCOM_ReceiveByte()
    : TBTComEmpfang(TComInterface::EmpfangeByte, QStringLiteral("CRB"),
                    Tr(QStringLiteral("Byte empfangen"), QStringLiteral("Receive byte"))) {}

TBTCOM_ReceiveValue::TBTCOM_ReceiveValue()
    : TBTComEmpfang(TComInterface::EmpfangeZahl, QStringLiteral("CRV"), QStringLiteral("COM")) {}

void RegisterComBauteile() {
  RegisterClass<TBTCOM_SendByte>();
  RegisterClass<TBTCOM_SendText>();
  RegisterClass<TBTCOM_SendValue>();
  RegisterClass<TBTCOM_ReceiveByte>();
  RegisterClass<TBTCOM_ReceiveValue>();
}
