#include "hosts/sdl/sdl_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "course/course.h"
#include "hosts/scaled_picture.h"
#include "hosts/screen_refresh.h"
#include "hosts/sdl/key_events.h"
#include "hosts/sdl/x_errors.h"
#include "hosts/speaker_stream.h"
#include "machine/display.h"
#include "machine/machine.h"

namespace hosts {
namespace {

using machine::Cycles;
using machine::kPitHz;

constexpr int kSampleRate = 44100;
// Time for the program to hand over the next sound before the device needs
// it: a few of the device's 10 ms buffers.
constexpr Cycles kAudioLatency = machine::seconds(0.05);
// The window's size is a multiple of this: 640 x 350 shown at 4:3.
constexpr int kViewWidth = 640, kViewHeight = 480;
// Room left for the window's title bar when choosing the size.
constexpr int kFrameAllowance = 48;

const char* const kNoDisplay = "trigcourse: no display found: run with --headless, or set DISPLAY";

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL itself, shut down on every way out of the run.
struct SdlLibrary {
  ~SdlLibrary() { SDL_Quit(); }
};

bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// The largest whole multiple of 640 x 480 that fits the desktop's usable area.
int fitting_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kViewWidth, (usable.h - kFrameAllowance) / kViewHeight));
}

class SdlHost final : public machine::Host {
 public:
  SdlHost(SDL_Window* window, SDL_AudioDeviceID audio)
      : window_(window), audio_(audio), speaker_(kSampleRate, kAudioLatency),
        start_(std::chrono::steady_clock::now()) {}

  // Puts the window on the screen with the machine's power-on screen before
  // the program runs: mapping a window can take a while, and the program's
  // first sounds must not wait for it.
  void open(machine::Machine& pc) {
    KeyEvents::take_num_lock(pc);
    refresh(pc, now());
    trace_first_frame_ = env_set("TRIGCOURSE_TRACE_FIRST_FRAME");
  }

  Cycles now() override {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_);
    const auto n = static_cast<std::uint64_t>(ns.count());
    // Split into seconds and the rest so that the product cannot overflow.
    return n / 1'000'000'000 * kPitHz + n % 1'000'000'000 * kPitHz / 1'000'000'000;
  }

  void pump(machine::Machine& pc, std::optional<Cycles> deadline, machine::WaitKind) override {
    queue_sound(pc.drain_sounds());
    bool delivered = false;
    while (true) {
      const Cycles t = now();
      refresh(pc, t);
      if (delivered || (deadline && t >= *deadline)) return;
      const std::optional<Cycles> wake = refresh_.wake(deadline, t);
      SDL_Event ev;
      if (!(wake ? SDL_WaitEventTimeout(&ev, timeout_until(*wake, t)) : SDL_WaitEvent(&ev))) continue;
      do delivered |= handle(pc, ev);
      while (SDL_PollEvent(&ev));
      delivered |= keys_.settle(pc);
    }
  }

 private:
  // A wait's timeout, at most a minute: the program wakes again then.
  static int timeout_until(Cycles wake, Cycles t) {
    return static_cast<int>(std::min<std::int64_t>(milliseconds_until(wake, t), 60'000));
  }

  void queue_sound(const std::vector<machine::Sound>& sounds) {
    if (audio_ == 0 || sounds.empty()) return;
    const std::size_t queued = SDL_GetQueuedAudioSize(audio_) / sizeof(std::int16_t);
    const auto samples = speaker_.render(sounds, now(), queued);
    if (samples.empty()) return;
    if (SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t))) != 0) {
      // Said once; the course runs on without sound (the device is closed
      // with the window).
      std::cerr << "trigcourse: no sound: " << SDL_GetError() << "\n";
      audio_ = 0;
    }
  }

  // Shows the screen again when the machine drew, the blink phase turned,
  // or the window needs repainting.
  void refresh(machine::Machine& pc, Cycles t) {
    if (refresh_.due(pc, t)) {
      colours_ = machine::render_colours(pc, t);
      show(false);
    } else if (exposed_) {
      show(true);
    }
    exposed_ = false;
  }

  // Paints what changed into the window and puts it on the screen; `whole`
  // puts all of it there again.
  void show(bool whole) {
    if (!shown_) {
      SDL_ShowWindow(window_);
      shown_ = true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    if (surface->w != surface_w_ || surface->h != surface_h_) {
      // A new size: the surface is new too, and is painted whole.
      surface_w_ = surface->w;
      surface_h_ = surface->h;
      picture_.resize(surface_w_, surface_h_);
      canvas_.reset();
    }
    // Painted in 32-bit pixels: the window's own when it has them.
    SDL_Surface* target = surface;
    if (surface->format->BytesPerPixel != 4) {
      if (!canvas_)
        canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, surface_w_, surface_h_, 32, SDL_PIXELFORMAT_XRGB8888));
      if (!canvas_) return;
      target = canvas_.get();
    }
    std::uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) {
      const std::uint32_t c = machine::kDisplayRgb[i];
      rgb[i] = SDL_MapRGB(target->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    // A surface that cannot be locked now has no pixels to paint; the next
    // refresh paints what is still to be shown.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    const ScaledPicture::Rect r =
        picture_.paint(colours_, rgb, static_cast<std::uint32_t*>(target->pixels), target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_Rect changed{r.x, r.y, r.w, r.h};
    if (target != surface && r.h > 0) SDL_BlitSurface(target, &changed, surface, &changed);
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else if (r.h > 0) {
      SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
    if (trace_first_frame_ && r.h > 0) {
      trace_first_frame_ = false;
      const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
      std::fprintf(stderr, "trigcourse: first frame at %.6f\n",
                   std::chrono::duration<double>(since_epoch).count());
    }
  }

  // Hands one event to the machine; true when it was a key going down or up.
  bool handle(machine::Machine& pc, const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT:
        throw machine::RunEnded{0, ""};
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE: throw machine::RunEnded{0, ""};
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: exposed_ = true; return false;
          default: return keys_.deliver(pc, ev);  // the keyboard lost or gained
        }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (ev.key.keysym.scancode == SDL_SCANCODE_F11) {
          if (ev.type == SDL_KEYDOWN && !ev.key.repeat) toggle_fullscreen();
          return false;
        }
        return keys_.deliver(pc, ev);
      default:
        return keys_.deliver(pc, ev);  // the text a key typed
    }
  }

  void toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    exposed_ = true;
  }

  SDL_Window* window_;
  SDL_AudioDeviceID audio_;  // 0: silent
  SpeakerStream speaker_;
  std::chrono::steady_clock::time_point start_;
  bool trace_first_frame_ = false;  // report when the program's first picture is up
  bool shown_ = false;
  ScreenRefresh refresh_;
  bool exposed_ = false;
  std::vector<std::uint8_t> colours_;  // the screen as last rendered
  ScaledPicture picture_;
  int surface_w_ = 0, surface_h_ = 0;
  SdlPtr<SDL_Surface> canvas_;  // for a window without 32-bit pixels
  KeyEvents keys_;
};

