#include "figures/network_figures.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "figures/log_exp.h"
#include "figures/network_median.h"
#include "figures/network_parts.h"
#include "figures/spread.h"
#include "format/day_number.h"

namespace spotentry::analysis {

namespace {

constexpr int NO_CHANGE = INT_MAX;
constexpr double MISSING = -1;
// 1.4826 x the median absolute deviation estimates the standard deviation of normal scatter.
constexpr double MAD_TO_SD = 1.4826;
// Simultaneous observers scatter by about 8 % rms about each other. A spread found smaller than
// that is chance agreement of a few days, not a steadier observer: the weight an observer is
// given, and the deviation a point is clipped by, never stand on less.
constexpr double OBSERVERS_SCATTER = 0.08;
// The change of every k below which clipping starts: the k's are then near enough to tell an
// outlying point, and the rounds that follow settle them with the clipping.
constexpr double CLIPPING_FROM = 1e-3;

// The room one part of a round works in, reused from round to round.
struct PartRoom {
  std::vector<double> references, raws, values;
  std::vector<int> dates;
  std::vector<std::uint32_t> date_days;  // the observer-days of the date being walked
  // Per observer, while walking the dates by cursors: its next day, and its first day past
  // the part's dates (a part reads no day of another's dates, whose flags that one writes).
  std::vector<std::size_t> cursors, stops;
};

// Every working array of the figures: per observer, per scale unit (an observer's days before
// its change point, and from it on: units 2o and 2o + 1) and per date.
class NetworkWork {
 public:
  NetworkWork(NetworkDays& network, const NetworkOptions& options,
              const std::function<void(const std::string&)>& say);
  NetworkFigures run();

 private:
  std::size_t date_index(const ObserverDay& day) const {
    return static_cast<std::size_t>(day.date - first_date_);
  }
  std::size_t unit_of(const ObserverDay& day) const {
    return 2 * std::size_t{day.observer} + (day.date >= change_[day.observer] ? 1 : 0);
  }
  double scaled(const ObserverDay& day) const { return k_[unit_of(day)] * day.w; }
  bool is_pilot(std::size_t observer) const { return pilot_ && *pilot_ == observer; }

  void find_pilot();
  void start_dates(PartRoom& room, std::size_t begin, std::size_t end) const;
  std::size_t first_day_from(std::size_t observer, std::size_t i) const;
  void gather_date(PartRoom& room, std::size_t i) const;
  void daily_sums();
  void daily_sums_of(PartRoom& room, std::size_t begin, std::size_t end);
  double network_without(const ObserverDay& day) const;
  double reference_for(const ObserverDay& day) const;
  // The references and raw numbers of an observer's days for k on one side of its change point.
  void gather(PartRoom& room, std::size_t observer, int side) const;
  void estimate();
  void estimate_observer(PartRoom& room, std::size_t o);
  bool drop_observers_under_min_days();
  void fit();
  void fit_to_network();
  void step_shares();
  void fit_to_fixed_series();
  bool flag_drift(bool may_flag);
  void drift_of(PartRoom& room, std::size_t o);
  // Runs work(room, i) for every i below count, shared out among the parts.
  template <typename Work>
  void for_each_part(std::size_t count, Work work);
  void say_unsplit_drift() const;
  NoKReason why_no_k(std::size_t o) const;

  NetworkFigures figures();
  void put_methods_on_the_networks_scale(NetworkFigures& out) const;
  void fill_days(NetworkFigures& out) const;
  void fill_months(NetworkFigures& out) const;

  NetworkDays& network_;
  const NetworkOptions& options_;
  const std::function<void(const std::string&)>& say_;
  std::vector<ObserverDay>& days_;
  std::size_t observers_;
  int first_date_ = 0, last_date_ = 0;
  std::vector<std::uint32_t> heads_;  // per date
  // Whether the dates are walked by a cursor into each observer's days rather than by their
  // chains: with most observers out most days the chains cost less, else the cursors, whose
  // reads do not wait on each other.
  bool by_cursors_ = false;
  std::vector<PartRoom> rooms_;      // one per part
  std::vector<std::size_t> begins_;  // per observer, into days_, and one past the last
  std::optional<std::size_t> pilot_;

  std::vector<double> k_, weight_, steps_, shares_;  // per unit
  std::vector<std::optional<KEstimate>> estimate_;   // per unit
  std::vector<std::optional<double>> log_sd_;        // per unit
  std::vector<int> change_;                          // per observer
  std::vector<char> counted_;                        // per observer
  std::vector<char> no_k_;                           // per observer: left out for want of a k
  std::vector<std::optional<double>> drift_;         // per observer
  std::vector<int> drift_from_;                      // per observer: its would-be change point

  std::vector<double> fixed_reference_;          // per date: the reference or the pilot, or MISSING
  std::vector<double> sum_wv_, sum_w_, median_;  // per date
  std::vector<int> count_;                       // per date

