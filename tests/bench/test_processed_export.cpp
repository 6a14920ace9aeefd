// Guards "Créer le Wave" of the main window: the rate that the flag names (P16 after an apply,
// P17 after a resample, read afresh at the export), the 65,536 samples of Series3 read back by a
// real WAV reader, the number of points of the last request at other counts (not the one typed
// since, and a refused count writing nothing), the numbering son1, son2 ..., the refusal of a rate of 0 or below (no file,
// no number, no folder), a short Series3, and a write failure that still advances the number.
#include "bench/processed_export.hpp"
#include "bench/signal_bench.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"
#include "support/temporary_folder.hpp"
#include "support/wav_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace distorsia {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::ReadWav;
using testing::WavContent;

// Truncated toward zero and clamped to +-32767, worked out independently of the writer.
short ExpectedSample(double y)
{
    return static_cast<short>(std::max(-32767.0, std::min(32767.0, std::trunc(y * 20480.0))));
}


class ProcessedExportTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }

    std::string Folder() const { return home.WithSeparator() + "Ondelys/Sons/Démonstration/"; }
    fs::path File(int n) const { return fs::u8path(Folder() + "son" + std::to_string(n) + ".wav"); }

    testing::TemporaryFolder home;
    testing::RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    ParamTable rows;
    SignalBench bench{rows, messages, zetaFFT};
};

TEST_F(ProcessedExportTest, DefaultApplyWritesSon1AtTheSamplingRate)
{
    bench.ApplyRequest();
    const WrittenSound written = bench.ExportRequest(Folder());
    EXPECT_EQ(written.path, File(1).string());
    EXPECT_EQ(written.summary.rate, 44100);
    EXPECT_EQ(written.summary.samples, 65536);
    EXPECT_EQ(fs::file_size(File(1)), 131152u);
    const std::string bytes = FileBytes(File(1));
    EXPECT_EQ(bytes.substr(24, 8), std::string("\x44\xAC\x00\x00\x88\x58\x01\x00", 8)); // 44100, 88200
    const WavContent wav = ReadWav(File(1));
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(wav.samples.size(), 65536u);
    for (std::size_t i = 0; i < 65536; ++i) {
        ASSERT_EQ(wav.samples[i], ExpectedSample(bench.Series3.YValues()[i])) << i;
    }
    EXPECT_EQ(bench.SoundFileNumber, 1);

    // A second export without any change: son2.wav, identical.
    bench.ExportRequest(Folder());
    EXPECT_EQ(FileBytes(File(2)), bytes);
}

TEST_F(ProcessedExportTest, SummaryCountsTheSamplesAtFullScale)
{
    // Sampled at 8,000 Hz and held as a staircase, the default signal reaches past 1.6 V.
    rows.texts[17] = "8000";
    bench.ResampleRequest(SamplingForm::Staircase);
    const WrittenSound written = bench.ExportRequest(Folder());
    int expected = 0;
    for (double y : bench.Series3.YValues())
        expected += std::abs(ExpectedSample(y)) == 32767 ? 1 : 0;
    EXPECT_GT(expected, 0);
    EXPECT_EQ(written.summary.fullScale, expected);
    EXPECT_EQ(written.summary.rate, 8000);
    rows.texts[1] = "0";
    rows.texts[2] = "0,1"; // a quiet line
    bench.ApplyRequest();
    EXPECT_EQ(bench.ExportRequest(Folder()).summary.fullScale, 0);
}

TEST_F(ProcessedExportTest, RateFollowsTheLastRequestAndTheFieldsReadNow)
{
    const struct {
        const char* name;
        bool resample;
        const char* samplingAfter; // typed after the request, before the export
        int expectedRate;
    } cases[] = {
        {"apply", false, nullptr, 44100},
        {"resample at 22050", true, nullptr, 22050},
        {"apply again", false, nullptr, 44100},
        {"sampling rate changed after the apply", false, "8000", 8000},
    };
    int n = 0;
    for (const auto& c : cases) {
        rows.texts[16] = "44100";
        rows.texts[17] = "22050";
        c.resample ? bench.ResampleRequest(SamplingForm::Staircase) : bench.ApplyRequest();
        const std::vector<double> computed = bench.Series3.YValues();
        if (c.samplingAfter)
            rows.texts[16] = c.samplingAfter;
        bench.ExportRequest(Folder());
        const WavContent wav = ReadWav(File(++n));
        EXPECT_EQ(wav.rate, c.expectedRate) << c.name;
        ASSERT_EQ(wav.samples.size(), 65536u) << c.name;
        EXPECT_EQ(wav.samples[100], ExpectedSample(computed[100])) << c.name;
        EXPECT_EQ(wav.samples[65535], ExpectedSample(computed[65535])) << c.name;
    }
}

