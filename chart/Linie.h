#pragma once
#include <QRectF>

class TCanvas;

// Cuts the line a-b to the rectangle; false when nothing of it lies inside.
bool SchneideLinie(double& x1, double& y1, double& x2, double& y2, const QRectF& r);
// Draws the part of the line a-b that lies in `r` (logical units), so that
// coordinates far outside never reach the painter.
void ZeichneLinie(TCanvas& c, double x1, double y1, double x2, double y2, const QRectF& r);
