/*
 * Hands a request PDU to the cabinet of its unit and builds the answer, applying faults first. The
 * delay is stored for the caller to read through answerDelayMs. A drop returns silence, and a set
 * exception code replaces the real answer.
 */
#include "Responder.h"

#include "modbus/ServerPdu.h"

namespace qelsim {

using namespace qel::modbus;

bool Responder::Handle(uint8_t unit, const Bytes& request, double now, Bytes& answer) {
  const auto it = cabinets_.find(unit);
  if (it == cabinets_.end() || request.empty())
    return false; // another slave's request: a cabinet keeps quiet
  Request req;
  uint8_t code = ParseRequest(request.data(), request.size(), req);
  // The aim test uses the raw function byte, so faults also apply to requests that ParseRequest
  // rejected.
  const bool aimed = faults_.Targets(request[0], req.start, req.count);
  answerDelayMs_ = aimed ? faults_.options().delayMs : 0;
  // Drops are tested before the exception fault, and only aimed requests use up the drop count.
  if (aimed && faults_.DropAnswer()) return false;
  Cabinet& cabinet = *it->second;
  if (aimed && faults_.options().exceptionCode > 0) {
    answer = ExceptionAnswer(request[0], static_cast<uint8_t>(faults_.options().exceptionCode));
    return true;
  }
  if (code == 0) {
    switch (req.function) {
    case kReadHoldingRegisters: {
      std::vector<uint16_t> values;
      code = cabinet.Read(req.start, req.count, now, values);
      if (code == 0) answer = ReadHoldingAnswer(values.data(), req.count);
      break;
    }
    case kWriteMultipleRegisters:
      code = cabinet.Write(req.start, req.values, now);
      if (code == 0) answer = WriteMultipleAnswer(req.start, req.count);
      break;
    case kReadFileRecord: {
      std::vector<std::vector<uint16_t>> records(req.files.size());
      // The first failing sub-request stops the loop, and its code answers the whole request.
      for (size_t i = 0; i < req.files.size() && code == 0; ++i)
        code = cabinet.ReadFile(req.files[i], records[i]);
      if (code == 0) answer = ReadFileRecordAnswer(records);
      break;
    }
    case kEncapsulatedInterface: {
      std::vector<DeviceObject> objects;
      code = cabinet.Identification(req.readCode, req.objectId, objects);
      if (code == 0) answer = DeviceIdAnswer(req.readCode, 0x83, objects);
      break;
    }
    default:
      code = kIllegalFunction;
    }
  }
  // A parse error or a cabinet error both become an exception on the raw function byte.
  if (code != 0) answer = ExceptionAnswer(request[0], code);
  return true;
}

} // namespace qelsim
