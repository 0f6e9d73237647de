/*
 * Connects the help, about, web page and zoom commands to the windows and services that carry them
 * out. The zoom tool knows nothing of sheets: BindeZoomTool gives it callbacks, and these act on
 * whichever sheet is AktPlatine at the moment of the click.
 */
#include <QScrollBar>

#include "Form1.h"
#include "Hilfe.h"
#include "InfoDlg.h"
#include "Platine.h"
#include "ProgramFolder.h"
#include "Programmstart.h"
#include "ScrollBoxEx.h"
#include "Stream.h"
#include "ZoomTool.h"

// Help, the about box, the maker's web page and the zoom tool's operations.

void TForm1::IndexClick() {
  THilfe& hilfe = Hilfe();
  // OhneCHM forces the older help file even where HTML help would work.
  if (hilfe.HtmlHelpAvailable() && !OhneCHM) {
    hilfe.HtmlHelpCall(this, FindFileNoCase(Programmpfad, QStringLiteral("Vektrona.CHM")), THilfe::HH_DISPLAY_TOC, 0);
  } else if (OhneCHM) {
    hilfe.WinHelp(this, HilfeDatei(), THilfe::HELP_CONTENTS, 0);
  } else {
    // The HTML help file is there but its control is not.
    hilfe.WinHelp(this, HilfeDatei(), THilfe::HELP_FINDER, 0);
  }
}

QString TForm1::HilfeDatei() const {
  return FindFileNoCase(Programmpfad, QStringLiteral("vektrona.hlp"));
}

void TForm1::InfoClick() {
  TInfoDlg box(this);
  try {
    // If the title picture can't be loaded, the error is shown in place of the box.
    box.LadeTitel(FindFileNoCase(Programmpfad, QStringLiteral("titel.bmp")));
  } catch (const EStreamError& e) {
    ShowException(e);
    return;
  }
  DialogHost().Exec(box);
}

void TForm1::WebPageItemClick() { Programmstart().OeffneDokument(TInfoDlg::WebSeite()); }

void TForm1::ZoomZeigenClick() {
  TZoomTool* z = ZoomTool();
  if (!z) return;
  if (z->isVisible())
    z->close();
  else
    z->show();
}

// The callbacks capture this window, so the tool must not fire them after it is gone.
void TForm1::BindeZoomTool() {
  TZoomTool* z = ZoomTool();
  if (!z) return;
  z->OnZoomPlatine = [this] { ZoomAllBtnClick(); };
  z->OnZoomAll = [this] { ZoomCircuit(); };
  z->OnZoomMarked = [this] { ZoomMarked(); };
  z->OnZoomPlus = [this] { ZoomIn(); };
  z->OnZoomMinus = [this] { ZoomOut(); };
}

void TForm1::ZoomAllBtnClick() {
  if (AktPlatine) AktPlatine->ZoomAll();
}

void TForm1::ZoomCircuit() {
  if (AktPlatine) AktPlatine->ZoomToItems(false);
}

void TForm1::ZoomMarked() {
  if (AktPlatine) AktPlatine->ZoomToItems(true);
}

// The visible centre in sheet coordinates: a view 800 wide, scrolled by 300, gives x = 400 + 300 =
// 700. Zooming in and out works around this point.
QPoint TForm1::SichtMitte() const {
  const QWidget* sicht = PlatineScrollbox->viewport();
  return {sicht->width() / 2 + PlatineScrollbox->HorzPosition(), sicht->height() / 2 + PlatineScrollbox->VertPosition()};
}

void TForm1::ZoomIn() {
  if (AktPlatine) AktPlatine->ZoomInAt(SichtMitte());
}

void TForm1::ZoomOut() {
  if (AktPlatine) AktPlatine->ZoomOutAt(SichtMitte());
}
