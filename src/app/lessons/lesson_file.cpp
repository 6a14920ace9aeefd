#include "lessons/lesson_file.hpp"

#include "bench/drive.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <QFile>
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

const char* const CurveFormNames[2] = {"escalier", "interpolée"};
const char* const DriveKey = "gain_entree_db";

// U+FEFF in UTF-8. Qt's JSON reader drops it at the start of a string, taking it for a byte
// order mark: in the file it is written, and read, as the escape \ufeff, which every JSON reader
// takes for the character. UTF-8 being self-synchronising, these bytes are never part of
// another character.
const QByteArray RawZeroWidthNoBreak("\xEF\xBB\xBF");
const QByteArray EscapedZeroWidthNoBreak("\\ufeff");

[[noreturn]] void Refuse(const std::string& why)
{
    throw DistorsiaError("Cette leçon ne peut pas être ouverte : " + why);
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

QJsonValue Member(const QJsonObject& object, const char* key, const std::string& where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        Refuse("il manque « " + std::string(key) + " » " + where);
    return value;
}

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
    return text.normalized(QString::NormalizationForm_C);
}

// What a file that is not a regular one is, for the message that refuses it.
const char* SpecialFileKind(mode_t mode)
{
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

void RefuseUnlessRegular(const QString& path, mode_t mode)
{
    if (!S_ISREG(mode))
        Refuse(Utf8(path) + " est " + SpecialFileKind(mode) +
               ", pas un fichier ordinaire : choisissez le fichier .json d'une leçon enregistrée.");
}

[[noreturn]] void RefuseUnreadable(const QString& path, int error)
{
    Refuse("le fichier " + Utf8(path) + " ne se lit pas (" + std::strerror(error) + ")");
}

// Closes the descriptor however the reading ends.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

bool Flag(const QJsonObject& object, const char* key, const std::string& where)
{
    const QJsonValue value = Member(object, key, where);
    if (!value.isBool())
        Refuse("« " + std::string(key) + " » " + where + " ne vaut ni true ni false");
    return value.toBool();
}

QJsonObject Object(const QJsonValue& value, const std::string& what)
{
    if (!value.isObject())
        Refuse(what + " n'est pas un objet JSON");
    return value.toObject();
}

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

} // namespace

void CheckLessonFileSize(qint64 bytes)
{
    if (bytes > LessonLargestFile)
        Refuse("le fichier fait " + std::to_string(bytes) + " octets, bien plus qu'une leçon (au plus " +
               std::to_string(LessonLargestFile) + ").");
}

QByteArray ReadLessonFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // stat, not lstat: a link is judged by what it leads to. A pipe or a device is refused
    // before it is opened, since opening one may wait or act.
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        RefuseUnreadable(path, errno);
    RefuseUnlessRegular(path, status.st_mode);
    CheckLessonFileSize(status.st_size); // a huge file is refused without reading it
    // O_NONBLOCK: should a pipe take the file's place meanwhile, opening it does not wait for a
    // writer; fstat then sees what was really opened.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        RefuseUnreadable(path, errno);
    const OpenFile file(descriptor);
    if (::fstat(file.Descriptor(), &status) != 0)
        RefuseUnreadable(path, errno);
    RefuseUnlessRegular(path, status.st_mode);
    CheckLessonFileSize(status.st_size);
    // One byte more than a lesson may have tells a file that grew, or reports less than it holds.
    QByteArray bytes(LessonLargestFile + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.Descriptor(), bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            RefuseUnreadable(path, errno);
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > LessonLargestFile)
        Refuse("le fichier dépasse " + std::to_string(LessonLargestFile) + " octets, la taille la plus grande d'une leçon.");
    bytes.truncate(filled);
    return bytes;
}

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
    const bool driven = lesson.driveDecibels != 0.0;
    QJsonObject root{
        {QStringLiteral("format"), QLatin1String(LessonFormatName)},
        {QStringLiteral("version"), driven ? LessonFormatVersion : LessonFormatVersionWithoutDrive},
        {QStringLiteral("parametres"), params},
        {QStringLiteral("courbe"), QString::fromUtf8(CurveFormNames[lesson.curveForm == 1 ? 1 : 0])},
        {QStringLiteral("harmoniques"), harmonics},
        {QStringLiteral("modulation"), QJsonObject{{QStringLiteral("frequence"), lesson.modulation[0]},
                                                   {QStringLiteral("max_min"), lesson.modulation[1]}}},
    };
    // Without a drive the key is left out: the file is the one written before the drive existed.
    if (driven)
        root.insert(QLatin1String(DriveKey), lesson.driveDecibels);
    return QJsonDocument(root).toJson(QJsonDocument::Indented).replace(RawZeroWidthNoBreak, EscapedZeroWidthNoBreak);
}

Lesson LessonFromJson(const QByteArray& bytes)
{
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
    const QJsonObject root = Object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(),
                                    "le contenu du fichier");

    const QJsonValue format = root.value(QStringLiteral("format"));
    if (Word(format.toString()) != QLatin1String(LessonFormatName))
        Refuse("ce n'est pas une leçon de Distorsia (le format attendu est « " + std::string(LessonFormatName) + " »).");
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt())
        Refuse("sa version de format est illisible.");
    if (version.toInt() > LessonFormatVersion)
        Refuse("elle a été enregistrée par une version plus récente de Distorsia (format " +
               std::to_string(version.toInt()) + ", celle-ci lit jusqu'au format " +
               std::to_string(LessonFormatVersion) + ").");

    Lesson lesson;
    const QJsonArray params = Rows(root, "parametres", ParamCount);
    for (int k = 1; k <= ParamCount; ++k) {
        const std::string where = "à la ligne " + std::to_string(k) + " des paramètres";
        const QJsonObject row = Object(params.at(k - 1), "La ligne " + std::to_string(k) + " des paramètres");
        lesson.paramTexts[static_cast<std::size_t>(k)] = FieldText(row, "texte", where);
        if (k <= LastRowWithBox)
            lesson.ticked[static_cast<std::size_t>(k)] = Flag(row, "coche", where);
    }

    const QString curve = Word(Text(root, "courbe", "dans la leçon"));
    if (curve == QString::fromUtf8(CurveFormNames[0]))
        lesson.curveForm = 0;
    else if (curve == QString::fromUtf8(CurveFormNames[1]))
        lesson.curveForm = 1;
    else
        Refuse("« courbe » vaut « " + Utf8(curve) + " » au lieu de « escalier » ou « interpolée ».");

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

    const QJsonObject modulation = Object(Member(root, "modulation", "dans la leçon"), "« modulation »");
    lesson.modulation[0] = FieldText(modulation, "frequence", "dans la modulation");
    lesson.modulation[1] = FieldText(modulation, "max_min", "dans la modulation");

    // Absent from the files written without a drive, which open as they always did.
    const QJsonValue drive = root.value(QLatin1String(DriveKey));
    if (!drive.isUndefined()) {
        const double decibels = drive.toDouble(std::nan(""));
        if (!drive.isDouble() || !(decibels >= SmallestDriveDecibels && decibels <= LargestDriveDecibels))
            Refuse("« " + std::string(DriveKey) + " » doit être un nombre de " + FloatToText(SmallestDriveDecibels) +
                   " à " + FloatToText(LargestDriveDecibels) + " (des dB), sans guillemets.");
        lesson.driveDecibels = decibels;
    }
    return lesson;
}

} // namespace distorsia::app
