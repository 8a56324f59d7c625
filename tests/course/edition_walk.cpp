/*
 * Plays one fixed script of keys through the course on the headless host, records each screen as a
 * Shot, and searches a translated edition's shots for faults against the English ones.
 * whole_course() builds the script and walk() plays it, so shots with the same index in two walks
 * can be compared. Some checks read the recorded rows of text, others the raw pixels; an empty
 * list means no finding. frame_of() has to go over a walk first, because text_over_frame() takes
 * its result. The script and each edition's decoded pages are kept between calls.
 */
#include "course/edition_walk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "hosts/headless/headless_run.h"
#include "hosts/script.h"
#include "hosts/typed_characters.h"
#include "machine/code_page.h"
#include "machine/display.h"
#include "screen/edition.h"
#include "screen/screen_images.h"
#include "screen/show_screen.h"
#include "session.h"

namespace edition_walk {
namespace {

// Words a translated edition shows as English does: the names of the
// functions (Spanish writes "sen", and its own texts say so), the
// quadrants' numerals, the Greek letter's name, the display adapters the
// course names. Single letters (sides, vertices, axes, the exponent's E),
// products of the algebra's variables ("ab", "3xy") and segments between
// vertices ("AB") are never taken for words.
const std::set<std::string> kNamesAndFormulas = {"sin", "cos", "tan", "cot", "sec", "csc", "ii",
                                                 "iii", "iv",  "theta", "ega", "vga"};

// Expects the word in lower case, since the set holds small letters only: "xy" passes, "sin" fails
// at its "s".
bool product_of_variables(const std::string& word) {
  return word.find_first_not_of("abcxyz") == std::string::npos;
}

// English words that are no word of Spanish, French or German: one of these
// on a translated screen is English left in a translation.
const std::set<std::string> kOnlyEnglish = {"the",   "and",   "of",   "is",   "are",   "press", "key",
                                            "any",   "enter", "you",  "your", "this",  "that",  "with",
                                            "which", "from",  "for",  "to",   "side",  "sides", "value",
                                            "values", "must", "here", "there", "then", "what",  "when"};

std::u32string decode(const std::string& s) { return hosts::code_points_of(s); }

std::string encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) out += machine::utf8_of(c);
  return out;
}

// U+00D7 and U+00F7 are the signs × and ÷ in the midst of the accented letters; taken as letters
// they would join "a÷c" into one word. Digits are no letters either, so "3xy" is read as "xy".
bool letter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

// Works on code points, because an accented letter takes two bytes in UTF-8. In both ranges a
// capital lies 0x20 below its small letter: É (0xC9) becomes é (0xE9), while ß (0xDF) lies past
// the range and stays.
std::string lower(const std::string& word) {
  std::u32string s = decode(word);
  for (char32_t& c : s)
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  return encode(s);
}

