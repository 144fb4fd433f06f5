// Compile-time proof that every field lies at the offset the cabinet and
// the configuration files use.
#include <cstddef>

#include "config/ConfigRecord.h"

namespace qel {
namespace {

// offsetof on the packed struct must equal the byte offset; a mismatch stops the build with the
// field name as the message.
#define QEL_AT(type, field, off) static_assert(offsetof(type, field) == (off), #field)
// Checks a member's byte size, for text fields and arrays whose length fixes every offset after
// them.
#define QEL_SIZE(type, field, n) static_assert(sizeof(type::field) == (n), #field " size")

QEL_AT(DayProgram, name, 0);
QEL_AT(DayProgram, colour, 20);
QEL_AT(DayProgram, onOffset, 24);
QEL_AT(DayProgram, nightStart, 26);
QEL_AT(DayProgram, nightDuration, 28);
QEL_AT(DayProgram, offOffset, 30);

// name at 2 and the four-byte colour at 22 follow the two-byte inUse with no padding, which holds
// only under pack(1).
QEL_AT(DeviceCycle, inUse, 0);
QEL_AT(DeviceCycle, name, 2);
QEL_AT(DeviceCycle, colour, 22);
QEL_AT(DeviceCycle, months, 26);
QEL_AT(DeviceCycle, mainDays, 50);
QEL_AT(DeviceCycle, weekendDays, 64);
QEL_AT(DeviceCycle, mainProgram, 78);
QEL_AT(DeviceCycle, weekendProgram, 110);

QEL_AT(DevicePeriod, program, 0);
QEL_AT(DevicePeriod, activeDate, 2);
QEL_AT(DevicePeriod, date, 6);
QEL_AT(DevicePeriod, everyYear, 10);

QEL_AT(ContactorPeriod, program, 0);
QEL_AT(ContactorPeriod, activeDate, 2);
QEL_AT(ContactorPeriod, startDate, 6);
QEL_AT(ContactorPeriod, endDate, 10);
QEL_AT(ContactorPeriod, everyYear, 14);

QEL_AT(ConfigRecord, cabinetId, 0);
QEL_SIZE(ConfigRecord, cabinetId, 20);
QEL_AT(ConfigRecord, deviceName, 20);
QEL_SIZE(ConfigRecord, deviceName, 20);
QEL_AT(ConfigRecord, slaveAddress, 40);
// 60 = slaveAddress at 40 plus its 2 bytes plus reserved42's 18.
QEL_AT(ConfigRecord, commune, 60);
QEL_SIZE(ConfigRecord, commune, 64);
QEL_AT(ConfigRecord, siteNote, 140);
QEL_SIZE(ConfigRecord, siteNote, 64);
QEL_AT(ConfigRecord, departement, 220);
QEL_SIZE(ConfigRecord, departement, 40);
QEL_AT(ConfigRecord, configName, 260);
QEL_SIZE(ConfigRecord, configName, 64);
// 520 = reserved324 at 324 plus its 196 bytes.
QEL_AT(ConfigRecord, savedAt, 520);
QEL_SIZE(ConfigRecord, savedAt, 20);
QEL_AT(ConfigRecord, modeNames, 540);
QEL_SIZE(ConfigRecord, modeNames, 60);
QEL_AT(ConfigRecord, lampTypeMask, 600);
QEL_AT(ConfigRecord, latDeg, 602);
QEL_AT(ConfigRecord, latMin, 604);
QEL_AT(ConfigRecord, latSec, 606);
QEL_AT(ConfigRecord, latSouth, 608);
QEL_AT(ConfigRecord, lonDeg, 610);
QEL_AT(ConfigRecord, lonMin, 612);
QEL_AT(ConfigRecord, lonSec, 614);
QEL_AT(ConfigRecord, lonEast, 616);
QEL_AT(ConfigRecord, reserved618, 618);
QEL_AT(ConfigRecord, unitPowerW, 620);
// 626 is where the .qel section starts, equal to kOperatingSectionOffset.
QEL_AT(ConfigRecord, reserved626, 626);
QEL_AT(ConfigRecord, protocolName, 640);
QEL_SIZE(ConfigRecord, protocolName, 9);
QEL_AT(ConfigRecord, portMode, 649);
QEL_AT(ConfigRecord, portBaud, 650);
QEL_AT(ConfigRecord, portDataBits, 652);
QEL_AT(ConfigRecord, portSetting, 653);
QEL_AT(ConfigRecord, portFlag, 654);
// 656 follows portFlag at 654 and reserved655.
QEL_AT(ConfigRecord, portDelay, 656);
QEL_AT(ConfigRecord, linkWord, 658);
QEL_AT(ConfigRecord, clockOffsetMinutes, 660);
QEL_AT(ConfigRecord, clockZoneFlag, 663);
QEL_AT(ConfigRecord, optionByte, 665);
QEL_AT(ConfigRecord, reservedWords, 666);
QEL_AT(ConfigRecord, tdcSettings, 670);
QEL_AT(ConfigRecord, voltageThresholds, 688);
QEL_AT(ConfigRecord, reducedVoltage1, 700);
QEL_AT(ConfigRecord, reducedVoltage2, 702);
QEL_AT(ConfigRecord, paramWord0, 704);
QEL_AT(ConfigRecord, optionFlags, 706);
QEL_AT(ConfigRecord, contactorMode, 708);
QEL_AT(ConfigRecord, paramWords, 710);
QEL_AT(ConfigRecord, paramMinutes, 718);
QEL_AT(ConfigRecord, paramDelay, 720);
QEL_AT(ConfigRecord, reserved722, 722);
QEL_AT(ConfigRecord, deviceCycles, 728);
// 1296 = 728 + 4 × 142, after the four device cycles.
QEL_AT(ConfigRecord, devicePeriods, 1296);
// 2496 = 1296 + 100 × 12.
QEL_AT(ConfigRecord, specialPrograms, 2496);
// 2752 = 2496 + 8 × 32.
QEL_AT(ConfigRecord, contactorPeriods, 2752);
// 4352 = 2752 + 100 × 16.
QEL_AT(ConfigRecord, contactorPrograms, 4352);
// 4608 = 4352 + 8 × 32.
QEL_AT(ConfigRecord, contactorWord, 4608);
// LoadConfigFiles writes the default limits at this offset byte by byte, so it must stay 4610.
QEL_AT(ConfigRecord, regulationLimits, 4610);
QEL_AT(ConfigRecord, contactorBytes, 4626);
// 4626 + 278 = 4904, the end of the record.
QEL_SIZE(ConfigRecord, contactorBytes, 278);

#undef QEL_AT
#undef QEL_SIZE

} // namespace
} // namespace qel
