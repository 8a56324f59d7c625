/*
 * Reads the command line into an Options and chooses the language of the course. parse_options
 * walks the arguments once, noting each option's name in a set, and then refuses combinations that
 * do not fit, partly from the fields and partly from that set. choose_edition takes the resulting
 * Options and falls back on the locale variables, reached through a callback. Problems are thrown
 * as OptionError with the text to show.
 */
#include "hosts/options.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "hosts/printable_text.h"

namespace hosts {

const char* const kUsage = "usage: trigcourse [OPTION...] [--] [ARG...]  (trigcourse --help for the options)";
// The scale range and the key names are written out by hand here, so a change to parse_options or
// to the script's key tables needs one in this text too.
const char* const kHelp =
    "usage: trigcourse [OPTION...] [--] [ARG...]\n"
    "An interactive course in plane trigonometry.\n"
    "\n"
    "  ARG                 words handed to the course; /S (either case) skips the title music\n"
    "  --headless          no window and no sound device; a virtual clock\n"
    "  --keys SCRIPT       keys to type (headless), e.g. --keys 'wait:200 Enter a Ctrl+x'\n"
    "  --script FILE       the same, read from a file (- for standard input)\n"
    "  --dump              print the screen as text when the run ends (headless)\n"
    "  --screenshot FILE   write the screen as a 640 x 350 PNG when the run ends (headless)\n"
    "  --sound-log FILE    write one line a sound: TICK FREQ_HZ TICKS KIND (headless)\n"
    "  --wav FILE          render the sound to a WAV file (headless)\n"
    "  --export-pages DIR  write every text page as PNG and text, with an index.html\n"
    "                      (alone, or with --lang)\n"
    "  --lang LANG         the course's language: en, es, fr or de; without it the first of\n"
    "                      LC_ALL, LC_MESSAGES and LANG that names one (C or POSIX: English),\n"
    "                      otherwise English\n"
    "  --adapter N         the display adapter the PC reports (1-11, default 7: VGA colour)\n"
    "  --fullscreen        start in full screen (F11 toggles; window only)\n"
    "  --scale N           window size: N times 640 x 480 (1-8; default: as large as fits)\n"
    "  --mute              no sound (with --wav: a WAV with no samples)\n"
    "  -h, --help, --version\n"
    "  --                  the end of the options: what follows goes to the course\n"
    "Each option once; an option the run would not use is refused.\n"
    "\n"
    "Script tokens: a character (UTF-8: any the PC's character set has); \"text\";\n"
    "Enter Esc Backspace Tab Space Up Down Left Right Home End PgUp PgDn Ins Del F1-F12;\n"
    "Kp0-Kp9 KpPeriod KpMinus KpPlus KpEnter KpMultiply KpDivide NumLock;\n"
    "Ctrl Alt Shift LCtrl LAlt LShift RCtrl RAlt RShift; chords such as Ctrl+x Alt+x\n"
    "Ctrl+Alt+x; hold:Ctrl release:Ctrl; wait:N (ticks); shot:FILE; dump.\n";

namespace {

// A value or a name from the command line, as a message shows it.
std::string printable_argument(const std::string& text) { return printable(text, 120); }

// Takes the whole string as a decimal number from lo to hi, both included. For --scale, 8 passes,
// while 9, 8x, +8 and the empty string throw: from_chars stops at the x, leaving p short of the
// end, and does not accept a plus sign. A number too large for an int is caught through ec.
int int_value(const std::string& opt, const std::string& v, int lo, int hi) {
  int n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < lo || n > hi)
    throw OptionError{"bad value for " + opt + ": '" + printable_argument(v) + "' (expected " + std::to_string(lo) + " to " +
                      std::to_string(hi) + ")"};
  return n;
}

// Used to check --lang, to recognise a locale and to list the editions held, which appear in this
// order. The message in lang_value and the help text spell the codes out themselves, so a new one
// has to be added there as well.
constexpr const char* kLanguages[] = {"en", "es", "fr", "de"};

// The match is exact, so EN is refused here although a locale's language is lowered first.
std::string lang_value(const std::string& opt, const std::string& v) {
  if (std::find(std::begin(kLanguages), std::end(kLanguages), v) == std::end(kLanguages))
    throw OptionError{"bad value for " + opt + ": '" + printable_argument(v) + "' (expected en, es, fr or de)"};
  return v;
}

}  // namespace

// Keeps what stands before the first "_", "." or "@": fr_FR.UTF-8 gives fr, and a name with none
// of them is kept whole. C.UTF-8 and POSIX both give an upper-case "C", which no other locale can
// give because the rest are lowered.
std::string locale_language(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  if (language == "C" || language == "POSIX") return "C";
  std::string lower(language);
  // Lowers A to Z by hand, so the result does not depend on the C library's current locale.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
  return lower;
}

