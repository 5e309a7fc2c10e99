#include "outputs/export_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "outputs/json_text.h"

namespace spotentry::analysis {

namespace {

char* copy(std::string_view text, char* at) {
  return std::copy(text.begin(), text.end(), at);
}

// A record's room is made once, for the record at its longest, and its bytes are then written
// with no check of their own. Most texts hold no byte the format must deal with and are copied
// as they are; the others are formatted in a room of their own first.
class SeparatedWriter : public ExportWriter {
 public:
  SeparatedWriter(OutputBlock& out, const std::vector<std::size_t>& columns, char separator,
                  bool quoted, bool header)
      : out_(out), columns_(columns), separator_(separator), quoted_(quoted), header_(header) {
    for (const char c : quoted ? std::string{separator, '"', '\r', '\n'} : "\t\r\n") {
      special_[static_cast<unsigned char>(c)] = true;
    }
  }
  void begin() override {
    if (!header_) return;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i) out_.put({&separator_, 1});
      out_.put(EXPORT_FIELD_NAMES[columns_[i]]);
    }
    out_.put("\r\n");
  }
  void file(std::string_view file_text) override {
    file_field_.clear();
    append_field(file_field_, file_text);
  }
  void record(const ExportRecord::Values& fields) override {
    // Each field with its separator, a number at its longest or a text quoted with every byte
    // doubled; the line end.
    std::size_t longest = columns_.size() * (1 + NUMBER_ROOM) + 2;
    for (const std::size_t column : columns_) {
      if (fields[column].text) longest += 2 * fields[column].text->size() + 2;
    }
    char* at = out_.room(longest);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i) *at++ = separator_;
      const std::size_t column = columns_[i];
      if (column == 0) {
        at = copy(file_field_, at);  // the same for the whole file
      } else if (fields[column].text) {
        at = write_field(at, *fields[column].text);
      } else if (fields[column].number) {
        at = write_number(at, *fields[column].number);
      }
    }
    *at++ = '\r';
    *at++ = '\n';
    out_.advance(at);
  }
  void end() override {}

 private:
  char* write_field(char* at, std::string_view text) {
    char* const start = at;
    for (const char c : text) {
      if (is_special(c)) {
        room_.clear();
        append_field(room_, text);
        return copy(room_, start);
      }
      *at++ = c;
    }
    return at;
  }
  void append_field(std::string& row, std::string_view text) const {
    if (!quoted_) {
      for (const char c : text) row += is_special(c) ? ' ' : c;
      return;
    }
    if (std::none_of(text.begin(), text.end(), [&](char c) { return is_special(c); })) {
      row += text;
      return;
    }
    row += '"';
    for (const char c : text) {
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }
  bool is_special(char c) const { return special_[static_cast<unsigned char>(c)]; }

  OutputBlock& out_;
  const std::vector<std::size_t>& columns_;
  char separator_;
  bool quoted_;
  bool header_;
  // CSV: the bytes that make a field quoted; TSV: those written as a blank.
  std::array<bool, 256> special_{};
  std::string file_field_;
  std::string room_;
};

// A field's name, quoted, with the colon after it and the comma before it, in a room of a fixed
// size: it is copied in one move of that size.
constexpr std::size_t KEY_ROOM = 16;
struct Key {
  char bytes[KEY_ROOM] = {};
  std::size_t size = 0;
};
static_assert(std::all_of(EXPORT_FIELD_NAMES.begin(), EXPORT_FIELD_NAMES.end(),
                          [](const char* name) {
                            return std::string_view(name).size() + 4 <= KEY_ROOM;
                          }),
              "a field's name fits its key's room");

class JsonWriter : public ExportWriter {
 public:
  JsonWriter(OutputBlock& out, const std::vector<std::size_t>& columns)
      : out_(out), columns_(columns) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      std::string key = i == 0 ? "" : ",";
      append_json_string(key, EXPORT_FIELD_NAMES[columns_[i]]);
      key += ':';
      keys_.emplace_back();
      copy(key, keys_.back().bytes);
      keys_.back().size = key.size();
    }
  }
  void begin() override { out_.put("["); }
  void file(std::string_view file_text) override {
    file_value_.clear();
    append_json_string(file_value_, file_text);
  }
  void record(const ExportRecord::Values& fields) override {
    // The comma and the braces, each field's key, its value a number at its longest or a string
    // of six-byte escapes.
    std::size_t longest = 4 + columns_.size() * (KEY_ROOM + NUMBER_ROOM);
    for (const std::size_t column : columns_) {
      if (fields[column].text) longest += 6 * fields[column].text->size() + 2;
    }
    char* at = copy(first_ ? "\n{" : ",\n{", out_.room(longest));
    first_ = false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const std::size_t column = columns_[i];
      const ExportValue& value = fields[column];
      std::memcpy(at, keys_[i].bytes, KEY_ROOM);
      at += keys_[i].size;
      if (column == 0) {
        at = copy(file_value_, at);
      } else if (value.text) {
        at = write_string(at, *value.text);
      } else if (value.number) {
        at = write_number(at, *value.number);
      } else {
        at = copy("null", at);
      }
    }
    *at++ = '}';
    out_.advance(at);
  }
  void end() override { out_.put(first_ ? "]\n" : "\n]\n"); }

 private:
  char* write_string(char* at, std::string_view text) {
    char* const start = at;
    *at++ = '"';
    for (const char c : text) {
      if (!is_plain_json(c)) {
        room_.clear();
        append_json_string(room_, text);
        return copy(room_, start);
      }
      *at++ = c;
    }
    *at++ = '"';
    return at;
  }

  OutputBlock& out_;
  const std::vector<std::size_t>& columns_;
  bool first_ = true;
  std::vector<Key> keys_;
  std::string file_value_;
  std::string room_;
};

}  // namespace

std::unique_ptr<ExportWriter> make_export_writer(ExportFormat format,
                                                 const std::vector<std::size_t>& columns,
                                                 char separator, bool header, OutputBlock& out) {
  switch (format) {
    case ExportFormat::JSON:
      return std::make_unique<JsonWriter>(out, columns);
    case ExportFormat::TSV:
      return std::make_unique<SeparatedWriter>(out, columns, '\t', false, header);
    case ExportFormat::CSV:
      break;
  }
  return std::make_unique<SeparatedWriter>(out, columns, separator, true, header);
}

}  // namespace spotentry::analysis
