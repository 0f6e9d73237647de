#pragma once
#include <QImage>

// Our own pictures of the knob and the slider knob, drawn in code.

// "XPoti": the knob, 40 x 40, black outside its round body, so that AND with
// the mask and then XOR with the picture lays it over any background.
QImage PotiBild();
// "MPoti": white where the knob is transparent, black where it lies.
QImage PotiMaske();
// "VSLIDER" (26 x 10) for a vertical slider, "HSLIDER" (10 x 26) for a horizontal one.
QImage SliderKnopfBild(bool senkrecht);
