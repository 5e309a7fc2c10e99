/*
 * Collects SVG elements as text. Each shape method formats one element and passes it to add, which
 * appends it to body_, so the order of the calls is the order of drawing and later shapes cover
 * earlier ones. document wraps what has been collected so far and leaves it unchanged. Style
 * strings go in as they are and must already be valid attributes; only the content of text is
 * escaped.
 */
#include "outputs/svg_picture.h"

#include <cstdio>

namespace spotentry::analysis {

std::string xml_escaped(const std::string& text) {
  std::string escaped;
  // One pass over the input, so the & of an entity just written is not escaped again: "a<b" gives
  // "a&lt;b". Bytes of longer UTF-8 characters match no case and pass unchanged.
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}
std::string svg_number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  // The zeros stop at the point, so "120.00" becomes "120." and then "120", keeping its own zero.
  if (result.back() == '.') result.pop_back();
  // A tiny negative value such as -0.001 is printed as "-0.00" and would be left as "-0".
  if (result == "-0") result = "0";
  return result;
}

void SvgPicture::line(double x1, double y1, double x2, double y2, const std::string& style) {
  add("<line x1=\"" + svg_number(x1) + "\" y1=\"" + svg_number(y1) + "\" x2=\"" + svg_number(x2) +
      "\" y2=\"" + svg_number(y2) + "\" " + style + "/>");
}

void SvgPicture::rect(double x, double y, double width, double height, const std::string& style) {
  add("<rect x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" width=\"" + svg_number(width) +
      "\" height=\"" + svg_number(height) + "\" " + style + "/>");
}

void SvgPicture::circle(double x, double y, double r, const std::string& style) {
  add("<circle cx=\"" + svg_number(x) + "\" cy=\"" + svg_number(y) + "\" r=\"" + svg_number(r) +
      "\" " + style + "/>");
}

void SvgPicture::text(double x, double y, const std::string& content, const std::string& style) {
  add("<text x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" " + style + ">" +
      xml_escaped(content) + "</text>");
}

std::string SvgPicture::document(int width, int height, bool standalone) const {
  // The viewBox repeats the size, so one unit of the coordinates is one pixel at the picture's own
  // size.
  const std::string w = std::to_string(width), h = std::to_string(height);
  return std::string(standalone ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "") +
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\" style=\"font-family: sans-serif\">\n" + body_ +
         "</svg>\n";
}

}  // namespace spotentry::analysis
