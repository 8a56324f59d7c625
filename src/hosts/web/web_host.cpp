#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/course.h"
#include "hosts/physical_keys.h"
#include "hosts/screen_refresh.h"
#include "hosts/script.h"
#include "hosts/scripted_host.h"
#include "hosts/speaker_stream.h"
#include "hosts/typed_characters.h"
#include "hosts/web/page_events.h"
#include "machine/display.h"
#include "machine/machine.h"

// The page's side of the host, in page.js: each call goes to the one
// `trigcourseHost` object the page made before this module loaded.
// clang-format off
EM_JS(void, tc_layout, (const char* json), { trigcourseHost.layout(JSON.parse(UTF8ToString(json))); });
EM_ASYNC_JS(int, tc_wait_for_start, (), { return await trigcourseHost.waitForStart(); });
EM_JS(int, tc_script_size, (), { return lengthBytesUTF8(trigcourseHost.script()) + 1; });
EM_JS(void, tc_script, (char* out, int size), { stringToUTF8(trigcourseHost.script(), out, size); });
EM_JS(void, tc_edition, (char* out, int size), { stringToUTF8(trigcourseHost.edition(), out, size); });
EM_JS(int, tc_sample_rate, (), { return trigcourseHost.sampleRate(); });
EM_JS(double, tc_now_ms, (), { return trigcourseHost.nowMs(); });
EM_ASYNC_JS(void, tc_wait, (double timeout_ms), { await trigcourseHost.wait(timeout_ms); });
EM_JS(double, tc_peek_event, (), { return trigcourseHost.peekEvent(); });
EM_JS(void, tc_next_event, (), { trigcourseHost.nextEvent(); });
EM_JS(int, tc_events_waiting, (), { return trigcourseHost.eventsWaiting(); });
EM_JS(void, tc_paint, (const std::uint8_t* rgba, int first_row, int end_row),
      { trigcourseHost.paint(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), first_row, end_row); });
EM_JS(void, tc_screen_text, (const char* text), { trigcourseHost.screenText(UTF8ToString(text)); });
EM_JS(void, tc_reading_number, (int on), { trigcourseHost.readingNumber(on !== 0); });
EM_JS(void, tc_sound, (const char* log_line), { trigcourseHost.sound(UTF8ToString(log_line)); });
EM_JS(int, tc_audio_queued, (), { return trigcourseHost.audioQueued(); });
EM_JS(void, tc_audio_play, (const std::int16_t* samples, int count),
      { trigcourseHost.audioPlay(HEAP16.subarray(samples >> 1, (samples >> 1) + count)); });
EM_JS(void, tc_ended, (int code, const char* message), { trigcourseHost.ended(code, UTF8ToString(message)); });
EM_JS(void, tc_text_page, (const char* id, const char* title, const std::uint8_t* rgba, const char* text), {
  trigcourseHost.textPage(UTF8ToString(id), UTF8ToString(title), HEAPU8.slice(rgba, rgba + 640 * 350 * 4),
                          UTF8ToString(text));
});
// clang-format on

