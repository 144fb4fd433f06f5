/*
 * Keeps the TDC page's nine settings as three channels of low bound, high bound and factor, mapped
 * to and from the record's tdcSettings words by ReadTdcSettings and WriteTdcSettings. TdcEdits
 * holds the edited values, the values Cancel restores and a change flag. Load comes first. Steps
 * or typed bounds then adjust values_ under the rule 0 <= low < high < 1000, and Apply writes them
 * back and makes them the new Cancel point.
 */
#include "live/TdcSettings.h"

#include <algorithm>

#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {
namespace {

// The mask's "_" placeholders are dropped rather than read as zeros, so "2_" reads as 2, not 20.
long TypedNumber(const std::string& text) {
  std::string digits = text;
  digits.erase(std::remove(digits.begin(), digits.end(), '_'), digits.end());
  return LeadingLong(digits);
}

} // namespace

TdcValues ReadTdcSettings(const ConfigRecord& record) {
  TdcValues v;
  for (size_t k = 0; k < kTdcChannels; ++k) {
    v[k].high = record.tdcSettings[k];
    v[k].low = record.tdcSettings[3 + k];
    v[k].factor = record.tdcSettings[6 + k];
  }
  return v;
}

void WriteTdcSettings(ConfigRecord& record, const TdcValues& values) {
  for (size_t k = 0; k < kTdcChannels; ++k) {
    record.tdcSettings[k] = static_cast<uint16_t>(values[k].high);
    record.tdcSettings[3 + k] = static_cast<uint16_t>(values[k].low);
    record.tdcSettings[6 + k] = static_cast<uint16_t>(values[k].factor);
  }
}

std::string TdcBoundText(int bound) {
  return StrPrintf("%d", bound);
}

std::string TdcFactorText(int thousandths) {
  return StrPrintf("%.2f", thousandths * 0.001);
}

void TdcEdits::Load(const ConfigRecord& record) {
  values_ = ReadTdcSettings(record);
  saved_ = values_;
  changed_ = false;
}

bool TdcEdits::SetLow(int k, int value) {
  TdcChannel& c = values_[static_cast<size_t>(k)];
  // The check uses the channel's current high bound, so with high 63 a low of 63 or more is
  // refused and nothing changes.
  if (value < 0 || value >= c.high) return false;
  c.low = value;
  changed_ = true;
  return true;
}

bool TdcEdits::SetHigh(int k, int value) {
  TdcChannel& c = values_[static_cast<size_t>(k)];
  if (value <= c.low || value >= kTdcBoundLimit) return false;
  c.high = value;
  changed_ = true;
  return true;
}

bool TdcEdits::StepLow(int k, int delta) {
  return SetLow(k, Channel(k).low + delta);
}

bool TdcEdits::StepHigh(int k, int delta) {
  return SetHigh(k, Channel(k).high + delta);
}

bool TdcEdits::StepFactor(int k, int delta) {
  TdcChannel& c = values_[static_cast<size_t>(k)];
  // Each step is 10 thousandths: factor 500 with delta -2 gives 480, while factor 10 with delta -1
  // gives 0 and is refused.
  const int next = c.factor + kTdcFactorStep * delta;
  if (next <= 0 || next >= kTdcBoundLimit) return false;
  c.factor = next;
  changed_ = true;
  return true;
}

bool TdcEdits::TypeLow(int k, const std::string& text) {
  const long v = TypedNumber(text);
  // Typing the current value again returns false without setting the flag. With low 10 and high
  // 63, "2_" becomes 2 and is accepted, while "70" passes the range check but SetLow refuses it.
  return v != Channel(k).low && v >= 0 && v < kTdcBoundLimit && SetLow(k, static_cast<int>(v));
}

bool TdcEdits::TypeHigh(int k, const std::string& text) {
  const long v = TypedNumber(text);
  return v != Channel(k).high && v >= 0 && v < kTdcBoundLimit && SetHigh(k, static_cast<int>(v));
}

bool TdcEdits::Apply(ConfigRecord& record) {
  // The values are compared with what the record holds now, so the record is written only when
  // they differ; saved_ and the flag are reset either way.
  const bool differs = values_ != ReadTdcSettings(record);
  if (differs) WriteTdcSettings(record, values_);
  saved_ = values_;
  changed_ = false;
  return differs;
}

void TdcEdits::Cancel() {
  values_ = saved_;
  changed_ = false;
}

} // namespace qel
