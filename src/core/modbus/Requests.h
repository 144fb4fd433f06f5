#pragma once
// Request PDUs a master sends. Arguments are checked by the caller (the
// driver refuses counts outside the protocol's limits before encoding).
#include "modbus/Pdu.h"

namespace qel::modbus {

Bytes ReadHoldingRequest(uint16_t start, uint16_t count);
Bytes WriteMultipleRequest(uint16_t start, const uint16_t* values, uint16_t count);
Bytes ReadFileRecordRequest(const FileSubRequest* subs, size_t count);
Bytes ReadDeviceIdRequest(uint8_t readCode, uint8_t objectId);

} // namespace qel::modbus
