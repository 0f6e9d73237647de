#include <QLineEdit>

#include "Design.h"
#include "DialogHost.h"
#include "ElementBindung.h"
#include "FPTitelDlg.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "IOBauteil.h"
#include "Platine.h"
#include "Sprache.h"

// The front panel as the main window sees it, and the binding of components
// to their front-panel elements.

void TForm1::BindeFrontplatte() {
  TFrontplatte* fp = FrontplatteWindow();
  if (!fp) return;
  HauptDesign = fp->HauptDesign;
  if (!AktDesign) AktDesign = HauptDesign;
  fp->Laufzeitmodus = Laufzeitmodus;
  fp->OnStopRequest = [this] { StopRequest(); };
  fp->OnStartRequest = [this] { StartRequest(); };
  fp->LaeuftAbfrage = [this] { return SimLaeuft; };
  if (gebundeneFrontplatte_ != fp) {
    gebundeneFrontplatte_ = fp;
    // The elements die with the window; the components must not keep them.
    connect(fp, &QObject::destroyed, this, [this] { FrontplatteEntfernt(); });
  }
}

void TForm1::FrontplatteEntfernt() {
  gebundeneFrontplatte_ = nullptr;
  HauptDesign = AktDesign = nullptr;
  for (TPlatine* sheet : Platinen)
    for (TBauteil* b : sheet->Bauteile)
      if (b->IstIOBauteil) static_cast<TIOBauteil*>(b)->Element = nullptr;
}

TDesign* TForm1::GezeigtesDesign() {
  // A front panel made after the first showing is bound when it is first needed.
  if (!HauptDesign) BindeFrontplatte();
  return AktDesign ? AktDesign : HauptDesign;
}

void TForm1::NeuesBauteil(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TReader& R, uint8_t Version) {
  // A library file carries no element flags and makes no elements.
  if (BiboLaden) return;
  if (B->ElementKlasse.isEmpty()) {
    // Only a damaged stream says that such a component has element data.
    if (R.ReadBoolean())
      throw EReadError(Tr(QStringLiteral("Lesefehler: %1 hat kein Frontplattenelement"),
                          QStringLiteral("Read error: %1 has no front-panel element"))
                           .arg(QString::fromLatin1(B->ClassName())));
    return;
  }
  TDesign* design = GezeigtesDesign();
  TFP_Element* e = design ? design->AddElement(B->ElementKlasse) : nullptr;
  if (e) {
    B->Element = e;
    e->Bezeichnung = B->Bezeichner + QString::number(B->Nummer);
    e->Design = design;
    BindeElement(B, e);
  }
  try {
    if (R.ReadBoolean()) {
      // The record belongs to an element class; without it the stream cannot go on.
      if (!e)
        throw EReadError(Tr(QStringLiteral("Lesefehler: Frontplattenelement %1 nicht gefunden"),
                            QStringLiteral("Read error: front-panel element %1 not found"))
                             .arg(B->ElementKlasse));
      design->ReadElement(e, aStream, Version, R);
    }
  } catch (...) {
    if (e) {
      B->Element = nullptr;
      design->DeleteElement(e);
    }
    throw;
  }
  if (e) ShowMakroDesigns(Sender);
}

void TForm1::WriteFPDaten(TPlatine*, TIOBauteil* B, TStream& aStream, TWriter& W) {
  TFP_Element* e = B->Element;
  if (!e) return;
  TDesign* design = e->Design ? e->Design : HauptDesign;
  if (design) {
    design->WriteElement(e, aStream, W);
  } else {
    W.WriteInteger(e->x());
    W.WriteInteger(e->y());
    e->WriteData(aStream, W);
  }
}

void TForm1::EntferneBauteil(TPlatine* Sender, TIOBauteil* B) {
  TFP_Element* e = B->Element;
  if (!e) return;
  HideMakroDesigns(Sender);
  B->Element = nullptr;
  TDesign* holder = e->Design && e->Design->IndexOfElement(e) >= 0 ? e->Design : TDesign::FindHolder(HauptDesign, e);
  if (holder)
    holder->DeleteElement(e);
  else
    delete e;
}

void TForm1::ElementUmbenennen(TIOBauteil* B) {
  if (B->Element) B->Element->Bezeichnung = B->Bezeichner + QString::number(B->Nummer);
}

// Macro areas come with the macros; until then no sheet is a macro's inner sheet.
void TForm1::ShowMakroDesigns(TPlatine*) {}
void TForm1::HideMakroDesigns(TPlatine*) {}

void TForm1::FPAnzeigenClick() {
  if (TFrontplatte* fp = FrontplatteWindow()) fp->NachVorne();
}

void TForm1::Benennen1Click() {
  TFrontplatte* fp = FrontplatteWindow();
  if (!fp) return;
  TFPTitelDlg dlg(this);
  dlg.Titel->setText(fp->windowTitle());
  if (DialogHost().Exec(dlg) == mrOk) fp->setWindowTitle(dlg.Titel->text());
}
