#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// Times of day as day fractions (0 midnight, 0.5 noon), as the class library
// keeps them in its time values; a value outside 0 to 1 counts by its fraction.
double Tageszeit(const QTime& t);
double ZeitAus(int stunde, int minute, int sekunde);
// Hours, minutes and seconds; milliseconds are rounded first, then dropped.
void ZerlegeZeit(double t, int& stunde, int& minute, int& sekunde);
int SekundeDesTages(double t);
QTime ZeitVon(double t);
// 1 Sunday, 2 Monday ... 7 Saturday.
int Wochentag(const QDate& d);
