// The simulator's side of a connection: any bytes a client sends, framed as
// Modbus TCP or RTU, are parsed and answered by the cabinets; every answer
// is a well-formed PDU of at most 253 bytes.
#include <map>
#include <memory>

#include "Cabinet.h"
#include "Faults.h"
#include "FuzzSupport.h"
#include "Responder.h"
#include "modbus/RtuFrame.h"
#include "modbus/ServerPdu.h"
#include "modbus/TcpFrame.h"

namespace {

using qel::modbus::Bytes;

struct Server {
  std::map<int, std::unique_ptr<qelsim::Cabinet>> cabinets;
  qelsim::FaultOptions options;
  qelsim::FaultState faults{options};
  qelsim::Responder responder{cabinets, faults};
  Server() {
    qelsim::LogbookOptions logbook;
    logbook.days = 2;
    for (int slave : {1, 2})
      cabinets[slave] = std::make_unique<qelsim::Cabinet>(slave, logbook, 1700000000.0);
  }
};

void Answer(Server& s, uint8_t unit, const Bytes& pdu) {
  qel::modbus::Request parsed;
  const uint8_t refused = qel::modbus::ParseRequest(pdu.data(), pdu.size(), parsed);
  Bytes answer;
  if (!s.responder.Handle(unit, pdu, 1700000000.0, answer)) return;
  FUZZ_CHECK(!answer.empty() && answer.size() <= 253);
  if (refused)
    FUZZ_CHECK(answer.size() == 2 && answer[0] == (pdu.empty() ? 0x80 : (pdu[0] | 0x80)));
  // The answer goes back framed both ways.
  FUZZ_CHECK(qel::modbus::TcpEncode(1, unit, answer).size() == answer.size() + 7);
  const Bytes rtu = qel::modbus::RtuEncode(unit, answer);
  FUZZ_CHECK(qel::modbus::RtuCrcOk(rtu.data(), rtu.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fresh pair of cabinets per input: a finding replays alone.
  Server server;
  if (size < 1) return 0;
  const bool rtuLine = data[0] & 1;
  ++data;
  --size;
  if (rtuLine) {
    qel::modbus::RtuAssembler in(false);
    in.Feed(data, size);
    while (in.size() > 0) {
      const auto state = in.state();
      if (state == qel::modbus::RtuAssembler::State::Partial) break;
      const Bytes frame = in.Take(); // an Unsized one ends at a silence
      if (frame.size() < 4 || !qel::modbus::RtuCrcOk(frame.data(), frame.size()) || frame[0] == 0)
        continue;
      Answer(server, frame[0], Bytes(frame.begin() + 1, frame.end() - 2));
    }
    return 0;
  }
  qel::modbus::TcpAssembler in;
  in.Feed(data, size);
  while (in.state() == qel::modbus::TcpAssembler::State::Complete) {
    qel::modbus::Mbap h;
    Bytes pdu;
    in.Take(h, pdu);
    Answer(server, h.unit, pdu);
  }
  return 0;
}
