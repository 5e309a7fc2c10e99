#include "outputs/export_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "outputs/decimal_digits.h"
#include "outputs/json_text.h"

namespace spotentry::analysis {

namespace {

char* copy(std::string_view text, char* at) {
  return std::copy(text.begin(), text.end(), at);
}

// The date and the time are digits with '-' and ':' between them: a format that needs none of
// those bytes dealt with copies them unchecked.
constexpr std::string_view DATE_AND_TIME_BYTES = "0123456789-:";

bool of_digits(std::size_t field) {
  return field == FIELD_DATE || field == FIELD_UT;
}

// Writes a record's columns one by one through Format::write_column(at, column, field, fields,
// room). The usual columns are written by code of their own for each, with the column and its
// field known to the compiler: what each column is needs no test, and the processor learns the
// branches that are left column by column. Any other list of columns goes round one loop.
template <typename Format>
class ColumnsWriter : public ExportWriter {
 protected:
  explicit ColumnsWriter(const std::vector<std::size_t>& columns)
      : count_(columns.size()), usual_(columns.size() == DEFAULT_EXPORT_FIELDS) {
    for (std::size_t i = 0; i < columns.size(); ++i) usual_ = usual_ && columns[i] == i;
  }
  char* write_columns(char* at, const ExportRecord::Values& fields, std::size_t room) {
    if (usual_) {
      return write_usual(at, fields, room, std::make_index_sequence<DEFAULT_EXPORT_FIELDS>());
    }
    for (std::size_t i = 0; i < count_; ++i) {
      at = format().write_column(at, i, format().field_of(i), fields, room);
    }
    return at;
  }

 private:
  template <std::size_t... COLUMNS>
  char* write_usual(char* at, const ExportRecord::Values& fields, std::size_t room,
                    std::index_sequence<COLUMNS...>) {
    ((at = format().write_column(at, COLUMNS, COLUMNS, fields, room)), ...);
    return at;
  }
  Format& format() { return static_cast<Format&>(*this); }

  std::size_t count_;
  bool usual_;
};

// Most texts hold no byte the format must deal with and are copied as they are; the others are
// formatted in a room of their own first.
class SeparatedWriter : public ColumnsWriter<SeparatedWriter> {
 public:
  SeparatedWriter(OutputBlock& out, const std::vector<std::size_t>& columns, char separator,
                  bool quoted, bool header)
      : ColumnsWriter(columns), out_(out), separator_(separator), quoted_(quoted), header_(header) {
    for (const char c : quoted ? std::string{separator, '"', '\r', '\n'} : "\t\r\n") {
      special_[static_cast<unsigned char>(c)] = true;
    }
    const bool digits_plain = std::none_of(DATE_AND_TIME_BYTES.begin(), DATE_AND_TIME_BYTES.end(),
                                           [&](char c) { return is_special(c); });
    for (const std::size_t field : columns) {
      columns_.push_back({field, digits_plain && of_digits(field)});
    }
  }
  void begin() override {
    if (!header_) return;
    for (const Column& column : columns_) {
      if (&column != &columns_.front()) out_.put({&separator_, 1});
      out_.put(EXPORT_FIELD_NAMES[column.field]);
    }
    out_.put("\r\n");
  }
  void file(std::string_view file_text) override {
    file_field_.clear();
    append_field(file_field_, file_text);
  }
  void record(const ExportRecord::Values& fields) override {
    // Room for the separators, the numbers at their longest and the line end is made once; each
    // text makes room for itself quoted with every byte doubled, and for all that.
    const std::size_t fixed_room = columns_.size() * (1 + NUMBER_ROOM) + 2;
    char* at = write_columns(out_.room(fixed_room), fields, fixed_room);
    *at++ = '\r';
    *at++ = '\n';
    out_.advance(at);
  }
  void records_apart(std::string_view text) override { out_.put_block(text); }
  void end() override {}

  std::size_t field_of(std::size_t i) const { return columns_[i].field; }
  [[gnu::always_inline]] char* write_column(char* at, std::size_t i, std::size_t field,
                                            const ExportRecord::Values& fields,
                                            std::size_t fixed_room) {
    if (i > 0) *at++ = separator_;
    const ExportValue& value = fields[field];
    if (field == FIELD_FILE) {
      at = copy(file_field_, out_.room_at(at, file_field_.size() + fixed_room));
    } else if (value.text) {
      at = out_.room_at(at, 2 * value.text->size() + 2 + fixed_room);
      at = columns_[i].plain ? copy(*value.text, at) : write_field(at, *value.text);
    } else if (value.number) {
      at = field == FIELD_LINE ? line_.write(at, *value.number) : write_number(at, *value.number);
    }
    return at;
  }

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

