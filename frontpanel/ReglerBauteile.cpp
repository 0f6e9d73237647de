/*
 * Makes the control and display components known to the class registry and ties a rule to the two
 * digital kinds, which switches their front panel element to digital.
 */
#include "ReglerBauteile.h"

#include "BT7Segment.h"
#include "BTLampe.h"
#include "BTRegler.h"
#include "BTZeiger.h"
#include "ClassRegistry.h"
#include "ElementBindung.h"
#include "Poti.h"
#include "Slider.h"

void RegisterReglerBauteile() {
  RegisterClass<TBTPoti>();
  RegisterClass<TBTDPoti>();
  RegisterClass<TBTSlider>();
  RegisterClass<TBTDSlider>();
  RegisterClass<TBTZeiger>();
  RegisterClass<TBTLampe>();
  RegisterClass<TBT7Segment>();
  // The digital kinds run their knob or slider from 0 to 255.
  for (const char* digital : {"TBTDPoti", "TBTDSlider"})
    RegisterElementBindung(QString::fromLatin1(digital), [](TIOBauteil*, TFP_Element* e) {
      // One function serves both kinds; the casts find out which element it was given, and any
      // other element stays as it is.
      if (auto* p = dynamic_cast<TPoti*>(e)) p->SetBisteDigital(true);
      if (auto* s = dynamic_cast<TSlider*>(e)) s->SetBisteDigital(true);
    });
}
