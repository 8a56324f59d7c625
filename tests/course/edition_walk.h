// A walk through the whole course in one edition, and what it checks of
// every screen it sees against the English edition's screen at the same
// place: no English left, no text run into the page's frame, every text
// page the edition's own.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace edition_walk {

// What the walk saw at one wait.
struct Shot {
  std::string where;  // the place in the course, for the messages
  bool text_mode = false;
  std::string screen;                 // 25 lines of UTF-8 text
  std::vector<machine::Cell> cells;   // the text screen; empty on the graphics page
  std::vector<std::uint8_t> pixels;   // the graphics page; empty in text mode
};

// The ids of the text pages of an edition ("en", "es", "fr", "de") a shot
// shows cell for cell: none, one, or more where pages are alike.
std::vector<std::string> pages_shown(const Shot& shot, const std::string& edition);

// The keys of the walk: every page of the introduction, Help, About and the
// closing, every step of lessons A to G, the practices of E (all three
// formulas), F (a point in each quadrant) and G (a refused angle, a
// quadrantal one, then two triangles), each step read at its wait.
struct Script {
  std::string keys;
  std::vector<std::string> where;  // shot N is taken at where[N]
};
const Script& whole_course();

// Walks the script in an edition ("en", "es", "fr", "de"); a second run
// in it starts on a display the course refuses.
std::vector<Shot> walk(const std::string& edition);

// The words of a text, as runs of letters (those of code page 850's Latin
// letters included), in the order they stand.
std::vector<std::string> words_of(const std::string& text);

// Every word of an edition's own texts (src/words/LANG and
// src/screen/images/LANG, read from the source tree), in lower case.
std::set<std::string> vocabulary(const std::string& edition);

// What a shot of an edition shows in English, against the English shot at
// the same place and the words of the edition's own texts; one finding a
// line. `alike` are the words the edition writes as English does, which a
// line may hold and still be the edition's own.
std::vector<std::string> english_left(const Shot& theirs, const Shot& english, const std::set<std::string>& own_words,
                                      const std::set<std::string>& alike = {});

// The words an edition writes as English does (lower case), where the
// course's texts hold them on a line of their own.
const std::set<std::string>& words_alike(const std::string& edition);

// The part of the course a place is in: "lesson B" of "lesson B, step 4".
std::string part_of(const std::string& where);

// The cells of a part's frame: those that show a figure on every graphics
// screen of the part in a walk (the page's border and outlines, what the
// part's figures always hold), row by row.
std::vector<bool> frame_of(const std::vector<Shot>& walk, const std::string& part);

// The cells of the frame where a graphics shot of an edition differs from
// English: a text run into the frame. One finding a cell.
std::vector<std::string> text_over_frame(const Shot& theirs, const Shot& english, const std::vector<bool>& frame);

// The cells of a graphics shot of an edition right of column 75 that show
// text where English shows none: the lessons erase their narration up to
// column 75 (x 600), so a letter there stays on the page. One finding a cell.
std::vector<std::string> text_past_the_erased_panel(const Shot& theirs, const Shot& english);

// The longest run of text on any row of a graphics shot: characters with
// no cell of a figure and no three blanks in a row between them.
std::string longest_line(const Shot& shot);

}  // namespace edition_walk