  struct Column {
    std::size_t field;  // an index into EXPORT_FIELD_NAMES
    bool plain;         // its texts are copied unchecked
  };

  OutputBlock& out_;
  std::vector<Column> columns_;
  char separator_;
  bool quoted_;
  bool header_;
  // CSV: the bytes that make a field quoted; TSV: those written as a blank.
  std::array<bool, 256> special_{};
  std::string file_field_;
  RisingNumber line_;
  std::string room_;
};

// A field's key (its name, quoted, with the colon after it and the comma before it) is kept in a
// room of a fixed size, to be copied in one move of that size.
constexpr std::size_t KEY_ROOM = 16;
static_assert(std::all_of(EXPORT_FIELD_NAMES.begin(), EXPORT_FIELD_NAMES.end(),
                          [](const char* name) {
                            return std::string_view(name).size() + 4 <= KEY_ROOM;
                          }),
              "a field's name fits its key's room");

class JsonWriter : public ColumnsWriter<JsonWriter> {
 public:
  JsonWriter(OutputBlock& out, const std::vector<std::size_t>& columns)
      : ColumnsWriter(columns), out_(out) {
    for (const std::size_t field : columns) {
      std::string key = columns_.empty() ? "" : ",";
      append_json_string(key, EXPORT_FIELD_NAMES[field]);
      key += ':';
      Column& column = columns_.emplace_back(Column{field, of_digits(field), {}, key.size()});
      copy(key, column.key);
    }
  }
  void begin() override { out_.put("["); }
  void file(std::string_view file_text) override {
    file_value_.clear();
    append_json_string(file_value_, file_text);
  }
  void record(const ExportRecord::Values& fields) override {
    // Room for the comma and the braces, the keys and the numbers at their longest is made once;
    // each text makes room for itself in six-byte escapes, and for all that.
    const std::size_t fixed_room = 4 + columns_.size() * (KEY_ROOM + NUMBER_ROOM);
    char* at = copy(first_ ? "\n{" : ",\n{", out_.room(fixed_room));
    first_ = false;
    at = write_columns(at, fields, fixed_room);
    *at++ = '}';
    out_.advance(at);
  }
  void records_apart(std::string_view text) override {
    if (text.empty()) return;
    // The other writer's first record had no comma before it.
    if (!first_) out_.put(",");
    first_ = false;
    out_.put_block(text);
  }
  void end() override { out_.put(first_ ? "]\n" : "\n]\n"); }

  std::size_t field_of(std::size_t i) const { return columns_[i].field; }
  [[gnu::always_inline]] char* write_column(char* at, std::size_t i, std::size_t field,
                                            const ExportRecord::Values& fields,
                                            std::size_t fixed_room) {
    const Column& column = columns_[i];
    const ExportValue& value = fields[field];
    std::memcpy(at, column.key, KEY_ROOM);
    at += column.key_size;
    if (field == FIELD_FILE) {
      at = copy(file_value_, out_.room_at(at, file_value_.size() + fixed_room));
    } else if (value.text) {
      at = out_.room_at(at, 6 * value.text->size() + 2 + fixed_room);
      at = column.plain ? quoted(*value.text, at) : write_string(at, *value.text);
    } else if (value.number) {
      at = field == FIELD_LINE ? line_.write(at, *value.number) : write_number(at, *value.number);
    } else {
      at = copy("null", at);
    }
    return at;
  }

 private:
  static char* quoted(std::string_view text, char* at) {
    *at++ = '"';
    at = copy(text, at);
    *at++ = '"';
    return at;
  }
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

  struct Column {
    std::size_t field;  // an index into EXPORT_FIELD_NAMES
    bool plain;         // its texts are copied unchecked
    char key[KEY_ROOM];
    std::size_t key_size;
  };

  OutputBlock& out_;
  std::vector<Column> columns_;
  bool first_ = true;
  std::string file_value_;
  RisingNumber line_;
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
