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

    // Without a drive a lesson is the very file written before the drive existed, which any
    // version of the program opens; with one, a version that knows no drive must refuse it.
    void driveOnlyChangesTheFileWhenSet()
    {
        const QByteArray plain = LessonToJson(Lesson{});
        QVERIFY(plain.contains("\"version\": 1\n"));
        QVERIFY(!plain.contains("gain_entree_db"));
        QCOMPARE(LessonFromJson(plain).driveDecibels, 0.0);

        Lesson driven;
        driven.driveDecibels = -12.5;
        const QByteArray bytes = LessonToJson(driven);
        QVERIFY(bytes.contains("\"version\": 2\n"));
        QVERIFY(bytes.contains("\"gain_entree_db\": -12.5,\n"));
        QCOMPARE(LessonFromJson(bytes).driveDecibels, -12.5);
        // Apart from those two, the same bytes.
        QByteArray back = bytes;
        back.replace("    \"gain_entree_db\": -12.5,\n", "").replace("\"version\": 2", "\"version\": 1");
        QCOMPARE(back, plain);

        // Opened into the windows: the drive control shows it.
        const QString path = folder_->filePath(QStringLiteral("gain.json"));
        WriteAll(path, bytes);
        windows_->actions.Files().OpenLessonFile(path);
        QCOMPARE(windows_->main.DriveDecibels(), -12.5);
        WriteAll(path, plain);
        windows_->actions.Files().OpenLessonFile(path);
        QCOMPARE(windows_->main.DriveDecibels(), 0.0);
    }

    void badFilesAreRefusedAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = LessonToJson(Lesson{});
        QByteArray missingRow = good;
        missingRow.replace("\"parametres\"", "\"parametres_\"");
        QByteArray newer = good;
        newer.replace("\"version\": 1", "\"version\": 3");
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
