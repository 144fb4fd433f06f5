/*
 * Declares the lookup functions over the string table and, in namespace res, one inline constexpr
 * unsigned per resource number, so every translation unit shares a single definition and callers
 * never write raw numbers. A caller passes a res constant to LoadString for UTF-8 or to
 * LoadStringAnsi for Windows-1252. Where the trailing comment lists conversions, the caller then
 * fills them printf-style in the listed order. Several constants name only the first of a run of
 * consecutive numbers, and the caller adds an index to reach the rest. A number with no table
 * entry reads as an empty text.
 */
#pragma once
// The program's single French string table, keyed by resource number.
// Texts are stored in UTF-8; record fields and exported files take them
// in Windows-1252 through LoadStringAnsi.
#include <string>
#include <vector>

namespace qel {

// The text of resource `id`, UTF-8; an empty text for an unknown number.
const char* LoadString(unsigned id);
// The same text in Windows-1252 bytes.
std::string LoadStringAnsi(unsigned id);
// Whether the table holds `id`.
bool HasString(unsigned id);
// Resource numbers given two texts (the table must have none).
std::vector<unsigned> DuplicateStringIds();

// Resource numbers. Numbers that the cabinet documentation fixes keep their
// value; the others are ours, grouped by subsystem from 20000.
namespace res {
// Configuration document (20000..20099)
inline constexpr unsigned kDefaultDocTitle = 20000;
// The three mode names are consecutive, so mode n from 1 to 3 is kModeName1 + n - 1. Mode 2 gives
// 20002, whose text is "Mode 2".
inline constexpr unsigned kModeName1 = 20001;
inline constexpr unsigned kModeName2 = 20002;
inline constexpr unsigned kModeName3 = 20003;
// The argument must be an int for %d. With 4, the text reads "Cycle 4".
inline constexpr unsigned kCycleNameFormat = 20004;   // one %d
// Takes one text through %s. With "Hiver", the result is "WE/Hiver".
inline constexpr unsigned kWeekendNameFormat = 20005; // one %s
// Takes one int. With 3, the text reads "Programme 3".
inline constexpr unsigned kSpecialNameFormat = 20006; // one %d
// A general open failure with no argument. The numbers 20013 to 20016 below name a particular
// cause instead, and each takes the file path through its single %s.
inline constexpr unsigned kOpenFailed = 20010;
inline constexpr unsigned kSaveFailed = 20011;
// A single file-dialog filter in the form "label (*.qel)", with no ";;" separator, so the dialog
// offers only .qel files.
inline constexpr unsigned kFileFilter = 20012;
inline constexpr unsigned kOpenNoCompanion = 20013;
inline constexpr unsigned kOpenIsDirectory = 20014;
inline constexpr unsigned kOpenUnreadable = 20015;
inline constexpr unsigned kOpenEmptyFile = 20016;
// Accounts (20100..20199)
inline constexpr unsigned kLevelSupervisor = 20100;
// 20100, 20101 and 20102 are consecutive and read "Superviseur", "Opérateur" and "Technicien". A
// position from 0 to 2 in this run can therefore be added to kLevelSupervisor.
inline constexpr unsigned kLevelOperator1 = 20101;
inline constexpr unsigned kLevelOperator2 = 20102;
inline constexpr unsigned kNoAccountFile = 20103;
inline constexpr unsigned kLoginFailed = 20104;
inline constexpr unsigned kEmptyUserName = 20105;
inline constexpr unsigned kDuplicateUserName = 20106;
inline constexpr unsigned kWrongPassword = 20107;
inline constexpr unsigned kPasswordMismatch = 20108;
// One %s: the name under which the unreadable accounts file was kept.
inline constexpr unsigned kAccountFileKeptAside = 20109;
// One %s: the accounts file path that could not be written.
inline constexpr unsigned kAccountFileWriteFailed = 20110;
// Data folder and settings (20200..20299)
inline constexpr unsigned kDataFolderFailed = 20200;
// Simulation export header lines (one %s each) and column titles
inline constexpr unsigned kSimHeaderConfigName = 134;
inline constexpr unsigned kSimHeaderSavedAt = 135;
inline constexpr unsigned kSimHeaderFirstDate = 136;
inline constexpr unsigned kSimHeaderLastDate = 137;
inline constexpr unsigned kSimHeaderCabinetId = 138;
inline constexpr unsigned kSimHeaderSiteNote = 139;
inline constexpr unsigned kSimHeaderCommune = 140;
inline constexpr unsigned kSimHeaderConfigFile = 141;
// 142 ends in a tab and 143 has none, so writing 142 then 143 gives one tab-separated row of seven
// titles ending with "Statut". The line end after that row is left to the caller.
inline constexpr unsigned kSimColumnTitles1 = 142;
inline constexpr unsigned kSimColumnTitles2 = 143;
// Sits outside the 134 to 143 header run. Its single %s is filled as one text.
inline constexpr unsigned kSimResultTitle = 209; // one %s
// Schedules and energy (21000..21999)
inline constexpr unsigned kMonthWithoutCycle = 21000;
inline constexpr unsigned kEmptyCycleName = 21001;
inline constexpr unsigned kEmptyProgramName = 21002;
// A lower-case fragment with no final stop, so it reads as part of a longer label rather than as a
// sentence.
inline constexpr unsigned kEveryYearSuffix = 21003;
// One %s, the program name, placed between French guillemets inside a question.
inline constexpr unsigned kProgramChangedQuestion = 21004; // one %s
inline constexpr unsigned kProgramCaption = 21005;         // one %s
inline constexpr unsigned kContactorProgramCaption = 21006; // one %s
inline constexpr unsigned kCyclePropertiesTitle = 21007;
inline constexpr unsigned kClockLinkReady = 21008;
inline constexpr unsigned kClockNoLink = 21009;
inline constexpr unsigned kLampPricesUnreadable = 21010;  // %s
// The file name comes first, then the line number. With ("prix.txt", 7), the text reads "... mal
// formé (ligne 7) : ...". Swapping the arguments would pass a pointer to %d.
inline constexpr unsigned kLampPricesMalformed = 21011;   // %s, %d
inline constexpr unsigned kLampPricesWriteFailed = 21012; // %s
inline constexpr unsigned kLampTypesUnreadable = 21013;   // %s
// Same argument order as kLampPricesMalformed: file name, then line number.
inline constexpr unsigned kLampTypesMalformed = 21014;    // %s, %d
inline constexpr unsigned kSimExportCreateFailed = 21015; // %s
inline constexpr unsigned kSimExportWriteFailed = 21016;  // %s
// Seven consecutive column titles, so column i from 0 to 6 reads 21020 + i. Column 4 is 21024,
// "Extinction", and column 6 is 21026, "Statut".
inline constexpr unsigned kSimGridColumnFirst = 21020;    // 21020..21026
// Application shell: frame, pages 1 and 8, accounts dialogs, printing
// (23000..23999); 100 and 128 are the about text and the application title.
inline constexpr unsigned kAboutText = 100;
// The about text (100) contains a "\n", so it displays on two lines. 128 is the application title.
inline constexpr unsigned kAppTitle = 128;
inline constexpr unsigned kCommunesCopyFailed = 23000;   // %s, %s
inline constexpr unsigned kStartupFailed = 23001;        // %s
// Three texts, joined with no space between the first two. For instance ("a.qel", "*", "QEL")
// gives "a.qel* - QEL", and an empty mark gives "a.qel - QEL".
inline constexpr unsigned kTitleFormat = 23002;          // %s name, %s mark, %s app
inline constexpr unsigned kSaveChangesQuestion = 23003;  // %s
inline constexpr unsigned kLeavePageQuestion = 23004;
inline constexpr unsigned kDropOnlyQel = 23005;
inline constexpr unsigned kSaveFailedFormat = 23006;     // %s
inline constexpr unsigned kRecentFileMissing = 23007;    // %s
// Menu texts carry the "&" marker before the letter that becomes the keyboard accelerator, as in
// "&Fichier". An "&" meant to appear in the label itself would have to be doubled.
inline constexpr unsigned kMenuFile = 23010;             // 23010..23049: menus
inline constexpr unsigned kMenuNew = 23011;
inline constexpr unsigned kMenuOpen = 23012;
inline constexpr unsigned kMenuSave = 23013;
inline constexpr unsigned kMenuSaveAs = 23014;
inline constexpr unsigned kMenuPrintReport = 23015;
inline constexpr unsigned kMenuPrintReportPdf = 23016;
inline constexpr unsigned kMenuPrintTable = 23017;
inline constexpr unsigned kMenuQuit = 23018;
// Takes an int, then a text. With (1, "a.qel"), the result is "&1 a.qel", so the digit itself
// becomes the accelerator of that entry.
inline constexpr unsigned kMenuRecentFormat = 23019;     // %d, %s
inline constexpr unsigned kMenuConnection = 23020;
inline constexpr unsigned kMenuNoLink = 23021;
inline constexpr unsigned kMenuUsers = 23022;
inline constexpr unsigned kMenuAddUser = 23023;
inline constexpr unsigned kMenuDeleteUser = 23024;
inline constexpr unsigned kMenuChangePassword = 23025;
inline constexpr unsigned kMenuPages = 23026;
inline constexpr unsigned kMenuBack = 23027;
inline constexpr unsigned kMenuForward = 23028;
inline constexpr unsigned kMenuMainView = 23029;
inline constexpr unsigned kMenuHome = 23030;
inline constexpr unsigned kMenuHelp = 23031;
inline constexpr unsigned kMenuAbout = 23032;
inline constexpr unsigned kMenuSaveReport = 23033;
inline constexpr unsigned kAboutTitle = 23034;
// The buttons of page 1 run from 23050 to 23056. 23056 is the page title, not a button.
inline constexpr unsigned kButtonBack = 23050;           // 23050..23099: page 1
inline constexpr unsigned kButtonForward = 23051;
inline constexpr unsigned kButtonConfiguration = 23052;
inline constexpr unsigned kButtonParametrage = 23053;
inline constexpr unsigned kButtonDownload = 23054;
inline constexpr unsigned kButtonConsumption = 23055;
inline constexpr unsigned kMainViewTitle = 23056;
// Three consecutive texts, 23060 to 23062, so line i from 0 to 2 is kMainStatusIdle1 + i.
inline constexpr unsigned kMainStatusIdle1 = 23060;      // deviceState 1, three texts
// Also three texts, 23063 to 23065, laid out like the idle run, so the same index i selects the
// matching line.
inline constexpr unsigned kMainStatusReady1 = 23063;     // deviceState 0, three texts
// The user name first, then the level text. ("Dupuis", "Technicien") reads "Utilisateur : Dupuis
// (Technicien)".
inline constexpr unsigned kMainViewUser = 23066;         // %s name, %s level
inline constexpr unsigned kHomeTitle = 23100;            // 23100..23199: page 8
inline constexpr unsigned kItemPresent = 23101;
inline constexpr unsigned kHomeLabelFirst = 23110;       // 23110..23135 labels
// Seven texts for seven button ids, so button b reads 23140 + (b - 2004). Button 2007 gives 23143,
// "Périodes du coffret".
inline constexpr unsigned kHomeButtonFirst = 23140;      // 23140..23146 buttons 2004..2010
// Four consecutive texts, 23150 to 23153; the fourth is the short state word "Hors ligne".
inline constexpr unsigned kHomeStateOn1 = 23150;         // deviceState != 0, four texts
// Four texts, 23154 to 23157, in the same layout as the other run, so one index serves both; the
// fourth reads "En ligne".
inline constexpr unsigned kHomeStateOff1 = 23154;        // deviceState 0, four texts
inline constexpr unsigned kLoginTitle = 23200;           // 23200..23299: account dialogs
inline constexpr unsigned kUserNameLabel = 23201;
inline constexpr unsigned kPasswordLabel = 23202;
inline constexpr unsigned kAddUserTitle = 23203;
inline constexpr unsigned kLevelLabel = 23204;
inline constexpr unsigned kDeleteUserTitle = 23205;
inline constexpr unsigned kChangePasswordTitle = 23206;
inline constexpr unsigned kOldPasswordLabel = 23207;
inline constexpr unsigned kNewPasswordLabel = 23208;
inline constexpr unsigned kConfirmPasswordLabel = 23209;
inline constexpr unsigned kCurrentUserLabel = 23210;
inline constexpr unsigned kNoUserToDelete = 23211;
inline constexpr unsigned kLoginPrompt = 23212;
// The report labels run from 23300. 23300 takes two texts, while 23324, 23337 and 23341 each take
// one int for the cycle or program number.
inline constexpr unsigned kReportLabelFirst = 23300;     // 23300..23399: report labels
inline constexpr unsigned kPrintNoPrinter = 23400;       // 23400..23449: printing
inline constexpr unsigned kPrintDone = 23401;
inline constexpr unsigned kPrintFileUnreadable = 23402;  // %s
// The page number inside dashes. Page 3 prints as "- 3 -".
inline constexpr unsigned kPrintFooter = 23403;          // %d
// Qt file-dialog syntax: ";;" separates two filters, text files and all files.
inline constexpr unsigned kPrintTableFilter = 23404;
inline constexpr unsigned kReportWriteFailed = 23405;    // %s
// A single filter for PDF output.
inline constexpr unsigned kPrintPdfFilter = 23406;
inline constexpr unsigned kPrintTableEmpty = 23407;      // %s
inline constexpr unsigned kPrintFailed = 23408;
inline constexpr unsigned kReportSaved = 23409;          // %s
// Live status texts (numbers of the cabinet documentation)
inline constexpr unsigned kPhasePresent = 1008;
inline constexpr unsigned kPhaseAbsent = 1009;
// Used where the live status would otherwise show a value.
inline constexpr unsigned kLiveNoLink = 1011;
inline constexpr unsigned kOption4Set = 1012;
inline constexpr unsigned kOption4Clear = 1013;
inline constexpr unsigned kDelayUnavailable = 1066;
// 1073 and 61457 are the two banner texts, "COFFRET EN SERVICE" and "COFFRET EN ATTENTE". 1074 and
// 1075 are panel captions.
inline constexpr unsigned kBannerReady = 1073;
inline constexpr unsigned kBannerLabelsRunning = 1074;
inline constexpr unsigned kBannerLabelsReady = 1075;
// Far above every other range. Because the table is sorted on first use, its position among the
// entries of kTable does not disturb the lookup.
inline constexpr unsigned kBannerRunning = 61457;
// Logbook download and export (25000..25099)
inline constexpr unsigned kLogTitle = 25000;
inline constexpr unsigned kLogDailyFileLabel = 25001;
inline constexpr unsigned kLogTransferDateLabel = 25002;
inline constexpr unsigned kLogCabinetIdLabel = 25003;
inline constexpr unsigned kLogCommuneLabel = 25004;
inline constexpr unsigned kLogDepartementLabel = 25005;
inline constexpr unsigned kLogLatitudeLabel = 25006;
inline constexpr unsigned kLogLongitudeLabel = 25007;
// One letter each, used as hemisphere marks after a coordinate. 25010 is "O", the French letter
// for west.
inline constexpr unsigned kLogNorth = 25008;
inline constexpr unsigned kLogSouth = 25009;
inline constexpr unsigned kLogWest = 25010;
inline constexpr unsigned kLogEast = 25011;
inline constexpr unsigned kLogSiteNoteLabel = 25012;
// 26 consecutive titles, so column i from 0 to 25 reads 25020 + i. Column 0 is "Date", and column
// 22 is 25042, "Durée d'éclairage (h)".
inline constexpr unsigned kLogColumnFirst = 25020; // 25020..25045: 26 column titles
inline constexpr unsigned kLogNoLink = 25050;
inline constexpr unsigned kLogCreateFailed = 25051; // %s
// The texts 25052 and 25053 each end at a point where a file name follows, and 25054 closes the
// message.
inline constexpr unsigned kLogDoneFirst = 25052;    // three parts of the final message
inline constexpr unsigned kLogDoneMiddle = 25053;
inline constexpr unsigned kLogDoneLast = 25054;
inline constexpr unsigned kLogWriteFailed = 25055; // %s
inline constexpr unsigned kLogFileFilter = 25056;
// Given without a leading dot.
inline constexpr unsigned kLogDefaultExtension = 25057;
// Connection menu, device search windows and connection dialogs (26000..26099)
inline constexpr unsigned kMenuSerialLink = 26000;
inline constexpr unsigned kMenuSerialPort = 26001;
inline constexpr unsigned kMenuIpAddress = 26002;
inline constexpr unsigned kMenuModemParams = 26003;
inline constexpr unsigned kMenuDial = 26004;
inline constexpr unsigned kMenuConnect = 26005;
inline constexpr unsigned kMenuDeviceList = 26006;
inline constexpr unsigned kMenuRecentConnections = 26007;
inline constexpr unsigned kMenuNoRecentConnection = 26008;
// The dialog shown when a cabinet is found: a title, a question, then three choices at 26012 to
// 26014.
inline constexpr unsigned kChoiceTitle = 26010;
inline constexpr unsigned kChoiceText = 26011;
inline constexpr unsigned kChoiceConnect = 26012;
inline constexpr unsigned kChoiceShowList = 26013;
inline constexpr unsigned kChoiceStop = 26014;
inline constexpr unsigned kDeviceListTitle = 26020;
inline constexpr unsigned kDeviceListProgress = 26021;
inline constexpr unsigned kDeviceListFound = 26022;
inline constexpr unsigned kDeviceListConnect = 26023;
inline constexpr unsigned kDeviceListStop = 26024;
inline constexpr unsigned kDeviceListDisconnect = 26025;
inline constexpr unsigned kDeviceListDirect = 26026;
inline constexpr unsigned kDeviceListSlave = 26027;
inline constexpr unsigned kIpTitle = 26030;
inline constexpr unsigned kIpAddressLabel = 26031;
// The text itself gives a worked example of a valid address, 192.168.1.100.
inline constexpr unsigned kIpAddressBad = 26032;
inline constexpr unsigned kModemTitle = 26040;
inline constexpr unsigned kModemPort = 26041;
inline constexpr unsigned kModemBaud = 26042;
inline constexpr unsigned kModemParity = 26043;
// The three parity texts are in the order even, none, odd, 26044 to 26046. The communication page
// uses the same order at 28414 to 28416.
inline constexpr unsigned kModemParityEven = 26044;
inline constexpr unsigned kModemParityNone = 26045;
inline constexpr unsigned kModemParityOdd = 26046;
inline constexpr unsigned kModemDataBits = 26047;
inline constexpr unsigned kModemStopBits = 26048;
inline constexpr unsigned kModemFlow = 26049;
inline constexpr unsigned kModemList = 26050;
inline constexpr unsigned kDialTitle = 26060;
inline constexpr unsigned kDialNumber = 26061;
inline constexpr unsigned kDialButton = 26062;
inline constexpr unsigned kDialInProgress = 26063;
inline constexpr unsigned kDialNoAnswer = 26064;
inline constexpr unsigned kSerialTitle = 26070;
inline constexpr unsigned kSerialPort = 26071;
// The device path first, then the COM number. With ("/dev/ttyS0", 1), the text ends "(réglage
// Ligne/COM1)", which is the settings key that ComDevicePath reads.
inline constexpr unsigned kSerialDevice = 26072; // %s device, %d port
// The arguments are two texts, the state and then the level, followed by an int for the cycle.
inline constexpr unsigned kMainViewLiveFormat = 26080; // %s state, %s level, %d cycle
// One %s, the rejected argument, quoted in the message.
inline constexpr unsigned kCommandLineBadIp = 26090;   // %s
// Two lines of usage joined by "\n".
inline constexpr unsigned kCommandLineUsage = 26091;
// Link, device search and transfers (24000..24099)
inline constexpr unsigned kLinkNotCommunicating = 24000;
// The text states the accepted form: at most 12 characters, drawn from digits, *, #, + and the
// letters P, T and W.
inline constexpr unsigned kLinkBadPhoneNumber = 24001;
// Modbus driver (22000..22099)
inline constexpr unsigned kDrvBadAddress = 22000;    // %s
// One int, the number of fields found. With 9, the text reads "... : 9 champs au lieu de 7 (série)
// ou 11 (modem)."
inline constexpr unsigned kDrvFieldCount = 22001;    // %d
inline constexpr unsigned kDrvBadCom = 22002;
inline constexpr unsigned kDrvBadBaud = 22003;
inline constexpr unsigned kDrvBadParity = 22004;
inline constexpr unsigned kDrvBadDataBits = 22005;
inline constexpr unsigned kDrvBadStopBits = 22006;
// The accepted range, 0 to 60000 ms, is stated in the text itself, as is 0 to 10000 ms or AUTO in
// kDrvBadSilence.
inline constexpr unsigned kDrvBadTimeout = 22007;
inline constexpr unsigned kDrvBadSilence = 22008;
inline constexpr unsigned kDrvBadModemAction = 22009;
inline constexpr unsigned kDrvBadPhone = 22010;
inline constexpr unsigned kDrvBadFlow = 22011;
inline constexpr unsigned kDrvBadModemName = 22012;
inline constexpr unsigned kDrvBadLineText = 22013;
inline constexpr unsigned kDrvNotSerialLine = 22020;
inline constexpr unsigned kDrvNoDevice = 22021;     // %d
// Three texts: the device path, the step that failed, and the reason.
inline constexpr unsigned kDrvSerialOpen = 22022;   // device, step, reason
inline constexpr unsigned kDrvTcpConnect = 22023;   // host, port, reason
inline constexpr unsigned kDrvLineClosed = 22024;
inline constexpr unsigned kDrvSendFailed = 22025;
inline constexpr unsigned kDrvBadRequest = 22026;
// One int, the rejected slave number. The range 1 to 247 is the set of Modbus unicast addresses.
inline constexpr unsigned kDrvBadSlave = 22027;     // %d
inline constexpr unsigned kDrvTimeout = 22040;
inline constexpr unsigned kDrvReadFailed = 22041;
inline constexpr unsigned kDrvCutAnswer = 22042;
inline constexpr unsigned kDrvBadCrc = 22043;
inline constexpr unsigned kDrvTcpClosed = 22044;
inline constexpr unsigned kDrvBadMbap = 22045;
inline constexpr unsigned kDrvNoRequest = 22046;
// The slave that answered comes first, then the one expected. (5, 3) reads "Réponse de l'esclave 5
// au lieu de 3."
inline constexpr unsigned kDrvOtherSlave = 22047;   // %d %d
// One int, the Modbus exception code returned by the device; 2, for example, is the standard
// illegal-data-address code.
inline constexpr unsigned kDrvException = 22048;    // %d
inline constexpr unsigned kDrvMalformed = 22049;
inline constexpr unsigned kDrvMismatch = 22050;
inline constexpr unsigned kDrvNoCarrier = 22051;
inline constexpr unsigned kDrvModemSilent = 22060;  // %s
// Two texts: the modem command, then the modem's reply.
inline constexpr unsigned kDrvModemRefused = 22061; // command, result
inline constexpr unsigned kDrvDialTimeout = 22062;  // %s
// Two texts: the dialled number, then the modem's result.
inline constexpr unsigned kDrvDialFailed = 22063;   // number, result

// Location page and municipality search (27000..27199)
inline constexpr unsigned kAboutCommunesCredit = 27000;
inline constexpr unsigned kLocGroupSite = 27010;
inline constexpr unsigned kLocGroupCommune = 27011;
inline constexpr unsigned kLocGroupLamps = 27012;
inline constexpr unsigned kLocGroupPowers = 27013;
inline constexpr unsigned kLocCabinetId = 27020;
inline constexpr unsigned kLocDeviceName = 27021;
inline constexpr unsigned kLocAddress = 27022;
inline constexpr unsigned kLocSiteNote = 27023;
inline constexpr unsigned kLocConfigName = 27024;
inline constexpr unsigned kLocSearch = 27025;
inline constexpr unsigned kLocCommune = 27026;
inline constexpr unsigned kLocDepartement = 27027;
inline constexpr unsigned kLocLatitude = 27028;
inline constexpr unsigned kLocLongitude = 27029;
inline constexpr unsigned kLocAvailableLamps = 27030;
inline constexpr unsigned kLocInstalledLamps = 27031;
inline constexpr unsigned kLocAddLamp = 27032;
inline constexpr unsigned kLocRemoveLamp = 27033;
// One int, the unit number.
inline constexpr unsigned kLocUnitFormat = 27034; // %d
inline constexpr unsigned kLocNoUnit = 27035;
// One int, the power in watts.
inline constexpr unsigned kLocWatts = 27036;      // %d
inline constexpr unsigned kLocApply = 27040;
inline constexpr unsigned kLocReload = 27041;
inline constexpr unsigned kLocHome = 27042;
inline constexpr unsigned kLocNoCommuneList = 27050;
inline constexpr unsigned kLocSearchHint = 27051;
// -- end of site strings --

// Cycles, contactor cycles and operating periods pages (27200..27499)
inline constexpr unsigned kCyclePageTitle = 27200;
inline constexpr unsigned kContactorCyclePageTitle = 27201;
inline constexpr unsigned kPeriodPageTitle = 27202;
inline constexpr unsigned kContactorPeriodPageTitle = 27203;
inline constexpr unsigned kNavHomeConfig = 27204;
inline constexpr unsigned kNavCyclePeriods = 27205;     // page 12
inline constexpr unsigned kNavCycles = 27206;           // page 10
inline constexpr unsigned kNavContactorPeriods = 27207; // page 11
inline constexpr unsigned kNavContactorCycles = 27208;  // page 9
inline constexpr unsigned kEditorSwitchOn = 27210;
inline constexpr unsigned kEditorSwitchOff = 27211;
// The three sign choices are consecutive, in the order before, none, after, so a position from 0
// to 2 can be added to 27212.
inline constexpr unsigned kSignBefore = 27212;
inline constexpr unsigned kSignNone = 27213;
inline constexpr unsigned kSignAfter = 27214;
inline constexpr unsigned kEditorNight = 27215;
inline constexpr unsigned kEditorNightStart = 27216;
inline constexpr unsigned kEditorNightDuration = 27217;
inline constexpr unsigned kEditorNightEnd = 27218;
inline constexpr unsigned kEditorApply = 27219;
inline constexpr unsigned kEditorReload = 27220;
inline constexpr unsigned kNoProgramSelected = 27221;
inline constexpr unsigned kCycleProgramsGroup = 27222;
inline constexpr unsigned kSpecialProgramsGroup = 27223;
inline constexpr unsigned kContactorProgramsGroup = 27224;
inline constexpr unsigned kEditorOffset = 27225;
inline constexpr unsigned kEditorGroup = 27226;
// Four texts, filled in the order the bar shows its times.
inline constexpr unsigned kBarTimes = 27231;  // four %s
inline constexpr unsigned kBarLit = 27232;
inline constexpr unsigned kBarReduced = 27233;
inline constexpr unsigned kBarOff = 27234;
inline constexpr unsigned kBarIncoherent = 27235;
inline constexpr unsigned kBarDate = 27236;
inline constexpr unsigned kAssignmentTitle = 27240;
inline constexpr unsigned kAssignmentInUse = 27241;
inline constexpr unsigned kAssignmentProperties = 27242;
inline constexpr unsigned kAssignmentCycle = 27243;
// Twelve numbers, so month m from 1 to 12 reads 27249 + m; March is 27252. The weekdays that
// follow start on Sunday, as tm_wday does, so day d from 0 to 6 reads 27262 + d; Wednesday (3) is
// 27265.
inline constexpr unsigned kMonthFirst = 27250;   // 27250..27261, January first
inline constexpr unsigned kWeekdayFirst = 27262; // 27262..27268, Sunday first
inline constexpr unsigned kPropertiesName = 27270;
inline constexpr unsigned kPropertiesMainColour = 27271;
inline constexpr unsigned kPropertiesWeekendColour = 27272;
inline constexpr unsigned kPropertiesMain = 27273;
inline constexpr unsigned kPropertiesWeekend = 27274;
inline constexpr unsigned kColourChoose = 27275;
inline constexpr unsigned kColourDefault = 27276;
inline constexpr unsigned kPropertiesDays = 27277;
// One int, the special program number.
inline constexpr unsigned kSpecialDatesTitle = 27280; // %d
inline constexpr unsigned kPeriodActive = 27281;
inline constexpr unsigned kPeriodAdd = 27282;
inline constexpr unsigned kPeriodDelete = 27283;
inline constexpr unsigned kPeriodEveryYear = 27284;
inline constexpr unsigned kSpecialDatesDate = 27285;
inline constexpr unsigned kPeriodColour = 27286;
inline constexpr unsigned kSpecialDatesList = 27287;
// One int, the contactor program number.
inline constexpr unsigned kContactorRangesTitle = 27290; // %d
inline constexpr unsigned kContactorRangesFrom = 27291;
inline constexpr unsigned kContactorRangesTo = 27292;
inline constexpr unsigned kContactorModeBox = 27293;
inline constexpr unsigned kContactorRangesList = 27294;
inline constexpr unsigned kYearLabel = 27300;
// Four texts, in this order: date, program, sunrise, sunset.
inline constexpr unsigned kDayTextFormat = 27301; // date, program, sunrise, sunset
inline constexpr unsigned kNoProgramOfDay = 27302;
inline constexpr unsigned kHoverHint = 27303;
inline constexpr unsigned kCycleButtonsGroup = 27304;
// -- end of schedule strings --

// Download page, cabinet clock dialog, live panel, logbook viewer (28000..28199)
// -- end of download strings --

// Parametrisation, bypass, TDC, voltage test and communication pages (28200..28499)
// Live panel of the cabinet pages (28200..28249)
inline constexpr unsigned kLpMeasuresTitle = 28200;
inline constexpr unsigned kLpPhaseFormat = 28201;     // %d
// Seven captions, 28202 to 28208, so row r from 0 to 6 reads 28202 + r.
inline constexpr unsigned kLpMeasureCaption1 = 28202; // 28202..28208, one per row
inline constexpr unsigned kLpGeneralDelay = 28209;
inline constexpr unsigned kLpCabinetState = 28210;
inline constexpr unsigned kLpStartUp = 28211;
inline constexpr unsigned kLpLevel = 28212;
inline constexpr unsigned kLpRemoteSignal = 28213;
inline constexpr unsigned kLpState4 = 28214;
inline constexpr unsigned kLpState5 = 28215;
inline constexpr unsigned kLpOption4 = 28217;
inline constexpr unsigned kLpNightMode = 28218;
inline constexpr unsigned kLpMode3 = 28219;
// Mode m from 1 to 3 reads 28219 + m; mode 3 is 28222.
inline constexpr unsigned kLpDelayMode1 = 28220; // 28220..28222, modes 1..3
inline constexpr unsigned kLpDelay = 28223;
inline constexpr unsigned kLpCycle = 28224;
inline constexpr unsigned kLpStatusTitle = 28225;
inline constexpr unsigned kLpIdentityTitle = 28226;
inline constexpr unsigned kLpCabinetId = 28227;
inline constexpr unsigned kLpCommune = 28228;
inline constexpr unsigned kLpSiteNote = 28229;
inline constexpr unsigned kLpVoltage = 28230;
inline constexpr unsigned kLpCommand = 28231;
// Three link states in a row: in service, waiting, none.
inline constexpr unsigned kLpLinkInService = 28232;
inline constexpr unsigned kLpLinkWaiting = 28233;
inline constexpr unsigned kLpLinkNone = 28234;
// One text, the cabinet clock.
inline constexpr unsigned kLpClockFormat = 28235; // %s
inline constexpr unsigned kLpClockNone = 28236;
inline constexpr unsigned kLpTrendTitle = 28237;
inline constexpr unsigned kLpTrendVoltage = 28238;
inline constexpr unsigned kLpTrendCurrent = 28239;
inline constexpr unsigned kLpTrendSeconds = 28240;
// Voltage test, TDC, parametrisation, bypass and communication pages
inline constexpr unsigned kLiveLeaveQuestion = 184;
inline constexpr unsigned kForcedLevelFailed = 185;
// The forced-level numbers are not consecutive (0 is 188, 1 is 243, 2 is 186, 3 is 187), so a
// level cannot be turned into a resource number by adding an offset; each constant must be named.
inline constexpr unsigned kForcedLevel2 = 186;
inline constexpr unsigned kForcedLevel3 = 187;
inline constexpr unsigned kForcedLevel0 = 188;
inline constexpr unsigned kForcedLevel1 = 243;
inline constexpr unsigned kResetDone = 28250;
inline constexpr unsigned kResetFailed = 28251;
inline constexpr unsigned kVtTitle = 28252;
inline constexpr unsigned kVtVoltagesTitle = 28253;
// Two texts, 28254 and 28255, for voltages 1 and 2.
inline constexpr unsigned kVtVoltage1 = 28254; // 28254..28255
inline constexpr unsigned kVtApply = 28256;
inline constexpr unsigned kVtCancel = 28257;
inline constexpr unsigned kVtLevelsTitle = 28258;
// Level l from 0 to 3 reads 28259 + l; level 2 is 28261.
inline constexpr unsigned kVtLevelButton0 = 28259; // 28259..28262, levels 0..3
inline constexpr unsigned kVtDelaysTitle = 28263;
// Mode m from 1 to 3 reads 28263 + m, and the general entry follows at 28267.
inline constexpr unsigned kDelayEntryMode1 = 28264; // 28264..28266, modes 1..3
inline constexpr unsigned kDelayEntryGeneral = 28267;
inline constexpr unsigned kDelaySend = 28268;
inline constexpr unsigned kVtReset = 28269;
inline constexpr unsigned kNavTdc = 28270;
inline constexpr unsigned kNavBypass = 28271;
inline constexpr unsigned kNavCommunication = 28272;
inline constexpr unsigned kNavParametrage = 28273;
inline constexpr unsigned kNavVoltageTest = 28274;
inline constexpr unsigned kDelaySent = 28275;
inline constexpr unsigned kDelayFailed = 28276;
inline constexpr unsigned kDelayBadEntry = 28277;
inline constexpr unsigned kNavMain = 28278;
inline constexpr unsigned kTdcTitle = 28300;
// One int, the channel number.
inline constexpr unsigned kTdcChannelFormat = 28301; // %d
inline constexpr unsigned kTdcLow = 28302;
inline constexpr unsigned kTdcHigh = 28303;
inline constexpr unsigned kTdcFactor = 28304;
inline constexpr unsigned kTdcApplied = 28305;
inline constexpr unsigned kTdcSettingsTitle = 28306;
inline constexpr unsigned kPmTitle = 28320;
inline constexpr unsigned kPmEditButton = 28321;
inline constexpr unsigned kPmDialogTitle = 28322;
// Fifteen labels, so value i from 0 to 14 reads 28323 + i; the last is 28337, just before
// kPmApplied.
inline constexpr unsigned kPmLabelFirst = 28323; // 28323..28337, the fifteen values
inline constexpr unsigned kPmApplied = 28338;
inline constexpr unsigned kBpTitle = 28350;
// Three units, so unit u from 1 to 3 reads 28350 + u.
inline constexpr unsigned kBpUnit1 = 28351; // 28351..28353
inline constexpr unsigned kBpOn = 28354;
inline constexpr unsigned kBpOff = 28355;
// Each takes one int, the unit number, as does kBpOffDone.
inline constexpr unsigned kBpOnDone = 28356;  // %d
inline constexpr unsigned kBpOffDone = 28357; // %d
inline constexpr unsigned kBpFailed = 28358;
inline constexpr unsigned kBpGridTitle = 28359;
inline constexpr unsigned kBpBypassTitle = 28360;
inline constexpr unsigned kComTitle = 28400;
inline constexpr unsigned kComBadPort = 28401;
inline constexpr unsigned kComBadBaud = 28402;
inline constexpr unsigned kComBadParity = 28403;
inline constexpr unsigned kComBadDataBits = 28404;
inline constexpr unsigned kComBadStopBits = 28405;
inline constexpr unsigned kComApplied = 28406;
inline constexpr unsigned kComSaveTimeApplied = 28407;
inline constexpr unsigned kComNamesBad = 28408;
inline constexpr unsigned kComPcLine = 28410;
inline constexpr unsigned kComPort = 28411;
inline constexpr unsigned kComBaud = 28412;
inline constexpr unsigned kComParity = 28413;
inline constexpr unsigned kComParityEven = 28414;
inline constexpr unsigned kComParityNone = 28415;
inline constexpr unsigned kComParityOdd = 28416;
inline constexpr unsigned kComDataBits = 28417;
inline constexpr unsigned kComStopBits = 28418;
inline constexpr unsigned kComParam1 = 28419;
inline constexpr unsigned kComParam2 = 28420;
inline constexpr unsigned kComCabinetPort = 28421;
// Three port modes, so mode m from 1 to 3 reads 28421 + m.
inline constexpr unsigned kComPortMode1 = 28422; // 28422..28424
inline constexpr unsigned kComPortBaud = 28425;
inline constexpr unsigned kComPortSetting = 28426;
inline constexpr unsigned kComPortDelay = 28427;
inline constexpr unsigned kComOptions = 28428;
inline constexpr unsigned kComOptionByte = 28429;
inline constexpr unsigned kComNamesButton = 28430;
inline constexpr unsigned kComSaveTime = 28431;
inline constexpr unsigned kComNoSaveTime = 28432;
inline constexpr unsigned kComHours = 28433;
inline constexpr unsigned kComMinutes = 28434;
inline constexpr unsigned kComApplySaveTime = 28435;
inline constexpr unsigned kComApply = 28436;
inline constexpr unsigned kComReload = 28437;
inline constexpr unsigned kComApplyLine = 28438;
inline constexpr unsigned kComNamesTitle = 28439;
// Three name labels, 28440 to 28442, with the title just before them and the link title right
// after.
inline constexpr unsigned kComNameLabel1 = 28440; // 28440..28442
inline constexpr unsigned kComLinkTitle = 28443;
inline constexpr unsigned kComLineApplied = 28444;
// -- end of devices strings --

// Simulation and simulation results pages (29000..29199)
inline constexpr unsigned kSimPageTitle = 29000; // one %s
inline constexpr unsigned kSimPageIntro = 29001;
inline constexpr unsigned kSimLabelConfigName = 29003;
inline constexpr unsigned kSimLabelSavedAt = 29004;
inline constexpr unsigned kSimLabelCabinetId = 29005;
inline constexpr unsigned kSimLabelDeviceName = 29006;
inline constexpr unsigned kSimLabelCommune = 29007;
inline constexpr unsigned kSimLabelSiteNote = 29008;
inline constexpr unsigned kSimPeriodGroup = 29009;
inline constexpr unsigned kSimLabelFrom = 29010;
inline constexpr unsigned kSimLabelTo = 29011;
inline constexpr unsigned kSimRunButton = 29012;
inline constexpr unsigned kSimHomeButton = 29013;
inline constexpr unsigned kSimProgressLabel = 29014;
inline constexpr unsigned kSimEndBeforeStart = 29015;
// One int. With 31, the text reads "31 nuits à simuler."
inline constexpr unsigned kSimNightCount = 29016; // one %d
inline constexpr unsigned kSimResultLitHours = 29020;
inline constexpr unsigned kSimResultNightHours = 29021;
inline constexpr unsigned kSimResultNewRun = 29022;
inline constexpr unsigned kSimResultExportCsv = 29023;
inline constexpr unsigned kSimResultExportFile = 29024; // one %s
inline constexpr unsigned kSimCsvWriteFailed = 29025;   // one %s
inline constexpr unsigned kSimCsvDone = 29026;          // one %s
// A single Qt file-dialog filter; the default file name that follows, "simulation.csv", already
// carries its extension.
inline constexpr unsigned kSimCsvFilter = 29027;
inline constexpr unsigned kSimCsvDefaultName = 29028;
inline constexpr unsigned kSimResultNoRun = 29029;
// The chart series names, then the hour axis at 29044.
inline constexpr unsigned kSimChartSunset = 29040;
inline constexpr unsigned kSimChartSunrise = 29041;
inline constexpr unsigned kSimChartLit = 29042;
inline constexpr unsigned kSimChartReduced = 29043;
inline constexpr unsigned kSimChartHours = 29044;
// -- end of simulation strings --

// Lamp set, method, consumption, prices and readings pages (29200..29499)
inline constexpr unsigned kMethodTitle = 29200;
inline constexpr unsigned kMethodIntro = 29201;
// The trailing numbers are command identifiers given for reference; they are not resource numbers.
inline constexpr unsigned kMethodLampSet = 29202;      // command 2570
inline constexpr unsigned kMethodMeter = 29203;        // command 1179
inline constexpr unsigned kMethodElectrical = 29204;   // command 1180
inline constexpr unsigned kEnergyMainPage = 29205;     // command 1236
inline constexpr unsigned kMethodLampSetNote = 29206;
inline constexpr unsigned kMethodMeterNote = 29207;
inline constexpr unsigned kMethodElectricalNote = 29208;
inline constexpr unsigned kLampSetTitle = 29210;
inline constexpr unsigned kLampSetTypes = 29211;
inline constexpr unsigned kLampSetLines = 29212;
inline constexpr unsigned kLampSetAdd = 29213;         // command 2577
inline constexpr unsigned kLampSetRemove = 29214;      // command 1179
inline constexpr unsigned kLampSetCalculate = 29215;   // command 2570
inline constexpr unsigned kLampSetMethods = 29216;
inline constexpr unsigned kLampSetTotal = 29217;
inline constexpr unsigned kLampSetHint = 29218;
inline constexpr unsigned kLampDialogTitle = 29220;
inline constexpr unsigned kLampDialogType = 29221;     // %s
inline constexpr unsigned kLampDialogPower = 29222;
inline constexpr unsigned kLampDialogCount = 29223;
inline constexpr unsigned kConsTitle = 29230;
inline constexpr unsigned kConsInputs = 29231;
inline constexpr unsigned kConsMains = 29232;          // 1011
inline constexpr unsigned kConsEnergyPrice = 29233;    // 1009
inline constexpr unsigned kConsLabourPrice = 29234;    // 2622
inline constexpr unsigned kConsInvestment = 29235;     // 2623
inline constexpr unsigned kConsStart = 29236;          // 1034
inline constexpr unsigned kConsEnd = 29237;            // 1035
inline constexpr unsigned kConsNominal = 29238;        // 1010
inline constexpr unsigned kConsNight = 29239;          // 1012
inline constexpr unsigned kConsCalculate = 29240;      // 2596
inline constexpr unsigned kConsPrices = 29241;         // 2621
inline constexpr unsigned kConsPrint = 29242;
inline constexpr unsigned kConsPdf = 29243;
inline constexpr unsigned kConsOutdated = 29244;       // 2597
inline constexpr unsigned kConsUpToDate = 29245;       // 2598
inline constexpr unsigned kConsResults = 29246;
inline constexpr unsigned kConsPower = 29247;
inline constexpr unsigned kConsPowerFormat = 29248;    // %s kW
inline constexpr unsigned kConsRangeDone = 29249;      // %s, %s, %d
// Eleven labels, so result row i from 0 to 10 reads 29250 + i; row 3 is 29253.
inline constexpr unsigned kConsResultFirst = 29250;    // 29250..29260, the result labels in
                                                       // the order of ConsumptionResultRows
inline constexpr unsigned kConsChartTitle = 29262;
inline constexpr unsigned kConsChartWithout = 29263;
inline constexpr unsigned kConsChartWith = 29264;
inline constexpr unsigned kConsChartSaved = 29265;
inline constexpr unsigned kConsChartAxis = 29266;
// A text, then a double that %.0f rounds to no decimals. With 1234.6, the number prints as "1235".
inline constexpr unsigned kConsChartBarFormat = 29267; // %s, %.0f
inline constexpr unsigned kConsReportTitle = 29270;
inline constexpr unsigned kConsReportConfig = 29271;   // %s
inline constexpr unsigned kConsReportCommune = 29272;  // %s
// Two texts (the start and end), then an int, like kConsRangeDone.
inline constexpr unsigned kConsReportRange = 29273;    // %s, %s, %d
inline constexpr unsigned kConsReportSource = 29274;
// Four consecutive source texts, so source position s from 0 to 3 reads 29275 + s.
inline constexpr unsigned kConsSourceNone = 29275;     // 29275..29278 by PowerSource
inline constexpr unsigned kConsSourceLampSet = 29276;
inline constexpr unsigned kConsSourceMeter = 29277;
inline constexpr unsigned kConsSourceElectrical = 29278;
inline constexpr unsigned kConsReportLamps = 29279;
inline constexpr unsigned kConsReportNoLamps = 29280;
inline constexpr unsigned kConsReportInputs = 29281;
inline constexpr unsigned kConsNothingToPrint = 29282;
inline constexpr unsigned kConsPdfName = 29283;
inline constexpr unsigned kConsPdfSaved = 29284;       // %s
inline constexpr unsigned kConsStandardYear = 29285;
inline constexpr unsigned kPriceDialogTitle = 29290;
// Price type t from 0 to 2 reads 29291 + t.
inline constexpr unsigned kPriceDialogType0 = 29291;   // 29291..29293, price types 0..2
inline constexpr unsigned kPriceDialogType1 = 29292;
inline constexpr unsigned kPriceDialogType2 = 29293;
inline constexpr unsigned kPriceDialogPower = 29294;   // %d
inline constexpr unsigned kPriceDialogHint = 29295;
// An int power, printed before "W", then the offending text.
inline constexpr unsigned kPriceNotANumber = 29296;    // %d W, %s
inline constexpr unsigned kMeterTitle = 29300;
inline constexpr unsigned kMeterPower = 29301;         // 2585
inline constexpr unsigned kReadingsCalculate = 29302;  // 1179 / 2584
inline constexpr unsigned kReadingsLampSet = 29303;    // 2586 / 1236
inline constexpr unsigned kMeterHint = 29304;
inline constexpr unsigned kElecTitle = 29310;
inline constexpr unsigned kElecVoltage = 29311;        // 2583
inline constexpr unsigned kElecCurrent = 29312;        // 2582
inline constexpr unsigned kElecFactor = 29313;         // 1006
inline constexpr unsigned kElecPower = 29314;          // 1007
inline constexpr unsigned kElecHint = 29315;
inline constexpr unsigned kLampFileUnreadable = 29400; // %s
// Three arguments: file name, int line number, then the bad text, as kLampUnknownPower also takes.
inline constexpr unsigned kLampFileBadLine = 29401;    // %s, %d, %s
inline constexpr unsigned kLampUnknownType = 29402;    // %s
inline constexpr unsigned kLampUnknownPower = 29403;   // %s, %d, %s
inline constexpr unsigned kLampBadSpec = 29404;        // %s
// -- end of energy strings --

// Faults found on hostile input (30000..30099)
// -- end of faults strings --

// Installation, serial devices of the machine, file encodings (30200..30299)
inline constexpr unsigned kQelHelp = 30200;
// Two texts: the device path, then the user name.
inline constexpr unsigned kSerialDevicePermission = 30201; // device, user
inline constexpr unsigned kSerialDevicesTitle = 30202;
inline constexpr unsigned kSerialDeviceNone = 30203;
// One text, the device path.
inline constexpr unsigned kSerialDeviceMissing = 30204;    // device
// -- end of install strings --

// Guide and accessibility (30300..30399)
inline constexpr unsigned kMenuUserGuide = 30300;
inline constexpr unsigned kGuideTitle = 30301;
// One %s, the folder where the guide was looked for.
inline constexpr unsigned kGuideMissing = 30302;
inline constexpr unsigned kGuideHome = 30303;
// These share their texts with 23050 and 23051 under different numbers. That is allowed, since
// DuplicateStringIds compares numbers only, never texts.
inline constexpr unsigned kGuideBack = 30304;
inline constexpr unsigned kGuideForward = 30305;
inline constexpr unsigned kGuideText = 30306;
// Placed in the guide range even though it names the simulated nights.
inline constexpr unsigned kSimulatedNights = 30307;
// -- end of guide strings --

} // namespace res

} // namespace qel
