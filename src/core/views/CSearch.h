#pragma once
// The municipality search: finds the lines of the sorted municipality list
// (sys_data_tempoerror.err) whose name begins with a typed text, by a
// binary search on byte offsets. The file is never loaded: each probe
// reads at most 2048 bytes (a window of 1024 bytes back to the line start
// and one line of at most 1024), so a search costs about log2(length)
// probes plus the matching lines.
//
// Names are compared folded (FoldCommuneName): case and accents ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "views/CLine.h"

namespace qel {

inline constexpr size_t kCommuneLineMax = 1024; // bytes, line end included

// The growth step of the result array: an eighth of its size, at least 4
// and at most 1024 elements.
size_t ResultGrowthStep(size_t size);

class CSearch {
public:
  // Opens `path` read-only. A file that cannot be opened leaves the search
  // closed (IsOpen false, every search empty) and says why in Error().
  explicit CSearch(const std::string& path);
  ~CSearch();
  CSearch(const CSearch&) = delete;
  CSearch& operator=(const CSearch&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }
  uint64_t Length() const { return length_; }

  // Fills the results with every line whose name begins with `key`
  // (Windows-1252; case and accents ignored). An empty key finds nothing.
  void Search(std::string_view key);

  size_t GetSize() const { return results_.size(); }
  const CLine& operator[](size_t i) const { return results_[i]; }
  const std::vector<CLine>& Results() const { return results_; }

  // What the last search cost: probes of the binary search, and the most
  // bytes read by one of them (the scan of the matches excluded).
  int Probes() const { return probes_; }
  size_t LargestProbeBytes() const { return largestProbe_; }

private:
  // Moves just after the last line feed among the 1024 bytes before `pos`
  // (the start of the line holding `pos`), or to the start of that window
  // when there is none.
  void SeekLineStart(uint64_t pos);
  // Reads the line at the current position and moves past its line feed.
  // The end of the file gives an empty line.
  CLine ReadLine();
  size_t ReadAt(uint64_t pos, char* buffer, size_t size);
  // ReadLine for the scan of the matches, from a block read ahead.
  CLine ReadLineAhead();
  void Append(CLine&& line);

  int fd_ = -1;
  std::string error_;
  uint64_t length_ = 0;
  uint64_t low_ = 0, high_ = 0, mid_ = 0;
  uint64_t position_ = 0;
  std::vector<CLine> results_;
  static constexpr size_t kReadAhead = 64 * 1024;
  std::string ahead_;
  uint64_t aheadStart_ = 0;
  int probes_ = 0;
  size_t largestProbe_ = 0;
  size_t probeBytes_ = 0;
};

} // namespace qel
