#pragma once
#include <QImage>
#include <QSize>
#include <cstdint>

// Colours and kinds of the switch pictures, in the order the records store them.
enum TFarbe : uint8_t { schwarz, gruen, gelb, rot, blau };
enum TSchalterTyp : uint8_t { Kippschalter, Druckschalter, Wippschalter, Drehschalter };

// The bitmap resource numbers: 12100 + 100 x colour + 2 x kind, and 1 more for on.
int SchalterBildNummer(TFarbe farbe, TSchalterTyp typ, bool an);
// The picture of a resource number; a null image for any other number.
QImage SchalterBild(int nummer);
QImage SchalterBild(TFarbe farbe, TSchalterTyp typ, bool an);
// "M_KIPPSCHALTER": white where the toggle switch is transparent, black where
// its picture lies. The toggle pictures are black outside it, so AND with the
// mask and then XOR with the picture lays the switch over any background.
QImage SchalterMaske();
QSize SchalterBildGroesse(TSchalterTyp typ);
