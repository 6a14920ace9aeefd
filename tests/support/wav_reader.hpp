#pragma once
// Reads a written WAV file back with libsndfile, an independent reader, for the tests.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace distorsia::testing {

struct WavContent {
    int rate = 0;
    int channels = 0;
    int format = 0;
    std::vector<short> samples;
};

inline WavContent ReadWav(const std::filesystem::path& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    if (file == nullptr)
        return {};
    WavContent content{info.samplerate, info.channels, info.format,
                       std::vector<short>(static_cast<std::size_t>(info.frames))};
    EXPECT_EQ(sf_readf_short(file, content.samples.data(), info.frames), info.frames);
    sf_close(file);
    return content;
}

// The file's bytes as they are on disk.
inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace distorsia::testing
