// Tables of cases name their rows: each case struct has a `name` field, and the tests take
// their names from it (each struct also prints itself as its name in failure messages).
#pragma once

#include <string>

namespace tarnivel::testing {

// The name generator for INSTANTIATE_TEST_SUITE_P.
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace tarnivel::testing
