// Guards lessons: a lesson's file round-trips byte for byte with texts kept as typed (commas,
// points, spaces, accents); every kind of bad file (empty, not JSON, another format, a newer
// version, a row missing, a text that is not a string, a box that is not true or false, deep
// nesting, a file far too large) is refused with its message and changes nothing in the
// windows; a lesson saved, then opened in fresh windows, gives the same rows and the same
// exported file byte for byte, at a number of points other than 65,536; an experiment sets its rows, boxes and curve form, sets the drive back to 0 dB, and runs.
// Hostile files: a named pipe that blocked the window until something wrote to it, a link to
// /dev/zero read without end, a folder, a file reporting gigabytes: each refused at once with a
// French message. Texts that came back changed from a save and an open (a leading U+FEFF dropped
// by Qt's JSON reader, a text longer than a field cut to 32,767 characters without a word), and
// "interpolée" refused when the file spells it with a combining accent. The drive ("Gain
// d'entrée"): lost on the way through a file, written into a lesson that has none (which would
// change the bytes every earlier program wrote and reads), or read from a file that gives it as
// a text or outside -20 to 20 dB.
// The view and the request: a key of the view, the request, the real sound or the note lost on
// the way through a file, a key absent from a version 2 file not taking its default, a value of
// the wrong type or out of range (an axis range upside down or wider than an axis takes, a
// selection ending before it starts, a note longer than a field) opened instead of refused, a
// version 1 file whose view replaced the one on the screen, a double written in a form that
// reads back as another number, keys in another order from one save to the next, and the real
// sound's path kept absolute (a lesson moved with its sounds would lose them).
#include "shell/application.hpp"
#include "lessons/lesson_file.hpp"
#include "shell/lesson_windows.hpp"
#include "widgets/row_controls.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

Q_DECLARE_METATYPE(distorsia::app::Lesson)

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A lesson unlike the start-up state in every kind of field.
void EditWindows(ApplicationWindows& w)
{
    ParamRow(w.main, 3).field->setText(QStringLiteral("0.3"));
    ParamRow(w.main, 8).field->setText(QStringLiteral(" 500 "));
    ParamRow(w.main, 14).box->setChecked(false);
    ParamRow(w.main, 16).field->setText(QStringLiteral("32000"));
    ParamRow(w.main, 18).field->setText(QStringLiteral("4096"));
    w.main.SetCurveFormIndex(1);
    HarmonicRow(w.harmonics, 2).enable->setChecked(true);
    HarmonicRow(w.harmonics, 2).sign->setChecked(false); // turns "0,1" into "-0,1"
    HarmonicRow(w.harmonics, 35).frequency->setText(QString::fromUtf8("é"));
    ModulationField(w.harmonics, 1)->setText(QStringLiteral("2,5"));
    w.main.SetDriveDecibels(7.5);
}

// A lesson with every kept setting away from its default, its framings in doubles that a short
// decimal form would not give back.
Lesson TeacherLesson()
{
    Lesson lesson;
    lesson.paramTexts[3] = QStringLiteral("0,3");
    lesson.driveDecibels = 6.5;
    LessonView& view = lesson.view.emplace();
    view.levelView = true;
    view.predictedLines = true;
    view.window = AnalysisWindow::FlatTop;
    view.filter = AntiAliasFilter::Butterworth;
    view.liveRecalculation = true;
    view.lineAnalysisOpen = true;
    view.timeZoom = true;
    view.charts[0] = {false, false, 0.1 + 0.2, 1.0 / 3.0, -1e-7, 2.5e-3};
    view.charts[1] = {false, true, 20.0, 1234.5, -96.25, 3.0};
    lesson.request = LessonRequest::Resample;
    lesson.realSound = LessonRealSound{QStringLiteral("sons/guitare.wav"), 0.25, 1.75, 1, 2, 1, 12.5};
    lesson.notes = QString::fromUtf8("Comparez f1 et 2 f1.\nPuis « Raies prévues ».");
    return lesson;
}

// `object` with the key at `path` ("vue/graphes/temps") set to `value`, or removed for undefined.
QJsonObject Patched(QJsonObject object, const QStringList& path, const QJsonValue& value)
{
    const QString& key = path.front();
    if (path.size() == 1) {
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        return object;
    }
    object.insert(key, Patched(object.value(key).toObject(), path.mid(1), value));
    return object;
}