namespace hosts {
namespace {

using machine::Cycles;
using machine::kPitHz;
using machine::PcKey;

// Time for the program to hand over the next sound before WebAudio needs it:
// a browser's timers and its audio thread are both a little late at times.
constexpr Cycles kAudioLatency = machine::seconds(0.1);
// On the virtual clock the page still gets a turn this often (real time), so
// that a long animation does not freeze it.
constexpr double kVirtualYieldMs = 50;

// What the layout typed with a key, in the PC's terms: the character (none
// for a dead key or one the code page lacks) and the letter Ctrl and Alt go
// by. None for a key that types no character of its own, such as Enter.
std::optional<machine::LayoutKey> layout_key(const PageEvent& ev) {
  if (ev.typed == 0) return std::nullopt;
  machine::LayoutKey k;
  k.ch = pc_character_for(ev.typed);
  if (ev.typed < 0x80 && std::isalpha(static_cast<int>(ev.typed)))
    k.letter = static_cast<char>(std::tolower(static_cast<int>(ev.typed)));
  return k;
}

// What the page needs to speak to this side: the bit layout of an event,
// its kinds, the PC key of each KeyboardEvent.code, the start bits, and the
// editions this build holds (the page offers those).
std::string page_layout_json() {
  std::string json = "{\"event\":{";
  const char* sep = "";
  for (const EventField& f : kEventFields) {
    json += sep;
    json += "\"" + std::string(f.name) + "\":[" + std::to_string(f.shift) + "," + std::to_string(f.width) + "]";
    sep = ",";
  }
  json += "},\"kinds\":{\"key\":" + std::to_string(PageEvent::Key) + ",\"chord\":" + std::to_string(PageEvent::Chord) +
          ",\"releaseAll\":" + std::to_string(PageEvent::ReleaseAll) + "}";
  json += ",\"nothingTyped\":" + std::to_string(static_cast<unsigned>(kNothingTyped));
  json += ",\"start\":{\"silent\":" + std::to_string(kStartSilent) + ",\"virtualClock\":" +
          std::to_string(kStartVirtualClock) + ",\"script\":" + std::to_string(kStartScript) +
          ",\"pages\":" + std::to_string(kStartPages) + "}";
  json += ",\"editions\":[";
  sep = "";
  for (std::string_view code : course::kEditionCodes) {
    if (!course::edition_built(code)) continue;
    json += sep;
    json += "\"" + std::string(code) + "\"";
    sep = ",";
  }
  json += "]";
  json += ",\"keys\":{";
  sep = "";
  for (const PhysicalKey& k : kPhysicalKeys) {
    json += sep;
    json += "\"" + std::string(k.code) + "\":" + std::to_string(static_cast<int>(k.key));
    sep = ",";
  }
  return json + "}}";
}

// A display colour as a canvas pixel: R, G, B, A in memory order.
std::uint32_t canvas_pixel(std::uint8_t colour) {
  const std::uint32_t c = machine::kDisplayRgb[colour];
  return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

bool waits_for_key(machine::WaitKind kind) {
  return kind == machine::WaitKind::Key || kind == machine::WaitKind::Poll;
}

class WebHost final : public machine::Host {
 public:
  WebHost(bool virtual_clock, std::optional<std::vector<ScriptToken>> script, int sample_rate)
      : virtual_clock_(virtual_clock || script.has_value()),
        speaker_(sample_rate, kAudioLatency),
        audio_(sample_rate > 0 && !virtual_clock_),
        start_ms_(tc_now_ms()) {
    if (script) script_.emplace(std::move(*script));
  }

  Cycles now() override {
    if (script_) return script_->now();
    if (virtual_clock_) return virtual_now_;
    const double ms = std::max(0.0, tc_now_ms() - start_ms_);
    return static_cast<Cycles>(ms * (static_cast<double>(kPitHz) / 1000.0));
  }

  void pump(machine::Machine& pc, std::optional<Cycles> deadline, machine::WaitKind kind) override {
    // Before the wait: the screen and text are what the program waits on.
    // A text page is the words it shows at once, a title page in a pause
    // as well; a graphics page is read once it waits for the student.
    hand_over_sounds(pc);
    refresh(pc, now());
    if (waits_for_key(kind) || pc.mode() == machine::VideoMode::Text80x25) publish_text(pc);
    if (waits_for_key(kind) && pc.reading_number() != reading_number_) {
      reading_number_ = pc.reading_number();
      tc_reading_number(reading_number_ ? 1 : 0);  // the phone's keyboard offers digits
    }
    if (script_) {
      script_->pump(pc, deadline, kind);
      hand_over_sounds(pc);
      yield_now_and_then();
      return;
    }
    // A button's Ctrl or Alt comes up when the program next waits for
    // input: the program has seen it held at the press.
    if (chord_modifier_ != PcKey::None && kind != machine::WaitKind::Busy) {
      pc.key_event(chord_modifier_, false);
      chord_modifier_ = PcKey::None;
    }
    if (virtual_clock_) {
      pump_virtual(pc, deadline, kind);
    } else {
      // A poll of the keyboard sees nothing new until an event comes: the
      // page answers it then, instead of the program looking once a tick.
      pump_real(pc, kind == machine::WaitKind::Poll ? std::nullopt : deadline);
    }
  }

  // What the page shows once the run has ended.
  void finish(machine::Machine& pc) {
    hand_over_sounds(pc);
    refresh(pc, now());
    publish_text(pc);
  }

 private:
  void pump_real(machine::Machine& pc, std::optional<Cycles> deadline) {
    while (true) {
      const Cycles t = now();
      refresh(pc, t);
      if (deadline && t >= *deadline) return;
      const std::optional<Cycles> wake = refresh_.wake(deadline, t);
      if (tc_events_waiting() == 0) tc_wait(wake ? static_cast<double>(milliseconds_until(*wake, t)) : -1.0);
      if (deliver_events(pc)) return;
    }
  }

  // Time passes at once, unless a key is wanted: then the page's events are
  // awaited as long as it takes.
  void pump_virtual(machine::Machine& pc, std::optional<Cycles> deadline, machine::WaitKind kind) {
    if (deliver_events(pc)) return;
    if (waits_for_key(kind)) {
      while (true) {
        tc_wait(-1.0);
        if (deliver_events(pc)) return;
      }
    }
    if (deadline) virtual_now_ = std::max(virtual_now_, *deadline);
    yield_now_and_then();
  }

  // Lets the page run its events and paint now and then during a long run
  // on the virtual clock.
  void yield_now_and_then() {
    const double ms = tc_now_ms();
    if (ms - last_yield_ms_ < kVirtualYieldMs) return;
    tc_wait(0);
    last_yield_ms_ = tc_now_ms();
  }

  // Hands the page's queued events to the machine, up to the first key
  // press and any presses queued right behind it before a key came up: keys
  // that went down together reach the program together, as a chord, and a
  // press the program has not yet seen never finds its modifier let go.
  // True when a press was delivered.
  bool deliver_events(machine::Machine& pc) {
    bool pressed = false;
    while (tc_events_waiting() > 0) {
      const PageEvent ev = decode_page_event(static_cast<std::uint64_t>(tc_peek_event()));
      if (pressed && !(ev.kind == PageEvent::Key && ev.down)) break;
      tc_next_event();
      switch (ev.kind) {
        case PageEvent::Key:
          // The page's Num Lock is the keyboard's; its own key toggles it.
          if (ev.down && ev.key != PcKey::NumLock) pc.set_num_lock(ev.num_lock);
          pc.key_event(ev.key, ev.down, ev.down ? layout_key(ev) : std::nullopt);
          pressed |= ev.down;
          break;
        case PageEvent::Chord:
          pc.key_event(ev.modifier, true);
          pc.key_event(ev.key, true);
          pc.key_event(ev.key, false);
          chord_modifier_ = ev.modifier;
          return true;
        case PageEvent::ReleaseAll: release_held_keys(pc); break;
        case PageEvent::None: break;
      }
    }
    return pressed;
  }

  // Keys let go while the page did not have the keyboard would stay held.
  static void release_held_keys(machine::Machine& pc) {
    for (PcKey k : {PcKey::LShift, PcKey::RShift, PcKey::LCtrl, PcKey::RCtrl, PcKey::LAlt, PcKey::RAlt})
      if (pc.held(k)) pc.key_event(k, false);
  }

  void hand_over_sounds(machine::Machine& pc) {
    std::vector<machine::Sound> sounds;
    if (script_) {
      const auto& all = script_->sounds();
      sounds.assign(all.begin() + static_cast<std::ptrdiff_t>(sounds_logged_), all.end());
    } else {
      sounds = pc.drain_sounds();
    }
    sounds_logged_ += sounds.size();
    if (sounds.empty()) return;
    for (const auto& s : sounds) tc_sound(sound_log({s}).c_str());
    if (!audio_) return;
    const auto samples = speaker_.render(sounds, now(), static_cast<std::size_t>(tc_audio_queued()));
    if (!samples.empty()) tc_audio_play(samples.data(), static_cast<int>(samples.size()));
  }

  // Paints the rows that changed since the last picture, when the machine
  // drew or the blink phase turned.
  void refresh(machine::Machine& pc, Cycles t) {
    if (!refresh_.due(pc, t)) return;
    const auto colours = machine::render_colours(pc, t);
    const bool first = shown_.empty();
    if (first) {
      shown_.assign(colours.size(), 0);
      rgba_.assign(colours.size(), 0);
    }
    int first_row = machine::kScreenHeight, end_row = 0;
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      const auto row = colours.begin() + y * machine::kScreenWidth;
      if (!first && std::equal(row, row + machine::kScreenWidth, shown_.begin() + y * machine::kScreenWidth)) continue;
      first_row = std::min(first_row, y);
      end_row = y + 1;
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * machine::kScreenWidth + x);
        rgba_[i] = canvas_pixel(colours[i]);
        shown_[i] = colours[i];
      }
    }
    if (end_row > first_row) tc_paint(reinterpret_cast<const std::uint8_t*>(rgba_.data()), first_row, end_row);
  }

