// A network with a known answer, written as report files the way the program writes them: a
// true daily sunspot series, observers who each see true / k with Poisson-like scatter, days
// they miss, days of poor seeing (which see fewer spots), and observers whose k changes from a
// given month. Seeded, so a failing run can be made again.
//
// The scatter is multiplicative, W = true / k x e^x with x normal of variance 0.08^2 + 1 / mean
// (an observer's own 8 % and the Poisson spread of a count of that mean), so the geometric mean
// of an observer's ratios is unbiased: the k's it is given are the answer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "flow/program_state.h"
#include "format/day_line.h"
#include "reading/observed_month.h"
#include "report/report_header.h"

namespace spotentry::testing {

struct SimulatedObserver {
  std::string id;
  double k = 1;
  // From this month on (counted from 0) the observer's k is k x drift.
  int drift_month = -1;
  double drift = 1;
};

struct SimulationPlan {
  std::uint64_t seed = 20261225;
  int first_year = 2001;
  int months = 36;
  double seen = 0.7;         // the share of days an observer observes
  double poor_seeing = 0.2;  // the share of its days in poor seeing ("P", counts x 0.7)
  double scatter = 0.08;     // an observer's own rms scatter
  bool counting = true;      // the Poisson spread of a count added to it
  std::vector<SimulatedObserver> observers;
};

class NetworkSimulation {
 public:
  explicit NetworkSimulation(const SimulationPlan& plan) : plan_(plan), random_(plan.seed) {
    std::normal_distribution<double> normal;
    // A slow cycle with day-to-day activity of its own, never near 0.
    for (int m = 0; m < plan.months; ++m) {
      const MonthKey month = key(m);
      for (int d = 1; d <= days_in_month(month); ++d) {
        const double phase = (m * 30.4 + d) / (11 * 365.25) * 2 * M_PI;
        const double level = 110 + 70 * std::sin(phase);
        truth_.push_back({month, d, std::round(level * std::exp(0.25 * normal(random_)))});
      }
    }
  }

  struct TrueDay {
    MonthKey month;
    int day;
    double number;
  };
  const std::vector<TrueDay>& truth() const { return truth_; }
  MonthKey key(int m) const { return {plan_.first_year + m / 12, 1 + m % 12}; }

  // The true series in the world centre's semicolon form.
  std::string reference_file() const {
    std::string text;
    char line[96];
    for (const TrueDay& day : truth_) {
      std::snprintf(line, sizeof line, "%d;%02d;%02d;%d.500;%5.0f; 5.0;  20;1\n", day.month.year,
                    day.month.month, day.day, day.month.year, day.number);
      text += line;
    }
    return text;
  }

  // One report file of all the observer's months, a header block each.
  std::string report_file(const SimulatedObserver& observer) {
    std::uniform_real_distribution<double> uniform;
    std::normal_distribution<double> normal;
    const std::string padded = (observer.id + "    ").substr(0, 4);  // as a profile holds it
    ProgramState state;
    state.profile.observer_id = padded;
    state.profile.observer_name = "Observer " + observer.id;
    std::string text;
    std::size_t t = 0;
    for (int m = 0; m < plan_.months; ++m) {
      const MonthKey month = key(m);
      state.month_year_text = analysis::month_title(month);
      text += report_header_text(state.profile, state.month_year_text,
                                 {month.year, month.month, 1, 20, 0, 0, 0});
      const double k = observer.drift_month >= 0 && m >= observer.drift_month
                           ? observer.k * observer.drift
                           : observer.k;
      for (int d = 1; d <= days_in_month(month); ++d, ++t) {
        if (uniform(random_) >= plan_.seen) continue;
        const bool poor = uniform(random_) < plan_.poor_seeing;
        const double mean = truth_[t].number / k * (poor ? 0.7 : 1.0);
        const double spread =
            std::sqrt(plan_.scatter * plan_.scatter + (plan_.counting ? 1 / mean : 0.0));
        const int w = static_cast<int>(std::lround(mean * std::exp(spread * normal(random_))));
        text += format_day_line(day_record(d, poor, w), padded);
      }
    }
    return text;
  }

 private:
  // Counts that agree: W = 10g + s, and each split between the hemispheres.
  static DayRecord day_record(int day, bool poor, int w) {
    DayRecord record;
    record.day = static_cast<std::int16_t>(day);
    record.seeing = poor ? "P    " : "G    ";
    record.ut = "0930";
    const int g = w / 15;
    record.g = static_cast<std::int16_t>(g);
    record.s = static_cast<std::int16_t>(w - 10 * g);
    record.w = static_cast<std::int16_t>(w);
    record.ng = static_cast<std::int16_t>(g / 2);
    record.sg = static_cast<std::int16_t>(g - g / 2);
    record.ns = static_cast<std::int16_t>(record.s / 2);
    record.ss = static_cast<std::int16_t>(record.s - record.s / 2);
    return record;
  }

  SimulationPlan plan_;
  std::mt19937_64 random_;
  std::vector<TrueDay> truth_;
};

}  // namespace spotentry::testing
