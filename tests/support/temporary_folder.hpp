#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when
// the test ends. Tests never write into the real home.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace distorsia::testing {

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "distorsia-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as the exports take it: ending with a separator.
    std::string WithSeparator() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

} // namespace distorsia::testing