// A newline at the end adds no empty row, as `at` then equals the size and the loop stops. The
// rows are decoded so that an index into one is a column of the screen; bytes would shift after
// the first accent.
std::vector<std::u32string> rows_of(const std::string& screen) {
  std::vector<std::u32string> rows;
  std::size_t at = 0;
  while (at < screen.size()) {
    const std::size_t end = screen.find('\n', at);
    rows.push_back(decode(screen.substr(at, end == std::string::npos ? std::string::npos : end - at)));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return rows;
}

constexpr char32_t kFigure = 0xB7;  // "·": a cell that is not one glyph on one ground

std::string source_path(const std::string& relative) { return std::string(TRIGCOURSE_SOURCE_DIR) + "/" + relative; }

// Stores the words lowered, so a lookup in the set has to lower its word too.
void add_words(std::set<std::string>& to, const std::string& text) {
  for (const std::string& w : words_of(text)) to.insert(lower(w));
}

// One step: a shot at the wait, after `settle`, then the key that leaves it.
struct Builder {
  Script s;
  void step(const std::string& where, const std::string& key, const std::string& settle = "") {
    // The shot's name is the size of `where` before the place is added, which keeps shot N and
    // where[N] together. The first step of the course gives " shot:0 Enter ".
    s.keys += settle + " shot:" + std::to_string(s.where.size()) + " " + key + " ";
    s.where.push_back(where);
  }
  // Each step is one shot and one key, so n has to match the screens the lesson waits at; a wrong
  // count sends the keys after it to the wrong screens.
  void steps(const std::string& where, int n, const std::string& key = "x") {
    for (int k = 1; k <= n; ++k) step(where + ", step " + std::to_string(k), key);
  }
};

// The words of a row of the screen that can be read whole: a word a
// figure's cell touches is cut, part of it drawn over.
std::vector<std::string> whole_words(const std::u32string& row) {
  std::vector<std::string> words;
  for (std::size_t c = 0; c < row.size();) {
    if (!letter(row[c])) {
      ++c;
      continue;
    }
    std::size_t end = c;
    while (end < row.size() && letter(row[end])) ++end;
    // Looks at one cell on either side of the word; the edge of the screen cuts nothing. Of "Der
    // Winke·" only "Der" is kept.
    const bool cut = (c > 0 && row[c - 1] == kFigure) || (end < row.size() && row[end] == kFigure);
    if (!cut) words.push_back(encode(row.substr(c, end - c)));
    c = end;
  }
  return words;
}

}  // namespace

const Script& whole_course() {
  // Built at the first call and then kept, so the returned reference stays valid and every edition
  // is walked with the same keys.
  static const Script script = [] {
    Builder b;
    b.steps("introduction", 10, "Enter");
    b.step("main menu", "a");
    b.steps("lesson A", 25);
    b.step("main menu", "b");
    // A loop in place of steps(), which cannot give single steps a wait of their own.
    for (int k = 1; k <= 18; ++k)
      b.step("lesson B, step " + std::to_string(k), "x", k == 10 || k == 12 ? "wait:150" : "");
    b.step("main menu", "c");
    b.steps("lesson C", 21);
    b.step("main menu", "d");
    b.steps("lesson D", 21);
    b.step("main menu", "e");
    b.steps("lesson E", 2);
    b.step("lesson E, step 3", "x", "wait:40");
    // Each formula of the practice once; the practice menu after each,
    // but the last, where Ctrl leaves the lesson (the practice menu takes
    // only its letters).
    for (const auto& [formula, first, second] : {std::tuple{"a", "5", "3"}, {"b", "5", "4"}, {"c", "3", "4"}}) {
      b.step(std::string("lesson E, practice menu before ") + formula, formula);
      b.step(std::string("lesson E, practice ") + formula + ", first value", std::string("\"") + first + "\" Enter",
             "wait:10");
      b.step(std::string("lesson E, practice ") + formula + ", second value",
             std::string("\"") + second + "\" Enter", "wait:10");
      // Chosen by the formula's letter, not by its place in the list: whichever formula comes last
      // has to be the one that leaves with Ctrl.
      b.step(std::string("lesson E, practice ") + formula + ", result", *formula == 'c' ? "Ctrl+x" : "x",
             "wait:10");
    }
    b.step("main menu", "f");
    b.step("lesson F, its page", "x");
    for (const auto& [x, y] : {std::pair{"3", "4"}, {"-3", "4"}, {"-3", "-4"}, {"3", "-4"}}) {
      const std::string point = std::string(" (") + x + ", " + y + ")";
      b.step("lesson F, X of" + point, std::string("\"") + x + "\" Enter", "wait:10");
      b.step("lesson F, Y of" + point, std::string("\"") + y + "\" Enter", "wait:10");
      b.step("lesson F, result of" + point, "x", "wait:10");
    }
    // The x after the fourth point's result brings the X question up once more, and the lesson is
    // left from there.
    b.step("lesson F, the X question", "Ctrl+x", "wait:10");
    b.step("main menu", "g");
    b.steps("lesson G", 20);
    // Neither 501 nor 90 leads on to a side and a length: each is followed by one more screen,
    // left with x, before the next angle is typed.
    b.step("lesson G, practice, a refused angle", "\"501\" Enter", "wait:10");
    b.step("lesson G, practice, its help", "x", "wait:10");
    b.step("lesson G, practice, a quadrantal angle", "\"90\" Enter", "wait:10");
    b.step("lesson G, practice, the notice", "x", "wait:10");
    for (const auto& [angle, side, length] : {std::tuple{"30", "a", "10"}, {"-210", "c", "10"}}) {
      const std::string t = std::string(" (") + angle + "°, side " + side + ")";
      b.step("lesson G, practice, angle" + t, std::string("\"") + angle + "\" Enter", "wait:10");
      b.step("lesson G, practice, side" + t, side, "wait:10");
      b.step("lesson G, practice, length" + t, std::string("\"") + length + "\" Enter", "wait:10");
      b.step("lesson G, practice, working" + t, "x", "wait:10");
      // Tells the two triangles apart by the first character of the angle: "30" goes on to the
      // next one, "-210" begins with a minus sign and leaves the lesson.
      b.step("lesson G, practice, result" + t, *angle == '3' ? "x" : "Ctrl+x", "wait:10");
    }
    b.step("main menu", "h");
    b.steps("Help", 5);
    b.step("main menu", "i");
    b.step("About", "x");
    b.step("main menu", "q");
    b.step("closing", "x");
    return b.s;
  }();
  return script;
}

