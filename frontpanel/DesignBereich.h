#pragma once
#include <QPointer>

#include "Design.h"
#include "Makro.h"

// A macro's front-panel area: a nested surface that lies on the surface of
// the sheet that holds the macro. The macro owns it; when it goes, the area
// leaves its parent surface.
class TDesignBereich : public TMakroBereich {
 public:
  TDesignBereich(TDesign* bereich, TDesign* elternDesign);
  ~TDesignBereich() override;

  // Both go by themselves when their surfaces are freed with the front panel.
  QPointer<TDesign> Bereich;
  QPointer<TDesign> ElternDesign;

  bool Vorbereiten(TMakroBereichDaten& d) override;
  void WriteDecorations(TStream& aStream, TWriter& W) override;
  void Setzen(const TMakroBereichDaten& d) override;
};

// The area of a macro, nullptr when it has none.
TDesign* BereichVon(const TMakro* makro);
