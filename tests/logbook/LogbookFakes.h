/*
 * Builds raw logbook register images in the order the decoder reads them, provides a fake cabinet
 * that serves such an image through LogbookSource while recording what it was asked, and provides
 * a user interface that records messages instead of showing them. A test fills
 * LogbookBuilder::words, copies them into FakeLogbookSource::logbook, runs the code under test,
 * then inspects the fake's fields and MessageRecorder::messages. A MessageRecorder registers
 * itself as the global user interface for as long as it lives, so it must exist before any code
 * that shows a message runs.
 */
#pragma once
// Logbook images built register by register, a cabinet that hands them
// out, and a message recorder.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserInterface.h"
#include "transfer/LogbookSource.h"

namespace qeltest {

// Daily value k (1..27) is k.kk unless told otherwise: 1.01, 2.02 ...
inline int32_t DefaultRaw(int k) {
  // Decoding divides by 1000, so value 3 is stored as 3030 and reads back as 3.03.
  return k * 1010;
}

class LogbookBuilder {
public:
  // A day is 59 registers: date, first value, values 2 to 27 and the last value, each as two
  // registers, then one register holding the event count. The caller must append that many events
  // after it.
  LogbookBuilder& Day(uint32_t date, int16_t events, int32_t lastRaw = 0,
                      int32_t firstRaw = DefaultRaw(1)) {
    Put32(date);
    Put32(static_cast<uint32_t>(firstRaw));
    for (int k = 2; k <= 27; ++k)
      Put32(static_cast<uint32_t>(DefaultRaw(k)));
    Put32(static_cast<uint32_t>(lastRaw));
    words.push_back(static_cast<uint16_t>(events));
    return *this;
  }
  // An event is 12 registers: the code and the exceedance count take one register each, and the
  // other five fields take two each.
  LogbookBuilder& Event(uint16_t code, int32_t start, int32_t end, int16_t exceedances,
                        int32_t valueRaw = 1500, int32_t minRaw = -250, int32_t maxRaw = 2750) {
    words.push_back(code);
    Put32(static_cast<uint32_t>(start));
    Put32(static_cast<uint32_t>(end));
    Put32(static_cast<uint32_t>(valueRaw));
    words.push_back(static_cast<uint16_t>(exceedances));
    Put32(static_cast<uint32_t>(minRaw));
    Put32(static_cast<uint32_t>(maxRaw));
    return *this;
  }
  std::vector<uint16_t> words;

private:
  // High word first: 0x00012345 becomes 0x0001 then 0x2345; negative values pass through the
  // unsigned cast as two's complement.
  void Put32(uint32_t v) {
    words.push_back(static_cast<uint16_t>(v >> 16));
    words.push_back(static_cast<uint16_t>(v & 0xFFFF));
  }
};

class FakeLogbookSource : public qel::LogbookSource {
public:
  bool IsCommOK() const override { return comm; }
  // The hook runs before the answer, so a test can act while the caller is inside the version
  // read; without the link the version is 0.
  int GetDeviceVersion() override {
    if (onVersion) onVersion();
    return comm ? version : 0;
  }
  // The capacity is recorded first, so a test can tell whether a read was tried and what size it
  // was offered. At most that many registers are copied, and a set claimedCount replaces the true
  // count in the answer.
  std::optional<uint32_t> ReadLogRecord(uint16_t* registers, size_t capacity,
                                        qel::TransferProgress*) override {
    capacityGiven = capacity;
    if (failRead) return std::nullopt;
    const size_t n = std::min(logbook.size(), capacity);
    std::copy(logbook.begin(), logbook.begin() + static_cast<ptrdiff_t>(n), registers);
    return claimedCount ? *claimedCount : static_cast<uint32_t>(n);
  }

  bool comm = true;
  int version = 0x0103;
  std::vector<uint16_t> logbook;
  std::optional<uint32_t> claimedCount; // what the read says it read
  bool failRead = false;                // the answers were lost
  size_t capacityGiven = 0;
  std::function<void()> onVersion;
};

struct Message {
  std::string text;
  std::string caption;
  qel::MessageIcon icon;
};

class MessageRecorder : public qel::UserInterface {
public:
  // Registration lasts for the recorder's lifetime; the destructor clears it.
  MessageRecorder() { qel::SetUserInterface(this); }
  ~MessageRecorder() override { qel::SetUserInterface(nullptr); }
  qel::MessageAnswer ShowMessage(const std::string& text, qel::MessageIcon icon,
                                 qel::MessageButtons) override {
    // An uncaptioned message is stored with an empty caption; both methods answer Ok.
    messages.push_back({text, "", icon});
    return qel::MessageAnswer::Ok;
  }
  qel::MessageAnswer ShowCaptionedMessage(const std::string& text, const std::string& caption,
                                          qel::MessageIcon icon, qel::MessageButtons) override {
    messages.push_back({text, caption, icon});
    return qel::MessageAnswer::Ok;
  }
  std::vector<Message> messages;
};

} // namespace qeltest
