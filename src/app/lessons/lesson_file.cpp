#include "lessons/lesson_file.hpp"

#include "core/errors.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <string>

namespace distorsia::app {
namespace {

const char* const CurveFormNames[2] = {"escalier", "interpolée"};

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
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(LessonFormatName)},
        {QStringLiteral("version"), LessonFormatVersion},
        {QStringLiteral("parametres"), params},
        {QStringLiteral("courbe"), QString::fromUtf8(CurveFormNames[lesson.curveForm == 1 ? 1 : 0])},
        {QStringLiteral("harmoniques"), harmonics},
        {QStringLiteral("modulation"), QJsonObject{{QStringLiteral("frequence"), lesson.modulation[0]},
                                                   {QStringLiteral("max_min"), lesson.modulation[1]}}},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Lesson LessonFromJson(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        Refuse("le fichier est vide.");
    CheckLessonFileSize(bytes.size());
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        Refuse("ce n'est pas un fichier JSON valide (" + Utf8(parse.errorString()) + ", à l'octet " +
               std::to_string(parse.offset) + ").");
    const QJsonObject root = Object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(),
                                    "le contenu du fichier");

    const QJsonValue format = root.value(QStringLiteral("format"));
    if (format.toString() != QLatin1String(LessonFormatName))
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
        lesson.paramTexts[static_cast<std::size_t>(k)] = Text(row, "texte", where);
        if (k <= LastRowWithBox)
            lesson.ticked[static_cast<std::size_t>(k)] = Flag(row, "coche", where);
    }

    const QString curve = Text(root, "courbe", "dans la leçon");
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
        h.frequency = Text(row, "frequence", where);
        h.amplitude = Text(row, "amplitude", where);
        h.enabled = Flag(row, "active", where);
        h.positive = Flag(row, "positive", where);
    }

    const QJsonObject modulation = Object(Member(root, "modulation", "dans la leçon"), "« modulation »");
    lesson.modulation[0] = Text(modulation, "frequence", "dans la modulation");
    lesson.modulation[1] = Text(modulation, "max_min", "dans la modulation");
    return lesson;
}

} // namespace distorsia::app
