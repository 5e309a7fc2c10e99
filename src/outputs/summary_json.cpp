/*
 * Builds the JSON summary piece by piece and hands the pieces to `write` in document order. The
 * opening goes out first, write_month_texts then sends the months' objects through the same
 * `write`, and the totals close the document. figure_fields lays out a month and the block over
 * all days alike, so a field added there appears in both. FieldWriter puts the separator before
 * each field, so no block has to know which of its fields is the last. The totals are read only
 * after the months are written, because that pass is what fills them.
 */
#include "outputs/summary_json.h"

#include <charconv>
#include <string>

#include "outputs/json_text.h"
#include "outputs/month_texts.h"
#include "outputs/summary_text.h"

namespace spotentry::analysis {

namespace {

// Appends the fields of figures to one text, each field on its own line after `indent`.
class FieldWriter {
 public:
  // The lead is built once per block: with an indent of six blanks it is a comma, a line break,
  // the six blanks and the opening quote of the name.
  FieldWriter(std::string& out, std::string_view indent) : out_(out), lead_(",\n") {
    lead_ += indent;
    lead_ += '"';
  }

  // The next field's name, after the comma and line break that end the one before; the first
  // field of a block has only the line break.
  void name(std::string_view name) {
    // The second argument is the position in lead_ to copy from: 1 skips the comma for the first
    // field, 0 takes the whole lead.
    out_.append(lead_, first_ ? 1 : 0);
    first_ = false;
    out_ += name;
    out_ += "\": ";
  }
  void field(std::string_view name, const std::optional<double>& value) {
    this->name(name);
    number(out_, value);
  }
  void field(std::string_view name, int value) {
    this->name(name);
    whole(out_, value);
  }
  void field(std::string_view name, std::string_view text) {
    this->name(name);
    append_json_string(out_, text);
  }

  // Lets a caller append a value that is no plain field, such as the k_methods array, straight
  // after name().
  std::string& out() { return out_; }

  // Static, so that k_methods_list can write values inside a line without a block's separators.
  static void number(std::string& out, const std::optional<double>& value) {
    if (value) {
      append_json_number(out, *value);
    } else {
      out += "null";
    }
  }
  static void whole(std::string& out, long value) {
    // A 64-bit number needs at most 20 characters with its sign, so to_chars has room here. It
    // writes no end mark, so the returned pointer gives the length.
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  }

