#pragma once
// The whole record, for people (French labels) or for programs (JSON keys
// named after the record's fields).
#include <string>

#include "config/ConfigRecord.h"

namespace qelctl {

std::string RecordAsText(const qel::ConfigRecord& rec);
std::string RecordAsJson(const qel::ConfigRecord& rec);

} // namespace qelctl
