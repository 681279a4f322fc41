#pragma once
// Names table-driven cases after their `name` field.

#include <gtest/gtest.h>

#include <string>

namespace torven {

template <class Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace torven
