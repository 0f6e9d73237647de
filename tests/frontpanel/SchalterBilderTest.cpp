/*
 * Checks the switch pictures for every pairing of five colours and four kinds, switched off and
 * on. SchalterBild, SchalterBildGroesse and SchalterBildNummer have to agree on the picture, its
 * size and its number, and the toggle switch's pictures have to fit the mask that SchalterMaske
 * gives.
 */
#include <gtest/gtest.h>

#include <set>

#include "SchalterBilder.h"

namespace {
const TFarbe kFarben[] = {schwarz, gruen, gelb, rot, blau};
const TSchalterTyp kTypen[] = {Kippschalter, Druckschalter, Wippschalter, Drehschalter};

TEST(SchalterBilder, FortyPicturesOfTheirKindsSize) {
  std::set<int> nummern;
  for (TFarbe f : kFarben)
    for (TSchalterTyp t : kTypen) {
      QImage aus = SchalterBild(f, t, false), an = SchalterBild(f, t, true);
      SCOPED_TRACE(testing::Message() << "colour " << int(f) << " kind " << int(t));
      EXPECT_EQ(aus.size(), SchalterBildGroesse(t));
      EXPECT_EQ(an.size(), SchalterBildGroesse(t));
      EXPECT_NE(aus, an);
      nummern.insert(SchalterBildNummer(f, t, false));
      nummern.insert(SchalterBildNummer(f, t, true));
    }
  // 5 colours x 4 kinds x 2 states; a number used twice would make the set smaller.
  EXPECT_EQ(nummern.size(), 40u);
  // The number is 12100, plus 100 for each colour step, 2 for each kind step and 1 when on: green,
  // push button, on gives 12100 + 100 + 2 + 1 = 12203.
  EXPECT_EQ(SchalterBildNummer(schwarz, Kippschalter, false), 12100);
  EXPECT_EQ(SchalterBildNummer(gruen, Druckschalter, true), 12203);
  EXPECT_EQ(SchalterBildNummer(blau, Drehschalter, true), 12507);
  EXPECT_EQ(SchalterBildGroesse(Kippschalter), QSize(20, 20));
  EXPECT_EQ(SchalterBildGroesse(Druckschalter), QSize(20, 20));
  EXPECT_EQ(SchalterBildGroesse(Wippschalter), QSize(25, 34));
  EXPECT_EQ(SchalterBildGroesse(Drehschalter), QSize(40, 40));
  // Just below the first number, just past black's last one at 12107, past blue's hundred, and 0:
  // each yields a null image.
  for (int n : {12099, 12108, 12600, 0}) EXPECT_TRUE(SchalterBild(n).isNull()) << n;
  EXPECT_NE(SchalterBild(rot, Druckschalter, false), SchalterBild(blau, Druckschalter, false));
}

TEST(SchalterBilder, ToggleSwitchIsBlackWhereItsMaskIsWhite) {
  QImage maske = SchalterMaske();
  ASSERT_EQ(maske.size(), QSize(20, 20));
  int weiss = 0, schwarzePunkte = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) (maske.pixel(x, y) == qRgb(255, 255, 255) ? weiss : schwarzePunkte)++;
  EXPECT_GT(weiss, 0);
  EXPECT_GT(schwarzePunkte, 200);
  EXPECT_EQ(weiss + schwarzePunkte, 400) << "the mask is black and white only";
  for (TFarbe f : kFarben)
    for (bool an : {false, true}) {
      QImage bild = SchalterBild(f, Kippschalter, an);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
          if (maske.pixel(x, y) == qRgb(255, 255, 255)) {
            ASSERT_EQ(bild.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
          }
    }
}
}  // namespace