TEST_F(ProcessedExportTest, WritesTheCountOfTheLastRequest)
{
    const struct {
        const char* points;
        bool resample;
        const char* pointsAfter; // typed after the request, before the export
        std::size_t samples;
    } cases[] = {
        {"1024", false, nullptr, 1024},
        {"1048576", true, nullptr, 1048576},
        {"1024", false, "2048", 1024},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        rows.texts[18] = c.points;
        c.resample ? bench.ResampleRequest(SamplingForm::Interpolated) : bench.ApplyRequest();
        const std::vector<double> computed = bench.Series3.YValues();
        if (c.pointsAfter)
            rows.texts[18] = c.pointsAfter;
        const WrittenSound written = bench.ExportRequest(Folder());
        EXPECT_EQ(written.summary.samples, static_cast<std::int32_t>(c.samples));
        EXPECT_EQ(fs::file_size(File(++n)), 80 + 2 * c.samples); // 80 header bytes, 2 a sample
        const WavContent wav = ReadWav(File(n));
        ASSERT_EQ(wav.samples.size(), c.samples);
        EXPECT_EQ(wav.samples[100], ExpectedSample(computed[100]));
        EXPECT_EQ(wav.samples[c.samples - 1], ExpectedSample(computed[c.samples - 1]));
    }
    rows.texts[18] = "1000";
    EXPECT_THROW(bench.ExportRequest(Folder()), PointCountRefused);
    EXPECT_EQ(bench.SoundFileNumber, n) << "a refused count writes no file";
}

TEST_F(ProcessedExportTest, RateOfZeroOrBelowWritesNothing)
{
    bench.ApplyRequest();
    for (const char* rate : {"0", "-7", "0,9"}) {
        rows.texts[16] = rate;
        try {
            bench.ExportRequest(Folder());
            FAIL() << rate;
        } catch (const DistorsiaError& e) {
            EXPECT_NE(std::string(e.what()).find("doit être positive"), std::string::npos) << e.what();
            EXPECT_NE(ErrorBoxText(e).find("Le fichier Wave n'a pas été créé"), std::string::npos);
        }
        EXPECT_EQ(bench.SoundFileNumber, 0) << rate;
        EXPECT_FALSE(fs::exists(fs::u8path(Folder()))) << "nothing is created, not even the folder";
    }
}

TEST_F(ProcessedExportTest, RangeAndOverflowErrorsComeBeforeTheRefusal)
{
    bench.ApplyRequest();
    const struct {
        const char* rate;
        bool overflow; // otherwise the range error
    } cases[] = {
        {"3000000000", false},
        {"-3000000000", false},
        {"1073741824", true},  // 2 x R leaves 32 bits
        {"-1073741825", true}, // negative too: the overflow, not the refusal of a rate below 0
        {"-2147483648", true},
    };
    for (const auto& c : cases) {
        rows.texts[16] = c.rate;
        if (c.overflow)
            EXPECT_THROW(bench.ExportRequest(Folder()), IntegerOverflow) << c.rate;
        else
            EXPECT_THROW(bench.ExportRequest(Folder()), RangeCheckError) << c.rate;
    }
    EXPECT_EQ(bench.SoundFileNumber, 0);
    EXPECT_FALSE(fs::exists(fs::u8path(Folder())));
}

TEST_F(ProcessedExportTest, HugeSamplesAndTheLastNumberLeaveNoTrace)
{
    // a0 = 1e15 V puts every sample about 2e19 units out: beyond 2^63, still the range error.
    rows.texts[1] = "1E15";
    bench.ApplyRequest();
    EXPECT_THROW(bench.ExportRequest(Folder()), RangeCheckError);
    rows.texts[1] = "0";
    bench.ApplyRequest();
    bench.SoundFileNumber = std::numeric_limits<std::int32_t>::max();
    EXPECT_THROW(bench.ExportRequest(Folder()), IntegerOverflow);
    EXPECT_EQ(bench.SoundFileNumber, std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(fs::exists(fs::u8path(Folder()))) << "nothing is created, not even the folder";
}

TEST_F(ProcessedExportTest, ShortSeries3IsAListIndexError)
{
    rows.texts[17] = "0";
    EXPECT_THROW(bench.ResampleRequest(SamplingForm::Staircase), FloatDivisionByZero);
    rows.texts[17] = "44100";
    EXPECT_THROW(bench.ExportRequest(Folder()), ListIndexError);
    EXPECT_EQ(bench.SoundFileNumber, 0);
}

TEST_F(ProcessedExportTest, WriteFailureAdvancesTheNumberAndKeepsOldFiles)
{
    bench.ApplyRequest();
    bench.ExportRequest(Folder());
    const std::string first = FileBytes(File(1));
    // A folder where son2.wav should go makes the write fail.
    fs::create_directory(File(2));
    EXPECT_THROW(bench.ExportRequest(Folder()), FileWriteError);
    EXPECT_EQ(bench.SoundFileNumber, 2);
    EXPECT_TRUE(fs::is_directory(File(2)));
    EXPECT_EQ(FileBytes(File(1)), first);
    bench.ExportRequest(Folder());
    EXPECT_EQ(FileBytes(File(3)), first);
}

} // namespace
} // namespace distorsia
