#include <QApplication>
#include <QLineEdit>
#include <functional>

#include "Analyser.h"
#include "Design.h"
#include "DesignBereich.h"
#include "DialogHost.h"
#include "ElementBindung.h"
#include "FPTitelDlg.h"
#include "Form1.h"
#include "Frontplatte.h"
#include "IOBauteil.h"
#include "Makro.h"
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

namespace {
// Every component on the sheet and on the inner sheets of its macros.
void FuerAlleBauteile(TPlatine* sheet, const std::function<void(TIOBauteil*)>& f) {
  if (!sheet) return;
  for (TBauteil* b : sheet->Bauteile) {
    if (!b->IstIOBauteil) continue;
    f(static_cast<TIOBauteil*>(b));
    if (b->IstMakro)
      if (auto* m = dynamic_cast<TMakro*>(b)) FuerAlleBauteile(m->Innenschaltung, f);
  }
}
}  // namespace

void TForm1::FrontplatteEntfernt() {
  gebundeneFrontplatte_ = nullptr;
  HauptDesign = AktDesign = nullptr;
  FuerAlleBauteile(HauptPlatine, [](TIOBauteil* b) { b->Element = nullptr; });
}

TDesign* TForm1::GezeigtesDesign() {
  // A front panel made after the first showing is bound when it is first needed.
  if (!HauptDesign) BindeFrontplatte();
  return AktDesign ? AktDesign : HauptDesign;
}

void TForm1::NeuesBauteil(TPlatine* Sender, TIOBauteil* B, TStream& aStream, TReader& R, uint8_t Version) {
  // A library file carries no element flags and makes no elements.
  if (BiboLaden) return;
  B->InSchaltung();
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
  if (TFP_Element* e = B->Element) {
    HideMakroDesigns(Sender);
    B->Element = nullptr;
    TDesign* holder = e->Design && e->Design->IndexOfElement(e) >= 0 ? e->Design : TDesign::FindHolder(HauptDesign, e);
    if (holder)
      holder->DeleteElement(e);
    else
      delete e;
  }
  if (B->IstMakro)
    if (auto* m = dynamic_cast<TMakro*>(B)) EntferneMakro(m);
}

void TForm1::ElementUmbenennen(TIOBauteil* B) {
  B->NummerGeaendert();
  if (B->Element) B->Element->Bezeichnung = B->Bezeichner + QString::number(B->Nummer);
}

namespace {
// The area shown in the front-panel window stays there; it takes the flag and
// leaves its place on the parent surface hidden or shown when it goes back.
void BereichSichtbar(TDesign* bereich, bool sichtbar) {
  if (!bereich) return;
  TFrontplatte* fp = Frontplatte();
  if (fp && fp->GezeigtesDesign == bereich)
    bereich->isVisible = sichtbar;
  else
    bereich->SetisVisible(sichtbar);
}
}  // namespace

void TForm1::ShowMakroDesigns(TPlatine* sheet) {
  for (TPlatine* p = sheet; p && p->Makro; p = p->VerknuepftePlatine) BereichSichtbar(BereichVon(p->Makro), true);
}

void TForm1::HideMakroDesigns(TPlatine* sheet) {
  // Called before the component with the element goes, so it is still counted.
  for (TPlatine* p = sheet; p && p->Makro; p = p->VerknuepftePlatine)
    if (CountMakroElements(p->Makro) <= 1) BereichSichtbar(BereichVon(p->Makro), false);
}

void TForm1::FPAnzeigenClick() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<TMyAnalyser*>(w) && w->isVisible()) w->raise();
  if (TFrontplatte* fp = FrontplatteWindow()) fp->NachVorne();
}

void TForm1::Benennen1Click() {
  TFrontplatte* fp = FrontplatteWindow();
  if (!fp) return;
  TFPTitelDlg dlg(this);
  dlg.Titel->setText(fp->windowTitle());
  if (DialogHost().Exec(dlg) == mrOk) fp->setWindowTitle(dlg.Titel->text());
}
