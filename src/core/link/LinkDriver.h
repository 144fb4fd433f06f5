#pragma once
// The driver calls the link makes, behind an interface so that the link
// can be exercised against a scripted driver. DriverLink forwards them to
// our ModbusDriver.
#include <cstdint>
#include <memory>

#include "driver/ModbusDriver.h"

namespace qel {

class LinkDriver {
public:
  virtual ~LinkDriver() = default;
  virtual int Connect(const char* address) = 0;
  virtual int SetModbusDriverConf(const char* lineConfig) = 0;
  virtual void SetModbusSlave(int slave) = 0;
  virtual int GetModemList(char* buffer) = 0;
  virtual int ReadHoldingRegisters_Req(uint16_t start, uint16_t count) = 0;
  virtual int WriteMultipleRegisters_Req(uint16_t start, uint16_t count,
                                         const uint16_t* values) = 0;
  virtual int ReadFileRecord_Req(uint16_t count, const driver::ReadFileRecordDesc* descs) = 0;
  virtual int ReadDeviceIdentification_Req(uint8_t readCode, uint8_t objectId) = 0;
  virtual int GetModbusResponse(uint8_t& slave, uint32_t* length,
                                driver::ModbusResponseApdu& apdu) = 0;
  // From any thread: while on, the driver's waits end at once (the link is
  // stopping and nobody will use their answers).
  virtual void Interrupt(bool on) { (void)on; }
};

class DriverLink : public LinkDriver {
public:
  explicit DriverLink(driver::DriverSettings settings) : driver_(std::move(settings)) {}
  int Connect(const char* address) override { return driver_.Connect(address); }
  int SetModbusDriverConf(const char* lineConfig) override {
    return driver_.SetModbusDriverConf(lineConfig);
  }
  void SetModbusSlave(int slave) override { driver_.SetModbusSlave(slave); }
  int GetModemList(char* buffer) override { return driver_.GetModemList(buffer); }
  int ReadHoldingRegisters_Req(uint16_t start, uint16_t count) override {
    return driver_.ReadHoldingRegisters_Req(start, count);
  }
  int WriteMultipleRegisters_Req(uint16_t start, uint16_t count, const uint16_t* values) override {
    return driver_.WriteMultipleRegisters_Req(start, count, values);
  }
  int ReadFileRecord_Req(uint16_t count, const driver::ReadFileRecordDesc* descs) override {
    return driver_.ReadFileRecord_Req(count, descs);
  }
  int ReadDeviceIdentification_Req(uint8_t readCode, uint8_t objectId) override {
    return driver_.ReadDeviceIdentification_Req(readCode, objectId);
  }
  int GetModbusResponse(uint8_t& slave, uint32_t* length,
                        driver::ModbusResponseApdu& apdu) override {
    return driver_.GetModbusResponse(slave, length, apdu);
  }
  void Interrupt(bool on) override { driver_.Interrupt(on); }

private:
  driver::ModbusDriver driver_;
};

} // namespace qel
