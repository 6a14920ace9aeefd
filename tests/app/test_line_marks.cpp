// Guards "Affichage → Raies prévues" and the highlight of a selected line: the entry off at the
// first start, remembered, and placed beside "Analyse des raies…"; no marks while it is off;
// after an apply one mark per predicted line at its frequency and predicted amplitude, and in
// the level view at ToDbv of it; each name the origin of the largest share and the count of the
// others ("f3 + 31 autres" at 880 Hz of the default tones, where 2f1 and 2f2−f1 fall too),
// a tooltip listing those products, a click opening the name in its place on them and a second
// one closing it; a mark at NaN or
// infinity left out; the marks in a picture of the chart; names that never cover one another
// nor leave the plotting area, opened or not, at the window's size, zoomed in, in the level view and in a
// small window; and the highlight following the table's selection, going with the next
// request, and coming back when the same row is selected again.
#include "shell/application.hpp"
#include "charts/chart_view.hpp"
#include "analysis/db_scale.hpp"
#include "widgets/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QAction>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

// The origins a label names: the dominant one of a closed name ("f3 + 31 autres"), every line's
// origin of an opened one ("f3 : 0,563 V").
QStringList NamedOrigins(const PlacedLabel& label)
{
    if (!label.opened)
        return {label.name.section(QStringLiteral(" + "), 0, 0)};
    QStringList names;
    for (const QString& line : label.name.split(QLatin1Char('\n')))
        names << line.section(QStringLiteral(" : "), 0, 0);
    return names;
}

bool AnyLabelContains(const std::vector<PlacedLabel>& labels, const QString& name)
{
    for (const PlacedLabel& label : labels)
        if (NamedOrigins(label).contains(name))
            return true;
    return false;
}

void CheckApart(const std::vector<PlacedLabel>& labels, const QRectF& area)
{
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QVERIFY2(area.contains(labels[i].box), qPrintable(labels[i].name));
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].box.intersects(labels[j].box), qPrintable(labels[i].name + " / " + labels[j].name));
    }
}

} // namespace

class LineMarksTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        OpenWindows();
    }
    void cleanup() { CloseWindows(); }

    void entryIsOffAtFirstStartThenRemembered()
    {
        QAction* entry = Entry(windows_->main, "PredictedLinesEntry");
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->isChecked());
        QCOMPARE(entry->text(), QString::fromUtf8("Raie&s prévues"));
        const QList<QAction*> actions = Menu(windows_->main, "ViewMenu")->actions();
        QCOMPARE(actions.indexOf(entry) + 1, actions.indexOf(Entry(windows_->main, "LineAnalysisEntry")));

        entry->setChecked(true);
        windows_.reset();
        windows_ = std::make_unique<ApplicationWindows>();
        QVERIFY(Entry(windows_->main, "PredictedLinesEntry")->isChecked());
    }

    void marksFollowTheEntryAndTheAnalysis()
    {
        ChartView& chart = *Named<ChartView>(windows_->main, "Chart3");
        windows_->main.Apply();
        QVERIFY(chart.LineMarks().empty());

        Entry(windows_->main, "PredictedLinesEntry")->setChecked(true);
        const std::vector<SpectralLine>& lines = windows_->main.Analysis()->prediction.lines;
        QCOMPARE(chart.LineMarks().size(), lines.size());
        for (const SpectralLine& line : lines) {
            const auto mark = std::find_if(chart.LineMarks().begin(), chart.LineMarks().end(),
                                           [&](const LineMark& m) { return m.x == line.frequency; });
            QVERIFY(mark != chart.LineMarks().end());
            QCOMPARE(mark->y, std::abs(line.amplitude));
            // The origin of the largest share first, then how many others.
            const auto dominant = std::max_element(line.origins.begin(), line.origins.end(),
                                                   [](const LineOrigin& a, const LineOrigin& b) { return a.size < b.size; });
            QVERIFY2(mark->name.startsWith(QString::fromStdString(dominant->name)), qPrintable(mark->name));
            if (line.origins.size() > 1)
                QVERIFY2(mark->name.endsWith(QStringLiteral(" + %1 %2").arg(line.origins.size() - 1).arg(
                             line.origins.size() == 2 ? QStringLiteral("autre") : QStringLiteral("autres"))),
                         qPrintable(mark->name));
            else
                QVERIFY(mark->detail.isEmpty());
            if (line.frequency == 880.0)
                QCOMPARE(mark->name, QStringLiteral("f3 + 31 autres"));
        }

        // The next request brings its own lines: one tone only.
        ParamRow(windows_->main, row::Frequency2).box->setChecked(false);
        ParamRow(windows_->main, row::Frequency3).box->setChecked(false);
        ParamRow(windows_->main, row::Frequency4).box->setChecked(false);
        windows_->main.Apply();
        QCOMPARE(chart.LineMarks().size(), windows_->main.Analysis()->prediction.lines.size());
        for (const LineMark& mark : chart.LineMarks())
            QVERIFY2(std::fmod(mark.x, 440.0) == 0.0, qPrintable(mark.name));

        Entry(windows_->main, "PredictedLinesEntry")->setChecked(false);
        QVERIFY(chart.LineMarks().empty());
        windows_->main.Apply();
        QVERIFY(chart.LineMarks().empty());
    }

    void theLevelViewMovesTheMarksToDbv()
    {
        ChartView& chart = *Named<ChartView>(windows_->main, "Chart3");
        Entry(windows_->main, "PredictedLinesEntry")->setChecked(true);
        windows_->main.Apply();
        for (bool level : {false, true, false}) {
            chart.SetLevelView(level);
            const std::vector<QPointF> points = chart.LineMarkPoints();
            QCOMPARE(points.size(), chart.LineMarks().size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                QCOMPARE(points[i].x(), chart.LineMarks()[i].x);
                QCOMPARE(points[i].y(), level ? ToDbv(chart.LineMarks()[i].y) : chart.LineMarks()[i].y);
            }
        }
    }

    void namesNeverOverlap_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("level");
        QTest::addColumn<double>("xMax"); // Hz; 0 keeps the whole view
        QTest::addColumn<double>("yZoom"); // vertical wheel factor around the axis; 1 keeps the range
        // Whether 2f1, f1+f2 and 2f2−f1 must be named: not where their marks leave the view, nor
        // in the whole level view, where every line stands high and the first 3 kHz hold them all.
        QTest::addColumn<bool>("classNames");
        QTest::newRow("whole view") << QSize(1600, 900) << false << 0.0 << 1.0 << true;
        QTest::newRow("zoomed on the lines") << QSize(1600, 900) << false << 3000.0 << 1.0 << true;
        QTest::newRow("zoomed on both axes") << QSize(1600, 900) << false << 3000.0 << 0.2 << false;
        QTest::newRow("level view") << QSize(1600, 900) << true << 0.0 << 1.0 << false;
        QTest::newRow("level view zoomed") << QSize(1600, 900) << true << 3000.0 << 1.0 << true;
        QTest::newRow("small window") << QSize(1000, 700) << false << 0.0 << 1.0 << false;
    }
    void namesNeverOverlap()
    {
        QFETCH(QSize, window);
        QFETCH(bool, level);
        QFETCH(double, xMax);
        QFETCH(double, yZoom);
        QFETCH(bool, classNames);
        TForm1& main = windows_->main;
        main.show();
        main.setGeometry(QRect(QPoint(0, 0), window));
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCoreApplication::processEvents();
        Entry(windows_->main, "PredictedLinesEntry")->setChecked(true);
        main.Apply();
        ChartView& chart = *Named<ChartView>(main, "Chart3");
        chart.SetLevelView(level);
        if (xMax > 0.0) {
            // Fit to the lines, then a rectangle over [0, xMax] as a right drag makes it.
            const QRect area = chart.PlotArea();
            const int right = static_cast<int>(std::lround(area.left() + (xMax - chart.XMin()) / (chart.XMax() - chart.XMin()) * area.width()));
            chart.ZoomToPixelRect(area.left(), area.top(), right, area.bottom());
        }
        if (yZoom != 1.0)
            chart.ZoomAxes(Qt::Vertical, yZoom, chart.PlotArea().bottomLeft());
        chart.ReplotNow();

        std::vector<PlacedLabel> labels = chart.LineLabels();
        QVERIFY(labels.size() >= 3);
        const QRectF area = chart.PlotArea();
        CheckApart(labels, area);
        if (classNames) {
            // f1+f2 leads its line; 2f1 and 2f2−f1 fall under f3 at 880 Hz, whose name a click
            // opens in its place, clear of the others (which may leave a neighbour unnamed).
            QVERIFY(AnyLabelContains(labels, QStringLiteral("f1+f2")));
            const auto at880 = std::find_if(labels.begin(), labels.end(), [](const PlacedLabel& l) { return l.x == 880.0; });
            QVERIFY(at880 != labels.end());
            QCOMPARE(at880->name, QStringLiteral("f3 + 31 autres"));
            // The pointer on the name shows the list as a tooltip.
            QWidget* plot = chart.findChild<QWidget*>(QStringLiteral("ChartPlot"));
            QHelpEvent tip(QEvent::ToolTip, at880->box.center().toPoint(), plot->mapToGlobal(at880->box.center().toPoint()));
            QCoreApplication::sendEvent(plot, &tip);
            QVERIFY2(QToolTip::text().startsWith(QStringLiteral("f3 : ")), qPrintable(QToolTip::text()));
            QVERIFY(QToolTip::text().contains(QString::fromUtf8("\n2f1 : ")));
            QToolTip::hideText();
            QTest::mouseClick(chart.findChild<QWidget*>(QStringLiteral("ChartPlot")), Qt::LeftButton, {},
                              at880->box.center().toPoint());
            chart.ReplotNow();
            labels = chart.LineLabels();
            CheckApart(labels, area);
            const auto opened = std::find_if(labels.begin(), labels.end(), [](const PlacedLabel& l) { return l.opened; });
            QVERIFY(opened != labels.end());
            QCOMPARE(opened->x, 880.0);
            for (const char* name : {"f3", "2f1", "2f2−f1"})
                QVERIFY2(NamedOrigins(*opened).contains(QString::fromUtf8(name)), qPrintable(opened->name));
            // A second click closes it.
            QTest::mouseClick(chart.findChild<QWidget*>(QStringLiteral("ChartPlot")), Qt::LeftButton, {},
                              opened->box.center().toPoint());
            chart.ReplotNow();
            labels = chart.LineLabels();
            QVERIFY(std::none_of(labels.begin(), labels.end(), [](const PlacedLabel& l) { return l.opened; }));
        }
    }

    void aMarkOffTheNumbersIsLeftOut()
    {
        ChartView chart(QStringLiteral("spectre"));
        chart.AddSeries(clRed);
        chart.SetLineMarks({{440.0, 0.5, QStringLiteral("f1")},
                            {std::nan(""), 0.1, QStringLiteral("a")},
                            {880.0, std::numeric_limits<double>::infinity(), QStringLiteral("b")},
                            {660.0, 0.7, QStringLiteral("f2")}});
        QCOMPARE(chart.LineMarks().size(), std::size_t{2});
        // Strongest first.
        QCOMPARE(chart.LineMarks().front().name, QStringLiteral("f2"));
    }

    void aPictureOfTheChartShowsTheMarks()
    {
        ChartView chart(QStringLiteral("spectre"));
        chart.AddSeries(clRed);
        Trace trace;
        for (int i = 0; i <= 1000; ++i)
            trace.Add(i, i == 440 ? 0.5 : 0.0, {}, clRed);
        chart.ShowTrace(0, trace);
        const auto markPixels = [&chart] {
            const QImage image = chart.ToImage(QSize(800, 400));
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += c.blue() > 100 && c.red() < 80 && c.green() < 110; // the marks' dark blue
                }
            return count;
        };
        QCOMPARE(markPixels(), 0);
        chart.SetLineMarks({{440.0, 0.5, QStringLiteral("f1")}});
        QVERIFY(markPixels() > 10);
    }

    void theHighlightFollowsTheSelection()
    {
        ChartView& chart = *Named<ChartView>(windows_->main, "Chart3");
        LineAnalysisWindow& table = windows_->lineAnalysis;
        Entry(windows_->main, "PredictedLinesEntry")->setChecked(true);
        windows_->main.Apply();
        QVERIFY(!chart.HighlightedLine());

        for (int row : {2, 0, 5}) {
            Named<QTableWidget>(table, "LineTable")->setCurrentCell(row, 0);
            QCOMPARE(chart.HighlightedLine(), std::optional<double>(table.RowFrequency(row)));
            // The ring stands on the line's mark.
            const std::optional<QPointF> ring = chart.HighlightPoint();
            QVERIFY(ring);
            QCOMPARE(ring->x(), table.RowFrequency(row));
            const auto mark = std::find_if(chart.LineMarks().begin(), chart.LineMarks().end(),
                                           [&](const LineMark& m) { return m.x == ring->x(); });
            QVERIFY(mark != chart.LineMarks().end());
            QCOMPARE(ring->y(), mark->y);
            QVERIFY(chart.accessibleDescription().contains(QString::fromUtf8("raie mise en évidence")));
        }

        // A new analysis: the line may no longer be there, so the highlight goes.
        ParamRow(windows_->main, row::Frequency1).field->setText(QStringLiteral("500"));
        windows_->main.Apply();
        QVERIFY(!chart.HighlightedLine());
        QVERIFY(!chart.HighlightPoint());
        QVERIFY(!chart.accessibleDescription().contains(QString::fromUtf8("raie mise en évidence")));
        // Selecting the row that was current before highlights it again.
        Named<QTableWidget>(table, "LineTable")->setCurrentCell(5, 0);
        QCOMPARE(chart.HighlightedLine(), std::optional<double>(table.RowFrequency(5)));

        // Without the marks the ring stands on the spectrum itself.
        Entry(windows_->main, "PredictedLinesEntry")->setChecked(false);
        Named<QTableWidget>(table, "LineTable")->setCurrentCell(0, 0);
        QVERIFY(chart.HighlightPoint());
        QCOMPARE(chart.HighlightPoint()->x(), table.RowFrequency(0));
    }

};

QTEST_MAIN(LineMarksTest)
#include "test_line_marks.moc"
