// Every text page keeps to the course's page template and its own colours.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "machine/cp437.h"
#include "screen/screen_images.h"
#include "screen/show_screen.h"

namespace {

using Cells = std::vector<machine::Cell>;

// The attributes each page may use, as the course's catalogue lists them.
const std::map<std::string, std::set<int>>& allowed_attributes() {
  // The table is built once, by calling the lambda on the first use, and the static then outlives
  // each call, so the returned reference and the iterators taken from it stay valid.
  static const std::map<std::string, std::set<int>> table = [] {
    std::map<std::string, std::set<int>> t;
    // Files one colour set under several page ids. Numbers below 10 get a padding zero, so 4
    // becomes "S04" and 12 becomes "S12", the same spelling as the ids in the catalogue.
    const auto set = [&](std::initializer_list<int> ids, std::set<int> attrs) {
      for (int n : ids) t[(n < 10 ? "S0" : "S") + std::to_string(n)] = attrs;
    };
    set({1, 2, 3}, {0x17, 0x7F, 0x78, 0x1F});
    set({4}, {0x5E, 0x5B, 0x5A});
    set({5, 7, 12}, {0x5E, 0x5B, 0xDE});
    set({6}, {0x5E, 0x7F});
    set({8, 9, 10, 11}, {0x5F, 0x5E, 0x3F});
    set({13, 14, 15, 16}, {0x5E, 0x5B});
    set({17, 18, 40, 41, 44, 45, 47, 48, 49, 50, 51, 54, 55, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 76, 77, 78, 80},
        {0x5E});
    set({19, 20, 21, 22, 23, 24, 25, 26, 28, 32, 33, 34, 36, 39, 42, 43, 46, 53, 68, 69, 70, 71}, {0x5E, 0x5B});
    set({27, 29, 30, 31, 38}, {0x5E, 0x5B, 0x5A});
    set({35, 37}, {0x5E, 0x5B, 0xDA});
    set({52, 56}, {0x5E, 0xDB});
    set({57}, {0x5E, 0x5B, 0xDE, 0xDA, 0xDB});
    set({72, 73}, {0x5E, 0x5B, 0x5C});
    set({74, 75}, {0x5E, 0x7F});
    return t;
  }();
  return table;
}

// Cells lie row after row, 80 to a row, while `row` counts from 1: row 21 starts at index 1600.
std::string row_text(const Cells& cells, int row) {
  std::string out;
  for (int c = 0; c < 80; ++c) out += machine::cp437_to_utf8(cells[(row - 1) * 80 + c].ch);
  return out;
}

// `len` cells of a row from a column (1-based), as UTF-8.
std::string cells_text(const Cells& cells, int row, int col, int len) {
  std::string out;
  for (int c = col; c < col + len; ++c) out += machine::cp437_to_utf8(cells[(row - 1) * 80 + c - 1].ch);
  return out;
}

// Turns the stored byte into its Unicode character, so that it can be compared with a U'' literal
// instead of a code page number.
char32_t ch(const Cells& cells, int row, int col) { return machine::kCp437[cells[(row - 1) * 80 + col - 1].ch]; }

// The double-line frame from (top, left) to (bottom, right), 1-based.
void expect_frame(const Cells& c, const std::string& id, int top, int left, int bottom, int right) {
  EXPECT_EQ(ch(c, top, left), U'╔') << id;
  EXPECT_EQ(ch(c, top, right), U'╗') << id;
  EXPECT_EQ(ch(c, bottom, left), U'╚') << id;
  EXPECT_EQ(ch(c, bottom, right), U'╝') << id;
  // The corners have their own characters, so both edge loops run strictly between them.
  for (int col = left + 1; col < right; ++col) {
    EXPECT_EQ(ch(c, top, col), U'═') << id << " row " << top << " col " << col;
    EXPECT_EQ(ch(c, bottom, col), U'═') << id << " row " << bottom << " col " << col;
  }
  for (int row = top + 1; row < bottom; ++row) {
    EXPECT_EQ(ch(c, row, left), U'║') << id << " row " << row;
    EXPECT_EQ(ch(c, row, right), U'║') << id << " row " << row;
  }
}

// Picks pages by the number after the first letter of the id. S01 to S03, S08 to S11, S79 and S80
// have layouts of their own and are left out.
bool is_template_page(const std::string& id) {
  const int n = std::stoi(id.substr(1));
  return (n >= 4 && n <= 7) || (n >= 12 && n <= 78);
}

TEST(PageCatalogue, ThereAreEightyPages) {
  // A fatal check, because the loop below indexes the list up to 79.
  ASSERT_EQ(screen::all_pages().size(), 80u);
  for (int n = 1; n <= 80; ++n) EXPECT_EQ(screen::all_pages()[n - 1].id, (n < 10 ? "S0" : "S") + std::to_string(n));
}

TEST(PageCatalogue, EveryPageUsesOnlyItsColours) {
  for (const auto& page : screen::all_pages()) {
    const std::string id(page.id);
    const auto cells = screen::decode_screen_image(*page.image);
    const auto it = allowed_attributes().find(id);
    // S79 is the one id without an entry in the table.
    if (it == allowed_attributes().end()) continue;  // the closing screen is free
    std::set<int> used;
    for (const auto& cell : cells) used.insert(cell.attr);
    // Checked in both directions, so the used and the listed colours must be equal sets: a colour
    // that disappears from a page fails just as a new one does.
    for (int a : used) EXPECT_TRUE(it->second.count(a)) << id << " uses attribute " << std::hex << a;
    for (int a : it->second) EXPECT_TRUE(used.count(a)) << id << " never uses attribute " << std::hex << a;
  }
}

TEST(PageCatalogue, TemplatePagesKeepTheirFramesTitleAndCaption) {
  for (const auto& page : screen::all_pages()) {
    const std::string id(page.id);
    if (!is_template_page(id)) continue;
    const auto cells = screen::decode_screen_image(*page.image);
    expect_frame(cells, id, 1, 1, 25, 80);
    expect_frame(cells, id, 3, 7, 23, 74);
    // Nothing between the two frames.
    for (int r = 2; r <= 24; ++r)
      for (int c = 2; c <= 79; ++c) {
        // The inner frame covers rows 3 to 23 and columns 7 to 74; what is left inside the outer
        // frame is a ring that must be blank.
        const bool between = r == 2 || r == 24 || c < 7 || c > 74;
        if (between) {
          EXPECT_EQ(ch(cells, r, c), U' ') << id << " row " << r << " col " << c;
        }
      }
    // The title centred inside the inner frame on row 4 or 5.
    const std::string title(page.title);
    bool centred = false;
    // The length in bytes serves as the width in columns, which holds as long as a title is plain
    // ASCII.
    const int width = static_cast<int>(title.size());
    for (int row : {4, 5})
      for (int col = 8; col + width - 1 <= 73; ++col)
        if (cells_text(cells, row, col, width) == title) {
          // There are 66 columns between the side lines. A title of 21 leaves 45 blanks, which
          // cannot be halved: from column 30 it has 22 on the left and 23 on the right, hence the
          // tolerance of 1.
          const int blanks_left = col - 8, blanks_right = 73 - (col + width - 1);
          centred = centred || std::abs(blanks_left - blanks_right) <= 1;
        }
    EXPECT_TRUE(centred) << id << ": title \"" << title << "\" not centred on row 4 or 5";
    // S06 is the menu, which asks for a letter instead of any key.
    if (id != "S06") {
      EXPECT_EQ(cells_text(cells, 22, 34, 13), "Press Any Key") << id;
    }
  }
}

TEST(PageCatalogue, TheMenuAndTheAboutPage) {
  const auto menu = screen::decode_screen_image(screen::S06);
  const std::string prompt_row = row_text(menu, 21);
  EXPECT_NE(prompt_row.find("Enter the letter of your choice"), std::string::npos);
  // Cells 56 to 58 of row 21, the field beside the prompt, stand out in their own attribute.
  for (int c = 56; c <= 58; ++c) EXPECT_EQ(menu[20 * 80 + c - 1].attr, 0x7F) << c;
  std::string all;
  // The newline after each row keeps an entry from being found across the end of one row and the
  // start of the next.
  for (int r = 1; r <= 25; ++r) all += row_text(menu, r) + "\n";
  for (const char* entry :
       {"A.  REVIEW OF PRE-TRIG MATHEMATICS - ALGEBRA", "B.  REVIEW OF PRE-TRIG MATHEMATICS - GEOMETRY",
        "C.  THE CARTESIAN COORDINATE SYSTEM", "D.  THE SIX BASIC TRIG FUNCTIONS", "E.  PYTHAGOREAN THEOREM",
        "F.  RIGHT TRIANGLES USING CCW RAY ROTATION", "G.  CIRCLE TRIG -  CCW AND CW RAY ROTATION", "H.  HELP",
        "I.  ABOUT THIS PROGRAM", "Q.  QUIT", "MAIN MENU"})
    EXPECT_NE(all.find(entry), std::string::npos) << entry;

  const auto about = screen::decode_screen_image(screen::S80);
  expect_frame(about, "S80", 1, 1, 25, 80);
  EXPECT_NE(row_text(about, 2).find("ABOUT THIS PROGRAM"), std::string::npos);
  EXPECT_EQ(cells_text(about, 24, 34, 13), "Press Any Key");
}

TEST(PageCatalogue, StoredSizesAreThoseOfRealPages) {
  for (const auto& page : screen::all_pages()) {
    // Unpacked, a page takes 80 * 25 * 2 = 4000 bytes, so the upper limit also requires that the
    // runs save space.
    EXPECT_GE(page.image->size, 800u) << page.id;
    EXPECT_LE(page.image->size, 2600u) << page.id;
  }
}

}  // namespace
