/*
 * Builds the component library files by placing real components on the main sheet and saving that
 * sheet once per file. BiboInhalte supplies the table of file names and class names.
 * GenerateLibraryFiles walks it, creates each class through the registry, stacks the items in one
 * column and hands the sheet to the form's SaveBibo. The form is a shared workspace here: whatever
 * project it holds is replaced, and it is left with a new project at the end. Component classes
 * must be registered before the call, or their entries are passed over.
 */
#include "BiboGenerator.h"

#include <QDir>

#include "ClassRegistry.h"
#include "Form1.h"
#include "IOBauteil.h"
#include "Platine.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and the name pointers in it. A class name must match its registered name, since it is
// looked up as text.
const std::vector<TBiboInhalt>& BiboInhalte() {
  static const std::vector<TBiboInhalt> inhalte = {
      {"anzeigen.bib",
       {"TBTLed", "TBTLedBar", "TBTLampe", "TBT7Segment", "TBTZeiger", "TBTNumDisplay", "TBTTextDisplay",
        "TBTHexDisplay", "TBTCounter", "TBTGraf", "TBTXY", "TBTTabelle"}},
      {"bedien_d.bib", {"TBTSchalter", "TBTTaster", "TBTHexInput", "TBTDPoti", "TBTDSlider", "TBTNumEingabe"}},
      {"bedien_a.bib",
       {"TBTPoti", "TBTSlider", "TBTAnalogSchalter", "TBTAnalogSchalter2", "TBTAnalogTaster", "TBTAnalogTaster2"}},
      {"gatter.bib", {"TBTInverter", "TBTAnd", "TBTNand", "TBTOr", "TBTNor", "TBTExor", "TBTMasse", "TBTVcc"}},
      {"timer.bib", {"TBTTaktgeber", "TBTHiTakt", "TBTMonoFlop", "TBTVerzoegerung", "TBTPowerOnReset"}},
      {"flipflop.bib", {"TBTRSFF", "TBTRSFFZ", "TBTRSFFF", "TBTJKFF", "TBTDFFZ", "TBTDFFF"}},
      {"zaehler.bib",
       {"TBTCNT4", "TBTCNT8", "TBTCNT16", "TBTCNT4D", "TBTCNTL", "TBTCNTL8", "TBTCNTL16", "TBTCNTLD"}},
      {"register.bib",
       {"TBTREG2", "TBTREG4", "TBTREG8", "TBTREG16", "TBTREG2_T", "TBTREG4_T", "TBTREG8_T", "TBTREG16_T"}},
      {"schieber.bib", {"TBTSREG", "TBTSREG8", "TBTSREG16", "TBTSREGL", "TBTSREGL8", "TBTSREGL16"}},
      {"mux.bib",
       {"TBTMUX2", "TBTMUX4", "TBTMUX8", "TBTMUX16", "TBTDMUX2", "TBTDMUX4", "TBTDMUX8", "TBTDMUX16"}},
      {"dekoder.bib", {"TBTBCDDekoder", "TBTSeg7Decoder"}},
      {"arithm.bib", {"TBTADD2", "TBTADD4", "TBTADD8", "TBTVGL4", "TBTVGL8"}},
      {"ramrom.bib", {"TBTRAM", "TBTROM"}},
      {"wandler.bib", {"TBTADC", "TBTDAC"}},
      {"diverses.bib",
       {"TBT_Analyser", "TBTPin", "TBTSound", "TBTRandom", "TBTEXE", "TBtSendMessage", "TBTMesswertRecorder"}},
      {"analog.bib",
       {"TBTFest", "TBTIntegrierer", "TBTDifferenzierer", "TBTAnalogVgl", "TBTSample", "TBTRelais", "TBTTrigger",
        "TBTMittelwert"}},
      {"formeln.bib", {"TBTAdd", "TBTSub", "TBTMul", "TBTDiv", "TBTFormel"}},
      {"uhren.bib", {"TBTStopUhr", "TBTSchaltUhr"}},
      {"dmm.bib", {"TBTDMM", "TBTUSBDMM", "TBTHygroTec", "TBTHT_Feuchte", "TBTHT_Temp16", "TBTSartorius", "TBTP500"}},
      {"relais.bib", {"TBTRelaiskarte", "TBTRelaisSeriell", "TBTConrad8", "TBTConrad8_API", "TBTWatchdogRelaiskarte"}},
      {"kolter.bib",
       {"TBTVModul", "TBTVModulAD", "TBTVModulUSB", "TBTVModulADUSB", "TBTUSB_Counter", "TBT_USB_AD", "TBT_USB_DAC",
        "TBT_USB_IO", "TBT_USB_PROTO"}},
      {"elv.bib", {"TBTELV_Analyzer", "TBTELVInterface", "TBTCSI7001", "TBTCSI7002"}},
      {"modulbus.bib",
       {"TBTM232", "TBTSERAI18", "TBTSERAI18API", "TBTSERAI610", "TBTSERAI610API", "TBTSERAI812", "TBTSERAI812API",
        "TBTADS12", "TBTADS12_API"}},
      {"com.bib",
       {"TBTCOM_SendByte", "TBTCOM_SendText", "TBTCOM_SendValue", "TBTCOM_ReceiveByte", "TBTCOM_ReceiveValue",
        "TBTCOMD", "TBTxcomUSB", "TBTWetter"}},
      {"ports.bib", {"TBTPort_R", "TBTPort_W", "TBTPort16_R", "TBTPort16_W", "TBTLPT", "TBTJoystick"}},
      {"hardware.bib",
       {"TBTCompuLab", "TBTSIOS", "TBTPIO32", "TBTChip8255", "TBTAD12", "TBTOpto_3", "TBTDAC4", "TBTADGVT",
        "TBTPCI_Analog", "TBTPCI_Digital", "TBTADA8", "TBTADA16_2", "TBTCounter1", "TBTDAC416", "TBTMemPIO"}},
  };
  return inhalte;
}

QStringList GenerateLibraryFiles(TForm1& form, const QString& folder) {
  QDir().mkpath(folder);
  QStringList written;
  for (const TBiboInhalt& inhalt : BiboInhalte()) {
    // A new project before each file keeps the components of the previous library out of this one.
    // The sheet pointer is fetched afterwards, in every round.
    form.NeuesProjekt();
    TPlatine* sheet = form.HauptPlatine;
    int y = 300;
    for (const char* klasse : inhalt.Klassen) {
      // An unregistered class takes no space in the column: y stays as it is and the next class
      // gets the place.
      if (!GetClass(QString::fromLatin1(klasse))) continue;
      auto* item = dynamic_cast<TIOBauteil*>(CreateByName(QString::fromLatin1(klasse)));
      if (!item) continue;
      item->X = 300;
      item->Y = y;
      item->LayoutPins();
      // The next item starts 100 below the lower edge of this one, so tall and short components do
      // not overlap. An item at 300 whose bounds end at 420 puts the next one at 520. The pins are
      // laid out before the bounds are read.
      y = item->GetBounds().Bottom + 100;
      sheet->CreatePinStubs(item);
      sheet->NeueNummer(item);
      sheet->Append(item);
      written << QString::fromLatin1(klasse);
    }
    // The save runs even when no class of the entry could be placed.
    form.SaveBibo(QDir(folder).filePath(QString::fromLatin1(inhalt.Datei)));
  }
  form.NeuesProjekt();
  return written;
}
