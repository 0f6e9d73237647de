#pragma once
#include <QSize>

class QWidget;

// The forms are laid out in pixels for the fonts they were designed with.
// Where a caption does not fit in the running system's font and style, its
// control grows to fit; the controls right of it and below it move along,
// keeping their spacing (controls that share a left edge stay in one column,
// those that share a top edge in one row), and the container grows with
// them. Controls whose captions fit keep their designed sizes.

// The size a control needs to show its caption whole with the style's
// margins: labels, buttons, check boxes, radio buttons, tool buttons with
// text, group titles and information texts (read-only, without a frame,
// measured from their own width); an empty size for other controls.
QSize Textbedarf(const QWidget& control);

// Fits the controls placed inside `container` (groups and panels first, then
// the container itself). A container with a layout is left to its layout;
// explicitly hidden controls are moved along but push and hold up nothing.
// True when anything changed. Calling it again changes nothing.
bool PasseAnTexte(QWidget& container);

// Gives a widget a new geometry, also past a fixed size; children that
// filled it fill it again.
void SetzeGeometrie(QWidget& w, int x, int y, int breite, int hoehe);
