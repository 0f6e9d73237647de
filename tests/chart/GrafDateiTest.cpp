/*
 * Checks the chart's text file format in both directions against one example object and its exact
 * bytes. Beispiel and kBeispiel describe the same chart, so writing is compared with the bytes and
 * reading with the object. For damaged input, Zeilen cuts the bytes into lines, a test drops or
 * replaces some, and Verbinde joins them for TGrafDatei::Lies. A refused text must leave the
 * target object as it was and give a message, which the tests search for the line number.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "GrafDatei.h"

namespace {
// The four limits are not set here; their defaults appear in the expected text as plus and minus
// 1E+0033 and 1E+0020.
TGrafDatei Beispiel() {
  TGrafDatei d;
  d.Zeitbasis = 3;
  d.XEinheit = "t";
  d.YEinheit = QString::fromUtf8("µV");
  d.XMin = 0;
  d.XMax = 10;
  d.YMin = -10;
  d.YMax = 10;
  d.Headline = "Messung";
  d.Kommentarzeilen = {"erste", "zweite"};
  d.Kurven.push_back({"", "Kurve", 255, {{0, 0.1}, {0.5, -2.5}}});
  d.Kommentare.push_back({"x=1 ; y=2", 1, 2, 0.5, -2.5});
  return d;
}

// The text has 30 lines ending in CR LF. Each list follows its count, so a wrong count shifts the
// meaning of the lines after it. The micro sign is the single byte B5 and not its UTF-8 pair, and
// the empty line before "Kurve" is the curve's empty unit.
const char kBeispiel[] =
    "3\r\n"
    "t\r\n"
    "\xB5V\r\n"
    " 0.00000000000000E+0000\r\n"
    " 1.00000000000000E+0001\r\n"
    "-1.00000000000000E+0001\r\n"
    " 1.00000000000000E+0001\r\n"
    "-1.00000000000000E+0033\r\n"
    " 1.00000000000000E+0033\r\n"
    "-1.00000000000000E+0020\r\n"
    " 1.00000000000000E+0020\r\n"
    "Messung\r\n"
    "2\r\n"
    "erste\r\n"
    "zweite\r\n"
    "1\r\n"
    "\r\n"
    "Kurve\r\n"
    "255\r\n"
    "2\r\n"
    " 0.00000000000000E+0000\r\n"
    " 1.00000000000000E-0001\r\n"
    " 5.00000000000000E-0001\r\n"
    "-2.50000000000000E+0000\r\n"
    "1\r\n"
    "x=1 ; y=2\r\n"
    " 1.00000000000000E+0000\r\n"
    " 2.00000000000000E+0000\r\n"
    " 5.00000000000000E-0001\r\n"
    "-2.50000000000000E+0000\r\n";

// Every field compared; doubles bit for bit.
void ExpectGleich(const TGrafDatei& a, const TGrafDatei& b) {
  EXPECT_EQ(a.Zeitbasis, b.Zeitbasis);
  EXPECT_EQ(a.XEinheit, b.XEinheit);
  EXPECT_EQ(a.YEinheit, b.YEinheit);
  // NaN is not equal to itself, so a chart holding one cannot be compared with this function.
  EXPECT_EQ((std::vector<double>{a.XMin, a.XMax, a.YMin, a.YMax, a.XLowerLimit, a.XUpperLimit, a.YLowerLimit,
                                 a.YUpperLimit}),
            (std::vector<double>{b.XMin, b.XMax, b.YMin, b.YMax, b.XLowerLimit, b.XUpperLimit, b.YLowerLimit,
                                 b.YUpperLimit}));
  EXPECT_EQ(a.Headline, b.Headline);
  EXPECT_EQ(a.Kommentarzeilen, b.Kommentarzeilen);
  // The sizes are asserted before indexing; a mismatch leaves only this function, and the calling
  // test goes on.
  ASSERT_EQ(a.Kurven.size(), b.Kurven.size());
  for (size_t i = 0; i < a.Kurven.size(); ++i) {
    EXPECT_EQ(a.Kurven[i].Einheit, b.Kurven[i].Einheit);
    EXPECT_EQ(a.Kurven[i].Name, b.Kurven[i].Name);
    EXPECT_EQ(a.Kurven[i].Farbe, b.Kurven[i].Farbe);
    ASSERT_EQ(a.Kurven[i].Punkte.size(), b.Kurven[i].Punkte.size());
    for (size_t k = 0; k < a.Kurven[i].Punkte.size(); ++k) {
      EXPECT_EQ(a.Kurven[i].Punkte[k].x, b.Kurven[i].Punkte[k].x);
      EXPECT_EQ(a.Kurven[i].Punkte[k].y, b.Kurven[i].Punkte[k].y);
    }
  }
  ASSERT_EQ(a.Kommentare.size(), b.Kommentare.size());
  for (size_t i = 0; i < a.Kommentare.size(); ++i) {
    EXPECT_EQ(a.Kommentare[i].Text, b.Kommentare[i].Text);
    EXPECT_EQ((std::vector<double>{a.Kommentare[i].LabelX, a.Kommentare[i].LabelY, a.Kommentare[i].PunktX,
                                   a.Kommentare[i].PunktY}),
              (std::vector<double>{b.Kommentare[i].LabelX, b.Kommentare[i].LabelY, b.Kommentare[i].PunktX,
                                   b.Kommentare[i].PunktY}));
  }
}

QList<QByteArray> Zeilen() {
  QList<QByteArray> z = QByteArray(kBeispiel).split('\n');
  // The text ends with a line feed, so split leaves an empty piece at the end that is no line.
  z.removeLast();
  return z;  // each still ends with CR
}

// Puts back the line feeds that split removed; an empty list gives an empty text.
QByteArray Verbinde(const QList<QByteArray>& z) {
  QByteArray t;
  for (const QByteArray& s : z) t += s + '\n';
  return t;
}

TEST(GrafDatei, WritesTheGoldenText) { EXPECT_EQ(Beispiel().Text(), QByteArray(kBeispiel)); }

TEST(GrafDatei, RealsTakeTwentyThreeCharacters) {
  // A sign or blank, one digit, the point, 14 digits, E, the exponent's sign and four digits make
  // 23. Exponents such as -300 fit without widening the field.
  for (double v : {0.1, -0.1, 1599.9, -1e-300, 1e33, 0.30000000000000004}) {
    EXPECT_EQ(GrafZahl(v).size(), 23) << v;
  }
  EXPECT_EQ(GrafZahl(0.1), " 1.00000000000000E-0001");
}

TEST(GrafDatei, ReadsBackWhatItWrote) {
  TGrafDatei d;
  QString fehler;
  ASSERT_TRUE(TGrafDatei::Lies(QByteArray(kBeispiel), d, fehler)) << fehler.toStdString();
  ExpectGleich(d, Beispiel());
  // Writing the object again must give the same bytes, so reading loses nothing that the file
  // holds.
  EXPECT_EQ(d.Text(), QByteArray(kBeispiel));
}

TEST(GrafDatei, ValuesThatAreNoNumbersTravelToo) {
  TGrafDatei d = Beispiel();
  d.Kurven[0].Punkte = {{0, std::numeric_limits<double>::quiet_NaN()}, {0.1, HUGE_VAL}, {0.2, -HUGE_VAL}};
  TGrafDatei r;
  QString fehler;
  ASSERT_TRUE(TGrafDatei::Lies(d.Text(), r, fehler)) << fehler.toStdString();
  ASSERT_EQ(r.Kurven[0].Punkte.size(), 3u);
  EXPECT_TRUE(std::isnan(r.Kurven[0].Punkte[0].y));
  EXPECT_EQ(r.Kurven[0].Punkte[1].y, HUGE_VAL);
  EXPECT_EQ(r.Kurven[0].Punkte[2].y, -HUGE_VAL);
}

TEST(GrafDatei, ReaderAcceptsOtherNotationsAndBareLineFeeds) {
  QList<QByteArray> z = Zeilen();
  for (QByteArray& s : z) s.chop(1);  // LF alone
  // These notations stand for the example's own values 0, 10, -10 and 10, so the result must still
  // equal Beispiel.
  z[3] = "0";
  z[4] = "  +10.  ";
  z[5] = "-1e1";
  z[6] = "1E+0001";
  z[0] = " 3 ";
  TGrafDatei d;
  QString fehler;
  ASSERT_TRUE(TGrafDatei::Lies(Verbinde(z), d, fehler)) << fehler.toStdString();
  ExpectGleich(d, Beispiel());
}

TEST(GrafDatei, TextsWithLineBreaksDoNotShiftTheLinesAfterThem) {
  TGrafDatei d = Beispiel();
  d.Headline = "zwei\r\nZeilen";
  TGrafDatei r;
  QString fehler;
  ASSERT_TRUE(TGrafDatei::Lies(d.Text(), r, fehler)) << fehler.toStdString();
  // CR and LF each become a blank, hence two between the words. A break left in the text would put
  // "Zeilen" where the count of comment lines is expected.
  EXPECT_EQ(r.Headline, "zwei  Zeilen");
  EXPECT_EQ(r.Kurven[0].Punkte.size(), 2u);
}

TEST(GrafDatei, EveryTruncatedFileIsRefusedAndChangesNothing) {
  const QList<QByteArray> z = Zeilen();
  // Runs from no lines up to one less than the whole file. With n lines present, the first one
  // missing is n + 1, and the message must name it.
  for (qsizetype n = 0; n < z.size(); ++n) {
    TGrafDatei d;
    d.Headline = "vorher";
    QString fehler;
    EXPECT_FALSE(TGrafDatei::Lies(Verbinde(z.mid(0, n)), d, fehler)) << n << " lines";
    EXPECT_EQ(d.Headline, "vorher");
    EXPECT_TRUE(d.Kurven.empty());
    EXPECT_TRUE(fehler.contains(QStringLiteral("Zeile %1").arg(n + 1))) << fehler.toStdString();
  }
}

TEST(GrafDatei, DamagedLinesAreRefusedWithTheirLineNumber) {
  struct {
    int zeile;  // from 1
    const char* text;
  } faelle[] = {
      {1, "drei"},
      {1, "3.0"},
      {4, "1,5"},              // a decimal comma
      {5, "zehn"},
      {13, "-1"},              // a negative count
      {13, "2147483647"},      // more comment lines than the file has
      {16, "99999999999999"},  // no 32-bit number
      {19, "rot"},
      {20, "2147483647"},      // more points than the file has
      {22, "1.0e"},
      {25, "x"},
      {27, ""},
  };
  for (const auto& f : faelle) {
    QList<QByteArray> z = Zeilen();
    // The lines from Zeilen keep their CR, so the replacement gets one too.
    z[f.zeile - 1] = QByteArray(f.text) + '\r';
    TGrafDatei d;
    d.Headline = "vorher";
    QString fehler;
    EXPECT_FALSE(TGrafDatei::Lies(Verbinde(z), d, fehler)) << f.zeile << " " << f.text;
    EXPECT_EQ(d.Headline, "vorher");
    EXPECT_FALSE(fehler.isEmpty());
    // A count that the file cannot hold fails where the file ends.
    if (QByteArray(f.text) != "2147483647") {
      EXPECT_TRUE(fehler.contains(QStringLiteral("Zeile %1 ").arg(f.zeile))) << fehler.toStdString();
    }
  }
}

TEST(GrafDatei, FilesThatCannotBeReadOrWrittenGiveAMessage) {
  QTemporaryDir dir;
  const QString name = dir.filePath("a.GRF");
  QString fehler;
  ASSERT_TRUE(Beispiel().Speichere(name, fehler)) << fehler.toStdString();
  TGrafDatei d;
  ASSERT_TRUE(TGrafDatei::Lade(name, d, fehler)) << fehler.toStdString();
  ExpectGleich(d, Beispiel());

  // The directory "fehlt" does not exist, so the file cannot be created.
  EXPECT_FALSE(Beispiel().Speichere(dir.filePath("fehlt/a.GRF"), fehler));
  EXPECT_FALSE(fehler.isEmpty());
  // Cleared so that the message from the failed write cannot pass for one from the read.
  fehler.clear();
  EXPECT_FALSE(TGrafDatei::Lade(dir.filePath("fehlt.GRF"), d, fehler));
  EXPECT_FALSE(fehler.isEmpty());

  QFile f(name);
  // Opening for writing empties the good file, which leaves just two lines of a chart.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("3\r\nt\r\n");
  f.close();
  fehler.clear();
  d.Headline = "vorher";
  EXPECT_FALSE(TGrafDatei::Lade(name, d, fehler));
  // Lade must name the file in its message, which Lies cannot do because it gets only the bytes.
  EXPECT_TRUE(fehler.contains(name)) << fehler.toStdString();
  EXPECT_EQ(d.Headline, "vorher");
}
}  // namespace
