// Guards the session report (PDF and print) against: a parameter, a distortion figure or a line
// of the table written with other number texts than the windows show (a value recomputed or
// formatted apart), the lines in another order than "Analyse des raies", a row's box state lost,
// the lesson's name missing, charts put in as pictures (no vector text, an embedded image),
// anything drawn in the margins where a printer cuts it (a chart or a table running off its
// box), more than two pages, or two for the defaults, the print path giving other pages than
// the file, and a status line that does not say what was written.
#include "shell/application.hpp"
#include "charts/chart_view.hpp"
#include "lessons/lesson_file.hpp"
#include "report/report.hpp"
#include "bench/experiments.hpp"
#include "bench/param_set.hpp"
#include "support/named_controls.hpp"
#include "support/program_windows.hpp"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

constexpr int AllOnes = -3; // every coefficient 1: dozens of strong lines, a table over two pages
constexpr int NoRequest = -2;
constexpr int Defaults = -1;

// The output of a poppler tool, or a failed test.
QByteArray Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// Text as compared: compatibility forms folded (a ligature, a narrow space) and every space and
// line break taken out, since a column layout puts them wherever it likes.
QString Squeezed(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.removeIf([](QChar c) { return c.isSpace(); });
    return folded;
}

struct ExtractedReport {
    QString text; // pdftotext -layout, whole
    int pages = 0;
};

// The whole page, or only what lies between `left` and `right` points from its left edge.
ExtractedReport Extract(const QString& pdf, int left = 0, int right = 595)
{
    ExtractedReport report;
    QStringList arguments{QStringLiteral("-layout"), pdf, QStringLiteral("-")};
    if (left > 0 || right < 595)
        arguments << QStringLiteral("-x") << QString::number(left) << QStringLiteral("-y") << QStringLiteral("0")
                  << QStringLiteral("-W") << QString::number(right - left) << QStringLiteral("-H") << QStringLiteral("842");
    report.text = QString::fromUtf8(Run(QStringLiteral("pdftotext"), arguments));
    // pdftotext ends every page with a form feed.
    report.pages = static_cast<int>(report.text.count(QLatin1Char('\f')));
    return report;
}

} // namespace

