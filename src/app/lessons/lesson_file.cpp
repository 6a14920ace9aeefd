/*
 * Reads and writes lessons as JSON. ReadLessonFile checks that the path is a regular file within
 * LessonLargestFile, then reads its bytes; LessonFromJson checks them and builds a Lesson;
 * LessonToJson writes one back. Every check ends in Refuse, which throws a DistorsiaError with a
 * French message naming the key and where it sits, so reading stops at the first fault. Fixed
 * words live in name tables indexed by their enum values, and the writer (WordOf) and the reader
 * (OptionalWord) share them. The two path functions keep a real sound's path relative to the
 * lesson's folder and make it whole again.
 */
#include "lessons/lesson_file.hpp"

#include "bench/drive.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace distorsia::app {
namespace {

// Indexed by Lesson::curveForm: 0 is "escalier", 1 is "interpolée". The second name holds a
// non-ASCII letter, so it is always turned into a QString with fromUtf8, never QLatin1String as
// the ASCII tables are.
const char* const CurveFormNames[2] = {"escalier", "interpolée"};
// Written only for a nonzero drive, and optional on reading, so files from before the drive keep
// opening.
const char* const DriveKey = "gain_entree_db";
// The words of the view and the request, in the order of their enums.
const char* const WindowNames[] = {"rectangulaire", "hann", "sommet_plat"};
const char* const FilterNames[] = {"aucun", "ideal", "butterworth_ordre_8"};
const char* const RequestNames[] = {"aucune", "appliquer", "reechantillonner"};
// Index i is the IdealCurve whose value is i, both for writing "courbe_type" and for reading it
// back.
const char* const ReadyCurveNames[] = {"ecretage_doux",          "ecretage_dur",      "redresseur_simple_alternance",
                                       "redresseur_double_alternance", "distorsion_de_croisement", "asymetrique_type_lampe",
                                       "harmonique_2",           "harmonique_3",      "harmonique_4",
                                       "harmonique_5",           "harmonique_6"};
// Compilation fails when the number of names differs from the number of curves IdealCurves()
// returns; this checks only the count, not the order of the names.
static_assert(std::size(ReadyCurveNames) == std::tuple_size_v<std::remove_cvref_t<decltype(IdealCurves())>>);
// Index c is view.charts[c]; reading a view leaves a chart absent from "graphes" at its default.
const char* const ChartKeys[LessonChartCount] = {"temps", "spectre", "reponse"};
// These three tables give LessonRealSound's channel, view and unit as plain ints; a key absent
// from the file reads as index 0, so "moyenne", "avant_et_apres" and "dbfs".
const char* const RealSoundChannels[] = {"moyenne", "gauche", "droit"};
const char* const RealSoundViews[] = {"avant_et_apres", "avant", "apres"};
const char* const RealSoundUnits[] = {"dbfs", "volts"};
constexpr double LargestRealSoundGain = 40.0; // dB either way, as the window's box
// The charts' axes take no value beyond this (nor a range narrower than 1e-280): a file asking
// for more would leave a chart on other ranges than it says.
constexpr double LargestAxisValue = 1e250;
constexpr double NarrowestAxisRange = 1e-280;

// U+FEFF in UTF-8. Qt's JSON reader drops it at the start of a string, taking it for a byte
// order mark: in the file it is written, and read, as the escape \ufeff, which every JSON reader
// takes for the character. UTF-8 being self-synchronising, these bytes are never part of
// another character.
const QByteArray RawZeroWidthNoBreak("\xEF\xBB\xBF");
// Six ASCII bytes; LessonToJson puts them where the three raw bytes were, and LessonFromJson does
// the reverse before parsing.
const QByteArray EscapedZeroWidthNoBreak("\\ufeff");

// Never returns, so every caller may use a value it has checked as soon as the check is passed.
[[noreturn]] void Refuse(const std::string& why)
{
    throw DistorsiaError("Cette leçon ne peut pas être ouverte : " + why);
}

// toStdString gives UTF-8, so accented names and paths come out whole in the messages.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Only a missing key is refused here: a key whose value is null is present, and the typed readers
// below turn it away.
QJsonValue Member(const QJsonObject& object, const char* key, const std::string& where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        Refuse("il manque « " + std::string(key) + " » " + where);
    return value;
}

// Only a JSON string passes; a number is refused, not turned into text.
QString Text(const QJsonObject& object, const char* key, const std::string& where)
{
    const QJsonValue value = Member(object, key, where);
    if (!value.isString())
        Refuse("« " + std::string(key) + " » " + where + " n'est pas un texte entre guillemets");
    return value.toString();
}

// A field's text: no longer than a field holds.
QString FieldText(const QJsonObject& object, const char* key, const std::string& where)
{
    const QString text = Text(object, key, where);
    // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane uses two of
    // the LessonLongestText allowed.
    if (text.size() > LessonLongestText)
        Refuse("« " + std::string(key) + " » " + where + " fait " + std::to_string(text.size()) +
               " caractères, plus qu'une case n'en tient (" + std::to_string(LessonLongestText) +
               ") : raccourcissez-le dans le fichier.");
    return text;
}

// One of the format's fixed words as the file spells it, in composed form: "interpolée" typed
// with a combining accent is the same word.
QString Word(const QString& text)
{
    // Composing makes "e" followed by U+0301 into the single letter U+00E9, so both spellings of
    // "interpolée" compare equal to the table's name.
    return text.normalized(QString::NormalizationForm_C);
}

// What a file that is not a regular one is, for the message that refuses it.
const char* SpecialFileKind(mode_t mode)
{
    // The tests run in this order; a mode none of them matches gets the general wording.
    if (S_ISDIR(mode))
        return "un dossier";
    if (S_ISFIFO(mode))
        return "un tube nommé";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "un périphérique";
    if (S_ISSOCK(mode))
        return "une socket";
    return "un fichier spécial";
}

// Called twice by ReadLessonFile: on stat's mode before opening, then on fstat's mode for what was
// really opened.
void RefuseUnlessRegular(const QString& path, mode_t mode)
{
    if (!S_ISREG(mode))
        Refuse(Utf8(path) + " est " + SpecialFileKind(mode) +
               ", pas un fichier ordinaire : choisissez le fichier .json d'une leçon enregistrée.");
}

// Takes the errno value saved right after the failing call, before the message is built.
[[noreturn]] void RefuseUnreadable(const QString& path, int error)
{
    Refuse("le fichier " + Utf8(path) + " ne se lit pas (" + std::strerror(error) + ")");
}

// Closes the descriptor however the reading ends.
class OpenFile {
public:
    // Made only after open has succeeded; copying is deleted, so the descriptor is closed exactly
    // once, also when a Refuse throws.
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Only JSON true or false pass: 0, 1 or the text "true" are refused.
bool Flag(const QJsonObject& object, const char* key, const std::string& where)
{
    const QJsonValue value = Member(object, key, where);
    if (!value.isBool())
        Refuse("« " + std::string(key) + " » " + where + " ne vaut ni true ni false");
    return value.toBool();
}

// `what` is the subject of the message, e.g. « La ligne 3 des paramètres n'est pas un objet JSON
// ».
QJsonObject Object(const QJsonValue& value, const std::string& what)
{
    if (!value.isObject())
        Refuse(what + " n'est pas un objet JSON");
    return value.toObject();
}

// The list must have exactly `count` rows, no fewer and no more, so callers may read rows 0 to
// count - 1 with at().
QJsonArray Rows(const QJsonObject& root, const char* key, int count)
{
    const QJsonValue value = Member(root, key, "dans la leçon");
    if (!value.isArray())
        Refuse("« " + std::string(key) + " » n'est pas une liste");
    const QJsonArray rows = value.toArray();
    if (rows.size() != count)
        Refuse("« " + std::string(key) + " » doit avoir " + std::to_string(count) + " lignes, il en a " +
               std::to_string(rows.size()));
    return rows;
}


// `where`'s key `key` when present, `fallback` otherwise.
bool OptionalFlag(const QJsonObject& object, const char* key, const std::string& where, bool fallback)
{
    // Only a missing key falls back; a key present with a value other than true or false is
    // refused, not replaced.
    return object.contains(QLatin1String(key)) ? Flag(object, key, where) : fallback;
}

// Builds the choice list for a message: names a, b, c give « a », « b » ou « c »; a single name
// gives « a ».
std::string WordList(const char* const* names, std::size_t count)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += (i == 0 ? "« " : i + 1 == count ? " ou « " : ", « ") + std::string(names[i]) + " »";
    return list;
}

// One of `names`, as the enum `E` numbers them; `fallback` when the key is absent.
template <class E, std::size_t N>
E OptionalWord(const QJsonObject& object, const char* key, const std::string& where, const char* const (&names)[N],
               E fallback)
{
    // A missing key returns `fallback` unchecked. A present one must be a string, and after
    // composing it is compared with each name in turn; the index of the match becomes E. For
    // example, "hann" under "fenetre" gives WindowNames index 1.
    if (!object.contains(QLatin1String(key)))
        return fallback;
    const QString word = Word(Text(object, key, where));
    for (std::size_t i = 0; i < N; ++i)
        if (word == QLatin1String(names[i]))
            return static_cast<E>(i);
    Refuse("« " + std::string(key) + " » " + where + " vaut « " + Utf8(word) + " » au lieu de " + WordList(names, N) + ".");
}

// The enum's value is the index into `names`: 1 with WindowNames gives "hann", the word
// OptionalWord turns back into 1.
template <class E, std::size_t N>
QString WordOf(E value, const char* const (&names)[N])
{
    return QLatin1String(names[static_cast<std::size_t>(value)]);
}

// A number that the file must hold as a JSON number, finite.
double Number(const QJsonObject& object, const char* key, const std::string& where, const std::string& range)
{
    // Any JSON number passes isDouble; a number written between quotes is a string and is refused.
    // `range` only words the message, and callers check the bounds themselves.
    const QJsonValue value = Member(object, key, where);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        Refuse("« " + std::string(key) + " » " + where + " doit être " + range + ", sans guillemets.");
    return value.toDouble();
}

// An axis range: two numbers, the first below the second, within what an axis takes.
std::array<double, 2> AxisRange(const QJsonObject& chart, const char* key, const std::string& where)
{
    const std::string range = "une liste de deux nombres de -1e250 à 1e250, le premier plus petit que le second";
    const QJsonValue value = Member(chart, key, where);
    const QJsonArray pair = value.toArray();
    // Refuse throws, so nothing after a call to bad() runs, and the at() calls that follow only
    // ever see a pair of numbers.
    const auto bad = [&] { Refuse("« " + std::string(key) + " » " + where + " doit être " + range + "."); };
    if (!value.isArray() || pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        bad();
    const double lower = pair.at(0).toDouble();
    const double upper = pair.at(1).toDouble();
    // Each end must lie strictly inside ±1e250, and the width must lie between 1e-280 and 1e250.
    // [-6e249, 6e249] is refused because its width is 1.2e250, and [0, 1e-300] because its width
    // is below 1e-280.
    if (!(lower > -LargestAxisValue && upper < LargestAxisValue && upper - lower > NarrowestAxisRange &&
          upper - lower < LargestAxisValue))
        bad();
    return {lower, upper};
}

QJsonObject ChartToJson(const LessonChart& chart)
{
    // Only "automatique" is written for an automatic chart; a manual one also carries its zoom
    // mark and both ranges.
    QJsonObject object{{QStringLiteral("automatique"), chart.automatic}};
    // An automatic chart fits the points again: its ranges would only tell the size of the window.
    if (!chart.automatic) {
        object.insert(QStringLiteral("marque_zoom"), chart.marked);
        object.insert(QStringLiteral("x"), QJsonArray{chart.xLower, chart.xUpper});
        object.insert(QStringLiteral("y"), QJsonArray{chart.yLower, chart.yUpper});
    }
    return object;
}

// A chart absent from "graphes" keeps the default LessonChart. A present one must be an object;
// "automatique" defaults to true, and only a manual chart must give "x" and "y".
LessonChart ChartFromJson(const QJsonObject& charts, const char* key)
{
    LessonChart chart;
    if (!charts.contains(QLatin1String(key)))
        return chart;
    const std::string where = "du graphique « " + std::string(key) + " »";
    const QJsonObject object = Object(charts.value(QLatin1String(key)), "Le graphique « " + std::string(key) + " »");
    chart.automatic = OptionalFlag(object, "automatique", where, true);
    if (chart.automatic)
        return chart;
    chart.marked = OptionalFlag(object, "marque_zoom", where, false);
    const std::array<double, 2> x = AxisRange(object, "x", where);
    const std::array<double, 2> y = AxisRange(object, "y", where);
    chart.xLower = x[0];
    chart.xUpper = x[1];
    chart.yLower = y[0];
    chart.yUpper = y[1];
    return chart;
}

// Every view key is written, so a saved file reads back the same view whatever the defaults;
// "courbe_type" is written only when a ready curve is chosen.
QJsonObject ViewToJson(const LessonView& view)
{
    QJsonObject charts;
    for (int c = 0; c < LessonChartCount; ++c)
        charts.insert(QLatin1String(ChartKeys[c]), ChartToJson(view.charts[static_cast<std::size_t>(c)]));
    QJsonObject object{
        {QStringLiteral("analyse_des_raies"), view.lineAnalysisOpen},
        {QStringLiteral("echelle_db"), view.levelView},
        {QStringLiteral("fenetre"), WordOf(view.window, WindowNames)},
        {QStringLiteral("filtre_anti_repliement"), WordOf(view.filter, FilterNames)},
        {QStringLiteral("graphes"), charts},
        {QStringLiteral("raies_prevues"), view.predictedLines},
        {QStringLiteral("recalcul_automatique"), view.liveRecalculation},
        {QStringLiteral("zoom_40x"), view.timeZoom},
    };
    if (view.readyCurve)
        object.insert(QStringLiteral("courbe_type"), WordOf(*view.readyCurve, ReadyCurveNames));
    return object;
}

// Every key is optional: a view written with fewer keys takes the defaults of the others.
LessonView ViewFromJson(const QJsonObject& root)
{
    // A lesson without "vue" gets the default view, and each absent key keeps the default's value,
    // which is passed as the fallback.
    LessonView view;
    if (!root.contains(QStringLiteral("vue")))
        return view;
    const QJsonObject object = Object(root.value(QStringLiteral("vue")), "« vue »");
    const std::string where = "dans la vue";
    view.lineAnalysisOpen = OptionalFlag(object, "analyse_des_raies", where, view.lineAnalysisOpen);
    view.levelView = OptionalFlag(object, "echelle_db", where, view.levelView);
    view.window = OptionalWord(object, "fenetre", where, WindowNames, view.window);
    view.filter = OptionalWord(object, "filtre_anti_repliement", where, FilterNames, view.filter);
    view.predictedLines = OptionalFlag(object, "raies_prevues", where, view.predictedLines);
    view.liveRecalculation = OptionalFlag(object, "recalcul_automatique", where, view.liveRecalculation);
    view.timeZoom = OptionalFlag(object, "zoom_40x", where, view.timeZoom);
    // The key is checked before the call, so the SoftClip fallback never applies; without the key
    // readyCurve keeps the default view's.
    if (object.contains(QStringLiteral("courbe_type")))
        view.readyCurve = OptionalWord(object, "courbe_type", where, ReadyCurveNames, IdealCurve::SoftClip);
    // When "graphes" is present all three charts are read from it again; a chart key missing there
    // reads as the default chart.
    if (object.contains(QStringLiteral("graphes"))) {
        const QJsonObject charts = Object(object.value(QStringLiteral("graphes")), "« graphes »");
        for (int c = 0; c < LessonChartCount; ++c)
            view.charts[static_cast<std::size_t>(c)] = ChartFromJson(charts, ChartKeys[c]);
    }
    return view;
}

// Without "son_reel" the lesson has no real sound. Otherwise "fichier" must be a non-empty text,
// and "debut" and "fin" are required.
std::optional<LessonRealSound> RealSoundFromJson(const QJsonObject& root)
{
    if (!root.contains(QStringLiteral("son_reel")))
        return std::nullopt;
    const QJsonObject object = Object(root.value(QStringLiteral("son_reel")), "« son_reel »");
    const std::string where = "dans « son_reel »";
    LessonRealSound sound;
    sound.file = FieldText(object, "fichier", where);
    if (sound.file.isEmpty())
        Refuse("« fichier » " + where + " est vide : il doit nommer le son.");
    sound.start = Number(object, "debut", where, "un nombre de secondes positif ou nul");
    sound.end = Number(object, "fin", where, "un nombre de secondes positif ou nul");
    // Both times must be 0 or more and "fin" may equal "debut": debut 2.5 and fin 2.5 pass, while
    // debut 2 and fin 1 are refused.
    if (sound.start < 0 || sound.end < 0)
        Refuse("« debut » et « fin » " + where + " doivent être des nombres de secondes positifs ou nuls.");
    if (sound.end < sound.start)
        Refuse("« fin » " + where + " vient avant « debut ».");
    // With E as std::size_t, OptionalWord returns the table index itself, stored as an int.
    sound.channel = static_cast<int>(OptionalWord(object, "canal", where, RealSoundChannels, std::size_t{0}));
    sound.view = static_cast<int>(OptionalWord(object, "vue", where, RealSoundViews, std::size_t{0}));
    sound.unit = static_cast<int>(OptionalWord(object, "unite", where, RealSoundUnits, std::size_t{0}));
    if (object.contains(QStringLiteral("gain_db"))) {
        const std::string range = "un nombre de dB de -40 à 40";
        sound.gainDecibels = Number(object, "gain_db", where, range);
        // The bounds are inclusive: 40 and -40 pass, 40.5 is refused. Without the key the gain
        // stays at the LessonRealSound default.
        if (std::fabs(sound.gainDecibels) > LargestRealSoundGain)
            Refuse("« gain_db » " + where + " doit être " + range + ".");
    }
    return sound;
}

} // namespace

// Used on stat's size, on fstat's size, and on the bytes LessonFromJson receives, so each of them
// stops an oversized file.
void CheckLessonFileSize(qint64 bytes)
{
    if (bytes > LessonLargestFile)
        Refuse("le fichier fait " + std::to_string(bytes) + " octets, bien plus qu'une leçon (au plus " +
               std::to_string(LessonLargestFile) + ").");
}

// Reads a lesson's bytes through POSIX calls: stat, then open, then fstat on the opened
// descriptor, then read. Every failure is refused with the system's message and the path.
QByteArray ReadLessonFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // stat, not lstat: a link is judged by what it leads to. A pipe or a device is refused
    // before it is opened, since opening one may wait or act.
    struct stat status {};
    // stat's errno (for example "No such file or directory") goes into the message.
    if (::stat(name.constData(), &status) != 0)
        RefuseUnreadable(path, errno);
    RefuseUnlessRegular(path, status.st_mode);
    CheckLessonFileSize(status.st_size); // a huge file is refused without reading it
    // O_NONBLOCK: should a pipe take the file's place meanwhile, opening it does not wait for a
    // writer; fstat then sees what was really opened.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // On a regular file O_NONBLOCK does not change how read behaves, so the loop below reads it as
    // usual.
    if (descriptor < 0)
        RefuseUnreadable(path, errno);
    const OpenFile file(descriptor);
    // Checking the descriptor, not the path, judges the file actually opened, even if the path
    // changed after stat.
    if (::fstat(file.Descriptor(), &status) != 0)
        RefuseUnreadable(path, errno);
    RefuseUnlessRegular(path, status.st_mode);
    CheckLessonFileSize(status.st_size);
    // One byte more than a lesson may have tells a file that grew, or reports less than it holds.
    QByteArray bytes(LessonLargestFile + 1, Qt::Uninitialized);
    // The loop stops when the buffer of LessonLargestFile + 1 bytes is full or at end of file. A
    // short read just continues where it stopped.
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.Descriptor(), bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        // A read interrupted by a signal before any data is tried again instead of being refused.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            RefuseUnreadable(path, errno);
        // Zero bytes means end of file: `filled` is then the whole length.
        if (got == 0)
            break;
        filled += got;
    }
    // A full buffer means the file holds more than LessonLargestFile bytes, whatever its size
    // said.
    if (filled > LessonLargestFile)
        Refuse("le fichier dépasse " + std::to_string(LessonLargestFile) + " octets, la taille la plus grande d'une leçon.");
    // Drops the unread tail, so the result holds exactly the file's bytes.
    bytes.truncate(filled);
    return bytes;
}