// Standard error sent to /dev/null for a while: the display and sound
// libraries report there what they could not find, and the course says
// itself what follows from that (a message, or running silent).
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

// Whether SDL found a screen to show a window on. Without one it falls back
// to drivers that draw nowhere, unless asked for by name.
bool init_video() {
  {
    QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  }
  if (env_set("SDL_VIDEODRIVER")) return true;
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

// The sound device, or 0 to run silently; why there is none is said in one
// line, once the audio libraries' own chatter is out of the way.
SDL_AudioDeviceID open_audio() {
  SDL_AudioDeviceID dev = 0;
  std::string error;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{}, have{};
      want.freq = kSampleRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 441;  // 10 ms a buffer
      dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (dev == 0) error = SDL_GetError();
  }
  if (dev == 0) {
    std::cerr << "trigcourse: no sound: " << error << "\n";
    return 0;
  }
  SDL_PauseAudioDevice(dev, 0);
  return dev;
}

}  // namespace

int run_window(const Options& o) {
  if (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY") && !env_set("SDL_VIDEODRIVER")) {
    std::cerr << kNoDisplay << "\n";
    return 1;
  }
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The picture is scaled here and only changed rows are sent: cheaper than
  // a whole frame through a renderer, where there is no graphics card.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Before SDL opens the display, so that the handlers SDL saves and puts
  // back are this one.
  pass_over_x_errors();
  SdlLibrary library;
  if (!init_video()) {
    std::cerr << kNoDisplay << "\n";
    return 1;
  }

  const int scale = o.scale > 0 ? o.scale : fitting_scale();
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SdlPtr<SDL_Window> window(SDL_CreateWindow("trigcourse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             kViewWidth * scale, kViewHeight * scale, flags));
  if (!window) {
    std::cerr << "trigcourse: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  // Characters come from the user's keyboard layout, composed from dead
  // keys, through text events.
  SDL_StartTextInput();
  const SDL_AudioDeviceID audio = o.mute ? 0 : open_audio();

  int exit_code = 0;
  {
    SdlHost host(window.get(), audio);
    machine::Machine pc(host, o.adapter);
    host.open(pc);
    const machine::RunEnded end = course::run(pc, o.program_args, o.edition);
    exit_code = end.exit_code;
    if (!end.message.empty()) std::cerr << "trigcourse: " << end.message << "\n";
  }
  if (audio != 0) SDL_CloseAudioDevice(audio);
  return exit_code;
}

}  // namespace hosts
