/*
 * Tests the annotations that a double-click puts on the plot area, and the dialog that edits them.
 * The fixture sets up a view in which pixels and values convert easily, and DoppelklickAuf creates
 * a label through a real mouse event. Dialogs are not answered by a user: a test queues a function
 * in host.dialogs, which fills in the fields when Bearbeiten opens the dialog and returns its
 * result, and the host records titles and messages. Labels belong to g.Raster, so pointers to them
 * end with FreeKommentare or with the tick that removes marked ones.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GrafTestHelfer.h"
#include "Kommentar.h"
#include "KommentarDlg.h"
#include "NumberText.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"

using namespace grafttest;

namespace {
// PixelToX(c) = c and PixelToY(r) = 201 - r on the plot area.
class Kommentare : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the separator, so that the expected texts do not depend on the system's settings.
    SetDecimalSeparator('.');
    Groesse(g);
    g.SetTimeMode(false);
    g.SetRange(0, 501, 0, 201);
  }
  // The separator outlives the fixture, so the one set here must not leak into later tests.
  void TearDown() override { SetDecimalSeparator(QChar()); }
  // Returns the label the double-click created, or nullptr if the list did not grow. The plot area
  // keeps ownership.
  TKommentar* DoppelklickAuf(QPoint p) {
    const size_t vorher = g.Raster->Kommentare.size();
    QTest::mouseDClick(g.Raster, Qt::LeftButton, {}, p);
    return g.Raster->Kommentare.size() > vorher ? g.Raster->Kommentare.back() : nullptr;
  }
  // The cast to a reference throws if another kind of dialog was opened, so a wrong dialog cannot
  // pass unnoticed.
  static TKommentarDlg& Dlg(QDialog& d) { return dynamic_cast<TKommentarDlg&>(d); }
  TGraf g;
  ScriptedDialogHost host;
};

TEST_F(Kommentare, ADoubleClickAnnotatesThePointUnderTheMouse) {
  struct {
    bool timeMode;
    double xmax;
    const char* text;
    double x;
  } faelle[] = {
      {false, 501, "x=100 ; y=150", 100},
      {true, 501, "1:40 ; y=150", 100},   // the view reaches outside (-60, 60): a time
      {true, 50.1, "x=10 ; y=150", 10},   // inside: a number
  };
  for (auto& f : faelle) {
    g.Raster->FreeKommentare();
    g.SetTimeMode(f.timeMode);
    g.SetRange(0, f.xmax, 0, 201);
    // Row 51 gives y = 201 - 51 = 150. Column 100 gives x = 100 in the wide views, and 100 * 50.1
    // / 501 = 10 in the narrow one.
    TKommentar* k = DoppelklickAuf({100, 51});
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Caption(), f.text);
    EXPECT_DOUBLE_EQ(k->PunktX, f.x);
    EXPECT_DOUBLE_EQ(k->PunktY, 150);
    // The label starts 10 pixels right of and below the click, at (110, 61), but is stored in
    // world values so that it can follow the view.
    EXPECT_DOUBLE_EQ(k->LabelX, g.Raster->PixelToX(110));
    EXPECT_DOUBLE_EQ(k->LabelY, g.Raster->PixelToY(61));
    EXPECT_EQ(k->parentWidget(), g.PlotPanel);
    // The label is a child of the panel, not of the plot area, hence the plot area's offset.
    EXPECT_EQ(k->pos(), QPoint(g.Raster->XToPixel(k->LabelX), g.Raster->YToPixel(k->LabelY)) + g.Raster->pos());
    EXPECT_EQ(k->Font.Name, "Arial");
    EXPECT_EQ(k->Font.Height, 12);
    EXPECT_EQ(k->Color, clWhite);
  }
  SetDecimalSeparator(',');
  g.SetTimeMode(false);
  g.SetRange(0, 50.1, 0, 20.1);
  // 125 * 50.1 / 501 = 12.5 and 20.1 - 101 * 20.1 / 201 = 10. The comma appears in the text
  // because the separator was changed before the click.
  EXPECT_EQ(DoppelklickAuf({125, 101})->Caption(), "x=12,5 ; y=10");
}

TEST_F(Kommentare, LabelsFollowTheViewAndTheirLeaderLinesEndAtTheLabelsCentre) {
  TKommentar* k = DoppelklickAuf({100, 51});
  g.SetRange(50, 551, -50, 151);
  EXPECT_EQ(k->pos(), QPoint(g.Raster->XToPixel(k->LabelX), g.Raster->YToPixel(k->LabelY)) + g.Raster->pos());
  // Grabs the plot area alone. The label is a child of the panel, so it is not in the picture and
  // cannot be mistaken for its line.
  const QImage bild = g.Raster->grab().toImage();
  // The leader line runs from the point (column 50, row 51 in the new view) to the label's centre.
  const QPoint punkt(g.Raster->XToPixel(k->PunktX), g.Raster->YToPixel(k->PunktY));
  const QPoint mitte(g.Raster->XToPixel(k->LabelX) + k->width() / 2, g.Raster->YToPixel(k->LabelY) + k->height() / 2);
  // A straight line must pass through the middle of its two ends; the 3 x 3 square around it
  // allows for rounding.
  const QPoint halb = (punkt + mitte) / 2;
  EXPECT_GT(Zaehle(bild, QRect(halb - QPoint(1, 1), QSize(3, 3)), Dunkel), 0);
  // Twelve pixels below the line the picture must be light again, so a dark area does not pass for
  // a line.
  EXPECT_FALSE(Dunkel(bild.pixelColor(halb + QPoint(0, 12))));
}

TEST_F(Kommentare, WhileRecordingADoubleClickAddsNoneButLabelsStillOpenTheirDialog) {
  TKommentar* k = DoppelklickAuf({100, 51});
  g.Raster->Busy = true;
  EXPECT_FALSE(DoppelklickAuf({200, 51}));
  // No answer is queued for this dialog; the recorded title is enough to show that it opened.
  QTest::mouseDClick(k, Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_EQ(host.dialogTitles.size(), 1u);
  EXPECT_EQ(host.dialogTitles[0], "Beschriftung bearbeiten");
}

TEST_F(Kommentare, DraggingALabelMovesItAndItsWorldPosition) {
  TKommentar* k = DoppelklickAuf({100, 51});
  const QPoint vorher = k->pos();
  QTest::mousePress(k, Qt::LeftButton, {}, QPoint(3, 3));
  // Built by hand so that the move reports the left button as held. From the press at (3, 3) to
  // (23, 13) the label has to travel (20, 10).
  QMouseEvent bewegung(QEvent::MouseMove, QPointF(23, 13), k->mapToGlobal(QPointF(23, 13)), Qt::NoButton,
                       Qt::LeftButton, {});
  QCoreApplication::sendEvent(k, &bewegung);
  QTest::mouseRelease(k, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(k->pos(), vorher + QPoint(20, 10));
  // The label's position counts from the panel, while PixelToX expects columns of the plot area,
  // so the plot area's offset is taken off.
  EXPECT_DOUBLE_EQ(k->LabelX, g.Raster->PixelToX(k->x() - g.Raster->x()));
  EXPECT_DOUBLE_EQ(k->LabelY, g.Raster->PixelToY(k->y() - g.Raster->y()));
  EXPECT_DOUBLE_EQ(k->PunktX, 100) << "the point stays";
  // The move right after a double-click only ends the drag.
  k->JustDoubleClicked = true;
  QTest::mousePress(k, Qt::LeftButton, {}, QPoint(3, 3));
  QCoreApplication::sendEvent(k, &bewegung);
  EXPECT_FALSE(k->Dragging);
  EXPECT_EQ(k->pos(), vorher + QPoint(20, 10));
}

TEST_F(Kommentare, TheDialogShowsTheAnnotationAndOKTakesTextAndPoint) {
  TKommentar* k = DoppelklickAuf({100, 51});
  // Only queued here; it runs inside k->Bearbeiten(), and its return value becomes the dialog's
  // result.
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = Dlg(d);
    EXPECT_EQ(dlg.EditX->text(), "100");
    EXPECT_EQ(dlg.EditY->text(), "150");
    EXPECT_EQ(dlg.EditText->text(), "x=100 ; y=150");
    dlg.EditText->setText("Spitze");
    dlg.EditX->setText("200");
    // Blanks around the number are accepted.
    dlg.EditY->setText(" 20.5 ");
    return int(mrOk);
  });
  k->Bearbeiten();
  EXPECT_EQ(k->Caption(), "Spitze");
  EXPECT_DOUBLE_EQ(k->PunktX, 200);
  EXPECT_DOUBLE_EQ(k->PunktY, 20.5);
  // Cancel changes nothing.
  host.dialogs.push_back([](QDialog& d) {
    Dlg(d).EditText->setText("anders");
    return int(mrCancel);
  });
  k->Bearbeiten();
  EXPECT_EQ(k->Caption(), "Spitze");
  // The point is shown with four digits and takes the rounded value on OK.
  k->PunktX = 1.23456;
  host.dialogs.push_back([](QDialog& d) {
    EXPECT_EQ(Dlg(d).EditX->text(), "1.235");
    return int(mrOk);
  });
  k->Bearbeiten();
  EXPECT_DOUBLE_EQ(k->PunktX, 1.235);
}

TEST_F(Kommentare, APointThatIsNoNumberIsReportedAndChangesNothing) {
  TKommentar* k = DoppelklickAuf({100, 51});
  // Changed after the label was created and before the dialog opens, so the dialog's fields are
  // read with a comma.
  SetDecimalSeparator(',');
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = Dlg(d);
    dlg.EditText->setText("neu");
    dlg.EditX->setText("1.5");  // the system separator is ","
    // The OK button keeps the dialog open.
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.result(), 0);
    // Forces an OK past the button. Bearbeiten must check the fields again, which gives the second
    // message, and take neither the number nor the text "neu".
    return int(mrOk);
  });
  k->Bearbeiten();
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text,
            "Das Feld „kommentierter Punkt, x-Wert“ nimmt „1.5“ nicht an. Es nimmt eine Zahl von -1,7976931E308 bis "
            "1,7976931E308.");
  EXPECT_EQ(host.messages[0].caption, "Beschriftung bearbeiten");
  EXPECT_EQ(k->Caption(), "x=100 ; y=150");
  EXPECT_DOUBLE_EQ(k->PunktX, 100);
  host.dialogs.push_back([](QDialog& d) {
    Dlg(d).EditX->setText("1,5");
    // With a valid number the button ends the dialog itself, so its own result is returned.
    Dlg(d).OKBtn->click();
    return d.result();
  });
  k->Bearbeiten();
  EXPECT_DOUBLE_EQ(k->PunktX, 1.5);
}

TEST_F(Kommentare, DeletingFromTheDialogFreesTheLabelOnTheNextTimerTick) {
  TKommentar* erster = DoppelklickAuf({100, 51});
  // A QPointer turns null when the label is destroyed, which makes the moment of freeing visible.
  QPointer<TKommentar> k = DoppelklickAuf({300, 100});
  host.dialogs.push_back([](QDialog& d) {
    Dlg(d).LoeschenBtn->click();
    return d.result();
  });
  k->Bearbeiten();
  // The button only marks the label and starts the timer. The dialog can be opened from the
  // label's own double-click, and freeing it at once would leave that handler running in a dead
  // object.
  EXPECT_TRUE(k->Loeschen);
  EXPECT_TRUE(g.Raster->LoeschTimer->isActive());
  EXPECT_EQ(g.Raster->LoeschTimer->interval(), 50);
  ASSERT_TRUE(k) << "never freed within its own event";
  // Called directly rather than waiting 50 ms. It frees the marked label, keeps the other one and
  // stops the timer.
  g.Raster->LoeschTimerTick();
  EXPECT_FALSE(k);
  ASSERT_EQ(g.Raster->Kommentare.size(), 1u);
  EXPECT_EQ(g.Raster->Kommentare[0], erster);
  EXPECT_FALSE(g.Raster->LoeschTimer->isActive());
  // Starts another round with nothing marked.
  g.Raster->DeleteMarked();
  g.Raster->LoeschTimerTick();
  EXPECT_EQ(g.Raster->Kommentare.size(), 1u) << "a tick without a marked label frees nothing";
  EXPECT_FALSE(g.Raster->LoeschTimer->isActive());
}

TEST_F(Kommentare, DefaultTextAndFontButtons) {
  TKommentar* k = DoppelklickAuf({100, 51});
  const QSize klein = k->size();
  // Plays the font dialog: it changes the font data in place, and true means accepted.
  host.font = [](TFontData& f) {
    f.Height = 24;
    f.Style = fsBold;
    return true;
  };
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = Dlg(d);
    dlg.EditX->setText("1.5");
    dlg.EditY->setText("-2");
    dlg.StandardBtn->click();
    // The text is built from the values now in the fields, not from the stored point. It stays a
    // plain number although time mode is on and the view reaches 501.
    EXPECT_EQ(dlg.EditText->text(), "x=1.5 ; y=-2");
    dlg.FontBtn->click();
    return int(mrCancel);
  });
  g.SetTimeMode(true);
  k->Bearbeiten();
  // The font dialog works on the label's font: kept although the dialog was cancelled.
  EXPECT_EQ(k->Font.Height, 24);
  EXPECT_EQ(k->Font.Style, fsBold);
  EXPECT_GT(k->height(), klein.height());
  // Cancel did discard the new default text, unlike the font.
  EXPECT_EQ(k->Caption(), "x=100 ; y=150");
}

TEST_F(Kommentare, DialogTextsInBothLanguages) {
  struct {
    int sprache;
    QStringList texte;
  } faelle[] = {
      {0,
       {"Beschriftung bearbeiten", "kommentierter Punkt", "   Beschriftung &löschen", "&Standardtext", "x-Wert:",
        "y-Wert:", "Text:", "Schri&ftart...", "&OK", "&Abrechen"}},
      {1,
       {"Edit inscription", "Point", "      Delete inscription", "Default inscription", "x-value:", "y-value:", "Text:",
        "&Font...", "&OK", "&Cancel"}},
  };
  for (auto& f : faelle) {
    Sprache = f.sprache;
    // Built anew for each language, after Sprache is set. The expected texts include the leading
    // blanks and the & of the shortcuts.
    TKommentarDlg d;
    EXPECT_EQ((QStringList{d.windowTitle(), d.GroupBox1->title(), d.LoeschenBtn->text(), d.StandardBtn->text(),
                           d.LabelX->text(), d.LabelY->text(), d.LabelText->text(), d.FontBtn->text(), d.OKBtn->text(),
                           d.CancelBtn->text()}),
              f.texte);
    EXPECT_TRUE(d.OKBtn->isDefault());
  }
  // Sprache is global, so it goes back to the value the other tests expect.
  Sprache = 0;
}

TEST_F(Kommentare, AChartClearedWhileTheDialogIsOpenLosesTheLabelSafely) {
  TKommentar* k = DoppelklickAuf({100, 51});
  host.dialogs.push_back([this](QDialog& d) {
    // Destroys the label whose dialog is open; k must not be used from here on. The font button
    // and the OK that follow have to cope without it.
    g.Raster->FreeKommentare();
    Dlg(d).FontBtn->click();
    return int(mrOk);
  });
  // Opened by the mouse, so that the label's own event handler is still running when the label
  // goes.
  QTest::mouseDClick(k, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(g.Raster->Kommentare.empty());
}

TEST_F(Kommentare, FreeKommentareRemovesAllLabels) {
  QPointer<TKommentar> a = DoppelklickAuf({100, 51}), b = DoppelklickAuf({200, 51});
  g.Raster->FreeKommentare();
  EXPECT_TRUE(g.Raster->Kommentare.empty());
  // Both are gone at once; unlike the delete button, this waits for no timer tick.
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}
}  // namespace
