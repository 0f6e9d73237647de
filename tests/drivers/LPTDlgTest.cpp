/*
 * Opens the printer port settings dialog through the components' Eigenschaften and scripts the
 * user's part. A function queued in the dialog host works on the form while it is open and returns
 * how it was closed; the tests then look at the component. Covered are the choice of address
 * button, taking over the address on OK, the texts in both languages and the width of the form.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "LPTDlg.h"
#include "LPTGeraete.h"
#include "PinEdit.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

#include <QListWidget>

namespace {
// Holds the scripted dialog host and puts the global language back after each test, because one of
// them switches it.
struct LptDialog : ::testing::Test {
  ScriptedDialogHost host;
  int sprache = Sprache;
  void TearDown() override { Sprache = sprache; }
};

// What the dialog showed when it opened.
struct Gesehen {
  QString knopf, text, titel;
  bool editAn = false;
  QStringList ports, memo;
};

// Copies everything into plain values, so that the checks can run after Eigenschaften has returned
// and need nothing of the form any more.
Gesehen Sieh(TLPTDlg& d) {
  Gesehen g;
  for (QRadioButton* b : {d.LPT1Btn, d.LPT2Btn, d.AndereBtn})
    if (b->isChecked()) g.knopf = b->objectName();
  g.text = d.PortEdit->text();
  g.editAn = d.PortEdit->isEnabled();
  g.titel = d.windowTitle();
  for (int i = 0; i < d.PinEdit1->PortBox->count(); ++i) g.ports << d.PinEdit1->PortBox->item(i)->text();
  g.memo = d.Memo1->toPlainText().split('\n');
  return g;
}

// Reports what the click really led to: if the form does not accept, the script answers with
// cancel and the address check of the test fails.
int OK(TLPTDlg& d) {
  d.OKBtn->click();
  return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
}
}  // namespace

TEST_F(LptDialog, TheAddressChoosesItsButtonAndAnyOtherIsTheUsersOwnInHex) {
  struct Fall {
    uint16_t adresse;
    const char* knopf;
    // Hex in capitals, filled up to three digits: 0x2F shows as 02F and 0 as 000, while 0xBC00
    // keeps its four.
    const char* text;
    bool editAn;
  } faelle[] = {{0x378, "LPT1Btn", "378", false}, {0x278, "LPT2Btn", "278", false}, {0x3BC, "AndereBtn", "3BC", true},
                {0x2F, "AndereBtn", "02F", true},   {0, "AndereBtn", "000", true},     {0xBC00, "AndereBtn", "BC00", true}};
  for (const Fall& f : faelle) {
    TBTLPT b;
    b.Interface->Adresse = f.adresse;
    Gesehen g;
    host.dialogs.push_back([&](QDialog& d) {
      g = Sieh(static_cast<TLPTDlg&>(d));
      // Closing with cancel means that the address found afterwards must be the one set before.
      return int(mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(g.knopf, f.knopf) << f.adresse;
    EXPECT_EQ(g.text, f.text) << f.adresse;
    EXPECT_EQ(g.editAn, f.editAn) << f.adresse;
    EXPECT_EQ(g.titel, "LPT-Port");
    EXPECT_EQ(g.ports, (QStringList{"LPT-Port Digital-Ausgänge", "LPT-Port Digital-Eingänge"}));
    EXPECT_EQ(b.Interface->Adresse, f.adresse) << "cancel keeps the address";
  }
}

TEST_F(LptDialog, OkTakesTheAddressOfTheEditPassesItDownAndRefreshesTheResourceLine) {
  struct Fall {
    std::function<void(TLPTDlg&)> waehle;
    uint16_t adresse;
    // Resource lines expected after OK. Address 0 is reported as none, and 0x3BC, which is neither
    // LPT 1 nor LPT 2, yields no line at all.
    QStringList belegung;
  } faelle[] = {
      {[](TLPTDlg& d) { d.LPT2Btn->click(); }, 0x278, {"ELV-CSI 7001: LPT 2"}},
      {[](TLPTDlg& d) { d.LPT1Btn->click(); }, 0x378, {"ELV-CSI 7001: LPT 1"}},
      {[](TLPTDlg& d) {
         d.AndereBtn->click();
         // Typed in small letters on purpose; the field has to read them as hex too.
         d.PortEdit->setText("3bc");
       },
       0x3BC, {}},
      {[](TLPTDlg& d) {
         d.AndereBtn->click();
         d.PortEdit->setText("0");
       },
       0, {"ELV-CSI 7001: keine"}},
  };
  for (const Fall& f : faelle) {
    TBTCSI7001 b;
    // Differs from every address chosen below, so a dialog that takes over nothing cannot pass.
    b.Interface->Adresse = 0x300;
    bool editNachLPT = true;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TLPTDlg&>(d);
      f.waehle(dlg);
      // Read before OK while the form is still open: the field is open to typing for an address of
      // the user's own and locked for the two LPT buttons.
      editNachLPT = dlg.PortEdit->isEnabled();
      return OK(dlg);
    });
    b.Eigenschaften();
    EXPECT_EQ(b.Interface->Adresse, f.adresse);
    for (auto& p : b.Interface->Ports) EXPECT_EQ(p->Adresse, f.adresse);
    EXPECT_EQ(b.Interface->Belegung, f.belegung);
    EXPECT_EQ(editNachLPT, f.adresse != 0x278 && f.adresse != 0x378);
  }
}

TEST_F(LptDialog, EachDeviceShowsItsOwnTextInBothLanguages) {
  struct Fall {
    std::function<std::unique_ptr<TBTHardware>()> neu;
    const char* erste[2];
    // Number of memo lines in German and in English; the two texts need not be equally long.
    int zeilen[2];
  } faelle[] = {
      {[] { return std::make_unique<TBTLPT>(); }, {"An einem LPT-Port haben Sie", "The LPT-Port offers twelve"}, {5, 4}},
      {[] { return std::make_unique<TBTELV_Analyzer>(); }, {"Der ELV-Analyzer wird", "The ELV-Analyzer is connected"}, {6, 5}},
      {[] { return std::make_unique<TBTCSI7001>(); }, {"ELV - CSI 7001 Schaltinterface", "ELV - CSI 7001 Interface"}, {6, 6}},
  };
  for (int s : {0, 1}) {
    Sprache = s;
    for (const Fall& f : faelle) {
      auto b = f.neu();
      Gesehen g;
      QString feld, label, knopf;
      host.dialogs.push_back([&](QDialog& d) {
        auto& dlg = static_cast<TLPTDlg&>(d);
        g = Sieh(dlg);
        feld = dlg.FeldTitel->title();
        // The caption is spread over two labels, and joining them checks the wording without
        // fixing where it is split.
        label = dlg.Label1->text() + dlg.Label2->text();
        knopf = dlg.Button2->text();
        return int(mrCancel);
      });
      b->Eigenschaften();
      EXPECT_EQ(g.memo.first(), f.erste[s]);
      EXPECT_EQ(g.memo.size(), f.zeilen[s]) << f.erste[s];
      EXPECT_EQ(feld, s ? "Port address [HEX]" : "Anschluß");
      EXPECT_EQ(label, s ? "Port-address" : "Basis-adresse");
      EXPECT_EQ(knopf, s ? "&Cancel" : "&Abbruch");
    }
  }
}

TEST_F(LptDialog, OpensNarrowLikeTheGenericDialog) {
  TLPTDlg d;
  EXPECT_EQ(d.width(), 181);
  d.OptionsBtn->click();
  EXPECT_EQ(d.width(), 403);
}
