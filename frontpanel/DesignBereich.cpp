/*
 * Ties a macro to the nested surface that lies on its sheet's surface. Both surfaces are held
 * through QPointer, so each method first checks that they still exist, and a surface freed with
 * the front panel leaves nothing to do here.
 */
#include "DesignBereich.h"

#include <algorithm>

TDesignBereich::TDesignBereich(TDesign* bereich, TDesign* elternDesign) : Bereich(bereich), ElternDesign(elternDesign) {}

TDesignBereich::~TDesignBereich() {
  if (!Bereich) return;
  // While the parent still lists the area, the removal goes through the parent, so its element
  // list keeps no pointer to a freed surface.
  if (ElternDesign && ElternDesign->IndexOfElement(Bereich) >= 0)
    ElternDesign->DeleteElement(Bereich);
  else
    delete Bereich.data();
}

bool TDesignBereich::Vorbereiten(TMakroBereichDaten& d) {
  if (!Bereich || !ElternDesign || ElternDesign->IndexOfElement(Bereich) < 0) return false;
  // A selected element lies in its frame, which would make x() and y() below relative to that
  // frame.
  ElternDesign->DeselectElement(Bereich);
  Bereich->NumberElements();
  d.NeueForm = true;
  d.ElementNummer = Bereich->ElementNummer;
  d.BisteTransparent = Bereich->BisteTransparent;
  d.Left = Bereich->x();
  d.Top = Bereich->y();
  d.Width = Bereich->width();
  d.Height = Bereich->height();
  return true;
}

void TDesignBereich::WriteDecorations(TStream& aStream, TWriter& W) {
  if (Bereich)
    Bereich->WriteDecorations(aStream, W);
  else
    W.WriteInteger(0);
}

void TDesignBereich::Setzen(const TMakroBereichDaten& d) {
  if (!Bereich) return;
  if (d.NeueForm) {
    Bereich->ElementNummer = d.ElementNummer;
    Bereich->SetBisteTransparent(d.BisteTransparent);
  }
  // Bounds from a damaged file must not make a surface that no screen holds.
  auto lage = [](int v) { return std::clamp(v, -32768, 32767); };
  // A width of -5 becomes 0 and one of 40000 becomes 32767.
  auto groesse = [](int v) { return std::clamp(v, 0, 32767); };
  Bereich->setGeometry(lage(d.Left), lage(d.Top), groesse(d.Width), groesse(d.Height));
}

TDesign* BereichVon(const TMakro* makro) {
  auto* b = makro ? dynamic_cast<TDesignBereich*>(makro->Bereich.get()) : nullptr;
  return b ? b->Bereich.data() : nullptr;
}
