#include "outputs/summary_json.h"

#include <cstdio>
#include <cstdlib>

#include "outputs/json_text.h"
#include "outputs/summary_text.h"

namespace spotentry::analysis {

namespace {

// The figures' fields, each line indented by `indent`, without the closing brace.
std::string figure_fields(const MonthFigures& f, const std::string& indent) {
  std::string text;
  const auto field = [&](const char* name, const std::string& value) {
    text += ",\n" + indent + "\"" + name + "\": " + value;
  };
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
  if (f.k) {
    field("k_mean", json_number(f.k->mean_value()));
    field("k_sd", json_number(f.k->sd()));
    field("k_days", std::to_string(f.k->days));
  }
  return text;
}

}  // namespace

std::string summary_json(const std::vector<MonthSummary>& months, const MonthFigures& all) {
  std::string text = "{\n  \"months\": [";
  for (std::size_t i = 0; i < months.size(); ++i) {
    const ObservedMonth& month = months[i].month;
    text += std::string(i ? "," : "") + "\n    {\n      \"month\": \"" + month_code(month.key) +
            "\",\n      \"observer\": " + json_string(short_observer_text(month, true)) +
            figure_fields(months[i].figures, "      ") + "\n    }";
  }
  text += months.empty() ? "],\n" : "\n  ],\n";
  std::string all_fields = figure_fields(all, "    ");
  all_fields.erase(0, 1);  // the first field has no comma before it
  text += "  \"all_months\": {" + all_fields + "\n  }\n}\n";
  return text;
}

}  // namespace spotentry::analysis
