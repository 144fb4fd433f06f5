#pragma once
// Turns a request PDU addressed to a unit into the answer PDU of the
// cabinet behind it, or into silence (no such cabinet, dropped answer).
#include <map>
#include <memory>

#include "Cabinet.h"
#include "Faults.h"
#include "modbus/Pdu.h"

namespace qelsim {

class Responder {
public:
  Responder(std::map<int, std::unique_ptr<Cabinet>>& cabinets, FaultState& faults)
      : cabinets_(cabinets), faults_(faults) {}
  // False when nothing is to be sent back.
  bool Handle(uint8_t unit, const qel::modbus::Bytes& request, double now,
              qel::modbus::Bytes& answer);
  // How late the answer just made is to be sent (the delay fault).
  int answerDelayMs() const { return answerDelayMs_; }

private:
  std::map<int, std::unique_ptr<Cabinet>>& cabinets_;
  FaultState& faults_;
  int answerDelayMs_ = 0;
};

} // namespace qelsim
