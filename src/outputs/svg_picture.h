// The elements of an SVG picture, written one per line with their coordinates to two decimals.
#pragma once

#include <string>

namespace spotentry::analysis {

// Text with &, <, >, " and ' written as XML (and HTML) entities.
std::string xml_escaped(const std::string& text);

// A coordinate: at most two decimals, no trailing zeros ("12.5", "120").
std::string svg_number(double value);

class SvgPicture {
 public:
  void add(const std::string& element) { body_ += "  " + element + "\n"; }
  void line(double x1, double y1, double x2, double y2, const std::string& style);
  void rect(double x, double y, double width, double height, const std::string& style);
  void circle(double x, double y, double r, const std::string& style);
  // `content` is UTF-8 and escaped here.
  void text(double x, double y, const std::string& content, const std::string& style);
  const std::string& body() const { return body_; }
  // The whole document, with its XML declaration when `standalone` (an SVG file), without it
  // for a picture inside a web page.
  std::string document(int width, int height, bool standalone) const;

 private:
  std::string body_;
};

}  // namespace spotentry::analysis
