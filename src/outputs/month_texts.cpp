#include "outputs/month_texts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "figures/network_parts.h"

namespace spotentry::analysis {

namespace {

// A thread's run of months in a round: about half a megabyte of JSON. Twice as many took about
// as long and 8 MB more memory on a report of 363,357 months.
constexpr std::size_t MONTHS_PER_PART = 1024;
// Below this many months one thread makes every text in a few milliseconds, less than starting
// the others would cost.
constexpr std::size_t PARTED_FROM = 4096;

}  // namespace

void write_month_texts(const MonthSeries& months, MonthTotals* totals, const MonthText& month_text,
                       const std::function<void(std::string_view)>& write, std::size_t threads) {
  const std::size_t parts = threads > 0                   ? threads
                            : months.size() < PARTED_FROM ? 1
                                                          : machine_parts();
  const std::size_t round = parts * MONTHS_PER_PART;
  std::vector<std::string> texts(parts);
  // A round's figures, kept until they go to the totals in order: the means of the monthly
  // means are sums of fractions, whose last digits depend on the order they are added in.
  std::vector<MonthFigures> figures(totals ? std::min(round, months.size()) : 0);
  for (std::size_t start = 0; start < months.size(); start += round) {
    const std::size_t count = std::min(round, months.size() - start);
    for (std::string& text : texts) text.clear();  // a short round leaves some parts out
    in_parts(count, parts, [&](std::size_t begin, std::size_t end, std::size_t part) {
      // Made in a string of the thread's own: the parts' strings lie side by side, and each
      // append to one would write on the cache line of its neighbours.
      std::string text = std::move(texts[part]);
      for (std::size_t i = begin; i < end; ++i) {
        MonthSummary month = months.summary(start + i);
        month_text(start + i, month, text);
        if (totals) figures[i] = std::move(month.figures);
      }
      texts[part] = std::move(text);
    });
    for (const std::string& text : texts) {
      if (!text.empty()) write(text);
    }
    if (!totals) continue;
    for (std::size_t i = 0; i < count; ++i) totals->add(figures[i]);
  }
}

}  // namespace spotentry::analysis