  void publish_text(const machine::Machine& pc) {
    std::string text = machine::screen_text(pc);
    if (text == text_) return;
    text_ = std::move(text);
    tc_screen_text(text_.c_str());
  }

  bool virtual_clock_;
  std::optional<ScriptedHost> script_;  // a test's key script, on the headless host's clock
  SpeakerStream speaker_;
  bool audio_;
  double start_ms_;
  Cycles virtual_now_ = 0;
  double last_yield_ms_ = 0;
  std::size_t sounds_logged_ = 0;
  PcKey chord_modifier_ = PcKey::None;
  ScreenRefresh refresh_;
  std::vector<std::uint8_t> shown_;  // display colours on the canvas
  std::vector<std::uint32_t> rgba_;
  std::string text_;  // the screen's text as last handed to the page
  bool reading_number_ = false;
};

// Every text page of an edition as the course shows it, with its words,
// handed to the page: a teacher's view of them all, drawn by the program.
void show_text_pages(machine::Machine& pc, std::string_view edition) {
  std::vector<std::uint32_t> rgba;
  for (const course::TextPage& page : course::text_pages(edition)) {
    course::show_text_page(pc, page.id, edition);
    const auto colours = machine::render_colours(pc, 0);
    rgba.resize(colours.size());
    std::transform(colours.begin(), colours.end(), rgba.begin(), canvas_pixel);
    tc_text_page(std::string(page.id).c_str(), std::string(page.title).c_str(),
                 reinterpret_cast<const std::uint8_t*>(rgba.data()), machine::screen_text(pc).c_str());
  }
}

}  // namespace