// Rows 1 to ParamCount and 1 to HarmonicCount are written from the arrays' indices 1 upward, as
// list positions 0 upward; only rows up to LastRowWithBox carry "coche", as LessonFromJson
// requires.
QByteArray LessonToJson(const Lesson& lesson)
{
    QJsonArray params;
    for (int k = 1; k <= ParamCount; ++k) {
        QJsonObject row{{QStringLiteral("texte"), lesson.paramTexts[static_cast<std::size_t>(k)]}};
        if (k <= LastRowWithBox)
            row.insert(QStringLiteral("coche"), lesson.ticked[static_cast<std::size_t>(k)]);
        params.append(row);
    }
    QJsonArray harmonics;
    for (int k = 1; k <= HarmonicCount; ++k) {
        const LessonHarmonic& h = lesson.harmonics[static_cast<std::size_t>(k)];
        harmonics.append(QJsonObject{{QStringLiteral("frequence"), h.frequency},
                                     {QStringLiteral("amplitude"), h.amplitude},
                                     {QStringLiteral("active"), h.enabled},
                                     {QStringLiteral("positive"), h.positive}});
    }
    // QJsonObject keeps its keys sorted, so the file lists them in alphabetical order, not in the
    // order given here. A curveForm other than 1 is written as "escalier".
    QJsonObject root{
        {QStringLiteral("format"), QLatin1String(LessonFormatName)},
        {QStringLiteral("version"), LessonFormatVersion},
        {QStringLiteral("parametres"), params},
        {QStringLiteral("courbe"), QString::fromUtf8(CurveFormNames[lesson.curveForm == 1 ? 1 : 0])},
        {QStringLiteral("harmoniques"), harmonics},
        {QStringLiteral("modulation"), QJsonObject{{QStringLiteral("frequence"), lesson.modulation[0]},
                                                   {QStringLiteral("max_min"), lesson.modulation[1]}}},
    };
    // Without a drive the key is left out, as in the files written before the drive existed.
    if (lesson.driveDecibels != 0.0)
        root.insert(QLatin1String(DriveKey), lesson.driveDecibels);
    // A lesson without a view still writes one, with the default view's values, so every written
    // file carries "vue".
    root.insert(QStringLiteral("vue"), ViewToJson(lesson.view.value_or(LessonView{})));
    root.insert(QStringLiteral("requete"), WordOf(lesson.request, RequestNames));
    if (const auto& sound = lesson.realSound) {
        QJsonObject object{{QStringLiteral("fichier"), sound->file},
                           {QStringLiteral("debut"), sound->start},
                           {QStringLiteral("fin"), sound->end},
                           {QStringLiteral("canal"), WordOf(static_cast<std::size_t>(sound->channel), RealSoundChannels)},
                           {QStringLiteral("vue"), WordOf(static_cast<std::size_t>(sound->view), RealSoundViews)},
                           {QStringLiteral("unite"), WordOf(static_cast<std::size_t>(sound->unit), RealSoundUnits)}};
        if (sound->gainDecibels != 0.0)
            object.insert(QStringLiteral("gain_db"), sound->gainDecibels);
        root.insert(QStringLiteral("son_reel"), object);
    }
    if (!lesson.notes.isEmpty())
        root.insert(QStringLiteral("notes"), lesson.notes);
    // toJson writes non-ASCII text as raw UTF-8, so a U+FEFF from any text shows as those three
    // bytes and becomes the escape. Keys are ASCII and never match.
    return QJsonDocument(root).toJson(QJsonDocument::Indented).replace(RawZeroWidthNoBreak, EscapedZeroWidthNoBreak);
}

