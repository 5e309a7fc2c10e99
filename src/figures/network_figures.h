// A network's numbers from its observers' days: each observer's personal factor k (against a
// reference series, a pilot observer or the network itself), the daily number with its spread
// and the points clipped out of it, the hemispheric numbers, the monthly and smoothed numbers,
// and each observer's drift against the network.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "figures/k_methods.h"
#include "figures/month_figures.h"
#include "figures/network_days.h"

namespace spotentry::analysis {

// A network that gives no figure at all; the message says why.
class NetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reference number of a day of a month, when there is one.
using DayReference = std::function<std::optional<double>(const MonthKey&, int day)>;

// What the k's are worked out against.
enum class KScale { Reference, Pilot, Network };

struct NetworkOptions {
  KMethod method = KMethod::Geometric;
  bool all_methods = false;  // also every other method against the same numbers
  KScale scale = KScale::Network;
  const DayReference* reference = nullptr;  // with KScale::Reference; also charted
  std::string pilot;                        // the pilot's I.D., with KScale::Pilot
  int min_days = 100;            // days for k an observer needs to count in the network number
  bool inverse_weights = false;  // weigh each observer by 1 / the variance of its log ratios
  double clip = 3;               // robust standard deviations from the day's median
  double drift = 3;              // the drift statistic above which an observer is flagged
  int threads = 0;               // threads the rounds share out over; 0: as the machine has
};

inline constexpr int MOST_ROUNDS = 100;      // of the network's own k iteration
inline constexpr double K_TOLERANCE = 1e-6;  // the change of every k that ends it
inline constexpr int MOST_DRIFT_ROUNDS = 5;  // of flagging and working the figures out again

// Why no k could be had for an observer: every day for k needs its W and the number it is set
// against both above 0.
enum class NoKReason {
  None,
  NoDayForK,   // none of its days has the seeing k is taken from
  NoNumber,    // none of its days for k has a number to set it against (shares none)
  NumberZero,  // that number is 0 on every day for k that has one
  WZero,       // its W is 0 on every day for k
  WZeroShared  // its W is 0 on every day for k whose number is above 0
};

// The reason in words, after "no k could be had: ": "its W is 0 on every day for k".
std::string no_k_words(NoKReason reason, KScale scale);

struct ObserverFigures {
  int days = 0;          // the days read
  int k_days = 0;        // the days both k's stand on (both numbers above 0), as --min-days counts
  bool counted = false;  // in the network number
  NoKReason no_k_reason = NoKReason::None;  // why, when no k could be had at all
  std::optional<KEstimate> k;               // before the change point, when flagged
  std::optional<KEstimate> k_after;         // from the change point on, when flagged
  std::vector<KEstimate> methods;           // with all_methods, in the order of K_METHODS
  std::vector<KEstimate> methods_after;
  int left_out = 0;                // points clipped out of their days' numbers
  std::optional<double> drift;     // the drift statistic
  std::optional<int> change_date;  // flagged: the first day after the largest excursion
  // Left out of the network number because no k could be had at all.
  bool no_k() const { return no_k_reason != NoKReason::None; }
};

struct NetworkDay {
  int date = 0;
  int observers = 0;  // N_d, those whose points count
  std::optional<double> number, sd, se, north, south, median, reference;
};

struct NetworkMonth {
  MonthKey month;
  int days = 0;          // days with a number
  int observers = 0;     // observers behind them
  int observations = 0;  // sum of N_d
  std::optional<double> number, sd, smoothed, north, south;
};

struct LeftOutPoint {
  std::uint16_t observer = 0;
  int date = 0;
  double value = 0;   // k times W
  double median = 0;  // of the day's scaled values
};

struct NetworkFigures {
  KMethod method = KMethod::Geometric;
  KScale scale = KScale::Network;
  std::vector<ObserverFigures> observers;  // as NetworkDays::observers
  std::vector<NetworkDay> days;            // every day of the months the files cover
  std::vector<NetworkMonth> months;        // every month from the first to the last
  NetworkMonth period;                     // all the days together (its month: the first)
  std::vector<LeftOutPoint> left_out;      // by date, then observer
  int rounds = 0;                          // of the last k iteration against the network itself
  bool converged = true;
  int drift_rounds = 0;  // rounds that flagged an observer
};

// Works out every figure. `say` receives the warnings (an iteration that did not converge,
// observers still drifting when flagging stops at its last round, a pilot that drifts, an
// observer sharing no day with the pilot).
// The days' links and flags are used as working room. Throws NetworkError when no k can be
// had: a pilot not in the files, or no observer with k enough days.
NetworkFigures network_figures(NetworkDays& network, const NetworkOptions& options,
                               const std::function<void(const std::string&)>& say);

}  // namespace spotentry::analysis
