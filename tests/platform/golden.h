#pragma once
// Golden pictures for graphics tests: compares a surface with a PNG stored under tests/platform/data.
// On a mismatch the actual picture and a difference picture (changed pixels red over a faded copy) are
// written to $KX_TEST_OUTPUT as <name>.actual.png and <name>.diff.png, to look at side by side. Setting
// KX_UPDATE_GOLDEN=1 stores the actual picture as the new golden one instead of comparing.

#include "platform/graphics/surface.h"

#include <gtest/gtest.h>

#include <string>

namespace kxtest {

::testing::AssertionResult MatchesGolden(const kxp::Surface& surface, const std::string& name);

// Where tests may write files: $KX_TEST_OUTPUT (created on demand), else a folder in the temporary directory.
std::string OutputPath(const std::string& file);

}  // namespace kxtest
