#pragma once
// Small helpers over the driver for the tests: one request and its answer.
#include <string>
#include <vector>

#include "driver/ModbusDriver.h"

namespace simtest {

qel::driver::DriverSettings TestSettings(int tcpPort, const std::string& device = "");

// Reads registers (host order); returns the driver's code.
int ReadRegs(qel::driver::ModbusDriver& d, uint16_t start, uint16_t count,
             std::vector<uint16_t>& out);
int WriteRegs(qel::driver::ModbusDriver& d, uint16_t start, const std::vector<uint16_t>& values);
// Reads `length` registers of logbook file `file` (record 0).
int ReadFile(qel::driver::ModbusDriver& d, uint16_t file, uint16_t length,
             std::vector<uint16_t>& out);
// Read device identification, code 1 from object 0, walked as the link
// does: the object values in order.
int Identify(qel::driver::ModbusDriver& d, std::vector<std::string>& objects);

} // namespace simtest
