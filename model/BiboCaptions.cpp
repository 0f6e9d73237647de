/*
 * Answers caption queries for component classes from one constant table with a German and an
 * English column. GetCaption is the central step: it finds the row through a hash built on first
 * use and decodes the column asked for. GetCaptionLine and AlleCaptions both go through it, so an
 * unknown class or language number gives an empty text in all three. The texts keep their line
 * break as "\r" until a caller splits or joins them.
 */
#include <QHash>

#include "Bibo.h"

namespace {
// The members point to string literals, which live as long as the program, so rows own nothing and
// can be shared by address. Conversion to QString is left to the lookup.
struct CaptionRow {
  // The key of the row, compared with case: "TBtSendMessage" is found only in exactly this
  // spelling. The TBibo methods that take a component pass its ClassName() here, so renaming a
  // class without its row leaves the component with an empty caption.
  const char* klasse;
  // Decoded as UTF-8, which matters for texts such as "Zähler". Use at most one "\r": painting and
  // GetCaptionLine split at the first one only, so a second would stay inside the lower line.
  const char* deutsch;
  // Its line break is independent of the German one: "Numerisches\rDisplay" has two lines,
  // "Numeric display" has one. Code that lays out captions has to look at the text of the language
  // in use.
  const char* englisch;
};

// One row per component class, in palette order; "\r" breaks a caption into two lines.
const CaptionRow kCaptions[] = {
    {"TBTLed", "LED", "LED"},
    {"TBTSchalter", "Schalter", "Switch"},
    {"TBTTaster", "Taster", "Push button"},
    {"TBTPoti", "Poti", "Potentiometer"},
    {"TBTSlider", "Schieberegler", "Slider"},
    {"TBTZeiger", "Zeigerinstrument", "Meter"},
    {"TBTNumDisplay", "Numerisches\rDisplay", "Numeric display"},
    {"TBTCounter", "Zähler-\rAnzeige", "Counter\rdisplay"},
    {"TBTLedBar", "LED-Bar", "LED bar"},
    {"TBTTaktgeber", "Taktgenerator", "Pulse generator"},
    {"TBTHiTakt", "Schneller\rTaktgenerator", "Fast pulse\rgenerator"},
    {"TBTInverter", "Inverter", "Inverter"},
    {"TBTAnd", "UND-Gatter", "AND gate"},
    {"TBTNand", "NAND-Gatter", "NAND gate"},
    {"TBTOr", "ODER-Gatter", "OR gate"},
    {"TBTNor", "NOR-Gatter", "NOR gate"},
    {"TBTExor", "EXOR-Gatter", "EXOR gate"},
    {"TBTGraf", "Y(t)-Schreiber", "Y(t)-Device"},
    {"TBTRSFF", "RS-FF", "RS-FF"},
    {"TBTRSFFZ", "RS-FF\r(zustandsgest.)", "RS-FF\rwith clock"},
    {"TBTRSFFF", "RS-FF\r(flankengest.)", "RS-FF\r(master-slave)"},
    {"TBTJKFF", "JK-FF\r(flankengest.)", "JK-FF\r(master-slave)"},
    {"TBTDFFZ", "D-FF\r(zustandsgest.)", "D-FF\r(transparent latch)"},
    {"TBTDFFF", "D-FF\r(flankengest.)", "D-FF\r(master-slave)"},
    {"TBTCNT4", "4-bit Zähler", "Counter\r(4 bit)"},
    {"TBTCNT8", "8-bit Zähler", "Counter\r(8 bit)"},
    {"TBTCNT16", "16-bit Zähler", "Counter\r(16 bit)"},
    {"TBTCNT4D", "4-bit Zähler\r(dekade)", "Decade counter\r(4 bit)"},
    {"TBTCNTL", "4-bit Zähler\r(ladbar)", "Counter\rwith load (4 bit)"},
    {"TBTCNTL8", "8-bit Zähler\r(ladbar)", "Counter (8 bit)\rwith load"},
    {"TBTCNTL16", "16-bit Zähler\r(ladbar)", "Counter (16 bit)\rwith load"},
    {"TBTCNTLD", "4-bit Zähler\r(dekade, ladbar)", "Decade counter\rwith load (4 bit)"},
    {"TBTSREG", "Schieberegister\r(4 bit)", "Shift register\r(4 bit)"},
    {"TBTSREG8", "Schieberegister\r(8 bit)", "Shift register\r(8 bit)"},
    {"TBTSREG16", "Schieberegister\r(16 bit)", "Shift register\r(16 bit)"},
    {"TBTSREGL", "Schieberegister\r(4 bit, ladbar)", "Shift register\rwith load(4 bit)"},
    {"TBTSREGL8", "Schieberegister\r(8 bit, ladbar)", "Shift register\rwith load(8 bit)"},
    {"TBTSREGL16", "Schieberegister\r(16 bit, ladbar)", "Shift register\rwith load(16 bit)"},
    {"TBTMUX2", "2-Kanal\rMultiplexer", "2-Channel\rMultiplexer"},
    {"TBTMUX4", "4-Kanal\rMultiplexer", "4-Channel\rMultiplexer"},
    {"TBTMUX8", "8-Kanal\rMultiplexer", "8-Channel\rMultiplexer"},
    {"TBTMUX16", "16-Kanal\rMultiplexer", "16-Channel\rMultiplexer"},
    {"TBTDMUX2", "2-Kanal\rDemultiplexer", "2-Channel\rDemultiplexer"},
    {"TBTDMUX4", "4-Kanal\rDemultiplexer", "4-Channel\rDemultiplexer"},
    {"TBTDMUX8", "8-Kanal\rDemultiplexer", "8-Channel\rDemultiplexer"},
    {"TBTDMUX16", "16-Kanal\rDemultiplexer", "16-Channel\rDemultiplexer"},
    {"TBTREG2", "2-bit Register", "Register (2 bit)"},
    {"TBTREG4", "4-bit Register", "Register (4 bit)"},
    {"TBTREG8", "8-bit Register", "Register (8 bit)"},
    {"TBTREG16", "16-bit Register", "Register (16 bit)"},
    {"TBTADD2", "2-bit-Volladdierer", "Full adder (2 bit)"},
    {"TBTADD4", "4-bit-Volladdierer", "Full adder (4 bit)"},
    {"TBTADD8", "8-bit-Volladdierer", "Full adder (8 bit)"},
    {"TBTVGL4", "4-bit Vergleicher", "Comparator (4 bit)"},
    {"TBTVGL8", "8-bit Vergleicher", "Comparator (8 bit)"},
    {"TBTHexInput", "HEX-Eingabe", "HEX selector"},
    {"TBTHexDisplay", "HEX-Anzeige", "HEX display"},
    {"TBTTextDisplay", "Text-\rAnzeige", "Text display"},
    {"TBTROM", "ROM (1024 x 8)", "ROM (1024 x 8)"},
    {"TBTRAM", "RAM (256 x 8)", "RAM (256 x 8)"},
    {"TBTDPoti", "Poti, digital", "Potentiometer\r(digital)"},
    {"TBTDSlider", "Schieberegler\rdigital", "Slider (digital)"},
    {"TBTMasse", "Masse", "Ground"},
    {"TBT_Analyser", "8-Kanal-Analyser", "Logic analyser"},
    {"TBTPin", "Pin (Makros)", "Macro pin"},
    {"TBTVerzoegerung", "Verzoegerung", "Delay"},
    {"TBTMonoFlop", "Monoflop", "Monoflop"},
    {"TBTPowerOnReset", "Power-On-\rReset", "Power-on\rreset"},
    {"TBTAdd", "Addierer", "Addition"},
    {"TBTSub", "Subtrahierer", "Subtraction"},
    {"TBTMul", "Multiplizierer", "Multiplication"},
    {"TBTDiv", "Dividierer", "Division"},
    {"TBTFormel", "Formel\runiversell", "Formula"},
    {"TBTADC", "A/D-Wandler", "A/D converter"},
    {"TBTDAC", "D/A-Wandler", "D/A converter"},
    {"TBTCompuLab", "CompuLab\rInterface", "CompuLab\rinterface"},
    {"TBTSIOS", "SIOS\rInterface", "SIOS\rinterface"},
    {"TBTPIO32", "PIO 32\rI/O-Karte", "PIO 32\rI/O card"},
    {"TBTELV_Analyzer", "ELV\rAnalyzer", "ELV\ranalyser"},
    {"TBTLPT", "Druckerport\r(LPT)", "Printer port\r(LPT)"},
    {"TBTRelaiskarte", "Relaiskarte\ran LPT", "Relay card\r(parallel)"},
    {"TBTChip8255", "8255-\rInterface", "8255\rinterface"},
    {"TBTIntegrierer", "Integrierer", "Integrator"},
    {"TBTDifferenzierer", "Differenzierer", "Differentiator"},
    {"TBTFest", "Festwert", "Constant value"},
    {"TBTSound", "Sound-Modul", "Sound modul"},
    {"TBTAnalogVgl", "Analog-\rVergleicher", "Analogue\rcomparator"},
    {"TBTSample", "Sample & Hold", "Sample & hold"},
    {"TBTAnalogSchalter", "Schalter", "Switch"},
    {"TBTAnalogTaster", "Taster", "Push button"},
    {"TBTRelais", "Relais", "Relay"},
    {"TBTDMM", "Multimeter\r(seriell)", "Multimeter\r(serial)"},
    {"TBTTrigger", "Trigger", "Trigger"},
    {"TBTStopUhr", "Stoppuhr", "Stopwatch"},
    {"TBTSchaltUhr", "Schaltuhr", "Time switch"},
    {"TBTTabelle", "Tabelle", "Table"},
    {"TBTXY", "X-Y-Schreiber", "X-Y plotter"},
    {"TBTHygroTec", "Hygrotec\rFeuchtemesser", "Hygrotec\rhygrometer"},
    {"TBTAD12", "12-bit\rA/D-Karte", "12-bit\rA/D card"},
    {"TBTOpto_3", "Opto-\rKarte", "Opto\rcard"},
    {"TBTDAC4", "D/A-Karte\r(4 Kanäle)", "D/A card\r(4 channels)"},
    {"TBTADGVT", "A/D-Karte\rGVT", "A/D card\rGVT"},
    {"TBTPCI_Analog", "PCI-Karte\ranalog", "PCI card\ranalogue"},
    {"TBTPCI_Digital", "PCI-Karte\rdigital", "PCI card\rdigital"},
    {"TBTPort_W", "Port schreiben\r(8 bit)", "Port (Write)"},
    {"TBTPort_R", "Port lesen\r(8 bit)", "Port (Read)"},
    {"TBTPort16_R", "Port lesen\r(16 bit)", "16-bit-Port (Read)"},
    {"TBTPort16_W", "Port schreiben\r(16 bit)", "16-bit-Port (Write)"},
    {"TBTSartorius", "Sartorius\rWaage", "Sartorius\rbalance"},
    {"TBTConrad8", "CONRAD\r8-Kanal", "CONRAD\r8-Channel"},
    {"TBTConrad8_API", "CONRAD\r8-Kanal", "CONRAD\r8-Channel"},
    {"TBTRelaisSeriell", "Relaiskarte\rseriell", "Relay card\r(serial)"},
    {"TBTCOM_SendByte", "COM\rByte senden", "COM\rSend byte"},
    {"TBTCOM_SendText", "COM\rBytefolge senden", "COM\rSend bytes"},
    {"TBTCOM_SendValue", "COM\rZahl senden", "COM\rSend number"},
    {"TBTCOM_ReceiveByte", "COM\rByte empf.", "COM\rReceive byte"},
    {"TBTCOM_ReceiveValue", "COM\rZahl empf.", "COM\rReceive number"},
    {"TBTAnalogTaster2", "Taster", "Push button"},
    {"TBTAnalogSchalter2", "Schalter", "Switch"},
    {"TBTMesswertRecorder", "Messwert-\rRecorder", "Data\rrecorder"},
    {"TBTMittelwert", "Mittelwert", "Mean value"},
    {"TBTBCDDekoder", "BCD-Dekoder", "BCD decoder"},
    {"TBTLampe", "Plastikleuchte", "Plastic lamp"},
    {"TBT7Segment", "7-Segment-\rAnzeige", "7-Segment \rDisplay"},
    {"TBTSeg7Decoder", "7-Segment-\rDekoder", "7-Segment \rDecoder"},
    {"TBTSERAI18", "SERAI 1/8\rA/D-Wandler", "SERAI 1/8\rA/D converter"},
    {"TBTSERAI18API", "SERAI 1/8\rA/D-Wandler", "SERAI 1/8\rA/D converter"},
    {"TBTSERAI610", "SERAI 6/10\rA/D-Wandler", "SERAI 6/10\rA/D converter"},
    {"TBTSERAI610API", "SERAI 6/10\rA/D-Wandler", "SERAI 6/10\rA/D converter"},
    {"TBTSERAI812", "SERAI 8/12\rA/D-Wandler", "SERAI 8/12\rA/D converter"},
    {"TBTSERAI812API", "SERAI 8/12\rA/D-Wandler", "SERAI 8/12\rA/D converter"},
    {"TBTVModul", "Kolter VModul\rI/O", "Kolter VModul\rI/O"},
    {"TBTRandom", "Random\rZufallswert", "Random"},
    {"TBTVcc", "Versorgung\r(Vcc)", "Supply\r(Vcc)"},
    {"TBTJoystick", "Joystick", "Joystick"},
    {"TBTEXE", "Programm starten", "Execute"},
    {"TBTCSI7001", "CSI 7001\rSchaltinterface", "ELV CSI 7001"},
    {"TBTCSI7002", "CSI 7002\rSchaltinterface", "ELV CSI 7002"},
    {"TBTM232", "M 232\rInterface", "M 232\rinterface"},
    {"TBTELVInterface", "ELV\rInterface", "ELV\rinterface"},
    {"TBTADS12", "ADS 12\rA/D-Wandler", "ADS 12\rA/D converter"},
    {"TBTADS12_API", "ADS 12\rA/D-Wandler", "ADS 12\rA/D converter"},
    {"TBTADA8", "AD/DA-Karte\r(8 Kanäle)", "AD/DA card\r(8 channels)"},
    {"TBTADA16_2", "AD/DA-Karte\r(16 Kanäle)", "AD/DA card\r(16 channels)"},
    {"TBTCounter1", "Zählerkarte", "Counter card"},
    {"TBTREG2_T", "2-bit Latch", "Latch (2-bit)"},
    {"TBTREG4_T", "4-bit Latch", "Latch (4-bit)"},
    {"TBTREG8_T", "8-bit Latch", "Latch (8-bit)"},
    {"TBTREG16_T", "16-bit Latch", "Latch (16-bit)"},
    {"TBTCOMD", "COM-Port\rals I/O", "COM port\ras I/O"},
    {"TBTNumEingabe", "Numerische\rEingabe", "Numeric input"},
    {"TBTVModulAD", "Kolter VModul\rA/D", "Kolter VModul\rA/D"},
    {"TBTUSBDMM", "Multimeter\r(USB)", "Multimeter\r(USB)"},
    {"TBTDAC416", "D/A-Karte\r(4 x 16 bit)", "D/A card\r(4 x 16 bit)"},
    {"TBTMemPIO", "MemPIO\rI/O-Karte", "MemPIO\rI/O card"},
    {"TBTWetter", "Wettersensor-\rEmpfänger", "Weather sensor\rreceiver"},
    {"TBTVModulUSB", "Kolter VModul\rI/O (USB)", "Kolter VModul\rI/O (USB)"},
    {"TBTxcomUSB", "xcom\rUSB-Modul", "xcom\rUSB module"},
    {"TBTVModulADUSB", "Kolter VModul\rA/D (USB)", "Kolter VModul\rA/D (USB)"},
    {"TBtSendMessage", "Sonvelo 2.0\rmessage", "Sonvelo 2.0\rmessage"},
    {"TBTP500", "P 500\rThermometer", "P 500\rthermometer"},
    {"TBTHT_Feuchte", "Hygrotec\rFeuchtesensor", "Hygrotec\rhumidity sensor"},
    {"TBTHT_Temp16", "Hygrotec 16-Kanal\rTemperatursystem", "Hygrotec 16-ch-\rtemperature sys."},
    {"TBTUSB_Counter", "Kolter mini\rUSB-Counter ", "Kolter mini\rUSB-Counter "},
    {"TBT_USB_AD", "Kolter mini\rUSB-A/D", "Kolter mini\rUSB-A/D"},
    {"TBT_USB_DAC", "Kolter mini\rUSB-D/A", "Kolter mini\rUSB-D/A"},
    {"TBT_USB_IO", "Kolter mini\rUSB-I/O", "Kolter mini\rUSB-I/O"},
    {"TBT_USB_PROTO", "Kolter mini\rUSB-PROTO", "Kolter mini\rUSB-PROTO"},
    {"TBTWatchdogRelaiskarte", "HygroTec Relais\rmit Watchdog", "HygroTec relay\rwith watchdog"},
};

// Maps each class name to its row, so that a lookup during painting need not search the whole
// table. The values are pointers into kCaptions, which is constant and never moves, so they stay
// valid for the whole run.
const QHash<QString, const CaptionRow*>& Index() {
  // A local static is initialised on the first call, and the language guarantees that this happens
  // once even if several threads arrive together. Later calls only return the finished hash.
  static const QHash<QString, const CaptionRow*> index = [] {
    QHash<QString, const CaptionRow*> h;
    // The loop variable has to be a reference, since its address is stored: with a copy, each
    // pointer would refer to a variable that is gone after its pass. If a class name appeared
    // twice, insert would replace the earlier row and the later one would win.
    for (const CaptionRow& row : kCaptions) h.insert(QString::fromLatin1(row.klasse), &row);
    return h;
  }();
  return index;
}
}  // namespace