std::vector<Shot> walk(const std::string& edition) {
  std::vector<Shot> shots;
  const auto record = [&](const std::string& keys, const std::vector<std::string>& where, machine::AdapterCode adapter) {
    // Shot names start at 0 in each script, so the second run needs this offset to land behind the
    // shots of the first.
    const std::size_t first = shots.size();
    // Sized before the run, so the number of shots depends on the script alone. A shot that is
    // never taken leaves its slot with an empty `where`.
    shots.resize(first + where.size());
    auto session = std::make_unique<hosts::HeadlessSession>(hosts::parse_script(keys), adapter);
    // Has to be set before run(). The name is the number given in the script, and at() throws if
    // it has no place in the list.
    session->host.on_shot = [&](const machine::Machine& pc, const std::string& name) {
      Shot& s = shots.at(first + std::stoul(name));
      s.where = where.at(std::stoul(name));
      s.text_mode = pc.mode() == machine::VideoMode::Text80x25;
      s.screen = machine::screen_text(pc);
      // Fills one of the two and leaves the other empty; text_over_frame() relies on empty pixels
      // to pass over text screens.
      if (s.text_mode) s.cells.assign(pc.shown_text().begin(), pc.shown_text().end());
      else s.pixels = pc.pixels();
    };
    session->run({"/S"}, edition);
  };
  record(whole_course().keys, whole_course().where, machine::kVgaColour);
  record("shot:0 x shot:1 x", {"a display the course refuses", "closing after the refusal"}, machine::kMda);
  return shots;
}

std::vector<std::string> pages_shown(const Shot& shot, const std::string& edition) {
  std::vector<std::string> ids;
  const auto e = screen::edition_from_code(edition);
  if (!shot.text_mode || !e) return ids;
  // Each edition's pages decoded once: a walk holds a few hundred screens.
  static std::map<std::string, std::vector<std::pair<std::string, std::vector<machine::Cell>>>> decoded;
  // The first call for an edition creates an empty list here, and that emptiness is the sign to
  // decode its pages.
  auto& pages = decoded[edition];
  if (pages.empty())
    for (const auto& p : screen::all_pages())
      pages.emplace_back(p.id, screen::decode_screen_image(screen::edition_image(*p.image, *e)));
  for (const auto& [id, cells] : pages)
    if (cells == shot.cells) ids.push_back(id);
  return ids;
}

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::u32string word;
  // The blank added at the end closes a word that runs to the end of the text; without it the last
  // word would be lost.
  for (char32_t c : decode(text) + U" ") {
    if (letter(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(encode(word));
      word.clear();
    }
  }
  return words;
}