  int rounds_ = 0;
  bool converged_ = true;
  bool clipping_ = true;        // whether points beyond the limit are left out
  bool keep_left_out_ = false;  // whether a point left out stays out
  int drift_rounds_ = 0;
  std::vector<long> points_, k_days_;  // per unit: the points on its days for k, and the days
};

NetworkWork::NetworkWork(NetworkDays& network, const NetworkOptions& options,
                         const std::function<void(const std::string&)>& say)
    : network_(network),
      options_(options),
      say_(say),
      days_(network.days),
      observers_(network.observers.size()) {
  if (days_.empty()) throw NetworkError("the files hold no observer's day");
  int first = days_.front().date, last = first;
  for (const ObserverDay& day : days_) {
    first = std::min<int>(first, day.date);
    last = std::max<int>(last, day.date);
  }
  const MonthKey first_month = month_of(first), last_month = month_of(last);
  first_date_ = day_number(first_month.year, first_month.month, 1);
  last_date_ = day_number(last_month.year, last_month.month, days_in_month(last_month));
  heads_ = link_dates(days_, first_date_, last_date_);
  begins_.assign(observers_ + 1, days_.size());
  for (std::size_t i = days_.size(); i-- > 0;) begins_[days_[i].observer] = i;
  for (std::size_t o = observers_; o-- > 0;) begins_[o] = std::min(begins_[o], begins_[o + 1]);
  by_cursors_ = heads_.size() * observers_ <= 4 * days_.size();
  rooms_.resize(network_parts(days_.size(), options_.threads));

  const std::size_t dates = heads_.size();
  k_.assign(2 * observers_, 1.0);
  steps_.assign(2 * observers_, 0.0);
  shares_.assign(2 * observers_, 0.5);
  weight_.assign(2 * observers_, 1.0);
  estimate_.assign(2 * observers_, std::nullopt);
  log_sd_.assign(2 * observers_, std::nullopt);
  change_.assign(observers_, NO_CHANGE);
  counted_.assign(observers_, 1);
  no_k_.assign(observers_, 0);
  drift_.assign(observers_, std::nullopt);
  drift_from_.assign(observers_, NO_CHANGE);
  fixed_reference_.assign(dates, MISSING);
  sum_wv_.assign(dates, 0);
  sum_w_.assign(dates, 0);
  median_.assign(dates, MISSING);
  count_.assign(dates, 0);

  if (options_.scale == KScale::Reference && options_.reference) {
    for (std::size_t i = 0; i < dates; ++i) {
      const int date = first_date_ + static_cast<int>(i);
      const CivilDate civil = civil_date(date);
      if (const auto number = (*options_.reference)({civil.year, civil.month}, civil.day)) {
        fixed_reference_[i] = *number;
      }
    }
  }
  if (options_.scale == KScale::Pilot) find_pilot();
}

void NetworkWork::find_pilot() {
  for (std::size_t o = 0; o < observers_; ++o) {
    if (network_.observers[o].id == options_.pilot) pilot_ = o;
  }
  if (!pilot_) throw NetworkError("the pilot " + options_.pilot + " is not in the files");
  for (std::size_t i = begins_[*pilot_]; i < begins_[*pilot_ + 1]; ++i) {
    if (days_[i].good_seeing()) fixed_reference_[date_index(days_[i])] = days_[i].w;
  }
}

template <typename Work>
void NetworkWork::for_each_part(std::size_t count, Work work) {
  in_parts(count, rooms_.size(), [&](std::size_t begin, std::size_t end, std::size_t part) {
    for (std::size_t i = begin; i < end; ++i) work(rooms_[part], i);
  });
}

// The index of the observer's first day on or after date i.
std::size_t NetworkWork::first_day_from(std::size_t observer, std::size_t i) const {
  const int date = first_date_ + static_cast<int>(i);
  const auto first = days_.begin() + static_cast<std::ptrdiff_t>(begins_[observer]);
  const auto last = days_.begin() + static_cast<std::ptrdiff_t>(begins_[observer + 1]);
  return static_cast<std::size_t>(
      std::lower_bound(first, last, date,
                       [](const ObserverDay& day, int d) { return day.date < d; }) -
      days_.begin());
}

// The dates [begin, end) are walked in order after this: gather_date(room, begin), then
// (room, begin + 1), and so on.
void NetworkWork::start_dates(PartRoom& room, std::size_t begin, std::size_t end) const {
  if (!by_cursors_) return;
  room.cursors.resize(observers_);
  room.stops.resize(observers_);
  for (std::size_t o = 0; o < observers_; ++o) {
    room.cursors[o] = first_day_from(o, begin);
    room.stops[o] = first_day_from(o, end);
  }
}

// The observer-days of date i into room.date_days, by observer as their chain holds them.
void NetworkWork::gather_date(PartRoom& room, std::size_t i) const {
  room.date_days.clear();
  if (!by_cursors_) {
    for (std::uint32_t at = heads_[i]; at != NO_DAY; at = days_[at].link) {
      room.date_days.push_back(at);
    }
    return;
  }
  const int date = first_date_ + static_cast<int>(i);
  for (std::size_t o = 0; o < observers_; ++o) {
    std::size_t& at = room.cursors[o];
    if (at < room.stops[o] && days_[at].date == date) {
      // Far more streams than the processor follows by itself: ask for the next lines early.
      if (at + 16 < room.stops[o]) __builtin_prefetch(days_.data() + at + 16);
      room.date_days.push_back(static_cast<std::uint32_t>(at++));
    }
  }
}

// The sums behind each day's number from the current k's, with the day's points beyond the
// clipping limit marked and left out of them.
void NetworkWork::daily_sums() {
  in_parts(heads_.size(), rooms_.size(), [&](std::size_t begin, std::size_t end, std::size_t part) {
    daily_sums_of(rooms_[part], begin, end);
  });
}

// daily_sums() over the dates [begin, end), each date's points in observer order.
void NetworkWork::daily_sums_of(PartRoom& room, std::size_t begin, std::size_t end) {
  std::vector<double>& values = room.values;
  start_dates(room, begin, end);
  for (std::size_t i = begin; i < end; ++i) {
    gather_date(room, i);
    values.clear();
    for (const std::uint32_t at : room.date_days) {
      ObserverDay& day = days_[at];
      if (!keep_left_out_) day.flags &= ~ObserverDay::LEFT_OUT;
      if (clipping_ && counted_[day.observer]) values.push_back(scaled(day));
    }
    double limit = -1;  // none
    median_[i] = MISSING;
    if (values.size() >= 3) {
      const double median = median_of(values);
      median_[i] = median;
      // A day of no spread (most observers spotless) clips nothing. Otherwise the deviation is
      // taken as at least the observers' usual scatter about the median, and at least one spot:
      // three observers who agree to 0.1 % would else have an ordinary third value clipped.
      for (double& value : values) value = std::abs(value - median);
      const double robust_sd = MAD_TO_SD * median_of(values);
      if (robust_sd > 0) {
        limit = options_.clip * std::max({robust_sd, OBSERVERS_SCATTER * median, 1.0});
      }
    }
    double sum_wv = 0, sum_w = 0;
    int count = 0;
    for (const std::uint32_t at : room.date_days) {
      ObserverDay& day = days_[at];
      if (!counted_[day.observer]) continue;
      const double value = scaled(day);
      if (day.left_out() || (limit >= 0 && std::abs(value - median_[i]) > limit)) {
        day.flags |= ObserverDay::LEFT_OUT;
        continue;
      }
      const double weight = weight_[unit_of(day)];
      sum_wv += weight * value;
      sum_w += weight;
      ++count;
    }
    sum_wv_[i] = sum_wv;
    sum_w_[i] = sum_w;
    count_[i] = count;
  }
}

// The day's number without the observer's own point; MISSING when no other point counts.
double NetworkWork::network_without(const ObserverDay& day) const {
  const std::size_t i = date_index(day);
  if (counted_[day.observer] && !day.left_out()) {
    if (count_[i] < 2) return MISSING;
    const double weight = weight_[unit_of(day)];
    return (sum_wv_[i] - weight * scaled(day)) / (sum_w_[i] - weight);
  }
  if (count_[i] < 1) return MISSING;
  return sum_wv_[i] / sum_w_[i];
}

double NetworkWork::reference_for(const ObserverDay& day) const {
  if (options_.scale == KScale::Network) return network_without(day);
  return fixed_reference_[date_index(day)];
}

void NetworkWork::gather(PartRoom& room, std::size_t observer, int side) const {
  room.references.clear();
  room.raws.clear();
  for (std::size_t i = begins_[observer]; i < begins_[observer + 1]; ++i) {
    const ObserverDay& day = days_[i];
    if (!day.good_seeing() || (day.date >= change_[observer]) != (side == 1)) continue;
    // A pilot split at its change point is set against the others from it on.
    room.references.push_back(is_pilot(observer) ? network_without(day) : reference_for(day));
    room.raws.push_back(day.w);
  }
}

void NetworkWork::estimate() {
  for_each_part(observers_, [&](PartRoom& room, std::size_t o) { estimate_observer(room, o); });
  if (!options_.inverse_weights) return;
  // An observer whose spread cannot be had (a single day) weighs as little as the least steady.
  // The floor also keeps the weights within bounds: two observers who agree closely weigh more
  // in each other's references, so agree more, and without it one weight grows without end
  // until the day's number without its point cancels to nothing.
  double least = OBSERVERS_SCATTER;
  for (const auto& sd : log_sd_) {
    if (sd) least = std::max(least, *sd);
  }
  for (std::size_t unit = 0; unit < weight_.size(); ++unit) {
    const std::optional<double>& sd = log_sd_[unit];
    const double spread = sd ? std::max(*sd, OBSERVERS_SCATTER) : least;
    weight_[unit] = 1 / (spread * spread);
  }
}

// The k (and, for inverse weights, the spread) of each side of an observer's change point.
void NetworkWork::estimate_observer(PartRoom& room, std::size_t o) {
  for (int side = 0; side < 2; ++side) {
    const std::size_t unit = 2 * o + static_cast<std::size_t>(side);
    estimate_[unit].reset();
    log_sd_[unit].reset();
    if (side == 1 && change_[o] == NO_CHANGE) continue;
    if (is_pilot(o) && side == 0) {
      int days = 0;
      for (std::size_t i = begins_[o]; i < begins_[o + 1]; ++i) {
        days += days_[i].good_seeing() && days_[i].date < change_[o];
      }
      estimate_[unit] = KEstimate{options_.method, 1.0, 0.0, 0.0, days};
      continue;
    }
    gather(room, o, side);
    estimate_[unit] = estimate_k(options_.method, room.references, room.raws);
    if (!options_.inverse_weights) continue;
    // The geometric k's relative error is sd(log ratios) / sqrt(n): no second pass for it.
    const std::optional<KEstimate>& k = estimate_[unit];
    if (options_.method == KMethod::Geometric) {
      if (k && k->relative_se) {
        log_sd_[unit] = *k->relative_se * std::sqrt(static_cast<double>(k->days));
      }
    } else if (const auto logs = log_ratios(room.references, room.raws)) {
      log_sd_[unit] = logs->sd;
    }
  }
}

// Leaves out of the network number every observer with fewer days for k than asked for;
// true when one more was left out.
bool NetworkWork::drop_observers_under_min_days() {
  bool dropped = false;
  for (std::size_t o = 0; o < observers_; ++o) {
    if (!counted_[o] || is_pilot(o)) continue;
    int days = 0;
    for (int side = 0; side < 2; ++side) {
      if (const auto& k = estimate_[2 * o + side]) days += k->days;
    }
    if (days < options_.min_days || !estimate_[2 * o]) {
      counted_[o] = 0;
      no_k_[o] = !estimate_[2 * o];
      dropped = true;
    }
  }
  return dropped;
}

void NetworkWork::fit() {
  if (options_.scale == KScale::Network) {
    fit_to_network();
    return;
  }
  // Against a fixed series the k's do not depend on the network's own numbers.
  fit_to_fixed_series();
  if (!pilot_ || change_[*pilot_] == NO_CHANGE) return;
  // A pilot split at its change point keeps the scale it had before it: its k after is taken
  // against the others, whose k's are taken against its numbers times that k, until it settles.
  const std::size_t after = 2 * *pilot_ + 1;
  for (int round = 1; round <= MOST_ROUNDS; ++round) {
    const double before = k_[after];
    for (std::size_t i = begins_[*pilot_]; i < begins_[*pilot_ + 1]; ++i) {
      const ObserverDay& day = days_[i];
      if (day.good_seeing() && day.date >= change_[*pilot_]) {
        fixed_reference_[date_index(day)] = k_[after] * day.w;
      }
    }
    fit_to_fixed_series();
    if (std::abs(k_[after] - before) < K_TOLERANCE) return;
  }
  say_("the pilot's k after its change point did not settle within " + std::to_string(MOST_ROUNDS) +
       " rounds; the last round's is given");
}

void NetworkWork::fit_to_fixed_series() {
  estimate();
  drop_observers_under_min_days();
  for (std::size_t unit = 0; unit < k_.size(); ++unit) {
    if (estimate_[unit]) k_[unit] = estimate_[unit]->k;
  }
  daily_sums();
}

// The share of the way to its estimate each k moves: (m - 1) / m, m the mean number of points
// on its days for k (at least 2).
void NetworkWork::step_shares() {
  points_.assign(k_.size(), 0);
  k_days_.assign(k_.size(), 0);
  for_each_part(observers_, [&](PartRoom&, std::size_t o) {
    for (std::size_t i = begins_[o]; i < begins_[o + 1]; ++i) {
      const ObserverDay& day = days_[i];
      if (!day.good_seeing()) continue;
      const std::size_t unit = unit_of(day);
      points_[unit] += count_[date_index(day)];
      ++k_days_[unit];
    }
  });
  for (std::size_t unit = 0; unit < k_.size(); ++unit) {
    const double m =
        k_days_[unit] ? std::max(2.0, static_cast<double>(points_[unit]) / k_days_[unit]) : 2.0;
    shares_[unit] = (m - 1) / m;
  }
}

// Daily numbers from the k's, each k from the daily numbers without its own point, until no k
// moves by more than the tolerance; the k's are kept at a geometric mean of 1.
//
// Clipping starts once the k's have nearly settled without it, and a point it leaves out then
// stays out: a point at the limit could otherwise go in and out from round to round forever.
void NetworkWork::fit_to_network() {
  converged_ = false;
  clipping_ = false;
  keep_left_out_ = false;
  for (rounds_ = 1; rounds_ <= MOST_ROUNDS; ++rounds_) {
    daily_sums();
    if (clipping_) keep_left_out_ = true;
    estimate();
    const bool dropped = drop_observers_under_min_days();
    // Each k moves part of the way (in logs) to its estimate, at the same fixed point. With the
    // observer's own point left out of its day, an error e in one k comes back from the others
    // as about -e / (m - 1), m the observers of its days: the whole step swings for ever
    // between two states with two observers (each k is the other's, times a ratio), and half
    // the step, which settles two at once, leaves half the error with many. The share
    // (m - 1) / m cancels it for any m. The move all the estimates share is taken out first:
    // it is the scale, which the geometric mean of 1 fixes, and with shares that differ from
    // k to k it would otherwise move the k's apart.
    step_shares();
    double move_sum = 0;
    int units = 0;
    for (std::size_t unit = 0; unit < k_.size(); ++unit) {
      if (!estimate_[unit]) continue;
      steps_[unit] = natural_log(estimate_[unit]->k) - natural_log(k_[unit]);
      if (counted_[unit / 2]) {
        move_sum += steps_[unit];
        ++units;
      }
    }
    const double common_move = units ? move_sum / units : 0.0;
    double log_sum = 0;
    for (std::size_t unit = 0; unit < k_.size(); ++unit) {
      if (!estimate_[unit]) continue;
      steps_[unit] = natural_log(k_[unit]) + shares_[unit] * (steps_[unit] - common_move);
      if (counted_[unit / 2]) log_sum += steps_[unit];
    }
    const double log_scale = units ? log_sum / units : 0.0;
    double change = 0;
    for (std::size_t unit = 0; unit < k_.size(); ++unit) {
      std::optional<KEstimate>& k = estimate_[unit];
      if (!k) continue;
      const double settled = natural_exp(steps_[unit] - log_scale);
      if (k->se) *k->se *= settled / k->k;
      k->k = settled;
      if (counted_[unit / 2]) change = std::max(change, std::abs(settled - k_[unit]));
      k_[unit] = settled;
    }
    if (!dropped && !clipping_ && change < CLIPPING_FROM) {
      clipping_ = true;
    } else if (!dropped && change < K_TOLERANCE) {
      converged_ = true;
      break;
    }
  }
  clipping_ = true;
  if (!converged_) {
    rounds_ = MOST_ROUNDS;
    say_("the k's did not settle within " + std::to_string(MOST_ROUNDS) +
         " rounds; the last round's are given");
  }
  daily_sums();
  keep_left_out_ = false;
}

// The drift statistic of an observer not yet split, and the first day after its largest
// excursion (drift_from_; NO_CHANGE when it has none to split at).
void NetworkWork::drift_of(PartRoom& room, std::size_t o) {
  drift_from_[o] = NO_CHANGE;
  if (!counted_[o] || change_[o] != NO_CHANGE) return;
  std::vector<double>& values = room.values;
  std::vector<int>& dates = room.dates;
  values.clear();
  dates.clear();
  for (std::size_t i = begins_[o]; i < begins_[o + 1]; ++i) {
    const ObserverDay& day = days_[i];
    const double network = network_without(day);
    if (!day.good_seeing() || day.w == 0 || network <= 0) continue;
    values.push_back(scaled(day) / network);
    dates.push_back(day.date);
  }
  natural_logs(values);
  const std::size_t n = values.size();
  if (n < 3) return;
  Spread logs, steps;
  for (std::size_t i = 0; i < n; ++i) {
    logs.add(values[i]);
    if (i > 0) steps.add(values[i] - values[i - 1]);
  }
  // The spread of day-to-day steps, unlike that of the values, is not widened by a step.
  const double sigma = *steps.sd() / std::sqrt(2.0);
  if (!(sigma > 0)) return;
  double sum = 0, largest = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += values[i] - logs.mean;
    if (std::abs(sum) > largest) {
      largest = std::abs(sum);
      at = i;
    }
  }
  drift_[o] = largest / (sigma * std::sqrt(static_cast<double>(n)));
  if (at + 1 < n) drift_from_[o] = dates[at + 1];
}

// The drift statistic of each observer against the network; an observer above the limit gets
// its change point (when `may_flag`). Only the one furthest above it is flagged in a round:
// a drifting observer pulls the network and so every other's ratios, and the others are
// tested again once its split k has stopped the pull. True when one more observer was flagged.
bool NetworkWork::flag_drift(bool may_flag) {
  for_each_part(observers_, [&](PartRoom& room, std::size_t o) { drift_of(room, o); });
  std::optional<std::size_t> flag;
  for (std::size_t o = 0; o < observers_; ++o) {
    if (!counted_[o] || change_[o] != NO_CHANGE) continue;
    if (drift_from_[o] == NO_CHANGE || *drift_[o] <= options_.drift) continue;
    if (!may_flag || (flag && *drift_[*flag] >= *drift_[o])) continue;
    flag = o;
  }
  if (!flag) return false;
  const int flag_from = drift_from_[*flag];
  if (is_pilot(*flag)) {
    say_("the pilot " + network_.observers[*flag].id + " drifts against the network from " +
         month_code(month_of(flag_from)) +
         ": the scale is its own before then, and its k after is taken against the others");
  }
  change_[*flag] = flag_from;
  k_[2 * *flag + 1] = k_[2 * *flag];
  weight_[2 * *flag + 1] = weight_[2 * *flag];
  return true;
}

// After the last round of flagging, the observers still above the limit keep one k.
void NetworkWork::say_unsplit_drift() const {
  std::string left;
  for (std::size_t o = 0; o < observers_; ++o) {
    if (!counted_[o] || change_[o] != NO_CHANGE) continue;
    if (!drift_[o] || *drift_[o] <= options_.drift) continue;
    char statistic[32];
    std::snprintf(statistic, sizeof statistic, " (%.1f)", *drift_[o]);
    left += (left.empty() ? "" : ", ") + network_.observers[o].id + statistic;
  }
  if (left.empty()) return;
  say_("flagging stopped after " + std::to_string(MOST_DRIFT_ROUNDS) +
       " rounds; still drifting, not split: " + left);
}

// Which of the two numbers a day for k needs above 0 the observer's days lack (it has no k).
NoKReason NetworkWork::why_no_k(std::size_t o) const {
  bool any_day = false, any_number = false, number_above = false, w_above = false;
  for (std::size_t i = begins_[o]; i < begins_[o + 1]; ++i) {
    const ObserverDay& day = days_[i];
    if (!day.good_seeing() || day.date >= change_[o]) continue;
    any_day = true;
    w_above = w_above || day.w > 0;
    const double number = reference_for(day);
    any_number = any_number || number >= 0;
    number_above = number_above || number > 0;
  }
  if (!any_day) return NoKReason::NoDayForK;
  if (!any_number) return NoKReason::NoNumber;
  if (!w_above) return NoKReason::WZero;
  return number_above ? NoKReason::WZeroShared : NoKReason::NumberZero;
}

NetworkFigures NetworkWork::run() {
  fit();
  bool pilot_zero = pilot_.has_value();  // every other observer has no k: the pilot's W is 0
  if (pilot_) {
    for (std::size_t o = 0; o < observers_; ++o) {
      if (is_pilot(o) || estimate_[2 * o]) continue;
      const NoKReason why = why_no_k(o);
      pilot_zero = pilot_zero && why == NoKReason::NumberZero;
      say_(network_.observers[o].id + " has no k against the pilot " + options_.pilot + ": " +
           no_k_words(why, KScale::Pilot));
    }
  }
  const bool any = std::any_of(counted_.begin(), counted_.end(), [](char c) { return c; });
  const bool only_pilot = pilot_ && std::count(counted_.begin(), counted_.end(), 1) == 1;
  if (only_pilot) {
    bool shared = false;
    for (std::size_t o = 0; o < observers_; ++o)
      shared = shared || (!is_pilot(o) && estimate_[2 * o]);
    if (!shared && pilot_zero) {
      throw NetworkError("no observer has a k against the pilot " + options_.pilot +
                         ": its W is 0 on every day it shares with them");
    }
    if (!shared) throw NetworkError("no observer shares a day with the pilot " + options_.pilot);
  }
  bool shared = false, referenced = false;  // a day of two observers; a day with a reference
  for (std::size_t i = 0; i < heads_.size(); ++i) {
    shared = shared || (heads_[i] != NO_DAY && days_[heads_[i]].link != NO_DAY);
    referenced = referenced || (heads_[i] != NO_DAY && fixed_reference_[i] >= 0);
  }
  if (!any && !shared && options_.scale == KScale::Network) {
    throw NetworkError(
        "no two observers share a day: with no reference or pilot there is no one "
        "to compare with");
  }
  if (!any && !referenced && options_.scale == KScale::Reference) {
    throw NetworkError("the reference shares no day with the reports");
  }
  const bool all_without_k = std::all_of(no_k_.begin(), no_k_.end(), [](char c) { return c; });
  if (!any && all_without_k) {
    std::string why;
    for (std::size_t o = 0; o < observers_; ++o) {
      why += (o ? "; " : "") + network_.observers[o].id + ": " +
             no_k_words(why_no_k(o), options_.scale);
    }
    throw NetworkError("no observer's k could be had (" + why + ")");
  }
  const std::string min_days = std::to_string(options_.min_days);
  if (!any && options_.scale == KScale::Network) {
    // Each observer left out takes its points out of the others' references.
    throw NetworkError("no observer keeps " + min_days +
                       " days or more for k (--min-days): as those under it are left out, the "
                       "others' days for k shrink, and none has " +
                       min_days + " left");
  }
  if (!any || only_pilot) {
    throw NetworkError("no observer has " + min_days + " days or more for k (--min-days)");
  }
  for (drift_rounds_ = 0;; ++drift_rounds_) {
    const bool may_flag = drift_rounds_ < MOST_DRIFT_ROUNDS;
    if (!flag_drift(may_flag)) break;
    fit();
  }
  if (drift_rounds_ == MOST_DRIFT_ROUNDS) say_unsplit_drift();
  return figures();
}

void NetworkWork::fill_days(NetworkFigures& out) const {
  out.days.reserve(heads_.size());
  for (std::size_t i = 0; i < heads_.size(); ++i) {
    NetworkDay result;
    result.date = first_date_ + static_cast<int>(i);
    if (options_.scale == KScale::Reference && fixed_reference_[i] >= 0) {
      result.reference = fixed_reference_[i];
    }
    if (median_[i] >= 0) result.median = median_[i];
    Spread spread;
    double north_w = 0, north = 0, south = 0;
    for (std::uint32_t at = heads_[i]; at != NO_DAY; at = days_[at].link) {
      const ObserverDay& day = days_[at];
      if (!counted_[day.observer]) continue;
      if (day.left_out()) {
        out.left_out.push_back({day.observer, day.date, scaled(day), median_[i]});
        continue;
      }
      spread.add(scaled(day));
      if (day.north != ObserverDay::NONE) {
        const double weight = weight_[unit_of(day)];
        const double k = k_[unit_of(day)];
        north_w += weight;
        north += weight * k * day.north;
        south += weight * k * day.south;
      }
    }
    result.observers = count_[i];
    if (count_[i] > 0) {
      const double number = sum_wv_[i] / sum_w_[i];
      result.number = number;
      result.sd = spread.sd();
      if (result.sd) result.se = *result.sd / std::sqrt(static_cast<double>(count_[i]));
      if (north_w > 0 && north + south > 0) {
        result.north = number * north / (north + south);
        result.south = number - *result.north;
      } else if (north_w > 0 && number == 0) {
        result.north = result.south = 0.0;
      }
    }
    out.days.push_back(result);
  }
}

namespace {

// The sums behind a month's (or the whole period's) number.
struct MonthSums {
  Spread number, north, south;
  double sd_sum = 0;
  int sd_weight = 0, observations = 0, observers = 0;

