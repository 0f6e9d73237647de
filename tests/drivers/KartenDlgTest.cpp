/*
 * Asks eight card interfaces in turn for their settings dialog and measures the form narrow,
 * widened and narrow again. Each dialog is linked to its interface through the Dialog pointer
 * before getKonfigData fills it, and OptionsBtn toggles the width while the height has to stay
 * put.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ADAKarten.h"
#include "AnalogKarten.h"
#include "DigitalKarten.h"
#include "Karte8255.h"
#include "KartenDlg.h"
#include "KleineSchrift.h"
#include "PinEdit.h"
#include "ZaehlerKarten.h"

TEST(CardDialogs, EachOpensNarrowWithItsHeightAndWidensToShowThePinEditor) {
  // Where the captions fit, the forms keep their designed sizes.
  TKleineSchrift schrift;
  struct Fall {
    std::function<std::unique_ptr<TIOInterface>()> neu;
    const char* name;
    // Height in both states and width once widened; the narrow width is 181 for every card.
    int hoehe, breit;
  } faelle[] = {
      {[] { return std::make_unique<T8255Interface>(); }, "Dlg8255", 344, 395},
      {[] { return std::make_unique<TAD12LC>(); }, "AD12LC_Dlg", 308, 395},
      {[] { return std::make_unique<TPCIDigitalkarte>(); }, "PCID_Dlg", 317, 403},
      {[] { return std::make_unique<TADGVT>(); }, "ADGVT_Dlg", 308, 395},
      {[] { return std::make_unique<TPCIAnalogkarte>(); }, "PCIA_Dlg", 308, 395},
      {[] { return std::make_unique<TDAC416>(); }, "DAC416_Dlg", 308, 395},
      {[] { return std::make_unique<TADA162>(); }, "ADA162DLG", 317, 403},
      {[] { return std::make_unique<TCounter1>(); }, "Counter1Dlg", 317, 403},
  };
  for (const Fall& f : faelle) {
    auto io = f.neu();
    auto d = io->CreateKonfigDialog();
    ASSERT_TRUE(d);
    auto* dlg = dynamic_cast<TKartenDlg*>(d.get());
    ASSERT_TRUE(dlg) << f.name;
    // As it opens: filled by its card, then shown.
    io->Dialog = dlg;
    io->getKonfigData();
    dlg->show();
    EXPECT_EQ(dlg->objectName(), f.name);
    EXPECT_EQ(dlg->width(), 181) << f.name;
    EXPECT_EQ(dlg->height(), f.hoehe) << f.name;
    // The first click widens the form and sets Erweitert, the second has to bring back exactly
    // 181, so the toggle leaves no remainder.
    dlg->OptionsBtn->click();
    EXPECT_EQ(dlg->width(), f.breit) << f.name;
    EXPECT_EQ(dlg->height(), f.hoehe) << f.name;
    EXPECT_TRUE(dlg->Erweitert);
    dlg->OptionsBtn->click();
    EXPECT_EQ(dlg->width(), 181) << f.name;
    // Nothing lies beyond the form or over another control's place.
    EXPECT_LE(dlg->Memo1->geometry().bottom(), f.hoehe) << f.name;
    EXPECT_GE(dlg->Memo1->height(), 30) << f.name;
    EXPECT_LT(dlg->OptionsBtn->geometry().bottom(), dlg->OkKnopf->y()) << f.name;
    // d is declared after io and is destroyed first, so the raw pointer is cleared while the
    // dialog still exists.
    io->Dialog = nullptr;
  }
}