std::set<std::string> vocabulary(const std::string& edition) {
  namespace fs = std::filesystem;
  std::set<std::string> words;
  for (const auto& entry : fs::directory_iterator(source_path("src/words/" + edition))) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("| ")) add_words(words, line.substr(2));
  }
  // The English pages lie in the folder that also holds the other editions' folders. The iterator
  // does not descend into those, so English takes in no translated words.
  const std::string pages = edition == "en" ? "src/screen/images" : "src/screen/images/" + edition;
  for (const auto& entry : fs::directory_iterator(source_path(pages))) {
    if (entry.path().extension() != ".page") continue;
    std::ifstream in(entry.path());
    bool text = false;
    for (std::string line; std::getline(in, line);) {
      // A line starting with "--- " opens a section and is never counted as text itself; only
      // lines under "--- text" are read, up to the next such line.
      if (line.starts_with("--- ")) text = line == "--- text";
      else if (text) add_words(words, line);
    }
  }
  return words;
}

const std::set<std::string>& words_alike(const std::string& edition) {
  // French writes these as English does: "angle", "quadrant", "rotation",
  // "point", "adjacent", and the sides' abbreviations its textbooks use
  // too; German "Quadrant", "Hypotenuse" and its abbreviation; Spanish
  // "factor".
  static const std::map<std::string, std::set<std::string>> alike = {
      {"es", {"factor"}},
      {"fr", {"angle", "quadrant", "rotation", "point", "adjacent", "opp", "adj", "hyp"}},
      {"de", {"quadrant", "hypotenuse", "hyp"}},
  };
  // Gives an edition without an entry something lasting to refer to. The entries above have to be
  // in lower case, as english_left() looks up lowered words.
  static const std::set<std::string> none;
  const auto it = alike.find(edition);
  return it == alike.end() ? none : it->second;
}

std::vector<std::string> english_left(const Shot& theirs, const Shot& english, const std::set<std::string>& own_words,
                                      const std::set<std::string>& alike) {
  std::vector<std::string> found;
  // A word that stands twice on a row, written the same way, is reported once.
  const auto note = [&](const std::string& line) {
    if (std::find(found.begin(), found.end(), line) == found.end()) found.push_back(line);
  };
  const auto theirs_rows = rows_of(theirs.screen), english_rows = rows_of(english.screen);
  for (std::size_t r = 0; r < theirs_rows.size(); ++r) {
    const std::string row = encode(theirs_rows[r]);
    const std::string at = "row " + std::to_string(r + 1) + ": ";
    bool worded = false;  // a word that is neither a name, a formula nor one written alike
    for (const std::string& w : whole_words(theirs_rows[r])) {
      const std::string l = lower(w);
      // Counts characters, not bytes: "À" is two bytes long but a single letter, and is passed
      // over like "A".
      if (decode(w).size() < 2 || kNamesAndFormulas.count(l) || product_of_variables(l)) continue;
      // Being alike only keeps a word from marking the row as worded; the word must still be among
      // the edition's own words below.
      worded |= !alike.count(l);
      // Asked first, so "the" is reported even when the edition's own texts hold it, which is how
      // English left in those texts comes to light.
      if (kOnlyEnglish.count(l)) note(at + "\"" + w + "\" is English");
      else if (!own_words.count(l)) note(at + "\"" + w + "\" is in none of the edition's texts");
    }
    // Without a worded row, a formula such as "sin A = a ÷ c", the same in every language, would
    // be reported.
    if (worded && r < english_rows.size() && theirs_rows[r] == english_rows[r])
      note(at + "reads as in English: \"" + row + "\"");
  }
  return found;
}

// A place without a comma, such as "main menu", is its own part: find() gives npos and substr()
// then takes the whole string.
std::string part_of(const std::string& where) { return where.substr(0, where.find(',')); }

