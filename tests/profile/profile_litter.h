// The temporary files a profile replace may leave in a folder: any entry named SPROFILE.DAT.*.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace spotentry::testing {

inline std::vector<std::string> temporary_profiles_in(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("SPROFILE.DAT.", 0) == 0) found.push_back(name);
  }
  return found;
}

}  // namespace spotentry::testing
