/*
 * Checks the emulated keyboard, and the BIOS-style calls for key state, timer ticks and display
 * adapter that sit on top of the machine. The keyboard tests use a Keyboard by itself: press
 * changes the modifier state and fills the buffer that pop empties, while translate answers
 * directly what a key would type in the current state. The other tests build a Machine on a
 * ClockHost, whose time they can read and set, and attach it before making any bios call, since
 * those calls take no machine argument.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "bios/adapter.h"
#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "bios/timing.h"
#include "hosts/scripted_host.h"
#include "machine/machine.h"
#include "test_machine.h"

using machine::KeyEntry;
using machine::Keyboard;
using machine::PcKey;

namespace {

// The modifiers are pressed first and stay down while key is pressed. expected pairs the character
// with the scan code.
struct Translation {
  std::vector<PcKey> held;
  PcKey key;
  KeyEntry expected;
};

void PrintTo(const Translation& t, std::ostream* os) {
  *os << "key " << static_cast<int>(t.key) << " with " << t.held.size() << " held";
}

class Translate : public ::testing::TestWithParam<Translation> {};

TEST_P(Translate, AsTheBiosDoes) {
  Keyboard kb;
  // Held modifiers put nothing in the buffer, so the first entry popped below belongs to the key
  // under test.
  for (auto k : GetParam().held) kb.press(k);
  kb.press(GetParam().key);
  auto e = kb.pop();
  ASSERT_TRUE(e.has_value());
  // The casts make the two bytes print as numbers; many of the characters here are control codes.
  EXPECT_EQ(*e, GetParam().expected) << int(e->ch) << " " << int(e->scan);
}

// Ctrl turns a letter into its place in the alphabet, so Ctrl+C gives 3, and turns Enter from 13
// into 10. Keys without a character, and letters under Alt, give character 0 and are told apart by
// scan code. Shift changes the character of A but not its scan code, while for F1 it changes the
// scan code, from 0x3B to 0x54.
INSTANTIATE_TEST_SUITE_P(
    Keys, Translate,
    ::testing::Values(Translation{{}, PcKey::A, {'a', 0x1E}}, Translation{{PcKey::LShift}, PcKey::A, {'A', 0x1E}},
                      Translation{{PcKey::RShift}, PcKey::D1, {'!', 0x02}},
                      Translation{{PcKey::LCtrl}, PcKey::C, {3, 0x2E}},
                      Translation{{PcKey::RCtrl}, PcKey::Enter, {10, 0x1C}},
                      Translation{{PcKey::LAlt}, PcKey::X, {0, 0x2D}},
                      Translation{{}, PcKey::F1, {0, 0x3B}}, Translation{{PcKey::LShift}, PcKey::F1, {0, 0x54}},
                      Translation{{}, PcKey::F12, {0, 0x86}}, Translation{{}, PcKey::Left, {0, 0x4B}},
                      Translation{{}, PcKey::Enter, {13, 0x1C}}, Translation{{}, PcKey::Esc, {27, 0x01}},
                      Translation{{}, PcKey::Backspace, {8, 0x0E}}, Translation{{}, PcKey::Space, {' ', 0x39}}));

// A key of the main block as the user's layout has it: its character comes
// from the layout, its scan code from the key's place, and Ctrl and Alt go
// by the letter it is marked with.
struct LayoutCase {
  const char* what;
  std::vector<PcKey> held;
  PcKey key;
  // First the character the layout produces, or nothing for a dead key or one the code page lacks;
  // then the letter the key is marked with, in lower case even under Shift, or 0 if it is not a
  // letter.
  machine::LayoutKey layout;
  std::optional<KeyEntry> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class TranslateWithLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TranslateWithLayout, CharacterFromTheLayoutScanFromTheKey) {
  const LayoutCase& c = GetParam();
  Keyboard kb;
  // Only the modifiers go through press; the key itself goes to translate, together with its
  // layout.
  for (auto k : c.held) kb.press(k);
  EXPECT_EQ(kb.translate(c.key, c.layout), c.expected);
}

// Converts to any empty optional, so it stands both for a missing layout character and for a key
// that types nothing.
constexpr std::nullopt_t kNothing = std::nullopt;

// Ctrl with the key marked M gives 13, M being the 13th letter, but scan code 0x27 from its place
// at the US semicolon. The key at the US M is marked with no letter, so Ctrl or Alt with it types
// nothing. Alt with a digit key goes by place even though the layout gives a quotation mark.
// Enter, Backspace and the keypad's * keep their characters although the layout offers none.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TranslateWithLayout,
    ::testing::Values(
        LayoutCase{"azerty A, where US has Q", {}, PcKey::Q, {'a', 'a'}, KeyEntry{'a', 0x10}},
        LayoutCase{"azerty Shift+3", {PcKey::LShift}, PcKey::D3, {'3', 0}, KeyEntry{'3', 0x04}},
        LayoutCase{"azerty minus on the 6 key", {}, PcKey::D6, {'-', 0}, KeyEntry{'-', 0x07}},
        LayoutCase{"azerty e acute on the 2 key", {}, PcKey::D2, {0x82, 0}, KeyEntry{0x82, 0x03}},
        LayoutCase{"german minus where US has /", {}, PcKey::Slash, {'-', 0}, KeyEntry{'-', 0x35}},
        LayoutCase{"german Z where US has Y", {PcKey::RShift}, PcKey::Y, {'Z', 'z'}, KeyEntry{'Z', 0x15}},
        LayoutCase{"the 102nd key", {}, PcKey::NonUsBackslash, {'<', 0}, KeyEntry{'<', 0x56}},
        LayoutCase{"a dead key", {}, PcKey::LBracket, {kNothing, 0}, kNothing},
        LayoutCase{"a character the code page lacks", {}, PcKey::E, {kNothing, 'e'}, kNothing},
        LayoutCase{"Ctrl with the key marked A", {PcKey::LCtrl}, PcKey::Q, {kNothing, 'a'}, KeyEntry{1, 0x10}},
        LayoutCase{"Ctrl with the key marked X", {PcKey::RCtrl}, PcKey::X, {kNothing, 'x'}, KeyEntry{24, 0x2D}},
        LayoutCase{"Ctrl with azerty M, where US has ;", {PcKey::LCtrl}, PcKey::Semicolon, {kNothing, 'm'},
                   KeyEntry{13, 0x27}},
        LayoutCase{"Ctrl with azerty comma, where US has M", {PcKey::LCtrl}, PcKey::M, {kNothing, 0}, kNothing},
        LayoutCase{"Alt with the key marked A", {PcKey::LAlt}, PcKey::Q, {'a', 'a'}, KeyEntry{0, 0x10}},
        LayoutCase{"Alt with azerty M", {PcKey::LAlt}, PcKey::Semicolon, {'m', 'm'}, KeyEntry{0, 0x27}},
        LayoutCase{"Alt with azerty comma", {PcKey::LAlt}, PcKey::M, {',', 0}, kNothing},
        LayoutCase{"Alt with a digit key, by its place", {PcKey::LAlt}, PcKey::D3, {'"', 0}, KeyEntry{0, 0x7A}},
        LayoutCase{"Enter stays Enter", {}, PcKey::Enter, {kNothing, 0}, KeyEntry{13, 0x1C}},
        LayoutCase{"Backspace stays Backspace", {}, PcKey::Backspace, {kNothing, 0}, KeyEntry{8, 0x0E}},
        LayoutCase{"keypad * is the keypad's", {}, PcKey::KpMultiply, {kNothing, 0}, KeyEntry{'*', 0x37}}));

TEST(Keyboard, WithoutALayoutTheKeysTypeTheUsCharacters) {
  Keyboard kb;
  EXPECT_EQ(kb.translate(PcKey::Q), (KeyEntry{'q', 0x10}));
  EXPECT_EQ(kb.translate(PcKey::NonUsBackslash), (KeyEntry{'\\', 0x56}));
  kb.press(PcKey::LCtrl);
  // Q is the 17th letter; the semicolon below has no control code, so Ctrl with it types nothing.
  EXPECT_EQ(kb.translate(PcKey::Q), (KeyEntry{17, 0x10}));
  EXPECT_EQ(kb.translate(PcKey::Semicolon), kNothing);
}

// The host waits for the layout's character only for these keys.
TEST(Keyboard, TheLayoutDecidesTheCharacterKeysOnly) {
  // Space counts as a layout key, but Enter, Tab and Backspace do not, and the main block's Minus
  // does while the keypad's does not.
  for (PcKey k : {PcKey::A, PcKey::Q, PcKey::D1, PcKey::Minus, PcKey::Space, PcKey::Slash, PcKey::Backquote,
                  PcKey::NonUsBackslash})
    EXPECT_TRUE(machine::types_from_layout(k)) << static_cast<int>(k);
  for (PcKey k : {PcKey::Enter, PcKey::Esc, PcKey::Tab, PcKey::Backspace, PcKey::KpMultiply, PcKey::KpDivide,
                  PcKey::KpMinus, PcKey::Kp1, PcKey::F1, PcKey::LShift, PcKey::Up, PcKey::None})
    EXPECT_FALSE(machine::types_from_layout(k)) << static_cast<int>(k);
}

// The keypad with Num Lock on and off, and Shift turning it the other way.
struct KeypadCase {
  bool num_lock;
  std::vector<PcKey> held;
  PcKey key;
  // Empty when the key types nothing, as with Alt and the keypad's 5.
  std::optional<KeyEntry> expected;
};

void PrintTo(const KeypadCase& c, std::ostream* os) {
  *os << "key 0x" << std::hex << static_cast<int>(c.key) << (c.num_lock ? " Num Lock on" : " Num Lock off")
      << " with " << c.held.size() << " held";
}

class Keypad : public ::testing::TestWithParam<KeypadCase> {};

TEST_P(Keypad, DigitsWithNumLockCursorKeysWithout) {
  const KeypadCase& c = GetParam();
  Keyboard kb;
  // Sets the state directly, so a case does not depend on how the Num Lock key toggles.
  kb.set_num_lock(c.num_lock);
  for (auto k : c.held) kb.press(k);
  EXPECT_EQ(kb.translate(c.key), c.expected);
}

// Kp1 keeps scan code 0x4F whether it types 1 or acts as End; only the character changes. Shift
// reverses the Num Lock state in both directions, and Ctrl gives Kp7 a code of its own, 0x77, even
// with Num Lock on. The keypad's Enter types 13 like the main one but carries 0xE0 in place of
// 0x1C.
INSTANTIATE_TEST_SUITE_P(
    NumLock, Keypad,
    ::testing::Values(KeypadCase{false, {}, PcKey::Kp1, KeyEntry{0, 0x4F}},
                      KeypadCase{true, {}, PcKey::Kp1, KeyEntry{'1', 0x4F}},
                      KeypadCase{true, {}, PcKey::Kp3, KeyEntry{'3', 0x51}},
                      KeypadCase{true, {}, PcKey::Kp0, KeyEntry{'0', 0x52}},
                      KeypadCase{true, {}, PcKey::Kp7, KeyEntry{'7', 0x47}},
                      KeypadCase{true, {}, PcKey::Kp9, KeyEntry{'9', 0x49}},
                      KeypadCase{true, {}, PcKey::KpPeriod, KeyEntry{'.', 0x53}},
                      KeypadCase{false, {}, PcKey::KpPeriod, KeyEntry{0, 0x53}},
                      KeypadCase{true, {PcKey::LShift}, PcKey::Kp1, KeyEntry{0, 0x4F}},
                      KeypadCase{false, {PcKey::RShift}, PcKey::Kp1, KeyEntry{'1', 0x4F}},
                      KeypadCase{true, {PcKey::LCtrl}, PcKey::Kp7, KeyEntry{0, 0x77}},
                      KeypadCase{true, {PcKey::LAlt}, PcKey::Kp5, kNothing},
                      KeypadCase{true, {}, PcKey::KpMinus, KeyEntry{'-', 0x4A}},
                      KeypadCase{false, {}, PcKey::KpPlus, KeyEntry{'+', 0x4E}},
                      KeypadCase{true, {}, PcKey::KpEnter, KeyEntry{13, 0xE0}},
                      KeypadCase{true, {}, PcKey::End, KeyEntry{0, 0x4F}},  // the grey keys keep their way
                      KeypadCase{true, {}, PcKey::Ins, KeyEntry{0, 0x52}}));

TEST(Keyboard, NumLockTogglesOncePerPressAndShowsInTheFlags) {
  Keyboard kb;
  EXPECT_FALSE(kb.num_lock());
  kb.press(PcKey::NumLock);
  EXPECT_TRUE(kb.num_lock());
  EXPECT_EQ(kb.shift_flags(), machine::kNumLockBit);
  kb.press(PcKey::NumLock);  // the held key repeating
  EXPECT_TRUE(kb.num_lock());
  // Without this release the next press would count as another repeat and leave Num Lock on.
  kb.release(PcKey::NumLock);
  kb.press(PcKey::NumLock);
  EXPECT_FALSE(kb.num_lock());
  EXPECT_EQ(kb.shift_flags(), 0);
  EXPECT_EQ(kb.size(), 0u);  // the key itself types nothing
  kb.set_num_lock(true);
  kb.press(PcKey::Kp2);
  EXPECT_EQ(kb.pop(), (KeyEntry{'2', 0x50}));
}

TEST(Keyboard, ModifiersAloneTypeNothingAndCtrlAltLetterNeither) {
  Keyboard kb;
  // Holds both Ctrls, both Alts and a Shift at once; none of them may reach the buffer.
  for (auto k : {PcKey::LCtrl, PcKey::RCtrl, PcKey::LAlt, PcKey::RAlt, PcKey::LShift}) kb.press(k);
  EXPECT_EQ(kb.size(), 0u);
  kb.press(PcKey::X);  // Ctrl+Alt+x
  EXPECT_EQ(kb.size(), 0u);
}

TEST(Keyboard, BufferHoldsFifteenKeysAndDropsTheRest) {
  Keyboard kb;
  // B goes first and the keys alternate. If a full buffer pushed out the oldest entries instead of
  // refusing new ones, presses 5 to 19 would remain and the first popped would be an a, so the b
  // below tells the two apart. Presses without a release between them count as typing too.
  for (int i = 0; i < 20; ++i) kb.press(i % 2 ? PcKey::A : PcKey::B);
  EXPECT_EQ(kb.size(), 15u);
  EXPECT_EQ(kb.pop()->ch, 'b');  // the oldest stays first
  kb.flush();
  EXPECT_EQ(kb.size(), 0u);
  EXPECT_FALSE(kb.pop().has_value());
}

using testing_support::ClockHost;

TEST(KeyState, LeftAndRightCtrlAndAltBothCount) {
  ClockHost host;
  machine::Machine pc(host);
  bios::attach_machine(&pc);
  EXPECT_FALSE(bios::ctrl_is_down());
  pc.key_event(PcKey::RCtrl, true);
  EXPECT_TRUE(bios::ctrl_is_down());
  EXPECT_EQ(pc.keys_buffered(), 0u);  // a lone Ctrl leaves the buffer empty
  EXPECT_EQ(pc.key_presses(), 1u);    // but it is a key press
  pc.key_event(PcKey::RCtrl, false);
  pc.key_event(PcKey::LAlt, true);
  EXPECT_FALSE(bios::ctrl_is_down());
  EXPECT_TRUE(bios::alt_is_down());
  // The right Alt goes down before the left comes up, so a single flag cleared by either release
  // would fail here.
  pc.key_event(PcKey::RAlt, true);
  pc.key_event(PcKey::LAlt, false);
  EXPECT_TRUE(bios::alt_is_down());  // the right one is still down
  pc.key_event(PcKey::RAlt, false);
  EXPECT_FALSE(bios::alt_is_down());
  EXPECT_EQ(pc.key_presses(), 3u);  // releases are not presses
}

TEST(Timer, WaitTicksWaitsForTickBoundaries) {
  ClockHost host;
  machine::Machine pc(host);
  bios::attach_machine(&pc);
  host.t = 1000;
  // Zero and negative counts return at once and leave the clock where it stands.
  bios::wait_ticks(0);
  bios::wait_ticks(-3);
  EXPECT_EQ(host.t, 1000u);
  bios::wait_ticks(1);  // to the next boundary only
  EXPECT_EQ(host.t, machine::kCyclesPerTick);
  // The clock is now exactly on a boundary, so three whole ticks pass: 1 + 3 = 4. The wait before
  // it started at cycle 1000 and was shorter than a full tick.
  bios::wait_ticks(3);
  EXPECT_EQ(host.t, 4 * machine::kCyclesPerTick);
}

TEST(Timer, CountsAtTheBiosRateAndWrapsAtMidnight) {
  ClockHost host;
  // Starts two ticks before midnight. A day has 0x1800B0 ticks, so the count begins at 0x1800AE,
  // reaches 0x1800AF after one tick and 0 after the second.
  machine::Machine pc(host, machine::kVgaColour, machine::kTicksPerDay - 2);
  bios::attach_machine(&pc);
  EXPECT_EQ(bios::tick_count(), 0x1800AEu);
  bios::wait_ticks(1);
  EXPECT_EQ(bios::tick_count(), 0x1800AFu);
  bios::wait_ticks(1);  // the low byte changes from AF to 00: the wait still ends
  EXPECT_EQ(bios::tick_count(), 0u);
  // The first two ticks brought the count to midnight, so ten seconds remain: 10 times 18.2065 is
  // 182.065, and only whole ticks count.
  host.t = machine::seconds(10) + 2 * machine::kCyclesPerTick;
  EXPECT_EQ(bios::tick_count(), 182u);  // 18.2065 a second
}

TEST(Adapter, EachKindOfAdapterIsIdentifiedAndRemembered) {
  // Each adapter code gets a machine of its own, attached in place of the previous one.
  for (int code = 1; code <= 11; ++code) {
    ClockHost host;
    machine::Machine pc(host, static_cast<machine::AdapterCode>(code));
    bios::attach_machine(&pc);
    EXPECT_EQ(bios::detect_adapter(), code);
    // These four codes expect the text segment at 0xB000 and the other seven at 0xB800. Code 3
    // alone has a retrace port; for the rest it must be 0.
    const bool mono = code == 1 || code == 2 || code == 4 || code == 6;
    EXPECT_EQ(bios::display_info().text_segment, mono ? 0xB000 : 0xB800) << code;
    EXPECT_EQ(bios::display_info().retrace_port, code == 3 ? 0x3DA : 0) << code;
    // A second call must give the same answer as the first.
    EXPECT_EQ(bios::detect_adapter(), code);
  }
}

}  // namespace
