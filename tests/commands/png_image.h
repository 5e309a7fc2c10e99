// Reads the pixels of a PNG file of 8-bit RGB or RGBA (what SVG renderers write), enough for a
// test to count the pixels of a colour.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace spotentry::testing {

// Decodes a PNG into a flat RGBA buffer and counts the pixels near a given colour. read_png takes
// the whole file into memory, joins the compressed data of its chunks, inflates it with zlib,
// undoes the filter of each row and widens the result to four bytes a pixel. A caller must test
// the returned optional before it calls count on the picture.
struct PngImage {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom

  // How many pixels are within `tolerance` of the colour in each of red, green and blue.
  std::size_t count(std::uint32_t rgb, int tolerance = 24) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
      // The bytes are promoted to int, so a difference may be negative before std::abs. With
      // 0x4a7ebb and tolerance 4, red passes from 70 to 78. The alpha test keeps transparent
      // pixels out whatever their colour bytes hold.
      if (std::abs(rgba[i] - r) <= tolerance && std::abs(rgba[i + 1] - g) <= tolerance &&
          std::abs(rgba[i + 2] - b) <= tolerance && rgba[i + 3] > 200) {
        ++n;
      }
    }
    return n;
  }
};

inline std::uint32_t png_be32(const std::string& bytes, std::size_t at) {
  // The cast to uint8_t must come first: where char is signed, a byte such as 0x89 would otherwise
  // widen to a negative number and spoil the higher bits. The bytes 00 00 03 20 give 800.
  return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
         (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
}

// Nothing when the file is not a PNG of that kind.
inline std::optional<PngImage> read_png(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 33 bytes are the signature (8) and a whole IHDR chunk (4 + 4 + 13 + 4). A file that cannot be
  // opened reads as empty and ends here too.
  if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  PngImage image;
  int channels = 0;
  std::string compressed;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = png_be32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) return std::nullopt;
    if (type == "IHDR") {
      image.width = png_be32(bytes, at + 8);
      image.height = png_be32(bytes, at + 12);
      const int depth = std::uint8_t(bytes[at + 16]), colour = std::uint8_t(bytes[at + 17]);
      const int interlace = std::uint8_t(bytes[at + 20]);
      if (depth != 8 || interlace != 0 || (colour != 2 && colour != 6)) return std::nullopt;
      channels = colour == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so it is inflated after the loop
      // has joined them.
      compressed += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  if (channels == 0) return std::nullopt;
  const std::size_t stride = image.width * channels;
  std::vector<std::uint8_t> raw((stride + 1) * image.height);
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(compressed.data()),
                 compressed.size()) != Z_OK ||
      raw_size != raw.size()) {
    return std::nullopt;
  }
  // Undo the row filters.
  std::vector<std::uint8_t> pixels(stride * image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in_row = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &pixels[y * stride];
    const std::uint8_t* above = y ? &pixels[(y - 1) * stride] : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      const int a = x >= std::size_t(channels) ? row[x - channels] : 0;
      const int b = above ? above[x] : 0;
      const int c = above && x >= std::size_t(channels) ? above[x - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4: {
          // With a 10, b 20 and c 15, p is 15 and the distances are 5, 5 and 0, so c is predicted.
          // A tie goes to a before b, and to b before c.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default:
          return std::nullopt;
      }
      // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
      row[x] = static_cast<std::uint8_t>(in_row[x] + predicted);
    }
  }
  image.rgba.resize(std::size_t(image.width) * image.height * 4);
  for (std::size_t i = 0; i < std::size_t(image.width) * image.height; ++i) {
    for (int k = 0; k < 3; ++k) image.rgba[i * 4 + k] = pixels[i * channels + k];
    // RGB gets full alpha, or count would pass over its pixels.
    image.rgba[i * 4 + 3] = channels == 4 ? pixels[i * channels + 3] : 255;
  }
  return image;
}

}  // namespace spotentry::testing
