/*
 * Builds a PNG in memory from one palette number a pixel: the signature, then IHDR, PLTE, IDAT and
 * IEND, an order the format requires. chunk frames each block, put32 writes its big-endian
 * numbers, and zlib supplies both the compression and the checksum.
 */
#include "hosts/headless/png_file.h"

#include <zlib.h>

#include "machine/display.h"

namespace hosts {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data alone, but the CRC covers the type and the data, so start is taken
// after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& colours, std::string& error) {
  const int w = machine::kScreenWidth, h = machine::kScreenHeight;
  // The row copies below index the vector without further checks and rely on this exact size.
  if (colours.size() != static_cast<std::size_t>(w) * h) {
    error = "cannot encode the screen: " + std::to_string(colours.size()) + " pixels";
    return {};
  }
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, w);
  put32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8-bit indexed
  chunk(out, "IHDR", ihdr);
  std::vector<std::uint8_t> plte;
  for (std::uint32_t rgb : machine::kDisplayRgb) {
    plte.push_back(static_cast<std::uint8_t>(rgb >> 16));
    plte.push_back(static_cast<std::uint8_t>(rgb >> 8));
    plte.push_back(static_cast<std::uint8_t>(rgb));
  }
  chunk(out, "PLTE", plte);
  std::vector<std::uint8_t> raw;
  raw.reserve((w + 1) * h);
  for (int y = 0; y < h; ++y) {
    // Filter type 0, no filtering, leads each row; hence w + 1 bytes a row.
    raw.push_back(0);
    raw.insert(raw.end(), colours.begin() + y * w, colours.begin() + (y + 1) * w);
  }
  // Goes in as the room in z and comes back as the bytes used, to which z is then cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(size);
  if (const int rc = compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9); rc != Z_OK) {
    error = std::string("cannot compress the screen: ") + zError(rc);
    return {};
  }
  z.resize(size);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace hosts