std::vector<bool> frame_of(const std::vector<Shot>& walk, const std::string& part) {
  // Starts with every cell in the frame; each graphics screen of the part then strikes out the
  // cells where it shows something other than a figure.
  std::vector<bool> frame(25 * 80, true);
  bool any = false;
  for (const Shot& shot : walk) {
    if (shot.text_mode || part_of(shot.where) != part) continue;
    any = true;
    const auto rows = rows_of(shot.screen);
    for (std::size_t r = 0; r < 25; ++r)
      for (std::size_t c = 0; c < 80; ++c)
        if (rows.at(r).at(c) != kFigure) frame[r * 80 + c] = false;
  }
  // With no graphics screen nothing was struck out, and the whole page would pass for frame; such
  // a part has none.
  if (!any) frame.assign(frame.size(), false);
  return frame;
}

std::vector<std::string> text_over_frame(const Shot& theirs, const Shot& english, const std::vector<bool>& frame) {
  std::vector<std::string> found;
  // Pixels are empty for a text screen, so a pair with a text screen on either side ends here with
  // no finding.
  if (theirs.pixels.empty() || theirs.pixels.size() != english.pixels.size()) return found;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      if (!frame[static_cast<std::size_t>(r * 80 + c)]) continue;
      bool differs = false;
      // A cell is 8 pixels wide and 14 high on a page 640 wide: row 1, column 9 has r = 0 and c =
      // 8, and covers x 64 to 71 and y 0 to 13.
      for (int y = r * 14; y < r * 14 + 14; ++y)
        for (int x = c * 8; x < c * 8 + 8; ++x)
          differs |= theirs.pixels[static_cast<std::size_t>(y * 640 + x)] !=
                     english.pixels[static_cast<std::size_t>(y * 640 + x)];
      if (differs) found.push_back("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1));
    }
  }
  return found;
}

std::vector<std::string> text_past_the_erased_panel(const Shot& theirs, const Shot& english) {
  std::vector<std::string> found;
  if (theirs.text_mode || english.text_mode) return found;
  const auto theirs_rows = rows_of(theirs.screen), english_rows = rows_of(english.screen);
  const auto text = [](char32_t c) { return c != U' ' && c != kFigure; };
  // Index 75 is column 76, whose first pixel is x = 75 * 8 = 600. A figure in the English cell
  // counts as no text, so a letter drawn over it is found too.
  for (std::size_t r = 0; r < theirs_rows.size() && r < english_rows.size(); ++r)
    for (std::size_t c = 75; c < theirs_rows[r].size() && c < english_rows[r].size(); ++c)
      if (text(theirs_rows[r][c]) && !text(english_rows[r][c]))
        found.push_back("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + ": \"" +
                        encode(std::u32string(1, theirs_rows[r][c])) + "\"");
  return found;
}

std::string longest_line(const Shot& shot) {
  std::u32string longest;
  if (shot.text_mode) return {};
  for (const std::u32string& row : rows_of(shot.screen)) {
    std::size_t c = 0;
    while (c < row.size()) {
      // A run: from a character to the last one before a figure's cell or
      // three blanks.
      while (c < row.size() && (row[c] == U' ' || row[c] == kFigure)) ++c;
      const std::size_t start = c;
      std::size_t end = c, blanks = 0;
      // One or two blanks stay inside a run and the third ends it: "30°  b    Lado" gives "30°  b"
      // and then "Lado". `end` stands just past the last character, so blanks at the end of a run
      // are not counted.
      for (; c < row.size() && row[c] != kFigure && blanks < 3; ++c) {
        blanks = row[c] == U' ' ? blanks + 1 : 0;
        if (row[c] != U' ') end = c + 1;
      }
      // Lengths are in characters, and of two equally long runs the first one stays.
      if (end - start > longest.size()) longest = row.substr(start, end - start);
    }
  }
  return encode(longest);
}

}  // namespace edition_walk
