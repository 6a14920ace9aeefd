#pragma once
// A lesson: everything a teacher sets in the two windows, kept as typed so that reopening it
// reproduces the very same numbers, and its file, a small JSON document described in
// docs/lesson-format.md.
#include "bench/anti_alias_filter.hpp"
#include "bench/ideal_curves.hpp"
#include "bench/param_set.hpp"
#include "harmonics/note_synthesis.hpp"
#include "transform/analysis_window.hpp"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace distorsia::app {

inline constexpr const char* LessonFormatName = "distorsia-lecon";
// The version this program writes and the newest it reads: 2, the texts with the view and the
// last request (the first files of version 2 held a drive and no view; they still open, with
// the default view). Version 1, the texts alone, opens as it always did: the view stays as it is.
inline constexpr int LessonFormatVersion = 2;
inline constexpr int LessonFormatVersionWithoutView = 1;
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

// How one chart was framed: following its points, or on the ranges the user left it at.
struct LessonChart {
    bool automatic = true; // the axes fit the points; the ranges below are not kept then
    bool marked = false;   // the "zoom" mark (a wheel, a pan, a fit; not the 40 x button's zoom)
    double xLower = 0.0, xUpper = 1.0, yLower = 0.0, yUpper = 1.0; // lower < upper, finite

    bool operator==(const LessonChart&) const = default;
};

enum class LessonChartId { Time, Spectrum, Response };
inline constexpr int LessonChartCount = 3;

// What the teacher left on the screen besides the texts: the menus' choices, the windows open,
// the charts' framing.
struct LessonView {
    bool levelView = false;         // "Spectre en dB"
    bool predictedLines = false;    // "Raies prévues"
    AnalysisWindow window = AnalysisWindow::Rectangular;
    AntiAliasFilter filter = AntiAliasFilter::None;
    bool liveRecalculation = false; // "Recalcul automatique"
    bool lineAnalysisOpen = false;  // the "Analyse des raies" window
    bool timeZoom = false;          // the "Zoom 40 x" button's zoom on the time chart
    std::array<LessonChart, LessonChartCount> charts{}; // in LessonChartId order
    // The ready-made curve whose ideal shows behind the response curve; none when the
    // coefficients were typed.
    std::optional<IdealCurve> readyCurve;

    bool operator==(const LessonView&) const = default;
};

// The request the lesson last ran, which "Ouvrir et calculer" runs again.
enum class LessonRequest { None, Apply, Resample };

// The "Son réel" window's file, as the lesson file names it (relative to the lesson's folder),
// and its selection in seconds.
struct LessonRealSound {
    QString file;
    double start = 0.0;
    double end = 0.0; // start <= end
    // The window's choices, as the indices of their lists: "Canal" (both, left, right),
    // "Vue" (before and after, before, after), the level unit (dBFS, volts); and its own
    // "Gain d'entrée", -40 to 40 dB.
    int channel = 0;
    int view = 0;
    int unit = 0;
    double gainDecibels = 0.0;

    bool operator==(const LessonRealSound&) const = default;
};

struct Lesson {
    std::array<QString, ParamCount + 1> paramTexts;    // entry 0 unused
    std::array<bool, LastRowWithBox + 1> ticked{};     // entry 0 unused
    int curveForm = 0;                                 // 0 staircase, 1 interpolated
    std::array<LessonHarmonic, HarmonicCount + 1> harmonics; // entry 0 unused
    std::array<QString, 2> modulation;                 // frequency, max / min
    double driveDecibels = 0.0;                        // "Gain d'entrée", -20 to 20 dB
    // None for a version 1 file, which leaves the view as it is.
    std::optional<LessonView> view = LessonView{};
    LessonRequest request = LessonRequest::None;
    std::optional<LessonRealSound> realSound;
    QString notes; // the teacher's note, plain text; at most LessonLongestText characters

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
// whose drive is not a number from -20 to 20, or whose view, request, sound or note is of the
// wrong type or out of its range, is refused with a DistorsiaError whose French text says what
// is wrong. A key of the view absent from a version 2 file takes its default. The fixed words
// ("interpolée") are compared in composed form, however the file's Unicode spells them.
Lesson LessonFromJson(const QByteArray& bytes);

// A sound's path as a lesson file at `lessonPath` keeps it: relative to the lesson's folder, with
// '/' between folders, so that a lesson moved with its sounds (a USB key, another computer)
// still finds them.
QString PathFromLesson(const QString& lessonPath, const QString& soundPath);
// The absolute path of the sound a lesson at `lessonPath` names `kept`.
QString PathOfLessonSound(const QString& lessonPath, const QString& kept);

} // namespace distorsia::app
