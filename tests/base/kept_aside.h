#pragma once
// The files in a folder that a reader moved aside as damaged (".corrupt" in
// the name, see base::KeepFileAside), so a test can say that none was.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace base::testing {

inline std::vector<std::string> FilesKeptAside(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string(); name.find(".corrupt") != std::string::npos)
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace base::testing
