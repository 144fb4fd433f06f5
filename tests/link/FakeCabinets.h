#pragma once
// A scripted driver standing for a line of cabinets, for the link's tests:
// every request is answered at once from in-memory registers; faults are
// switched on by the test. It notes every request, and whether two
// threads ever talked to it at the same time.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "link/LinkDriver.h"

namespace linktest {

struct FakeCabinet {
  std::string product = "KAVRO"; // fifth identification object
  int objects = 7;               // identification objects sent
  std::vector<uint16_t> registers = std::vector<uint16_t>(65536, 0);
  std::vector<uint16_t> logbook;
};

struct SentRequest {
  int slave;
  int function; // 3, 0x10, 0x14, 0x2B
  int start;    // register, or file number
  int count;
  std::vector<uint16_t> values;
};

class FakeCabinets : public qel::LinkDriver {
public:
  // ---- the line, set up by the test (under lock()) ----
  std::map<int, FakeCabinet> cabinets;
  std::mutex& lock() { return mutex_; }
  // The next N answers are lost (time-out); -1 start: any request.
  // The next `n` answers (of that function, at that start, from that
  // slave) fail with `code` (3: time-out, 4: bad CRC, ...).
  void FailAnswers(int n, int onlyFunction = 0, int onlyStart = -1, int code = 3,
                   int onlySlave = 0);
  void RefuseRequests(bool refuse) { refuse_.store(refuse); }
  // Refuses only the requests of this function code (0: none).
  void RefuseFunction(int function) { refuseFunction_.store(function); }
  void SetSilent(bool silent) { silent_.store(silent); }
  std::vector<SentRequest> Requests();
  void ClearRequests();
  std::vector<std::string> Connects();
  std::vector<std::string> LineTexts();
  bool Overlapped() const { return overlap_.load(); }
  int connectResult = 0;

  // ---- LinkDriver ----
  int Connect(const char* address) override;
  int SetModbusDriverConf(const char* lineConfig) override;
  void SetModbusSlave(int slave) override;
  int GetModemList(char* buffer) override;
  int ReadHoldingRegisters_Req(uint16_t start, uint16_t count) override;
  int WriteMultipleRegisters_Req(uint16_t start, uint16_t count, const uint16_t* values) override;
  int ReadFileRecord_Req(uint16_t count, const qel::driver::ReadFileRecordDesc* descs) override;
  int ReadDeviceIdentification_Req(uint8_t readCode, uint8_t objectId) override;
  int GetModbusResponse(uint8_t& slave, uint32_t* length,
                        qel::driver::ModbusResponseApdu& apdu) override;

  // For GetModemList: what the driver writes, and its count.
  std::string modemList;
  int modemCount = 0;

private:
  class Inside {
  public:
    explicit Inside(FakeCabinets& f);
    ~Inside();

  private:
    FakeCabinets& f_;
  };
  int Answer(std::vector<uint8_t> pdu, const SentRequest& r);

  std::mutex mutex_;
  std::atomic<int> inside_{0};
  std::atomic<bool> overlap_{false};
  std::atomic<bool> refuse_{false};
  std::atomic<int> refuseFunction_{0};
  std::atomic<bool> silent_{false};
  int failAnswers_ = 0, failFunction_ = 0, failStart_ = -1, failCode_ = 3, failSlave_ = 0;
  int slave_ = 1;
  bool hasAnswer_ = false;
  int answerCode_ = 0;
  std::vector<uint8_t> answer_;
  std::vector<SentRequest> requests_;
  std::vector<std::string> connects_, lineTexts_;
};

} // namespace linktest
