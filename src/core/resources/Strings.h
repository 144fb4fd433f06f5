#pragma once
// The program's single French string table, keyed by resource number.
// Texts are stored in UTF-8; record fields and exported files take them
// in Windows-1252 through LoadStringAnsi.
#include <string>

namespace qel {

// The text of resource `id`, UTF-8; an empty text for an unknown number.
const char* LoadString(unsigned id);
// The same text in Windows-1252 bytes.
std::string LoadStringAnsi(unsigned id);
// Whether the table holds `id`.
bool HasString(unsigned id);

// Resource numbers. Numbers that the cabinet documentation fixes keep their
// value; the others are ours, grouped by subsystem from 20000.
namespace res {
// Configuration document (20000..20099)
inline constexpr unsigned kDefaultDocTitle = 20000;
inline constexpr unsigned kModeName1 = 20001;
inline constexpr unsigned kModeName2 = 20002;
inline constexpr unsigned kModeName3 = 20003;
inline constexpr unsigned kCycleNameFormat = 20004;   // one %d
inline constexpr unsigned kWeekendNameFormat = 20005; // one %s
inline constexpr unsigned kSpecialNameFormat = 20006; // one %d
inline constexpr unsigned kOpenFailed = 20010;
inline constexpr unsigned kSaveFailed = 20011;
inline constexpr unsigned kFileFilter = 20012;
inline constexpr unsigned kOpenNoCompanion = 20013;
inline constexpr unsigned kOpenIsDirectory = 20014;
inline constexpr unsigned kOpenUnreadable = 20015;
inline constexpr unsigned kOpenEmptyFile = 20016;
// Accounts (20100..20199)
inline constexpr unsigned kLevelSupervisor = 20100;
inline constexpr unsigned kLevelOperator1 = 20101;
inline constexpr unsigned kLevelOperator2 = 20102;
inline constexpr unsigned kNoAccountFile = 20103;
inline constexpr unsigned kLoginFailed = 20104;
inline constexpr unsigned kEmptyUserName = 20105;
inline constexpr unsigned kDuplicateUserName = 20106;
inline constexpr unsigned kWrongPassword = 20107;
inline constexpr unsigned kPasswordMismatch = 20108;
inline constexpr unsigned kAccountFileKeptAside = 20109;
inline constexpr unsigned kAccountFileWriteFailed = 20110;
// Data folder and settings (20200..20299)
inline constexpr unsigned kDataFolderFailed = 20200;
} // namespace res

} // namespace qel