  void add(const NetworkDay& day) {
    number.add(*day.number);
    observations += day.observers;
    if (day.sd) {
      sd_sum += day.observers * *day.sd * *day.sd;
      sd_weight += day.observers;
    }
    if (day.north) {
      north.add(*day.north);
      south.add(*day.south);
    }
  }
  NetworkMonth figures(const MonthKey& key) const {
    NetworkMonth month;
    month.month = key;
    month.days = number.n;
    month.observations = observations;
    month.observers = observers;
    if (number.n > 0) month.number = number.mean;
    if (sd_weight > 0) month.sd = std::sqrt(sd_sum / sd_weight);
    if (north.n > 0) {
      month.north = north.mean;
      month.south = south.mean;
    }
    return month;
  }
};

}  // namespace

void NetworkWork::fill_months(NetworkFigures& out) const {
  // The last month an observer counted in, and whether it counted at all.
  std::vector<std::size_t> seen_in(observers_, SIZE_MAX);
  std::vector<char> seen(observers_, 0);
  MonthSums period;
  std::size_t i = 0;
  while (i < out.days.size()) {
    const MonthKey key = month_of(out.days[i].date);
    const std::size_t index = out.months.size();
    MonthSums month;
    for (; i < out.days.size() && month_of(out.days[i].date) == key; ++i) {
      const NetworkDay& day = out.days[i];
      if (!day.number) continue;
      month.add(day);
      period.add(day);
      for (std::uint32_t at = heads_[i]; at != NO_DAY; at = days_[at].link) {
        const ObserverDay& counted = days_[at];
        if (!counted_[counted.observer] || counted.left_out()) continue;
        if (seen_in[counted.observer] != index) {
          seen_in[counted.observer] = index;
          ++month.observers;
        }
        if (!seen[counted.observer]) {
          seen[counted.observer] = 1;
          ++period.observers;
        }
      }
    }
    out.months.push_back(month.figures(key));
  }
  out.period = period.figures(out.months.front().month);
  // The 13-month running mean, its two end months weighted half.
  constexpr int HALF = 6;
  if (out.months.size() < 2 * HALF + 1) return;
  for (std::size_t m = HALF; m + HALF < out.months.size(); ++m) {
    double sum = 0;
    bool whole = true;
    for (int j = -HALF; j <= HALF && whole; ++j) {
      const std::optional<double>& value = out.months[m + j].number;
      whole = value.has_value();
      if (whole) sum += *value * (j == -HALF || j == HALF ? 1.0 / 24 : 1.0 / 12);
    }
    if (whole) out.months[m].smoothed = sum;
  }
}

NetworkFigures NetworkWork::figures() {
  NetworkFigures out;
  out.method = options_.method;
  out.scale = options_.scale;
  out.rounds = options_.scale == KScale::Network ? rounds_ : 0;
  out.converged = converged_;
  out.drift_rounds = drift_rounds_;
  fill_days(out);
  fill_months(out);
  out.observers.resize(observers_);
  for (const LeftOutPoint& point : out.left_out) ++out.observers[point.observer].left_out;
  for (std::size_t o = 0; o < observers_; ++o) {
    ObserverFigures& figures = out.observers[o];
    figures.days = static_cast<int>(begins_[o + 1] - begins_[o]);
    figures.counted = counted_[o];
    if (no_k_[o]) figures.no_k_reason = why_no_k(o);
    figures.k = estimate_[2 * o];
    figures.k_after = estimate_[2 * o + 1];
    figures.k_days =
        (figures.k ? figures.k->days : 0) + (figures.k_after ? figures.k_after->days : 0);
    figures.drift = drift_[o];
    if (change_[o] != NO_CHANGE) figures.change_date = change_[o];
    if (!options_.all_methods) continue;
    for (int side = 0; side < 2; ++side) {
      if (side == 1 && change_[o] == NO_CHANGE) break;
      std::vector<KEstimate>& methods = side ? figures.methods_after : figures.methods;
      gather(rooms_.front(), o, side);
      for (const KMethod method : K_METHODS) {
        if (is_pilot(o) && side == 0) {
          methods.push_back(KEstimate{method, 1.0, 0.0, 0.0, figures.k ? figures.k->days : 0});
        } else if (const auto k =
                       estimate_k(method, rooms_.front().references, rooms_.front().raws)) {
          methods.push_back(*k);
        } else {
          methods.push_back(KEstimate{method, 0, std::nullopt, std::nullopt, 0});
        }
      }
    }
  }
  if (options_.all_methods && options_.scale == KScale::Network) {
    put_methods_on_the_networks_scale(out);
  }
  // The method in use gives the very k the daily numbers were made with: an estimate afresh
  // from those numbers differs from it by what the iteration's tolerance leaves.
  for (ObserverFigures& figures : out.observers) {
    for (int side = 0; side < 2; ++side) {
      const std::optional<KEstimate>& used = side ? figures.k_after : figures.k;
      if (!used) continue;
      for (KEstimate& k : side ? figures.methods_after : figures.methods) {
        if (k.method == options_.method) k = *used;
      }
    }
  }
  return out;
}

// Against the network itself the k's are given at a geometric mean of 1; every method's k's
// are divided by the one factor that puts the geometric ones there, so the methods still
// compare with each other.
void NetworkWork::put_methods_on_the_networks_scale(NetworkFigures& out) const {
  double log_sum = 0;
  int units = 0;
  for (std::size_t o = 0; o < observers_; ++o) {
    if (!counted_[o]) continue;
    for (const auto* methods : {&out.observers[o].methods, &out.observers[o].methods_after}) {
      if (methods->empty() || methods->front().days == 0) continue;
      log_sum += natural_log(methods->front().k);
      ++units;
    }
  }
  if (units == 0) return;
  const double scale = natural_exp(log_sum / units);
  for (ObserverFigures& figures : out.observers) {
    for (auto* methods : {&figures.methods, &figures.methods_after}) {
      for (KEstimate& k : *methods) {
        k.k /= scale;
        if (k.se) *k.se /= scale;
      }
    }
  }
}

}  // namespace

std::string no_k_words(NoKReason reason, KScale scale) {
  const bool pilot = scale == KScale::Pilot;
  switch (reason) {
    case NoKReason::None:
      return "";
    case NoKReason::NoDayForK:
      return "none of its days has the seeing k is taken from";
    case NoKReason::NoNumber:
      return pilot ? "they share no day for k"
                   : "none of its days for k has a number to set it against";
    case NoKReason::NumberZero:
      return pilot ? "the pilot's W is 0 on every day they share"
                   : "the number to set it against is 0 on every day for k";
    case NoKReason::WZero:
      return "its W is 0 on every day for k";
    case NoKReason::WZeroShared:
      return pilot ? "its W is 0 on every day for k on which the pilot's is above 0"
                   : "its W is 0 on every day for k whose number to set it against is above 0";
  }
  return "";
}

NetworkFigures network_figures(NetworkDays& network, const NetworkOptions& options,
                               const std::function<void(const std::string&)>& say) {
  return NetworkWork(network, options, say).run();
}

}  // namespace spotentry::analysis
