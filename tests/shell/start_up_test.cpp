#include <gtest/gtest.h>

#include "session.h"

using testing_support::kToMenu;
using testing_support::run_course;

TEST(Shell, SilentStartReachesTheMainMenu) {
  auto r = run_course(kToMenu, {"/s"});
  EXPECT_EQ(r.exit_code(), 0);
  EXPECT_NE(r.screen().find("MAIN MENU"), std::string::npos) << r.screen();
}
