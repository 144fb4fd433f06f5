#pragma once
// Two small classes other modules link against: a serial-port helper and
// an empty serializable configuration class.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qel {
namespace modbus {
class SerialPort;
}

class CModbus {
public:
  enum Results { PortOpened = 0, PortNotOpened = 1, TestSucceeded = 2, TestFailed = 3 };

  CModbus() = default;
  CModbus(const CModbus&) = default;
  CModbus& operator=(const CModbus&) = default;
  virtual ~CModbus() = default;

  // Opens the serial device that COM1 maps to at `baud` (8 data bits, no
  // parity, 1 stop bit, 1000 ms time-out). On failure shows "Vérifier que le
  // port COM1 du PC est bien libre, et réessayer" and returns PortNotOpened.
  Results OpenCom(int baud);
  // Reads the cabinet's state register through the device link.
  Results TestCom();
  std::string SwapData(int, const char* text) { return text ? text : ""; }

  int32_t baudRate = 19200;
  int32_t reserved = 0;
  int32_t masterHandle = 0; // open descriptor + 1; 0 when not open

  // How TestCom reaches the cabinet: set by the device link when it exists.
  // Returns whether one holding register could be read.
  static void SetStateRegisterReader(std::function<bool()> reader);

private:
  static void attendre(int ms);
  // The open port, shared by copies; closed with the last of them.
  std::shared_ptr<modbus::SerialPort> port_;
};

// A serializable configuration object without data of its own.
class CConfQEL {
public:
  static constexpr int kSchema = 1;
  static constexpr bool kVersionable = true;
  static constexpr const char* kClassName = "CConfQEL";

  CConfQEL() = default;
  virtual ~CConfQEL() = default;
  virtual const char* GetRuntimeClass() const { return kClassName; }
  static std::unique_ptr<CConfQEL> CreateObject() { return std::make_unique<CConfQEL>(); }
  virtual void Serialize() {}
  // A new object of this object's own class.
  virtual std::unique_ptr<CConfQEL> NewQELObject() const { return CreateObject(); }
};

} // namespace qel
