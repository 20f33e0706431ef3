#pragma once
// A test that needs a tool the project installs (scripts/setup.sh) fails by
// the tool's name when the tool is missing: it never skips, so a machine
// without the tool cannot pass what it never ran.

#include <gtest/gtest.h>

#define KALMORA_REQUIRE_TOOL(present, tool)                                                                            \
    ASSERT_TRUE(present) << (tool) << " is missing (scripts/setup.sh installs it): the test cannot run"