class ReportTest : public QObject, private ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdftoppm) is not installed");
        OpenWindows();
    }
    void cleanup() { CloseWindows(); }

    void holdsWhatTheWindowsShow_data()
    {
        QTest::addColumn<int>("experiment");
        QTest::newRow("aucun calcul") << NoRequest;
        QTest::newRow("défauts") << Defaults;
        QTest::newRow("tout à 1") << AllOnes;
        for (int i = 0; i < static_cast<int>(Experiments().size()); ++i)
            QTest::newRow(qPrintable(QStringLiteral("expérience %1").arg(i + 1))) << i;
    }
    void holdsWhatTheWindowsShow()
    {
        QFETCH(int, experiment);
        TForm1& main = windows_->main;
        if (experiment == AllOnes)
            for (int k = row::A0; k < row::A0 + 7; ++k)
                main.SetParamText(k, QStringLiteral("1"));
        if (experiment == Defaults || experiment == AllOnes)
            main.Apply();
        else if (experiment >= 0)
            windows_->actions.Files().RunExperiment(experiment);
        const QString path = folder_->filePath(QStringLiteral("compte rendu.pdf"));
        windows_->actions.Files().ExportReportFile(path);
        const ExtractedReport report = Extract(path);
        const QString text = Squeezed(report.text);

        QVERIFY2(report.pages >= 1 && report.pages <= 2, qPrintable(QString::number(report.pages)));
        if (experiment == Defaults)
            QCOMPARE(report.pages, 1);
        QVERIFY(text.contains(Squeezed(QString::fromUtf8("Leçon : sans leçon"))));

        // Every row: its label, then its text as the field shows it; a cleared box is said.
        int cleared = 0;
        for (int k = 1; k <= ParamCount; ++k) {
            const QString row = QString::fromUtf8(ParamLabels[static_cast<std::size_t>(k)].data()) + main.ParamText(k);
            QVERIFY2(text.contains(Squeezed(row)), qPrintable(row));
            if (k <= LastRowWithBox && !main.ParamTicked(k))
                ++cleared;
        }
        QCOMPARE(static_cast<int>(text.count(Squeezed(QString::fromUtf8("(décochée)")))), cleared);

        // The distortion figures and their definitions, line by line as the window shows them:
        // across the page, or beside the line table (what lies right of 360 points, 127 mm, read
        // alone, where its lines are not interleaved with the table's).
        const QString figures = Named<QLabel>(windows_->lineAnalysis, QStringLiteral("DistortionLabel"))->text();
        const QString right = Squeezed(Extract(path, 360).text);
        for (const QString& line : figures.split(QLatin1Char('\n')))
            QVERIFY2(text.contains(Squeezed(line)) || right.contains(Squeezed(line)), qPrintable(line));

        // The strongest lines as the table shows them, in its order, as many as the report says:
        // the table's part of the page read alone (left of 360 points), each row's frequency, then
        // the words of its origin (which may wrap under it), its predicted and measured amplitudes.
        const auto* table = Named<QTableWidget>(windows_->lineAnalysis, QStringLiteral("LineTable"));
        if (experiment != NoRequest) {
            const QString left = Squeezed(Extract(path, 0, 360).text);
            const QRegularExpression count(QString::fromUtf8("Raieslesplusfortes:(\\d+)sur(\\d+)prévues"));
            const QRegularExpressionMatch match = count.match(left);
            QVERIFY(match.hasMatch());
            QCOMPARE(match.captured(2).toInt(), table->rowCount());
            const int shown = match.captured(1).toInt();
            QVERIFY(shown >= 1);
            qsizetype from = match.capturedEnd();
            for (int r = 0; r < shown; ++r) {
                const QString where = QStringLiteral("rangée %1 : ").arg(r);
                const qsizetype at = left.indexOf(Squeezed(table->item(r, 0)->text()), from);
                QVERIFY2(at >= 0, qPrintable(where + table->item(r, 0)->text()));
                qsizetype next = at;
                for (const QString& word : table->item(r, 1)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    next = left.indexOf(Squeezed(word), next);
                    QVERIFY2(next >= 0, qPrintable(where + table->item(r, 1)->text()));
                }
                next = at;
                for (int c : {2, 3}) {
                    next = left.indexOf(Squeezed(table->item(r, c)->text()), next);
                    QVERIFY2(next >= 0, qPrintable(where + table->item(r, c)->text()));
                }
                from = at + 1;
            }
        }

        // The charts as vectors: their titles and axis titles are text, and no picture is embedded.
        for (const ChartView* chart : {&main.TimeChart(), &main.SpectrumChart(), &main.ResponseChart()}) {
            QVERIFY2(text.contains(Squeezed(chart->Title())), qPrintable(chart->Title()));
            QVERIFY2(text.contains(Squeezed(chart->XAxisTitle())), qPrintable(chart->XAxisTitle()));
        }
        const QByteArray images = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        QCOMPARE(images.count('\n'), 2); // the list's two header lines, no picture

        // Nothing in the margins: every page rendered, its 14 mm edges white.
        const QString prefix = folder_->filePath(QStringLiteral("page"));
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), path, prefix});
        for (int page = 1; page <= report.pages; ++page) {
            const QString name = QStringLiteral("%1-%2.png").arg(prefix).arg(page);
            QImage image(name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.size(), QSize(496, 702)); // A4 at 60 dpi, portrait
            const int edge = qRound(14.0 / 25.4 * 60.0);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const bool margin = x < edge || y < edge || x >= image.width() - edge || y >= image.height() - edge;
                    if (margin && qGray(image.pixel(x, y)) < 250)
                        QFAIL(qPrintable(QStringLiteral("page %1 : point %2, %3 dans la marge").arg(page).arg(x).arg(y)));
                }
        }

        // The status line names the file and its pages.
        const QString status = Named<QLabel>(main, QStringLiteral("StatusLine"))->text();
        QVERIFY2(status.contains(QDir::toNativeSeparators(path)), qPrintable(status));
        QVERIFY2(status.contains(report.pages == 1 ? QStringLiteral("(1 page)") : QStringLiteral("(2 pages)")), qPrintable(status));
    }

    // The lesson last saved or opened names the report.
    void namesTheLesson()
    {
        const QString lesson = folder_->filePath(QString::fromUtf8("acoustique séance 3.json"));
        windows_->actions.Files().SaveLessonFile(lesson);
        const QString path = folder_->filePath(QStringLiteral("r.pdf"));
        windows_->actions.Files().ExportReportFile(path);
        QVERIFY(Squeezed(Extract(path).text).contains(Squeezed(QString::fromUtf8("Leçon : acoustique séance 3.json"))));
    }

    // Printing gives the file's pages: the printer here writes a PDF of its own.
    void printsTheSamePages()
    {
        windows_->actions.Files().RunExperiment(4);
        const QString file = folder_->filePath(QStringLiteral("fichier.pdf"));
        windows_->actions.Files().ExportReportFile(file);
        QPrinter printer(QPrinter::HighResolution);
        PrepareReportPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = folder_->filePath(QStringLiteral("imprimé.pdf"));
        printer.setOutputFileName(printed);
        const int pages = PrintReport(windows_->actions.Files().ReportNow(), printer);
        const ExtractedReport fromFile = Extract(file);
        const ExtractedReport fromPrinter = Extract(printed);
        QCOMPARE(fromPrinter.pages, pages);
        QCOMPARE(fromPrinter.pages, fromFile.pages);
        // The same text but for the minute of the date, which may have turned.
        const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d"));
        QCOMPARE(Squeezed(fromPrinter.text).remove(time), Squeezed(fromFile.text).remove(time));
    }
};

QTEST_MAIN(ReportTest)
#include "test_report.moc"
