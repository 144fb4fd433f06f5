#pragma once
// What the logbook download needs from the link: the cabinet's version and
// the raw logbook registers.
#include <cstddef>
#include <cstdint>

namespace qel {

// Progress of a long read: the blinking indicator and the progress bar.
class TransferProgress {
public:
  virtual ~TransferProgress() = default;
  virtual void SetRange(int low, int high) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void ShowIndicator(bool shown) = 0;
};

class LogbookSource {
public:
  virtual ~LogbookSource() = default;
  virtual bool IsCommOK() const = 0;
  // Status bytes 2 and 3 as 2*256+3, 0 when not communicating.
  virtual int GetDeviceVersion() = 0;
  // Reads the whole logbook into `registers` (host-order words, at most
  // `capacity` of them); returns the count read, 0 on failure.
  virtual uint32_t ReadLogRecord(uint16_t* registers, size_t capacity,
                                 TransferProgress* progress) = 0;
  // Whether the last ReadLogRecord failed (or was cancelled) rather than
  // found an empty logbook: both read 0 registers.
  virtual bool LastReadFailed() const { return false; }
};

} // namespace qel
