// Any keys at any page: the course answers and never crashes or hangs.
#include <gtest/gtest.h>

#include "session.h"
#include "shell/random_script.h"

using namespace testing_support;

namespace {

// One run of random keys a seed, each its own test so that they run side by side.
class RandomKeys : public testing::TestWithParam<unsigned> {};

TEST_P(RandomKeys, NeverCrashOrHang) {
  const unsigned seed = GetParam();
  auto r = run_course(random_script(seed, 1500), {"/S"});
  EXPECT_EQ(r.exit_code(), 0) << "seed " << seed << ": " << r.session->message;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, testing::Range(1u, 13u));

}  // namespace