int run_web() {
  tc_layout(page_layout_json().c_str());
  const int flags = tc_wait_for_start();
  const bool silent = (flags & kStartSilent) != 0;
  const bool virtual_clock = (flags & kStartVirtualClock) != 0;

  std::optional<std::vector<ScriptToken>> script;
  if (flags & kStartScript) {
    std::string source(static_cast<std::size_t>(tc_script_size()), '\0');
    tc_script(source.data(), static_cast<int>(source.size()));
    source.resize(source.size() - 1);
    try {
      script = parse_script(source);
    } catch (const ScriptError& e) {
      tc_ended(2, e.message.c_str());
      return 2;
    }
  }

  // The edition the page chose, one of those the layout named.
  char edition[8] = {};
  tc_edition(edition, sizeof edition);

  auto host = std::make_unique<WebHost>(virtual_clock, std::move(script), tc_sample_rate());
  machine::Machine pc(*host);
  if (flags & kStartPages) {
    show_text_pages(pc, edition);
    tc_ended(0, "");
    return 0;
  }
  const machine::RunEnded end =
      course::run(pc, silent ? std::vector<std::string>{"/S"} : std::vector<std::string>{}, edition);
  host->finish(pc);
  tc_ended(end.exit_code, end.message.c_str());
  return end.exit_code;
}

}  // namespace hosts

int main() {
  return hosts::run_web();
}
