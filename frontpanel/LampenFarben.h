#pragma once
#include <QStringList>

#include "Colors.h"

// The eight colours that the lamp and the seven-segment dialogs offer, in
// their list order: the lit colour and, for the segments, the dark one.
struct TLampenFarbe {
  const char* deutsch;
  const char* englisch;
  TColor hell, dunkel;
};

inline constexpr TLampenFarbe kLampenFarben[] = {
    {"grau", "Grey", clSilver, clGray},      {"rot", "Red", clRed, clMaroon},
    {"grün", "Green", clLime, clGreen},      {"gelb", "Yellow", clYellow, clOlive},
    {"blau", "Blue", clBlue, clNavy},        {"rosa", "Pink", clFuchsia, clPurple},
    {"türkis", "Turquoise", clAqua, clTeal}, {"weiß", "White", clWhite, clSilver},
};

// The list's texts in the current language; the segment dialog writes the English ones in lower case.
QStringList LampenFarbNamen(bool kleinEnglisch);
// The list place of a lit colour, -1 when the list does not have it.
int LampenFarbIndex(TColor hell);
