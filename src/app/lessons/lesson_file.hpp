#pragma once
// A lesson: everything a teacher sets in the two windows, kept as typed so that reopening it
// reproduces the very same numbers, and its file, a small JSON document described in
// docs/lesson-format.md.
#include "bench/param_set.hpp"
#include "harmonics/note_synthesis.hpp"

#include <QByteArray>
#include <QString>

#include <array>

namespace distorsia::app {

inline constexpr const char* LessonFormatName = "distorsia-lecon";
// The newest version this program reads. A lesson with no drive is written as version 1, byte
// for byte as before the drive existed; one with a drive as version 2, which a program that
// knows no drive refuses rather than open without it and show other numbers.
inline constexpr int LessonFormatVersion = 2;
inline constexpr int LessonFormatVersionWithoutDrive = 1;
// A lesson file is a few kilobytes; anything far larger is not one.
inline constexpr qsizetype LessonLargestFile = 1024 * 1024;

// A field holds at most this many characters (a line edit's own limit, past which it would cut
// the text): a longer text in a file is refused rather than shown cut.
inline constexpr qsizetype LessonLongestText = 32767;

// Rows 1 to 15 have a box.
inline constexpr int LastRowWithBox = row::Frequency4;

struct LessonHarmonic {
    QString frequency;
    QString amplitude;
    bool enabled = false;
    bool positive = true;

    bool operator==(const LessonHarmonic&) const = default;
};

struct Lesson {
    std::array<QString, ParamCount + 1> paramTexts;    // entry 0 unused
    std::array<bool, LastRowWithBox + 1> ticked{};     // entry 0 unused
    int curveForm = 0;                                 // 0 staircase, 1 interpolated
    std::array<LessonHarmonic, HarmonicCount + 1> harmonics; // entry 0 unused
    std::array<QString, 2> modulation;                 // frequency, max / min
    double driveDecibels = 0.0;                        // "Gain d'entrée", -20 to 20 dB

    bool operator==(const Lesson&) const = default;
};

// The file's bytes: UTF-8 JSON, keys in a fixed order, so that the same lesson always gives
// the same bytes.
QByteArray LessonToJson(const Lesson& lesson);

// Refuses a file of `bytes` bytes when it is too large to be a lesson, before it is read.
void CheckLessonFileSize(qint64 bytes);

// The bytes of the lesson file at `path`. Only a regular file is read (links followed): a named
// pipe, a device, a socket or a folder is refused at once, before anything waits on it; and never
// more than LessonLargestFile bytes are read, whatever size the file reports. Refusals are
// DistorsiaErrors whose French text says why.
QByteArray ReadLessonFile(const QString& path);

// The lesson a file holds. A file that is empty, too large, not JSON, of another format or of
// a newer version, that lacks or mistypes a field, whose text is longer than a field holds, or
// whose drive is not a number from -20 to 20, is refused with a DistorsiaError whose French text says what is wrong. The fixed words
// ("interpolée") are compared in composed form, however the file's Unicode spells them.
Lesson LessonFromJson(const QByteArray& bytes);

} // namespace distorsia::app