// Checks and converts a lesson's bytes. The order is: emptiness and size, JSON syntax, "format",
// "version", then the parts every version has, the drive, and for later versions the view,
// request, real sound and notes.
Lesson LessonFromJson(const QByteArray& bytes)
{
    // A file of only white space is refused as empty before the parser sees it.
    if (bytes.trimmed().isEmpty())
        Refuse("le fichier est vide.");
    CheckLessonFileSize(bytes.size());
    // A byte order mark before the document is one; any later U+FEFF is a character of a text.
    const qsizetype documentStart = bytes.startsWith(RawZeroWidthNoBreak) ? RawZeroWidthNoBreak.size() : 0;
    QByteArray json = bytes;
    if (bytes.indexOf(RawZeroWidthNoBreak, documentStart) >= 0)
        json = bytes.left(documentStart) + bytes.mid(documentStart).replace(RawZeroWidthNoBreak, EscapedZeroWidthNoBreak);
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        Refuse("ce n'est pas un fichier JSON valide (" + Utf8(parse.errorString()) + ", à l'octet " +
               std::to_string(parse.offset) + ").");
    // A document that is a list, or anything but an object, is refused here with « le contenu du
    // fichier » as the subject.
    const QJsonObject root = Object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(),
                                    "le contenu du fichier");

    // A missing or non-text "format" reads as an empty text, which does not match, so it is
    // refused with the same message.
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (Word(format.toString()) != QLatin1String(LessonFormatName))
        Refuse("ce n'est pas une leçon de Distorsia (le format attendu est « " + std::string(LessonFormatName) + " »).");
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a whole number of at least 1: 0 and 1.5 are refused, 2 is accepted
    // unless it is above LessonFormatVersion.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt())
        Refuse("sa version de format est illisible.");
    if (version.toInt() > LessonFormatVersion)
        Refuse("elle a été enregistrée par une version plus récente de Distorsia (format " +
               std::to_string(version.toInt()) + ", celle-ci lit jusqu'au format " +
               std::to_string(LessonFormatVersion) + ").");

    Lesson lesson;
    // Each row must be an object with "texte"; rows up to LastRowWithBox also need "coche". Row k
    // goes to index k.
    const QJsonArray params = Rows(root, "parametres", ParamCount);
    for (int k = 1; k <= ParamCount; ++k) {
        const std::string where = "à la ligne " + std::to_string(k) + " des paramètres";
        const QJsonObject row = Object(params.at(k - 1), "La ligne " + std::to_string(k) + " des paramètres");
        lesson.paramTexts[static_cast<std::size_t>(k)] = FieldText(row, "texte", where);
        if (k <= LastRowWithBox)
            lesson.ticked[static_cast<std::size_t>(k)] = Flag(row, "coche", where);
    }

    // Only the table's two words are accepted, compared after composing.
    const QString curve = Word(Text(root, "courbe", "dans la leçon"));
    if (curve == QString::fromUtf8(CurveFormNames[0]))
        lesson.curveForm = 0;
    else if (curve == QString::fromUtf8(CurveFormNames[1]))
        lesson.curveForm = 1;
    else
        Refuse("« courbe » vaut « " + Utf8(curve) + " » au lieu de « escalier » ou « interpolée ».");

    // Every harmonic row needs all four keys; frequency and amplitude are kept as field texts, not
    // as numbers.
    const QJsonArray harmonics = Rows(root, "harmoniques", HarmonicCount);
    for (int k = 1; k <= HarmonicCount; ++k) {
        const std::string where = "à la ligne " + std::to_string(k) + " des harmoniques";
        const QJsonObject row = Object(harmonics.at(k - 1), "La ligne " + std::to_string(k) + " des harmoniques");
        LessonHarmonic& h = lesson.harmonics[static_cast<std::size_t>(k)];
        h.frequency = FieldText(row, "frequence", where);
        h.amplitude = FieldText(row, "amplitude", where);
        h.enabled = Flag(row, "active", where);
        h.positive = Flag(row, "positive", where);
    }

    // "modulation" is required, and must be an object with both texts.
    const QJsonObject modulation = Object(Member(root, "modulation", "dans la leçon"), "« modulation »");
    lesson.modulation[0] = FieldText(modulation, "frequence", "dans la modulation");
    lesson.modulation[1] = FieldText(modulation, "max_min", "dans la modulation");

    // Absent from the files written without a drive, which open as they always did.
    const QJsonValue drive = root.value(QLatin1String(DriveKey));
    if (!drive.isUndefined()) {
        // A value that is not a number reads as NaN, for which both range comparisons are false.
        // The isDouble check still refuses a quoted number such as "3" whatever it reads as.
        const double decibels = drive.toDouble(std::nan(""));
        if (!drive.isDouble() || !(decibels >= SmallestDriveDecibels && decibels <= LargestDriveDecibels))
            Refuse("« " + std::string(DriveKey) + " » doit être un nombre de " + FloatToText(SmallestDriveDecibels) +
                   " à " + FloatToText(LargestDriveDecibels) + " (des dB), sans guillemets.");
        lesson.driveDecibels = decibels;
    }

    // Version 1 knew the texts only: the view stays as it is, and nothing else is read.
    if (version.toInt() == LessonFormatVersionWithoutView) {
        // The drive has already been read above, so a version-1 file carrying "gain_entree_db"
        // still gets its drive.
        lesson.view.reset();
        return lesson;
    }
    // An absent "requete" means LessonRequest::None; an absent "son_reel" means no real sound;
    // "notes" keeps its default unless present.
    lesson.view = ViewFromJson(root);
    lesson.request = OptionalWord(root, "requete", "dans la leçon", RequestNames, LessonRequest::None);
    lesson.realSound = RealSoundFromJson(root);
    if (root.contains(QStringLiteral("notes")))
        lesson.notes = FieldText(root, "notes", "dans la leçon");
    return lesson;
}

// The sound's path as seen from the lesson's folder: lesson /a/b/l.json and sound /a/c/s.wav give
// "../c/s.wav".
QString PathFromLesson(const QString& lessonPath, const QString& soundPath)
{
    return QFileInfo(lessonPath).absoluteDir().relativeFilePath(QFileInfo(soundPath).absoluteFilePath());
}

// The reverse of PathFromLesson: "../c/s.wav" kept with /a/b/l.json gives /a/c/s.wav. A kept path
// that is already absolute comes back unchanged apart from cleanPath.
QString PathOfLessonSound(const QString& lessonPath, const QString& kept)
{
    return QDir::cleanPath(QFileInfo(lessonPath).absoluteDir().absoluteFilePath(kept));
}

} // namespace distorsia::app
