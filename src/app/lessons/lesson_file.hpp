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
inline constexpr int LessonFormatVersion = 1;
// A lesson file is a few kilobytes; anything far larger is not one.
inline constexpr qsizetype LessonLargestFile = 1024 * 1024;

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

    bool operator==(const Lesson&) const = default;
};

// The file's bytes: UTF-8 JSON, keys in a fixed order, so that the same lesson always gives
// the same bytes.
QByteArray LessonToJson(const Lesson& lesson);

// Refuses a file of `bytes` bytes when it is too large to be a lesson, before it is read.
void CheckLessonFileSize(qint64 bytes);

// The lesson a file holds. A file that is empty, too large, not JSON, of another format or of
// a newer version, or that lacks or mistypes a field, is refused with a DistorsiaError whose
// French text says what is wrong.
Lesson LessonFromJson(const QByteArray& bytes);

} // namespace distorsia::app