// The two sources are treated differently when an edition is not built: one asked for with --lang
// is an error, while one taken from the environment quietly becomes English.
std::string choose_edition(const Options& options, const std::function<const char*(const char*)>& variable,
                           const std::function<bool(std::string_view)>& built) {
  if (options.lang) {
    if (!built(*options.lang)) {
      // Lists the editions this build has, for the message.
      std::string held;
      for (const char* code : kLanguages)
        if (built(code)) held += std::string(held.empty() ? "" : ", ") + code;
      throw OptionError{"--lang " + *options.lang + ": this build does not hold that edition (it holds " + held + ")"};
    }
    return *options.lang;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (value == nullptr || *value == '\0') continue;
    const std::string language = locale_language(value);
    // Ends the search, so later variables have no say: LC_ALL=C with LANG=de_DE gives English.
    if (language == "C") break;
    // A language outside the table moves on to the next variable: LC_ALL=it_IT with LANG=es_ES
    // gives es when that is built. One in the table settles the matter here, built or not.
    if (std::find(std::begin(kLanguages), std::end(kLanguages), language) != std::end(kLanguages))
      return built(language) ? language : "en";
  }
  return "en";
}

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  // Holds the names of the options seen, without their values. It finds repeats in the loop and
  // serves the checks on combinations after it.
  std::set<std::string> given;
  const auto shown = printable_argument;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--" ends the options: what follows goes to the course, whatever it looks like.
    if (!options_ended && a == "--") {
      options_ended = true;
      continue;
    }
    // A word for the course: not an option, or after "--" ("-" alone too).
    if (options_ended || a.size() < 2 || a[0] != '-') {
      // An empty argument comes here too, being shorter than two characters.
      o.program_args.push_back(a);
      continue;
    }
    // Both spellings count as one option, so -h followed by --help is refused as given twice.
    const std::string name = a == "-h" ? "--help" : a;
    // Every option once: a second one would leave the first unused.
    if (!given.insert(name).second) throw OptionError{"option " + shown(a) + " is given twice"};
    // Moves i on, so the loop does not see the value as an argument of its own. The next argument
    // is taken whatever it looks like: after --keys, even --dump is the script.
    const auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw OptionError{"option " + shown(a) + " needs a value"};
      return args[++i];
    };
    // Names are compared whole, so --scale=2 is an unknown option; the value has to be a separate
    // argument.
    if (name == "--headless") o.headless = true;
    else if (name == "--keys") o.keys = value();
    else if (name == "--script") o.script_file = value();
    else if (name == "--dump") o.dump = true;
    else if (name == "--screenshot") o.screenshot = value();
    else if (name == "--sound-log") o.sound_log = value();
    else if (name == "--wav") o.wav = value();
    else if (name == "--export-pages") o.export_pages = value();
    else if (name == "--lang") o.lang = lang_value(a, value());
    else if (name == "--adapter") o.adapter = static_cast<machine::AdapterCode>(int_value(a, value(), machine::kMda, machine::kVgaMonoInColour));
    else if (name == "--fullscreen") o.fullscreen = true;
    else if (name == "--scale") o.scale = int_value(a, value(), 1, 8);
    else if (name == "--mute") o.mute = true;
    else if (name == "--help") o.help = true;
    else if (name == "--version") o.version = true;
    else throw OptionError{"unknown option: " + shown(a)};
  }
  // Leaves before the checks on combinations, so --help --scale 2 --headless is accepted. Bad
  // values and unknown or repeated options have already thrown in the loop.
  if (o.help || o.version) return o;
  // Each option does what it says, or is refused: none is ignored.
  if (o.export_pages && given.size() > (o.lang ? 2u : 1u))
    throw OptionError{"--export-pages is used alone or with --lang (it runs nothing and writes nothing else)"};
  // Words for the course are not in the set of names, so the count above does not notice them.
  if (o.export_pages && !o.program_args.empty()) throw OptionError{"--export-pages takes no words for the course"};
  // Comes before the test for --headless, so when both are given this conflict is the one
  // reported.
  if (o.keys && o.script_file) throw OptionError{"--keys and --script cannot be used together"};
  if ((o.keys || o.script_file) && !o.headless) throw OptionError{"--keys and --script need --headless"};
  if (!o.export_pages && !o.headless) {
    // Looks names up in the set, not the fields, so that one loop can both test an option and name
    // it in the message.
    for (const char* output : {"--wav", "--screenshot", "--sound-log", "--dump"})
      if (given.count(output)) throw OptionError{std::string(output) + " needs --headless"};
  }
  // The reverse of the check above: these two options shape a window that a headless run does not
  // have. --mute, --adapter and --lang are accepted in either mode.
  if (o.headless) {
    for (const char* window : {"--fullscreen", "--scale"})
      if (given.count(window)) throw OptionError{std::string(window) + " is for the window, not with --headless"};
  }
  return o;
}

}  // namespace hosts
