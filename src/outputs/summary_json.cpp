#include "outputs/summary_json.h"

#include <algorithm>

#include "outputs/json_text.h"
#include "outputs/summary_text.h"

namespace spotentry::analysis {

namespace {

// The fields of one k by one method: "PREFIX": k, "PREFIX_se", "PREFIX_relative_se".
std::string k_fields(const std::string& prefix, const std::optional<KEstimate>& k,
                     const std::string& separator) {
  return "\"" + prefix + "\": " + json_number(k ? std::optional(k->k) : std::nullopt) + separator +
         "\"" + prefix + "_se\": " + json_number(k ? k->se : std::nullopt) + separator + "\"" +
         prefix + "_relative_se\": " + json_number(k ? k->relative_se : std::nullopt);
}

// The figures' fields, each line indented by `indent`, without the closing brace.
std::string figure_fields(const MonthFigures& f, const std::vector<KMethod>& methods,
                          const std::string& indent) {
  std::string text;
  const auto field = [&](const char* name, const std::string& value) {
    text += ",\n" + indent + "\"" + name + "\": " + value;
  };
  const auto fields = [&](const std::string& fields) { text += ",\n" + indent + fields; };
  field("days_observed", std::to_string(f.days_observed));
  field("spotless_days", std::to_string(f.spotless_days));
  field("mean_g", json_number(f.g.value()));
  field("mean_s", json_number(f.s.value()));
  field("mean_r", json_number(f.r.value()));
  field("mean_ng", json_number(f.ng.value()));
  field("mean_sg", json_number(f.sg.value()));
  field("mean_ns", json_number(f.ns.value()));
  field("mean_ss", json_number(f.ss.value()));
  field("mean_rn", json_number(f.rn.value()));
  field("mean_rs", json_number(f.rs.value()));
  field("asymmetry", json_number(f.asymmetry()));
  if (!f.k) return text;
  const std::string separator = ",\n" + indent;
  const char* count_name = f.k_from_months ? "k_months" : "k_days";
  if (f.k_from_months) field("reference_month", json_number(f.reference_month));
  field("k_method", json_string(std::string(k_method_name(methods[0]))));
  fields(k_fields("k", f.k->estimate(methods[0]), separator));
  field(count_name, std::to_string(f.k->count()));
  // The mean of the ratios and their spread, under the names they have always had.
  const std::optional<KEstimate> mean = f.k->estimate(KMethod::Mean);
  field("k_mean", json_number(mean ? std::optional(mean->k) : std::nullopt));
  field("k_sd", json_number(f.k->ratio_sd()));
  if (f.k_north) {
    fields(k_fields("k_north", f.k_north->estimate(methods[0]), separator));
    field("k_north_days", std::to_string(f.k_north->count()));
    fields(k_fields("k_south", f.k_south->estimate(methods[0]), separator));
    field("k_south_days", std::to_string(f.k_south->count()));
  }
  if (methods.size() > 1) {
    std::string list;
    for (const KMethod method : methods) {
      list += std::string(list.empty() ? "" : ", ") +
              "{\"method\": " + json_string(std::string(k_method_name(method))) + ", " +
              k_fields("k", f.k->estimate(method), ", ") + ", \"" + count_name +
              "\": " + std::to_string(f.k->count()) + "}";
    }
    field("k_methods", "[" + list + "]");
  }
  return text;
}

}  // namespace

void write_summary_json(const std::vector<MonthSummary>& months, const MonthFigures& all,
                        const MeansOfMonths& means, long lines_left_out,
                        const std::vector<KMethod>& methods,
                        const std::function<void(std::string_view)>& write) {
  constexpr std::size_t BLOCK = 1 << 20;
  const bool smoothed = std::any_of(months.begin(), months.end(),
                                    [](const MonthSummary& m) { return m.smoothed_r.has_value(); });
  std::string text =
      "{\n  \"lines_left_out\": " + std::to_string(lines_left_out) + ",\n  \"months\": [";
  for (std::size_t i = 0; i < months.size(); ++i) {
    const ObservedMonth& month = months[i].month;
    text += std::string(i ? "," : "") + "\n    {\n      \"month\": \"" + month_code(month.key) +
            "\",\n      \"observer\": " + json_string(short_observer_text(month, true)) +
            figure_fields(months[i].figures, methods, "      ");
    if (smoothed) text += ",\n      \"smoothed_r\": " + json_number(months[i].smoothed_r);
    text += "\n    }";
    if (text.size() >= BLOCK) {
      write(text);
      text.clear();
    }
  }
  text += months.empty() ? "],\n" : "\n  ],\n";
  std::string all_fields = figure_fields(all, methods, "    ");
  all_fields.erase(0, 1);  // the first field has no comma before it
  text += "  \"all_months\": {" + all_fields + "\n  },\n";
  text += "  \"means_of_months\": {\n    \"mean_g\": " + json_number(means.g.value()) +
          ",\n    \"mean_s\": " + json_number(means.s.value()) +
          ",\n    \"mean_r\": " + json_number(means.r.value()) +
          ",\n    \"mean_rn\": " + json_number(means.rn.value()) +
          ",\n    \"mean_rs\": " + json_number(means.rs.value()) +
          ",\n    \"months_with_r\": " + std::to_string(means.r.days) + "\n  }\n}\n";
  write(text);
}

std::string summary_json(const std::vector<MonthSummary>& months, const MonthFigures& all,
                         const MeansOfMonths& means, long lines_left_out,
                         const std::vector<KMethod>& methods) {
  std::string text;
  write_summary_json(months, all, means, lines_left_out, methods,
                     [&](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace spotentry::analysis
