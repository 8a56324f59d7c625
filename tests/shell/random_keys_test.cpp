// Any keys at any page: the course answers and never crashes or hangs.
#include <gtest/gtest.h>

#include "session.h"
#include "shell/random_script.h"

using namespace testing_support;

namespace {

TEST(RandomKeys, NeverCrashOrHang) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    auto r = run_course(random_script(seed, 1500), {"/S"});
    EXPECT_EQ(r.exit_code(), 0) << "seed " << seed << ": " << r.session->message;
  }
}

}  // namespace
