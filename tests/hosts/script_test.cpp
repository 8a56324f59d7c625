/*
 * Feeds script text to parse_script and checks the tokens that come back, or the ScriptError for
 * text it refuses. Tokens are compared by kind, keys, chord flag and typed character code.
 * Positions in error messages count from 1, so the faulty scripts start with a valid Enter and
 * expect the fault at token 2.
 */
#include "hosts/script.h"

#include <gtest/gtest.h>

using hosts::parse_script;
using hosts::ScriptToken;
using machine::PcKey;

namespace {

TEST(Script, EachKindOfToken) {
  const auto t = parse_script(
      R"(a A Enter F12 "hi" Ctrl Ctrl+x Alt+Left Ctrl+Alt+x Shift++ hold:Ctrl release:RAlt wait:18 shot:/tmp/x.png dump)");
  // Fifteen words give sixteen tokens, because the quoted "hi" becomes one token for each letter.
  // The indexes below are shifted by one from there on.
  ASSERT_EQ(t.size(), 16u);
  EXPECT_EQ(t[0].keys, std::vector<PcKey>{PcKey::A});
  EXPECT_FALSE(t[0].chord);
  EXPECT_EQ(t[1].keys, (std::vector<PcKey>{PcKey::LShift, PcKey::A}));  // capitals typed with Shift
  EXPECT_EQ(t[2].keys, std::vector<PcKey>{PcKey::Enter});
  EXPECT_EQ(t[3].keys, std::vector<PcKey>{PcKey::F12});
  EXPECT_EQ(t[4].keys, std::vector<PcKey>{PcKey::H});  // "hi" is two keys
  EXPECT_EQ(t[5].keys, std::vector<PcKey>{PcKey::I});
  EXPECT_EQ(t[6].keys, std::vector<PcKey>{PcKey::LCtrl});
  EXPECT_TRUE(t[6].chord);  // a lone modifier stays down until the next wait
  EXPECT_EQ(t[7].keys, (std::vector<PcKey>{PcKey::LCtrl, PcKey::X}));
  EXPECT_TRUE(t[7].chord);
  EXPECT_EQ(t[8].keys, (std::vector<PcKey>{PcKey::LAlt, PcKey::Left}));
  EXPECT_EQ(t[9].keys, (std::vector<PcKey>{PcKey::LCtrl, PcKey::LAlt, PcKey::X}));
  // The last plus is the key to type, not a separator. A plus is itself Shift with Equals, so
  // LShift is there twice: once as the named modifier and once for the character.
  EXPECT_EQ(t[10].keys, (std::vector<PcKey>{PcKey::LShift, PcKey::LShift, PcKey::Equals}));
  EXPECT_EQ(t[11].kind, ScriptToken::Hold);
  EXPECT_EQ(t[12].kind, ScriptToken::Release);
  EXPECT_EQ(t[12].keys, std::vector<PcKey>{PcKey::RAlt});
  EXPECT_EQ(t[13].kind, ScriptToken::Wait);
  EXPECT_EQ(t[13].wait_ticks, 18);
  EXPECT_EQ(t[14].kind, ScriptToken::Shot);
  EXPECT_EQ(t[14].file, "/tmp/x.png");
  EXPECT_EQ(t[15].kind, ScriptToken::Dump);
}

TEST(Script, QuotedTextKeepsBlanksAndEscapes) {
  const auto t = parse_script(R"("1 2" "a\"b")");
  // Three characters in each text: 1, blank, 2, then a, quote, b. Index 4 is therefore the escaped
  // quote.
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[1].keys, std::vector<PcKey>{PcKey::Space});
  EXPECT_EQ(t[4].keys, (std::vector<PcKey>{PcKey::LShift, PcKey::Quote}));
}

// A quote always begins text; a fault in it is named as what it is.
TEST(Script, QuotingFaultsSayWhatIsWrong) {
  const auto blank_first = parse_script(R"(" 3")");
  ASSERT_EQ(blank_first.size(), 2u);
  EXPECT_EQ(blank_first[0].keys, std::vector<PcKey>{PcKey::Space});
  EXPECT_EQ(blank_first[1].keys, std::vector<PcKey>{PcKey::D3});
  // Blank, 3 and blank from the text, then the a after it.
  EXPECT_EQ(parse_script(R"(" 3 " a)").size(), 4u);
  const struct {
    const char* script;
    const char* message;
  } faults[] = {
      {R"(Enter "abc)", R"(bad script token 2: '"abc' (no closing quote))"},
      {R"(Enter "aЖb" c)", R"(bad script token 2: '"aЖb"' (Ж cannot be typed))"},
      {"Enter \"a\x01" "b\"", R"(bad script token 2: '"a\x01b"' (\x01 cannot be typed))"},
  };
  for (const auto& f : faults) {
    try {
      parse_script(f.script);
      ADD_FAILURE() << "accepted: " << f.script;
    } catch (const hosts::ScriptError& e) {
      EXPECT_EQ(e.message, f.message);
    }
  }
}

TEST(Script, CharactersOfThePcCharacterSetAreTyped) {
  const auto t = parse_script(R"(é "ü" ß)");
  ASSERT_EQ(t.size(), 3u);
  // All three characters share one key, so only the typed code, their place in code page 437,
  // tells them apart.
  for (const auto& token : t) EXPECT_EQ(token.keys, std::vector<PcKey>{PcKey::NonUsBackslash});
  EXPECT_EQ(t[0].typed, 130);
  EXPECT_EQ(t[1].typed, 129);
  EXPECT_EQ(t[2].typed, 225);
}

TEST(Script, BadTokensAreNamedWithTheirPosition) {
  // In the last script the backslash escapes the second quote, so the text is never closed.
  for (const char* bad : {"Enter Bogus", "Enter wait:x", "Enter wait:-1", "Enter Ctrl+Bogus", "Enter hold:x",
                          "Enter shot:", "Enter \"unclosed", "Enter Foo+x", "Enter Ж", "Enter \"aЖ\"", "Enter \"\\\""}) {
    try {
      parse_script(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const hosts::ScriptError& e) {
      EXPECT_NE(e.message.find("token 2"), std::string::npos) << e.message;
    }
  }
  // Blanks alone are an empty script, not a fault.
  EXPECT_TRUE(parse_script("   ").empty());
}

}  // namespace
