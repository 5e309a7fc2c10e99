/*
 * Writes the network's figures as one JSON document, put together as text and not through a tree
 * of values. The settings come first as single fields, then four arrays: observers, days, months
 * and points left out. JsonObject makes one object on one line, and array() calls a function for
 * each item and lays the results out one per line. Commas and line breaks between the arrays are
 * added by network_json, so a new part must bring its own separator.
 */
#include "outputs/network_json.h"

#include "common/cp437.h"
#include "format/day_number.h"
#include "outputs/json_text.h"

namespace spotentry::analysis {

namespace {

// One object's fields on one line: {"a": 1, "b": null}.
class JsonObject {
 public:
  // `json` goes in as it stands and must already be valid JSON; only the name is quoted here. The
  // empty text stands for "no field yet": the first field opens the brace, and a later one starts
  // with a comma, so a = 1 and then b = null give {"a": 1, "b": null.
  JsonObject& field(const char* name, const std::string& json) {
    text_ += (text_.empty() ? "{" : ", ") + json_string(name) + ": " + json;
    return *this;
  }
  JsonObject& number(const char* name, const std::optional<double>& value) {
    return field(name, json_number(value));
  }
  JsonObject& count(const char* name, long value) { return field(name, std::to_string(value)); }
  JsonObject& text(const char* name, const std::optional<std::string>& value) {
    return field(name, value ? json_string(*value) : "null");
  }
  // The closing brace goes on a copy, so text_ stays open. An object without fields never got its
  // opening brace and needs both here.
  std::string done() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

std::optional<double> k_of(const std::optional<KEstimate>& k) {
  return k ? std::optional<double>(k->k) : std::nullopt;
}
// Empty in two cases: there is no estimate, or the estimate has no value of its own here.
std::optional<double> se_of(const std::optional<KEstimate>& k) {
  return k ? k->se : std::nullopt;
}
std::string days_of(const std::optional<KEstimate>& k) {
  return k ? std::to_string(k->days) : "null";
}

std::string methods_json(const std::vector<KEstimate>& methods) {
  std::string text = "[";
  for (const KEstimate& k : methods) {
    // The text starts as "[", so a size above 1 means that an item is already there and a comma is
    // due.
    text += (text.size() > 1 ? ", " : "") +
            JsonObject()
                .text("method", std::string(k_method_name(k.method)))
                .number("k", k.days ? std::optional<double>(k.k) : std::nullopt)
                .number("k_se", k.se)
                .count("k_days", k.days)
                .done();
  }
  return text + "]";
}

template <typename Item, typename Each>
std::string array(const char* name, const std::vector<Item>& items, Each each) {
  // Gives no comma or line break after the closing bracket; the caller adds them. Two items stand
  // on lines of their own, indented by four spaces, and an empty list closes on the same line as
  // [].
  std::string text = "  " + json_string(name) + ": [";
  for (std::size_t i = 0; i < items.size(); ++i) {
    text += (i ? ",\n    " : "\n    ") + each(items[i]);
  }
  return text + (items.empty() ? "]" : "\n  ]");
}

}  // namespace

std::string network_json(const NetworkReport& report) {
  const NetworkFigures& figures = report.figures;
  const auto& observers = report.network.observers;
  const char* scale = report.options.scale == KScale::Reference ? "reference"
                      : report.options.scale == KScale::Pilot   ? "pilot"
                                                                : "network";
  // The header ends with a comma and a line break because the observers array always follows, even
  // when it is empty.
  std::string text =
      "{\n  \"method\": " + json_string(k_method_name(figures.method)) +
      ",\n  \"scale\": " + json_string(scale) + ",\n  \"pilot\": " +
      (report.options.scale == KScale::Pilot ? json_string(cp437_to_utf8(report.options.pilot))
                                             : "null") +
      ",\n  \"rounds\": " + std::to_string(figures.rounds) +
      ",\n  \"converged\": " + (figures.converged ? "true" : "false") +
      ",\n  \"min_days\": " + std::to_string(report.options.min_days) + ",\n";
  // The observers are listed by id through their indexes, and each index is used for both the
  // observers and their figures.
  std::vector<std::size_t> order = observers_by_id(report.network);
  text += array("observers", order, [&](std::size_t i) {
    const ObserverFigures& o = figures.observers[i];
    JsonObject object;
    // Ids and names are turned from PC characters into UTF-8 first, then quoted and escaped by
    // text(). Without a k, k_days is 0, whereas k_after_days further down is null when there is no
    // k after a change.
    object.text("id", cp437_to_utf8(observers[i].id))
        .text("name", cp437_to_utf8(observers[i].name))
        .count("days", o.days)
        .count("k_days", o.k ? o.k->days : 0)
        .field("counted", o.counted ? "true" : "false")
        .text("not_counted", o.counted  ? std::nullopt
                             : o.no_k() ? std::optional<std::string>("no_k")
                                        : std::optional<std::string>("min_days"))
        .number("k", k_of(o.k))
        .number("k_se", se_of(o.k))
        .count("left_out", o.left_out)
        .number("drift", o.drift)
        .text("drift_from", o.change_date
                                ? std::optional<std::string>(month_code(month_of(*o.change_date)))
                                : std::nullopt)
        .number("k_after", k_of(o.k_after))
        .number("k_after_se", se_of(o.k_after))
        .field("k_after_days", days_of(o.k_after));
    if (report.options.all_methods) {
      object.field("k_methods", methods_json(o.methods));
      object.field("k_methods_after", methods_json(o.methods_after));
    }
    return object.done();
  });
  text += ",\n" + array("days", figures.days, [](const NetworkDay& day) {
            return JsonObject()
                .text("date", date_code(day.date))
                .number("number", day.number)
                .number("sd", day.sd)
                .number("se", day.se)
                .count("observers", day.observers)
                .number("north", day.north)
                .number("south", day.south)
                .number("reference", day.reference)
                .done();
          });
  text += ",\n" + array("months", figures.months, [](const NetworkMonth& month) {
            return JsonObject()
                .text("month", month_code(month.month))
                .number("number", month.number)
                .number("sd", month.sd)
                .count("days", month.days)
                .count("observers", month.observers)
                .count("observations", month.observations)
                .number("smoothed", month.smoothed)
                .number("north", month.north)
                .number("south", month.south)
                .done();
          });
  // The point holds an index, which means nothing to a reader of the file, so the observer's id is
  // written, in the same form as in the observers array.
  text += ",\n" + array("left_out", figures.left_out, [&](const LeftOutPoint& point) {
            return JsonObject()
                .text("observer", cp437_to_utf8(observers[point.observer].id))
                .text("date", date_code(point.date))
                .number("value", point.value)
                .number("median", point.median)
                .done();
          });
  return text + "\n}\n";
}

}  // namespace spotentry::analysis