QByteArray TeacherWith(const QString& path, const QJsonValue& value)
{
    const QJsonObject root = QJsonDocument::fromJson(LessonToJson(TeacherLesson())).object();
    return QJsonDocument(Patched(root, path.split(QLatin1Char('/')), value)).toJson();
}

} // namespace

class LessonsTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        OpenWindows(QStringLiteral("sons"));
    }
    void cleanup() { CloseWindows(); }

    void fileRoundTripsByteForByte()
    {
        EditWindows(*windows_);
        const Lesson lesson = CaptureLesson(windows_->main, windows_->harmonics);
        QCOMPARE(lesson.paramTexts[8], QStringLiteral(" 500 "));
        QCOMPARE(lesson.harmonics[2].amplitude, QStringLiteral("-0,1"));
        const QByteArray bytes = LessonToJson(lesson);
        QVERIFY(bytes.contains("\"format\": \"distorsia-lecon\""));
        const Lesson read = LessonFromJson(bytes);
        QVERIFY(read == lesson);
        QCOMPARE(LessonToJson(read), bytes);
    }

    // Without a drive the key is left out, as in every file written before the drive existed.
    void driveOnlyChangesTheFileWhenSet()
    {
        const QByteArray plain = LessonToJson(Lesson{});
        QVERIFY(plain.contains("\"version\": 2,\n"));
        QVERIFY(!plain.contains("gain_entree_db"));
        QCOMPARE(LessonFromJson(plain).driveDecibels, 0.0);

        Lesson driven;
        driven.driveDecibels = -12.5;
        const QByteArray bytes = LessonToJson(driven);
        QVERIFY(bytes.contains("\"gain_entree_db\": -12.5,\n"));
        QCOMPARE(LessonFromJson(bytes).driveDecibels, -12.5);
        // Apart from that line, the same bytes.
        QCOMPARE(QByteArray(bytes).replace("    \"gain_entree_db\": -12.5,\n", ""), plain);

        // Opened into the windows: the drive control shows it.
        const QString path = folder_->filePath(QStringLiteral("gain.json"));
        WriteAll(path, bytes);
        windows_->actions.Files().OpenLessonFile(path);
        QCOMPARE(windows_->main.DriveDecibels(), -12.5);
        WriteAll(path, plain);
        windows_->actions.Files().OpenLessonFile(path);
        QCOMPARE(windows_->main.DriveDecibels(), 0.0);
    }

    // The whole file after the harmonic rows, as this program must write it: keys in alphabetical
    // order, four spaces, doubles in the shortest form that reads back as the same number.
    void viewBytesAreFixedAndStable()
    {
        const QByteArray bytes = LessonToJson(TeacherLesson());
        QVERIFY(bytes.contains("\n    \"notes\": \"Comparez f1 et 2 f1.\\nPuis « Raies prévues ».\",\n    \"parametres\": [\n"));
        QCOMPARE(bytes.mid(bytes.indexOf("    \"requete\"")),
                 QByteArray(R"(    "requete": "reechantillonner",
    "son_reel": {
        "canal": "gauche",
        "debut": 0.25,
        "fichier": "sons/guitare.wav",
        "fin": 1.75,
        "gain_db": 12.5,
        "unite": "volts",
        "vue": "apres"
    },
    "version": 2,
    "vue": {
        "analyse_des_raies": true,
        "echelle_db": true,
        "fenetre": "sommet_plat",
        "filtre_anti_repliement": "butterworth_ordre_8",
        "graphes": {
            "reponse": {
                "automatique": true
            },
            "spectre": {
                "automatique": false,
                "marque_zoom": true,
                "x": [
                    20,
                    1234.5
                ],
                "y": [
                    -96.25,
                    3
                ]
            },
            "temps": {
                "automatique": false,
                "marque_zoom": false,
                "x": [
                    0.30000000000000004,
                    0.3333333333333333
                ],
                "y": [
                    -1e-07,
                    0.0025
                ]
            }
        },
        "raies_prevues": true,
        "recalcul_automatique": true,
        "zoom_40x": true
    }
}
)"));
        const Lesson read = LessonFromJson(bytes);
        QVERIFY(read == TeacherLesson());
        QCOMPARE(read.view->charts[0].xLower, 0.1 + 0.2); // not 0.3
        QCOMPARE(LessonToJson(read), bytes);
    }

    void viewKeysReadOrRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Lesson>("expected");
        QTest::addColumn<QString>("message"); // empty: the file opens as `expected`
        const auto opens = [](const char* name, const QByteArray& bytes, const std::function<void(Lesson&)>& change) {
            Lesson expected = TeacherLesson();
            change(expected);
            QTest::newRow(name) << bytes << expected << QString();
        };
        const auto refused = [](const char* name, const QByteArray& bytes, const char* why) {
            QTest::newRow(name) << bytes << Lesson{} << QString::fromUtf8("Cette leçon ne peut pas être ouverte : ") + QString::fromUtf8(why);
        };
        // Valid words other than the teacher's.
        opens("window Hann", TeacherWith("vue/fenetre", "hann"), [](Lesson& l) { l.view->window = AnalysisWindow::Hann; });
        opens("ideal filter", TeacherWith("vue/filtre_anti_repliement", "ideal"),
              [](Lesson& l) { l.view->filter = AntiAliasFilter::Ideal; });
        opens("request apply", TeacherWith("requete", "appliquer"), [](Lesson& l) { l.request = LessonRequest::Apply; });
        opens("a ready-made curve", TeacherWith("vue/courbe_type", "harmonique_3"),
              [](Lesson& l) { l.view->readyCurve = IdealCurve::Harmonic3; });
        opens("request none", TeacherWith("requete", "aucune"), [](Lesson& l) { l.request = LessonRequest::None; });
        opens("whole numbers as axis values", TeacherWith("vue/graphes/reponse", QJsonObject{{"automatique", false}, {"x", QJsonArray{-1, 1}}, {"y", QJsonArray{-2, 2}}}),
              [](Lesson& l) { l.view->charts[2] = {false, false, -1, 1, -2, 2}; });
        // Missing: the default, the rest as written.
        const QJsonValue none(QJsonValue::Undefined);
        opens("dB missing", TeacherWith("vue/echelle_db", none), [](Lesson& l) { l.view->levelView = false; });
        opens("lines missing", TeacherWith("vue/raies_prevues", none), [](Lesson& l) { l.view->predictedLines = false; });
        opens("window missing", TeacherWith("vue/fenetre", none), [](Lesson& l) { l.view->window = AnalysisWindow::Rectangular; });
        opens("filter missing", TeacherWith("vue/filtre_anti_repliement", none), [](Lesson& l) { l.view->filter = AntiAliasFilter::None; });
        opens("live missing", TeacherWith("vue/recalcul_automatique", none), [](Lesson& l) { l.view->liveRecalculation = false; });
        opens("analysis window missing", TeacherWith("vue/analyse_des_raies", none), [](Lesson& l) { l.view->lineAnalysisOpen = false; });
        opens("40 x zoom missing", TeacherWith("vue/zoom_40x", none), [](Lesson& l) { l.view->timeZoom = false; });
        opens("spectrum chart missing", TeacherWith("vue/graphes/spectre", none), [](Lesson& l) { l.view->charts[1] = LessonChart{}; });
        opens("zoom mark missing", TeacherWith("vue/graphes/spectre/marque_zoom", none), [](Lesson& l) { l.view->charts[1].marked = false; });
        opens("charts missing", TeacherWith("vue/graphes", none), [](Lesson& l) { l.view->charts = {}; });
        opens("whole view missing", TeacherWith("vue", none), [](Lesson& l) { l.view = LessonView{}; });
        opens("request missing", TeacherWith("requete", none), [](Lesson& l) { l.request = LessonRequest::None; });
        opens("real sound missing", TeacherWith("son_reel", none), [](Lesson& l) { l.realSound.reset(); });
        opens("notes missing", TeacherWith("notes", none), [](Lesson& l) { l.notes.clear(); });
        opens("real sound's choices missing", TeacherWith("son_reel", QJsonObject{{"debut", 0.25}, {"fichier", "sons/guitare.wav"}, {"fin", 1.75}}),
              [](Lesson& l) { l.realSound = LessonRealSound{QStringLiteral("sons/guitare.wav"), 0.25, 1.75}; });
        // Wrong types and values out of range.
        refused("view not an object", TeacherWith("vue", "oui"), "« vue » n'est pas un objet JSON.");
        refused("dB as a text", TeacherWith("vue/echelle_db", "oui"), "« echelle_db » dans la vue ne vaut ni true ni false.");
        refused("lines as a number", TeacherWith("vue/raies_prevues", 1), "« raies_prevues » dans la vue ne vaut ni true ni false.");
        refused("unknown window", TeacherWith("vue/fenetre", "blackman"),
                "« fenetre » dans la vue vaut « blackman » au lieu de « rectangulaire », « hann » ou « sommet_plat ».");
        refused("window as a number", TeacherWith("vue/fenetre", 2), "« fenetre » dans la vue n'est pas un texte entre guillemets.");
        refused("unknown filter", TeacherWith("vue/filtre_anti_repliement", "Butterworth"),
                "« filtre_anti_repliement » dans la vue vaut « Butterworth » au lieu de « aucun », « ideal » ou « butterworth_ordre_8 ».");
        refused("unknown ready-made curve", TeacherWith("vue/courbe_type", "tanh"),
                "« courbe_type » dans la vue vaut « tanh » au lieu de « ecretage_doux », « ecretage_dur », "
                "« redresseur_simple_alternance », « redresseur_double_alternance », « distorsion_de_croisement », "
                "« asymetrique_type_lampe », « harmonique_2 », « harmonique_3 », « harmonique_4 », « harmonique_5 » ou "
                "« harmonique_6 ».");
        refused("unknown request", TeacherWith("requete", "calculer"),
                "« requete » dans la leçon vaut « calculer » au lieu de « aucune », « appliquer » ou « reechantillonner ».");
        refused("chart not an object", TeacherWith("vue/graphes/temps", "zoom"), "Le graphique « temps » n'est pas un objet JSON.");
        const char* xRange = "« x » du graphique « spectre » doit être une liste de deux nombres de -1e250 à 1e250, le premier plus "
                             "petit que le second.";
        refused("range upside down", TeacherWith("vue/graphes/spectre/x", QJsonArray{5, 1}), xRange);
        refused("range of one value", TeacherWith("vue/graphes/spectre/x", QJsonArray{1}), xRange);
        refused("range of three values", TeacherWith("vue/graphes/spectre/x", QJsonArray{1, 2, 3}), xRange);
        refused("range in texts", TeacherWith("vue/graphes/spectre/x", QJsonArray{"0", 1}), xRange);
        refused("range beyond an axis", TeacherWith("vue/graphes/spectre/x", QJsonArray{0, 1e300}), xRange);
        refused("empty range", TeacherWith("vue/graphes/spectre/y", QJsonArray{2, 2}),
                "« y » du graphique « spectre » doit être une liste de deux nombres de -1e250 à 1e250, le premier plus petit que le second.");
        refused("zoomed chart without ranges", TeacherWith("vue/graphes/reponse/automatique", false), "il manque « x » du graphique « reponse ».");
        refused("selection before 0", TeacherWith("son_reel/debut", -1),
                "« debut » et « fin » dans « son_reel » doivent être des nombres de secondes positifs ou nuls.");
        refused("end as a text", TeacherWith("son_reel/fin", "2"),
                "« fin » dans « son_reel » doit être un nombre de secondes positif ou nul, sans guillemets.");
        refused("end before start", TeacherWith("son_reel/fin", 0.125), "« fin » dans « son_reel » vient avant « debut ».");
        refused("sound without a name", TeacherWith("son_reel/fichier", ""), "« fichier » dans « son_reel » est vide : il doit nommer le son.");
        refused("notes as a number", TeacherWith("notes", 7), "« notes » dans la leçon n'est pas un texte entre guillemets.");
        refused("unknown channel", TeacherWith("son_reel/canal", "droite"),
                "« canal » dans « son_reel » vaut « droite » au lieu de « moyenne », « gauche » ou « droit ».");
        refused("real sound's gain beyond 40 dB", TeacherWith("son_reel/gain_db", 41),
                "« gain_db » dans « son_reel » doit être un nombre de dB de -40 à 40.");
        refused("real sound's gain as a text", TeacherWith("son_reel/gain_db", "6"),
                "« gain_db » dans « son_reel » doit être un nombre de dB de -40 à 40, sans guillemets.");
        refused("notes longer than a field", TeacherWith("notes", QString(32768, QLatin1Char('n'))),
                "« notes » dans la leçon fait 32768 caractères, plus qu'une case n'en tient (32767) : raccourcissez-le dans le fichier.");
    }
    void viewKeysReadOrRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Lesson, expected);
        QFETCH(QString, message);
        if (message.isEmpty()) {
            QVERIFY(LessonFromJson(bytes) == expected);
            return;
        }
        try {
            LessonFromJson(bytes);
            QFAIL("opened");
        } catch (const DistorsiaError& error) {
            QCOMPARE(QString::fromStdString(ErrorBoxText(error)), message);
        }
    }

    // A version 1 file knew only the texts: whatever else it holds, the view on the screen,
    // the request and the note stay as they are. A version 2 file written with a drive and no
    // view gets the default view.
    void earlierFilesOpen()
    {
        Lesson older = TeacherLesson();
        QJsonObject root = QJsonDocument::fromJson(LessonToJson(older)).object();
        root.insert(QStringLiteral("version"), 1);
        const Lesson first = LessonFromJson(QJsonDocument(root).toJson());
        QVERIFY(!first.view);
        QVERIFY(first.request == LessonRequest::None);
        QVERIFY(!first.realSound);
        QVERIFY(first.notes.isEmpty());
        QCOMPARE(first.paramTexts[3], QStringLiteral("0,3"));

        for (const char* key : {"vue", "requete", "son_reel", "notes"})
            root.remove(QLatin1String(key));
        root.insert(QStringLiteral("version"), 2);
        const Lesson driveOnly = LessonFromJson(QJsonDocument(root).toJson());
        QVERIFY(driveOnly.view == LessonView{});
        QCOMPARE(driveOnly.driveDecibels, 6.5);
        QVERIFY(driveOnly.request == LessonRequest::None);
    }

    // Kept relative to the lesson's folder, '/' between folders, and found again from it.
    void soundPathsAreRelative_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("kept");
        QTest::newRow("beside the lesson") << QStringLiteral("/cours/acoustique/guitare.wav") << QStringLiteral("guitare.wav");
        QTest::newRow("in a folder below") << QStringLiteral("/cours/acoustique/sons/guitare.wav") << QStringLiteral("sons/guitare.wav");
        QTest::newRow("in a folder beside") << QStringLiteral("/cours/enregistrements/voix é.wav") << QString::fromUtf8("../enregistrements/voix é.wav");
    }
    void soundPathsAreRelative()
    {
        QFETCH(QString, sound);
        QFETCH(QString, kept);
        const QString lesson = QString::fromUtf8("/cours/acoustique/leçon.json");
        QCOMPARE(PathFromLesson(lesson, sound), kept);
        QCOMPARE(PathOfLessonSound(lesson, kept), sound);
        // The lesson moved with its sounds finds them at their new place.
        QCOMPARE(PathOfLessonSound(QStringLiteral("/media/cle/acoustique/leçon.json"), kept),
                 QString(sound).replace(QStringLiteral("/cours/"), QStringLiteral("/media/cle/")));
    }

    void badFilesAreRefusedAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = LessonToJson(Lesson{});
        QByteArray missingRow = good;
        missingRow.replace("\"parametres\"", "\"parametres_\"");
        QByteArray newer = good;
        newer.replace("\"version\": 2", "\"version\": 3");
        QByteArray notText = good;
        notText.replace("\"texte\": \"\"", "\"texte\": 4");
        QByteArray notFlag = good;
        notFlag.replace("\"coche\": false", "\"coche\": \"oui\"");
        QJsonObject root = QJsonDocument::fromJson(good).object();
        QJsonArray params = root.value(QStringLiteral("parametres")).toArray();
        params.removeLast();
        root.insert(QStringLiteral("parametres"), params);
        const QByteArray shortList = QJsonDocument(root).toJson();
        const auto withDrive = [&good](const QJsonValue& drive) {
            QJsonObject driven = QJsonDocument::fromJson(good).object();
            driven.insert(QStringLiteral("gain_entree_db"), drive);
            return QJsonDocument(driven).toJson();
        };
        const char* driveRange = "« gain_entree_db » doit être un nombre de -20 à 20 (des dB), sans guillemets.";
        const char* prefix = "Cette leçon ne peut pas être ouverte : ";
        auto row = [&](const char* name, const QByteArray& bytes, const char* why) {
            QTest::newRow(name) << bytes << QString::fromUtf8(prefix) + QString::fromUtf8(why);
        };
        row("empty", "", "le fichier est vide.");
        row("blank", " \n", "le fichier est vide.");
        row("not JSON", "leçon du mardi", "ce n'est pas un fichier JSON valide (illegal value, à l'octet 1).");
        row("JSON array", "[1, 2]", "le contenu du fichier n'est pas un objet JSON.");
        row("another format", "{\"format\": \"autre\", \"version\": 1}",
            "ce n'est pas une leçon de Distorsia (le format attendu est « distorsia-lecon »).");
        row("newer version", newer,
            "elle a été enregistrée par une version plus récente de Distorsia (format 3, celle-ci lit jusqu'au format 2).");
        row("parameters missing", missingRow, "il manque « parametres » dans la leçon.");
        row("drive as a text", withDrive(QStringLiteral("12")), driveRange);
        row("drive above 20 dB", withDrive(20.5), driveRange);
        row("drive below -20 dB", withDrive(-40), driveRange);
        row("drive null", withDrive(QJsonValue::Null), driveRange);
        row("a row missing", shortList, "« parametres » doit avoir 19 lignes, il en a 18.");
        row("text not a string", notText, "« texte » à la ligne 1 des paramètres n'est pas un texte entre guillemets.");
        row("box not a flag", notFlag, "« coche » à la ligne 1 des paramètres ne vaut ni true ni false.");
        row("deep nesting", QByteArray(500000, '['), "ce n'est pas un fichier JSON valide (too deeply nested document, à l'octet 1025).");
        row("10 MB of nesting", QByteArray(10 * 1024 * 1024, '['),
            "le fichier fait 10485760 octets, bien plus qu'une leçon (au plus 1048576).");
        // The first field of its kind only.
        const auto withFirst = [&good](const QByteArray& key, const QByteArray& text) {
            QByteArray bytes = good;
            const QByteArray empty = "\"" + key + "\": \"\"";
            return bytes.replace(bytes.indexOf(empty), empty.size(), "\"" + key + "\": \"" + text + "\"");
        };
        const QByteArray longText = withFirst("texte", QByteArray(40000, '1'));
        row("a text of 40,000 characters", longText,
            "« texte » à la ligne 1 des paramètres fait 40000 caractères, plus qu'une case n'en tient (32767) : "
            "raccourcissez-le dans le fichier.");
        const QByteArray longHarmonic = withFirst("amplitude", QByteArray(32768, '1'));
        row("an amplitude of 32,768 characters", longHarmonic,
            "« amplitude » à la ligne 1 des harmoniques fait 32768 caractères, plus qu'une case n'en tient (32767) : "
            "raccourcissez-le dans le fichier.");
    }
    void badFilesAreRefusedAndChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = folder_->filePath(QStringLiteral("mauvaise.json"));
        WriteAll(path, bytes);
        EditWindows(*windows_);
        const Lesson before = CaptureLesson(windows_->main, windows_->harmonics);
        QVERIFY_THROWS_EXCEPTION(DistorsiaError, windows_->actions.Files().OpenLessonFile(path));
        try {
            windows_->actions.Files().OpenLessonFile(path);
        } catch (const DistorsiaError& error) {
            QCOMPARE(QString::fromStdString(ErrorBoxText(error)), message);
        }
        QVERIFY(CaptureLesson(windows_->main, windows_->harmonics) == before);
    }

    void specialFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString notRegular = QString::fromUtf8(
            "Cette leçon ne peut pas être ouverte : CHEMIN est %1, pas un fichier ordinaire : choisissez le fichier "
            ".json d'une leçon enregistrée.");
        QTest::newRow("named pipe") << QStringLiteral("fifo") << notRegular.arg(QString::fromUtf8("un tube nommé"));
        QTest::newRow("link to a named pipe") << QStringLiteral("link to fifo") << notRegular.arg(QString::fromUtf8("un tube nommé"));
        QTest::newRow("link to /dev/zero") << QStringLiteral("link to /dev/zero") << notRegular.arg(QString::fromUtf8("un périphérique"));
        QTest::newRow("folder") << QStringLiteral("folder") << notRegular.arg(QStringLiteral("un dossier"));
        QTest::newRow("4 GB reported, never read")
            << QStringLiteral("sparse")
            << QString::fromUtf8("Cette leçon ne peut pas être ouverte : le fichier fait 4294967296 octets, bien plus "
                                 "qu'une leçon (au plus 1048576).");
        QTest::newRow("link to nothing") << QStringLiteral("dangling link")
                                         << QString::fromUtf8("Cette leçon ne peut pas être ouverte : le fichier CHEMIN ne se "
                                                              "lit pas (No such file or directory).");
    }
    void specialFilesAreRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const std::filesystem::path folder = folder_->path().toStdString();
        const std::filesystem::path path = folder / "x.json";
        if (kind == QLatin1String("fifo") || kind == QLatin1String("link to fifo")) {
            const std::filesystem::path fifo = kind == QLatin1String("fifo") ? path : folder / "tube";
            QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
            if (fifo != path)
                std::filesystem::create_symlink(fifo, path);
        } else if (kind == QLatin1String("link to /dev/zero")) {
            std::filesystem::create_symlink("/dev/zero", path);
        } else if (kind == QLatin1String("folder")) {
            std::filesystem::create_directory(path);
        } else if (kind == QLatin1String("sparse")) {
            QFile file(QString::fromStdString(path.string()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64{4} << 30)); // a hole: no disk used
        } else {
            std::filesystem::create_symlink(folder / "absent.json", path);
        }
        const QString name = QString::fromStdString(path.string());
        EditWindows(*windows_);
        const Lesson before = CaptureLesson(windows_->main, windows_->harmonics);
        QString shown;
        try {
            windows_->actions.Files().OpenLessonFile(name);
        } catch (const DistorsiaError& error) {
            shown = QString::fromStdString(ErrorBoxText(error));
        }
        QCOMPARE(shown, QString(message).replace(QStringLiteral("CHEMIN"), name));
        QVERIFY(CaptureLesson(windows_->main, windows_->harmonics) == before);
    }

    // Texts a field holds come back exactly as they were saved.
    void textsComeBackExact_data()
    {
        QTest::addColumn<QString>("text");
        const QChar mark(0xFEFF);
        QTest::newRow("led by U+FEFF") << QString(mark) + QStringLiteral("0,3");
        QTest::newRow("two U+FEFF, then one inside") << QString(mark) + QString(mark) + QStringLiteral("1") + QString(mark) + QStringLiteral("2");
        QTest::newRow("U+FEFF alone") << QString(mark);
        QTest::newRow("decomposed accent, kept so") << QString::fromUtf8("e\xCC\x81");
        QTest::newRow("32,767 characters, as many as a field holds") << QString(32767, QLatin1Char('9'));
    }
    void textsComeBackExact()
    {
        QFETCH(QString, text);
        ParamRow(windows_->main, 3).field->setText(text);
        HarmonicRow(windows_->harmonics, 35).frequency->setText(text);
        ModulationField(windows_->harmonics, 1)->setText(text);
        const QString path = folder_->filePath(QString::fromUtf8("leçon.json"));
        windows_->actions.Files().SaveLessonFile(path);
        windows_ = std::make_unique<ApplicationWindows>();
        windows_->actions.Files().OpenLessonFile(path);
        QCOMPARE(ParamRow(windows_->main, 3).field->text(), text);
        QCOMPARE(HarmonicRow(windows_->harmonics, 35).frequency->text(), text);
        QCOMPARE(ModulationField(windows_->harmonics, 1)->text(), text);
        QVERIFY(dialogs_->errors.empty());
    }

    // A file written by hand or by another program: the same words in other Unicode spellings,
    // and U+FEFF written raw inside a text, after a byte order mark before the document.
    void filesInOtherSpellings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("curveForm");
        QTest::addColumn<QString>("firstText");
        const QByteArray good = LessonToJson(Lesson{});
        QByteArray composed = good;
        composed.replace("\"escalier\"", "\"interpol\xC3\xA9" "e\"");
        QByteArray decomposed = good;
        decomposed.replace("\"escalier\"", "\"interpole\xCC\x81" "e\"");
        QByteArray rawMark = "\xEF\xBB\xBF" + good;
        rawMark.replace("\"texte\": \"\"", "\"texte\": \"\xEF\xBB\xBF" "5\"");
        QTest::newRow("interpolée composed") << composed << 1 << QString();
        QTest::newRow("interpolée decomposed") << decomposed << 1 << QString();
        QTest::newRow("raw U+FEFF leading a text") << rawMark << 0 << QString(QChar(0xFEFF)) + QStringLiteral("5");
    }
    void filesInOtherSpellings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, curveForm);
        QFETCH(QString, firstText);
        const QString path = folder_->filePath(QStringLiteral("main.json"));
        WriteAll(path, bytes);
        windows_->actions.Files().OpenLessonFile(path);
        QCOMPARE(windows_->main.CurveFormIndex(), curveForm);
        QCOMPARE(ParamRow(windows_->main, 1).field->text(), firstText);
    }

    void savedLessonReproducesTheExport()
    {
        EditWindows(*windows_);
        windows_->main.Apply();
        windows_->main.ExportSignal();
        const QString lessonPath = folder_->filePath(QString::fromUtf8("leçon.json"));
        windows_->actions.Files().SaveLessonFile(lessonPath);
        QVERIFY(Named<QLabel>(windows_->main, "StatusLine")->text().startsWith(QString::fromUtf8("Leçon enregistrée dans ")));
        const QByteArray first = ReadAll(folder_->filePath(QStringLiteral("sons/son1.wav")));
        QCOMPARE(first.size(), 80 + 2 * 4096); // the header, then the 4,096 points of the lesson
        const Lesson saved = CaptureLesson(windows_->main, windows_->harmonics);

        // A new run: fresh windows, another folder.
        windows_ = std::make_unique<ApplicationWindows>();
        qputenv("DISTORSIA_SOUND_FOLDER", folder_->filePath(QStringLiteral("autres")).toUtf8());
        windows_->actions.Files().OpenLessonFile(lessonPath);
        QVERIFY(CaptureLesson(windows_->main, windows_->harmonics) == saved);
        QVERIFY(!ParamRow(windows_->main, 14).field->isEnabled());
        QVERIFY(HarmonicRow(windows_->harmonics, 2).amplitude->isEnabled());
        windows_->main.Apply();
        windows_->main.ExportSignal();
        QCOMPARE(ReadAll(folder_->filePath(QStringLiteral("autres/son1.wav"))), first);
        QVERIFY(dialogs_->errors.empty());
    }

    void experimentsSetTheirRowsAndRun()
    {
        EditWindows(*windows_);
        windows_->actions.Files().RunExperiment(4); // staircase: f1 = 1024, fe = 8192, fr = 65536, f2 off
        const TForm1& main = windows_->main;
        QCOMPARE(ParamRow(main, 8).field->text(), QStringLiteral("1024"));
        QCOMPARE(ParamRow(main, 16).field->text(), QStringLiteral("8192"));
        QCOMPARE(ParamRow(main, 17).field->text(), QStringLiteral("65536"));
        QCOMPARE(ParamRow(main, 3).field->text(), QStringLiteral("0")); // the linear curve
        QVERIFY(!ParamRow(main, 9).box->isChecked());
        QVERIFY(ParamRow(main, 14).box->isChecked()); // every other box ticked again
        QCOMPARE(main.CurveFormIndex(), 0);
        QCOMPARE(main.DriveDecibels(), 0.0); // the lesson's 7,5 dB set back
        QVERIFY(!windows_->main.Bench().SignalFromApply);
        QCOMPARE(windows_->main.Bench().Series3.Count(), std::size_t{65536});
        QVERIFY(dialogs_->errors.empty());
        QVERIFY(dialogs_->messages.empty());
    }

};

QTEST_MAIN(LessonsTest)
#include "test_lessons.moc"
