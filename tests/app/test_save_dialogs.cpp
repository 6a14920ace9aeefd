// Guards the questions before a file is written: a name typed without its extension ("e") took
// it only after the dialog had looked for a file named "e", so "e.json", "e.png" or "e.csv" was
// (the chart's data or the line table) replaced without a word; the extension must follow the filter chosen (SVG, PDF). And the
// picture's size: "0 px" typed was taken for the previous size; a side out of bounds keeps the
// dialog from being accepted and says what the bounds are.
#include "charts/chart_export.hpp"
#include "charts/chart_export_dialog.hpp"
#include "charts/chart_view.hpp"
#include "settings/last_folder.hpp"
#include "shell/application.hpp"
#include "support/modal_answers.hpp"
#include "support/named_controls.hpp"
#include "support/program_windows.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtTest>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

const QByteArray OldContent = "ancien contenu";

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The steps of a user at each dialog.
ModalAnswers::Step Press(QDialogButtonBox::StandardButton button)
{
    return [button](QDialog& dialog) {
        QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr && buttons->button(button) != nullptr);
        buttons->button(button)->click();
    };
}

// In the file dialog: `folder` gone to (the dialog's own start is a setting, which tests running
// beside this one may clear meanwhile), the filter `filter` places down the list, as the arrow
// keys choose it, then `name` typed in the name field and accepted.
ModalAnswers::Step TypeName(const QString& folder, const QString& name, int filter = 0)
{
    return [folder, name, filter](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY2(files != nullptr, dialog.metaObject()->className());
        files->setDirectory(folder);
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < filter; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        QLineEdit* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

// The question before a file is replaced: its text kept, then answered.
ModalAnswers::Step Answer(QString& question, QMessageBox::StandardButton answer)
{
    return [&question, answer](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        QVERIFY2(box != nullptr, dialog.metaObject()->className());
        question = box->text();
        box->button(answer)->click();
    };
}

ModalAnswers::Step Cancel()
{
    return [](QDialog& dialog) { dialog.reject(); };
}

} // namespace

class SaveDialogsTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        OpenWindows();
        RememberFolderOf(QStringLiteral("lecons"), folder_->filePath(QStringLiteral("x")));
        RememberFolderOf(QStringLiteral("graphiques"), folder_->filePath(QStringLiteral("x")));
    }
    void cleanup() { CloseWindows(); }

    void nameTypedWithoutExtension_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("filter");     // places down the dialog's list of filters
        QTest::addColumn<QString>("existing"); // a file there before, holding OldContent
        QTest::addColumn<bool>("replace");     // the answer, if asked
        QTest::addColumn<QString>("asked");    // the file the dialog asks about; empty: no question
        QTest::addColumn<QString>("written");  // empty: nothing written
        QTest::newRow("lesson over e.json, kept") << "lesson" << 0 << "e.json" << false << "e.json" << "";
        QTest::newRow("lesson over e.json, replaced") << "lesson" << 0 << "e.json" << true << "e.json" << "e.json";
        QTest::newRow("lesson, all files chosen") << "lesson" << 1 << "e.json" << false << "e.json" << "";
        QTest::newRow("lesson, a new name") << "lesson" << 0 << "e.json" << false << "" << "f.json";
        QTest::newRow("PNG over e.png, kept") << "picture" << 0 << "e.png" << false << "e.png" << "";
        QTest::newRow("SVG over e.svg, replaced") << "picture" << 1 << "e.svg" << true << "e.svg" << "e.svg";
        QTest::newRow("PDF beside e.png") << "picture" << 2 << "e.png" << false << "" << "e.pdf";
        QTest::newRow("CSV over e.csv, kept") << "data" << 0 << "e.csv" << false << "e.csv" << "";
        QTest::newRow("CSV over e.csv, replaced") << "data" << 0 << "e.csv" << true << "e.csv" << "e.csv";
        QTest::newRow("line table over e.csv, kept") << "lines" << 0 << "e.csv" << false << "e.csv" << "";
        QTest::newRow("line table over e.csv, replaced") << "lines" << 0 << "e.csv" << true << "e.csv" << "e.csv";
    }
    void nameTypedWithoutExtension()
    {
        QFETCH(QString, command);
        QFETCH(int, filter);
        QFETCH(QString, existing);
        QFETCH(bool, replace);
        QFETCH(QString, asked);
        QFETCH(QString, written);
        const QDir folder(folder_->path());
        QFile old(folder.filePath(existing));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(OldContent);
        old.close();
        const QStringList before = folder.entryList(QDir::Files);

        const QString typed = written.startsWith(QLatin1Char('f')) ? QStringLiteral("f") : QStringLiteral("e");
        QString question;
        std::vector<ModalAnswers::Step> steps;
        if (command == QLatin1String("picture") || command == QLatin1String("data"))
            steps.push_back(Press(QDialogButtonBox::Ok)); // the chart, and its size, as proposed
        steps.push_back(TypeName(folder_->path(), typed, filter));
        if (!asked.isEmpty()) {
            steps.push_back(Answer(question, replace ? QMessageBox::Yes : QMessageBox::No));
            if (!replace)
                steps.push_back(Cancel()); // back in the file dialog, which stays open
        }
        ModalAnswers answers(steps);
        if (command == QLatin1String("lesson"))
            windows_->actions.Files().AskSaveLesson();
        else if (command == QLatin1String("picture"))
            windows_->actions.Charts().AskPicture();
        else if (command == QLatin1String("data"))
            windows_->actions.Charts().AskData();
        else {
            windows_->main.Apply();
            Named<QPushButton>(windows_->lineAnalysis, "ExportCsvButton")->click();
        }
        QCOMPARE(answers.StepsLeft(), std::size_t{0});
        QCOMPARE(answers.unexpected, 0);
        QVERIFY(dialogs_->errors.empty());

        // The question names the very file, as a word of its own.
        if (asked.isEmpty())
            QVERIFY(question.isEmpty());
        else
            QVERIFY2(question.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(asked)))),
                     qPrintable(question));
        // Nothing named without its extension, the old file as the answer left it, the new one whole.
        QStringList after = before;
        if (!written.isEmpty() && !after.contains(written))
            after << written;
        after.sort();
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), after);
        QCOMPARE(ReadAll(folder.filePath(existing)) == OldContent, written != existing);
        if (!written.isEmpty()) {
            const QByteArray bytes = ReadAll(folder.filePath(written));
            const QByteArray start = written.endsWith(QLatin1String(".json")) ? "{"
                                     : written.endsWith(QLatin1String(".svg")) ? "<?xml"
                                     : written.endsWith(QLatin1String(".pdf")) ? "%PDF"
                                                                               : "fréquence (Hz)";
            QVERIFY2(bytes.startsWith(start), bytes.left(40).constData());
        }
    }

    void pictureSideAsTyped_data()
    {
        QTest::addColumn<QString>("side"); // PictureWidth or PictureHeight
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("taken"); // 0: refused
        QTest::newRow("width 0") << "PictureWidth" << "0" << 0;
        QTest::newRow("width 15") << "PictureWidth" << "15" << 0;
        QTest::newRow("width 16") << "PictureWidth" << "16" << 16;
        QTest::newRow("width 8000") << "PictureWidth" << "8000" << 8000;
        // A key that would pass the bound is refused as it is typed, and seen so.
        QTest::newRow("width 8001") << "PictureWidth" << "8001" << 800;
        QTest::newRow("width 10000") << "PictureWidth" << "10000" << 1000;
        QTest::newRow("width erased") << "PictureWidth" << "" << 0;
        QTest::newRow("width 640") << "PictureWidth" << "640" << 640;
        QTest::newRow("height 0") << "PictureHeight" << "0" << 0;
        QTest::newRow("height 9") << "PictureHeight" << "9" << 0;
        QTest::newRow("height 480") << "PictureHeight" << "480" << 480;
    }
    void pictureSideAsTyped()
    {
        QFETCH(QString, side);
        QFETCH(QString, typed);
        QFETCH(int, taken);
        const bool width = side == QLatin1String("PictureWidth");
        const QString bounds = QString::fromUtf8("16 à 8000 pixels");
        bool okEnabled = true;
        QString advice;
        std::vector<ModalAnswers::Step> steps{[&](QDialog& dialog) {
            auto* box = Named<QSpinBox>(dialog, side);
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, typed);
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            okEnabled = ok->isEnabled();
            advice = Named<QLabel>(dialog, QStringLiteral("PictureSizeAdvice"))->text();
            // Enter presses OK when it can be pressed.
            QTest::keyClick(box, Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject();
        }};
        if (taken != 0)
            steps.push_back(TypeName(folder_->path(), QStringLiteral("e")));
        ModalAnswers answers(steps);
        ChartView* chart = windows_->main.findChild<ChartView*>(QStringLiteral("Chart2"));
        const std::optional<ExportChoice> choice =
            AskPictureExport(&windows_->main, {chart}, chart, QSize(1920, 1080), folder_->path());
        QCOMPARE(answers.StepsLeft(), std::size_t{0});
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(okEnabled, taken != 0);
        if (taken == 0) {
            QCOMPARE(advice, QString::fromUtf8("%1 doit aller de %2 : corrigez-la pour exporter.")
                                 .arg(width ? QStringLiteral("La largeur") : QStringLiteral("La hauteur"), bounds));
            QVERIFY(!choice.has_value());
            return;
        }
        QCOMPARE(advice, QString::fromUtf8("Chaque côté va de %1.").arg(bounds));
        QVERIFY(choice.has_value());
        QCOMPARE(choice->size, width ? QSize(taken, 1080) : QSize(1920, taken));
        QCOMPARE(choice->path, QDir(folder_->path()).filePath(QStringLiteral("e.png")));
    }
};

QTEST_MAIN(SaveDialogsTest)
#include "test_save_dialogs.moc"