// For "TBTNumDisplay", language 0 gives "Numerisches\rDisplay" and language 1 gives "Numeric
// display". The break is still in the result, so a caller that needs a single line should use
// GetCaptionLine instead.
QString TBibo::GetCaption(const QString& klasse, int sprache) {
  // An unknown class yields the null pointer given as default, and the lookup adds no entry to the
  // hash.
  const CaptionRow* row = Index().value(klasse, nullptr);
  // The language is checked here because the choice below knows only "0 or not": without this
  // test, a 2 or a -1 would silently give the English text. The empty result does not tell an
  // unknown class from an unknown language.
  if (!row || (sprache != 0 && sprache != 1)) return QString();
  // Reading these bytes as Latin-1, as is done for the plain ASCII class names, would turn the "ä"
  // of "Zähler" into two wrong characters.
  return QString::fromUtf8(sprache == 0 ? row->deutsch : row->englisch);
}

// Gives the caption on one line by putting a comma and a space in place of the break. A hyphen
// before the break is kept, so "Zähler-\rAnzeige" becomes "Zähler-, Anzeige", while "LED" comes
// back unchanged.
QString TBibo::GetCaptionLine(const QString& klasse, int sprache) {
  QString c = GetCaption(klasse, sprache);
  // An empty caption contains no break either, so the result for an unknown class stays empty and
  // gets no stray comma.
  int br = c.indexOf('\r');
  // In "Counter\rdisplay" the break is at index 7: the first 7 characters and the text from index
  // 8 on are joined to "Counter, display", and the break itself is dropped.
  return br < 0 ? c : c.left(br) + QStringLiteral(", ") + c.mid(br + 1);
}

// The compiler takes the number from the array, so it follows the table when rows are added or
// removed. It counts rows, not distinct captions.
int TBibo::CaptionRowCount() { return int(std::size(kCaptions)); }

// The list follows the table, one text per row, with repeats: "Schalter" is in it once for each
// switch class. Line breaks are kept because CaptionBreite measures the lines separately. A
// language other than 0 or 1 gives a list of the same length filled with empty texts, not an empty
// list.
QStringList TBibo::AlleCaptions(int sprache) {
  QStringList l;
  // Going through GetCaption applies the same language check and decoding as a single lookup, so
  // the widths measured from this list belong to the texts that are painted.
  for (const CaptionRow& row : kCaptions) l << GetCaption(QString::fromLatin1(row.klasse), sprache);
  return l;
}
