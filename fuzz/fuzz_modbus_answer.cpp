// Answers from a cabinet, as they come off an RTU line or a TCP stream, cut
// into frames and checked against the request they answer. An answer the
// check accepts can be walked by its own counts without leaving its bytes.
#include <vector>

#include "FuzzSupport.h"
#include "modbus/AnswerCheck.h"
#include "modbus/Requests.h"
#include "modbus/RtuFrame.h"
#include "modbus/TcpFrame.h"

namespace {

using qel::modbus::Bytes;

std::vector<Bytes> Requests() {
  const uint16_t values[3] = {1, 2, 3};
  const qel::modbus::FileSubRequest files[2] = {{0, 0, 120}, {1, 0, 3}};
  return {qel::modbus::ReadHoldingRequest(8000, 2),
          qel::modbus::ReadHoldingRequest(2000, 120),
          qel::modbus::ReadHoldingRequest(100, 26),
          qel::modbus::WriteMultipleRequest(2000, values, 3),
          qel::modbus::ReadFileRecordRequest(files, 1),
          qel::modbus::ReadFileRecordRequest(files, 2),
          qel::modbus::ReadDeviceIdRequest(1, 0)};
}

// Walks an accepted answer as the driver and the link do.
void WalkAccepted(const uint8_t* pdu, size_t size) {
  FUZZ_CHECK(size >= 1);
  switch (pdu[0]) {
  case 0x03:
    FUZZ_CHECK(size >= 2 && size_t{pdu[1]} + 2 == size);
    break;
  case 0x14: {
    FUZZ_CHECK(size >= 2 && size_t{pdu[1]} + 2 == size);
    size_t pos = 2;
    while (pos < size) {
      FUZZ_CHECK(pdu[pos] >= 1 && pos + 1 + pdu[pos] <= size);
      pos += 1u + pdu[pos];
    }
    break;
  }
  case 0x2B: {
    FUZZ_CHECK(size >= 7);
    size_t pos = 7;
    for (int i = 0; i < pdu[6]; ++i) {
      FUZZ_CHECK(pos + 2 <= size && pos + 2 + pdu[pos + 1] <= size);
      pos += 2u + pdu[pos + 1];
    }
    break;
  }
  default:
    break;
  }
}

void Check(const Bytes& request, const Bytes& pdu) {
  // An exact-size copy: reading past it is reported.
  std::vector<uint8_t> exact(pdu.begin(), pdu.end());
  const auto status = qel::modbus::CheckAnswer(request, exact.data(), exact.size());
  if (status == qel::modbus::AnswerStatus::Ok) WalkAccepted(exact.data(), exact.size());
  if (status == qel::modbus::AnswerStatus::Exception) FUZZ_CHECK(exact.size() == 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Bytes> requests = Requests();
  if (size < 2) return 0;
  const Bytes& request = requests[data[0] % requests.size()];
  const size_t chunk = 1 + data[1] % 64; // the line hands bytes in pieces
  data += 2;
  size -= 2;

  qel::modbus::RtuAssembler rtu(true);
  qel::modbus::TcpAssembler tcp;
  for (size_t pos = 0; pos < size; pos += chunk) {
    const size_t n = std::min(chunk, size - pos);
    rtu.Feed(data + pos, n);
    while (rtu.state() == qel::modbus::RtuAssembler::State::Complete) {
      const Bytes frame = rtu.Take();
      FUZZ_CHECK(frame.size() >= 4 && frame.size() <= qel::modbus::kMaxRtuFrame);
      if (qel::modbus::RtuCrcOk(frame.data(), frame.size()))
        Check(request, Bytes(frame.begin() + 1, frame.end() - 2));
    }
    if (rtu.size() > qel::modbus::kMaxRtuFrame) rtu.Clear();
    tcp.Feed(data + pos, n);
    for (;;) {
      const auto state = tcp.state();
      if (state == qel::modbus::TcpAssembler::State::Invalid) {
        tcp.Clear();
        break;
      }
      if (state != qel::modbus::TcpAssembler::State::Complete) break;
      qel::modbus::Mbap header;
      Bytes pdu;
      FUZZ_CHECK(tcp.Take(header, pdu));
      FUZZ_CHECK(pdu.size() + 1 == header.length);
      Check(request, pdu);
    }
  }
  // Whatever is left at a silence.
  const Bytes rest = rtu.Take();
  if (rest.size() >= 4 && qel::modbus::RtuCrcOk(rest.data(), rest.size()))
    Check(request, Bytes(rest.begin() + 1, rest.end() - 2));
  return 0;
}