 private:
  std::string& out_;
  std::string lead_;  // what comes before a name: the comma, the line break, the indent, a quote
  bool first_ = true;
};

// "PREFIX": k, "PREFIX_se": ..., "PREFIX_relative_se": ... as fields.
void k_fields(FieldWriter& fields, const std::string& prefix, const std::optional<KEstimate>& k) {
  // Without k all three fields are null; with a k that has no error only the last two are. The
  // names stay in the document either way.
  fields.field(prefix, k ? std::optional(k->k) : std::nullopt);
  fields.field(prefix + "_se", k ? k->se : std::nullopt);
  fields.field(prefix + "_relative_se", k ? k->relative_se : std::nullopt);
}

// The k of every method on one line: [{"method": "geometric", "k": ..., ...}, ...].
void k_methods_list(std::string& out, const KPairs& pairs, const char* count_name,
                    const std::vector<KMethod>& methods) {
  out += '[';
  for (std::size_t i = 0; i < methods.size(); ++i) {
    out += i ? ", {\"method\": " : "{\"method\": ";
    append_json_string(out, k_method_name(methods[i]));
    // A method without an estimate still gets its object, with null for its figures and the count
    // of pairs beside them.
    const std::optional<KEstimate> k = pairs.estimate(methods[i]);
    out += ", \"k\": ";
    FieldWriter::number(out, k ? std::optional(k->k) : std::nullopt);
    out += ", \"k_se\": ";
    FieldWriter::number(out, k ? k->se : std::nullopt);
    out += ", \"k_relative_se\": ";
    FieldWriter::number(out, k ? k->relative_se : std::nullopt);
    out += ", \"";
    out += count_name;
    out += "\": ";
    FieldWriter::whole(out, pairs.count());
    out += '}';
  }
  out += ']';
}

// Needs at least one method when the figures hold k, since the first one is the main k. k_south is
// read whenever k_north is set, so the two must be present together.
void figure_fields(FieldWriter& fields, const MonthFigures& f,
                   const std::vector<KMethod>& methods) {
  fields.field("days_observed", f.days_observed);
  fields.field("spotless_days", f.spotless_days);
  fields.field("mean_g", f.g.value());
  fields.field("mean_s", f.s.value());
  fields.field("mean_r", f.r.value());
  fields.field("mean_ng", f.ng.value());
  fields.field("mean_sg", f.sg.value());
  fields.field("mean_ns", f.ns.value());
  fields.field("mean_ss", f.ss.value());
  fields.field("mean_rn", f.rn.value());
  fields.field("mean_rs", f.rs.value());
  fields.field("asymmetry", f.asymmetry());
  // Without pairs for k the k fields are left out altogether, not written as null.
  if (!f.k) return;
  // The count's name tells what was paired, months or days; the same name is used again inside
  // each object of k_methods.
  const char* count_name = f.k_from_months ? "k_months" : "k_days";
  if (f.k_from_months) fields.field("reference_month", f.reference_month);
  fields.field("k_method", k_method_name(methods[0]));
  k_fields(fields, "k", f.k->estimate(methods[0]));
  fields.field(count_name, f.k->count());
  // The mean of the ratios and their spread, under the names they have always had.
  const std::optional<KEstimate> mean = f.k->estimate(KMethod::Mean);
  fields.field("k_mean", mean ? std::optional(mean->k) : std::nullopt);
  fields.field("k_sd", f.k->ratio_sd());
  if (f.k_north) {
    k_fields(fields, "k_north", f.k_north->estimate(methods[0]));
    fields.field("k_north_days", f.k_north->count());
    k_fields(fields, "k_south", f.k_south->estimate(methods[0]));
    fields.field("k_south_days", f.k_south->count());
  }
  // With a single method the list would only repeat the fields above.
  if (methods.size() > 1) {
    fields.name("k_methods");
    k_methods_list(fields.out(), *f.k, count_name, methods);
  }
}

}  // namespace

void write_summary_json(const MonthSeries& months, MonthTotals& totals, long lines_left_out,
                        const std::vector<KMethod>& methods,
                        const std::function<void(std::string_view)>& write, std::size_t threads) {
  std::string text = "{\n  \"lines_left_out\": ";
  FieldWriter::whole(text, lines_left_out);
  text += ",\n  \"months\": [";
  write(text);
  // Asked once for the whole series, so either every month has the field, null where its own mean
  // is missing, or none has.
  const bool smoothed = months.smoothed();
  write_month_texts(
      months, &totals,
      [&](std::size_t i, const MonthSummary& month, std::string& out) {
        // Each month brings its own separator, chosen by its index alone, so its text does not
        // depend on how the other months are made.
        out += i ? ",\n    {" : "\n    {";
        // A new writer for each month, so that its first field again goes without a comma.
        FieldWriter fields(out, "      ");
        fields.field("month", month_code(month.month.key));
        fields.field("observer", short_observer_text(month.month, true));
        figure_fields(fields, month.figures, methods);
        if (smoothed) fields.field("smoothed_r", month.smoothed_r);
        out += "\n    }";
      },
      write, threads);
  // With no months the bracket closes at once, as in "months": []; otherwise it goes on a line of
  // its own.
  text = months.size() == 0 ? "],\n" : "\n  ],\n";
  text += "  \"all_months\": {";
  FieldWriter all(text, "    ");
  figure_fields(all, totals.all_days(), methods);
  text += "\n  },\n  \"means_of_months\": {";
  const MeansOfMonths& means = totals.means_of_months();
  FieldWriter mean(text, "    ");
  mean.field("mean_g", means.g.value());
  mean.field("mean_s", means.s.value());
  mean.field("mean_r", means.r.value());
  mean.field("mean_rn", means.rn.value());
  mean.field("mean_rs", means.rs.value());
  // In a mean of monthly means each value counted is a month, so `days` is a number of months
  // here.
  mean.field("months_with_r", means.r.days);
  text += "\n  }\n}\n";
  write(text);
}

}  // namespace spotentry::analysis
