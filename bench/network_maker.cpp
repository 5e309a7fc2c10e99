// Writes the reports of a simulated network for bench/network.sh, with the test support's
// generator: one file per observer (OBSERVER.RAW, a header block a month) in FOLDER.
//   network_maker FOLDER OBSERVERS YEARS [SEED]
// Prints the seed, the files, the day lines and the bytes.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/network_simulation.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: network_maker FOLDER OBSERVERS YEARS [SEED]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int observers = std::atoi(argv[2]);
  // An I.D. is four characters: "N" and three digits.
  if (observers < 1 || observers > 999) {
    std::fprintf(stderr, "network_maker: OBSERVERS must be 1 to 999\n");
    return 2;
  }
  spotentry::testing::SimulationPlan plan;
  plan.months = 12 * std::atoi(argv[3]);
  plan.first_year = 1990;
  plan.seen = 0.9;
  if (argc == 5) plan.seed = std::strtoull(argv[4], nullptr, 10);
  std::mt19937_64 random(plan.seed);
  std::uniform_real_distribution<double> k(0.6, 1.6);
  for (int o = 0; o < observers; ++o) {
    char id[16];
    std::snprintf(id, sizeof id, "N%03d", o);
    plan.observers.push_back({id, k(random)});
  }
  plan.observers[0].drift_month = plan.months / 2;
  plan.observers[0].drift = 1.2;
  spotentry::testing::NetworkSimulation simulation(plan);
  long lines = 0, bytes = 0;
  for (const auto& observer : plan.observers) {
    const std::string text = simulation.report_file(observer);
    const std::string name = folder + "/" + observer.id + ".RAW";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
        std::fclose(file) != 0) {
      std::perror(name.c_str());
      return 1;
    }
    bytes += static_cast<long>(text.size());
    for (const char c : text) lines += c == '\n';
  }
  std::printf("seed %llu, %d files, %ld lines, %ld bytes\n",
              static_cast<unsigned long long>(plan.seed), observers, lines, bytes);
  return 0;
}
