#include "hosts/options.h"

#include <charconv>

namespace hosts {

const char* const kUsage = "usage: trigcourse [OPTION...] [ARG...]  (trigcourse --help for the options)";
const char* const kHelp =
    "usage: trigcourse [OPTION...] [ARG...]\n"
    "An interactive course in plane trigonometry.\n"
    "\n"
    "  ARG                 words handed to the course; /S (either case) skips the title music\n"
    "  --headless          no window and no sound device; a virtual clock\n"
    "  --keys SCRIPT       keys to type (headless), e.g. --keys 'wait:200 Enter a Ctrl+x'\n"
    "  --script FILE       the same, read from a file\n"
    "  --dump              print the screen as text when the run ends\n"
    "  --screenshot FILE   write the screen as a 640 x 350 PNG when the run ends\n"
    "  --sound-log FILE    write one line a sound: TICK FREQ_HZ TICKS KIND\n"
    "  --wav FILE          render the sound to a WAV file (headless)\n"
    "  --export-pages DIR  write every text page as PNG and text, with an index.html\n"
    "  --adapter N         the display adapter the PC reports (1-11, default 7: VGA colour)\n"
    "  --fullscreen        start in full screen (F11 toggles)\n"
    "  --scale N           window size: N times 640 x 480 (1-8; default: as large as fits)\n"
    "  --mute              no sound\n"
    "  -h, --help, --version\n"
    "\n"
    "Script tokens: a character; \"text\"; Enter Esc Backspace Tab Space Up Down Left Right\n"
    "Home End PgUp PgDn Ins Del F1-F12; Ctrl Alt Shift; chords such as Ctrl+x Alt+x\n"
    "Ctrl+Alt+x; hold:Ctrl release:Ctrl; wait:N (ticks); shot:FILE; dump.\n";

namespace {

int int_value(const std::string& opt, const std::string& v, int lo, int hi) {
  int n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < lo || n > hi)
    throw OptionError{"bad value for " + opt + ": '" + v + "' (expected " + std::to_string(lo) + " to " +
                      std::to_string(hi) + ")"};
  return n;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h") {
      o.help = true;
      continue;
    }
    if (!a.starts_with("--")) {
      o.program_args.push_back(a);
      continue;
    }
    const auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw OptionError{"option " + a + " needs a value"};
      return args[++i];
    };
    // A script given twice would leave one of them unused.
    const auto once = [&](std::optional<std::string>& slot) {
      if (slot) throw OptionError{"option " + a + " is given twice"};
      slot = value();
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--keys") once(o.keys);
    else if (a == "--script") once(o.script_file);
    else if (a == "--dump") o.dump = true;
    else if (a == "--screenshot") o.screenshot = value();
    else if (a == "--sound-log") o.sound_log = value();
    else if (a == "--wav") o.wav = value();
    else if (a == "--export-pages") o.export_pages = value();
    else if (a == "--adapter") o.adapter = static_cast<machine::AdapterCode>(int_value(a, value(), machine::kMda, machine::kVgaMonoInColour));
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--scale") o.scale = int_value(a, value(), 1, 8);
    else if (a == "--mute") o.mute = true;
    else if (a == "--help") o.help = true;
    else if (a == "--version") o.version = true;
    else throw OptionError{"unknown option: " + a};
  }
  if (o.export_pages && (o.keys || o.script_file || o.headless))
    throw OptionError{"--export-pages cannot be used with --keys, --script or --headless"};
  if (o.keys && o.script_file) throw OptionError{"--keys and --script cannot be used together"};
  if ((o.keys || o.script_file) && !o.headless) throw OptionError{"--keys and --script need --headless"};
  if (o.wav && !o.headless) throw OptionError{"--wav needs --headless"};
  return o;
}

}  // namespace hosts
