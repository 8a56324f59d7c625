/*
 * Encodes the screen as a PNG and the speaker's sounds as a WAV, both built whole in memory, and
 * writes such bytes to disk. For sound, render_square_wave first makes the samples and encode_wav
 * then wraps them in a header; both need the same rate, or the pitch and length come out wrong.
 * write_file goes through a temporary file beside the target, and can_create checks the folder
 * this needs.
 */
#include "hosts/headless/image_files.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "machine/display.h"

namespace hosts {
namespace {

// PNG stores its numbers with the high byte first, unlike the WAV fields written by le.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is marked after the
  // length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Writes the low byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// Needs one palette index for each pixel, row by row, for the full screen size.
std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& colours) {
  const int w = machine::kScreenWidth, h = machine::kScreenHeight;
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
    // Each PNG row starts with a filter byte; 0 means the pixels follow unchanged.
    raw.push_back(0);
    raw.insert(raw.end(), colours.begin() + y * w, colours.begin() + (y + 1) * w);
  }
  // The buffer starts at the largest size the compressed data can take and is cut to the real size
  // afterwards.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(size);
  compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
  z.resize(size);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

// The result lasts at least to `until`, and longer if a sound ends later; time without a sound
// stays at 0.
std::vector<std::int16_t> render_square_wave(const std::vector<machine::Sound>& sounds, int rate,
                                             machine::Cycles until) {
  for (const auto& s : sounds) until = std::max(until, s.start + s.length);
  // Starts and ends are rounded down by the same sum, so a note that begins where another ends
  // shares its boundary sample, with no gap or overlap.
  const auto sample_at = [&](machine::Cycles t) {
    return static_cast<std::size_t>(static_cast<double>(t) * rate / machine::kPitHz);
  };
  std::vector<std::int16_t> out(sample_at(until), 0);
  double phase = 0;  // kept across sounds, so notes that join have no click
  for (const auto& s : sounds) {
    // A divisor of 0 is a rest: its samples stay 0, and skipping it avoids dividing by zero.
    if (s.divisor == 0) continue;
    const double freq = static_cast<double>(machine::kPitHz) / s.divisor;
    const std::size_t a = sample_at(s.start), b = std::min(sample_at(s.start + s.length), out.size());
    for (std::size_t i = a; i < b; ++i) {
      out[i] = phase < 0.5 ? 6000 : -6000;
      // The phase is the fraction of a wave gone by. At 441 Hz and a rate of 44100 each sample
      // adds 0.01, so a wave takes about 100 samples, half high and half low.
      phase += freq / rate;
      phase -= std::floor(phase);
    }
  }
  return out;
}

std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, int rate) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  out.reserve(44 + data_bytes);
  // The RIFF size leaves out the 8 bytes up to and including itself, so of the 44-byte header 36
  // count. One second at 44100 has 88200 data bytes and gives 88236 here.
  le(out, 36 + data_bytes, 4);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  le(out, 16, 4);
  le(out, 1, 2);         // PCM
  le(out, 1, 2);         // mono
  le(out, rate, 4);
  le(out, rate * 2, 4);  // bytes a second
  le(out, 2, 2);
  le(out, 16, 2);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  le(out, data_bytes, 4);
  for (auto s : samples) le(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

// The target is replaced only by the final rename, so a failed write leaves an earlier file as it
// was.
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::string tmp = path + ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and the close is checked because buffered bytes
  // may fail only then.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool write_file(const std::string& path, const std::string& text, std::string& error) {
  return write_file(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

bool can_create(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  // A bare name such as "a.png" has no parent path, so the current folder is checked.
  fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  if (path.empty() || p.filename().empty() || fs::is_directory(p, ec)) {
    error = "cannot write '" + path + "': not a file name";
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    error = "cannot write '" + path + "': no such folder " + dir.string();
    return false;
  }
  // The folder itself must be writable, since write_file creates and renames a file in it.
  if (access(dir.c_str(), W_OK) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace hosts
