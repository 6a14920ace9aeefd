// Guards what a chart does with a new trace, now that it writes the points over the graph's own
// storage, finds their ranges on the way and skips the drawing of an unchanged chart:
// - the axes end where QCustomPlot's own rescaleAxes puts them on the same points, in every
//   case that takes a branch of its own (later series only enlarging, one point, constant
//   values centred on the span shown before, an emptied series, NaN values at the ends, the
//   level view's floor, the marks' headroom);
// - a chart that showed longer, shorter or other traces draws the same picture as a fresh one;
// - a trace shown again draws nothing, a changed one (or another decimal separator) draws again;
//   so do the samples' marks, which every request sets again.
#include "charts/chart_view.hpp"
#include "analysis/db_scale.hpp"
#include "core/number_text.hpp"

#include <QEvent>
#include <QImage>
#include <QtTest>
#include <qcustomplot.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Points {
    std::vector<double> xs, ys;
};

Trace ToTrace(const Points& points)
{
    Trace trace;
    for (std::size_t i = 0; i < points.xs.size(); ++i)
        trace.Add(points.xs[i], points.ys[i], {}, clRed);
    return trace;
}

Points Ramp(int count, double x0, double dx, double y0, double dy)
{
    Points p;
    for (int i = 0; i < count; ++i) {
        p.xs.push_back(x0 + dx * i);
        p.ys.push_back(y0 + dy * i);
    }
    return p;
}

// One trace shown in one series; the steps of a case are shown in order.
struct Step {
    int series;
    Points points;
};

std::unique_ptr<ChartView> MakeChart(int seriesCount)
{
    auto chart = std::make_unique<ChartView>(QStringLiteral("essai"));
    chart->SetQuantities({QStringLiteral("temps"), QStringLiteral("s")}, {QStringLiteral("amplitude"), QStringLiteral("V")});
    chart->SetLevelQuantity({QStringLiteral("niveau"), QStringLiteral("dBV")});
    for (int i = 0; i < seriesCount; ++i)
        chart->AddSeries(i == 0 ? clRed : clBlue);
    chart->resize(500, 300);
    return chart;
}

// Counts the paints of a chart's plot.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(ChartView& chart)
    {
        for (QWidget* plot : chart.findChildren<QWidget*>(QStringLiteral("ChartPlot")))
            plot->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(std::vector<LineMark>)

class ChartRedrawTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SetDecimalSeparator(','); }

    void axesAsQCustomPlotFitsThem_data()
    {
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<bool>("level");
        QTest::addColumn<std::vector<LineMark>>("marks");
        const Points wave = Ramp(50, 0.0, 0.02, -1.0, 0.06);
        QTest::newRow("one series") << std::vector<Step>{{0, wave}} << false << std::vector<LineMark>{};
        QTest::newRow("second series wider: both axes grow")
            << std::vector<Step>{{0, wave}, {1, Ramp(80, -0.5, 0.05, -3.0, 0.05)}} << false << std::vector<LineMark>{};
        QTest::newRow("second series inside: the first's ranges stay")
            << std::vector<Step>{{0, wave}, {1, Ramp(10, 0.1, 0.01, 0.0, 0.01)}} << false << std::vector<LineMark>{};
        QTest::newRow("first series shown again after the second")
            << std::vector<Step>{{0, wave}, {1, Ramp(10, 2.0, 0.5, 4.0, 0.5)}, {0, Ramp(30, 0.0, 0.1, 0.0, -0.2)}}
            << false << std::vector<LineMark>{};
        QTest::newRow("one point: the default span centred on it")
            << std::vector<Step>{{0, Points{{1.5}, {2.5}}}} << false << std::vector<LineMark>{};
        QTest::newRow("constant values: the span shown before, centred")
            << std::vector<Step>{{0, wave}, {0, Ramp(40, 0.0, 0.25, 0.5, 0.0)}} << false << std::vector<LineMark>{};
        QTest::newRow("first series emptied, second shown")
            << std::vector<Step>{{0, wave}, {0, Points{}}, {1, Ramp(20, 3.0, 0.1, 1.0, 0.1)}} << false << std::vector<LineMark>{};
        QTest::newRow("NaN values at both ends leave their keys out")
            << std::vector<Step>{{0, Points{{-5.0, 0.0, 1.0, 2.0, 9.0}, {NaN, 0.5, NaN, -0.25, NaN}}}} << false
            << std::vector<LineMark>{};
        QTest::newRow("level view with silent points at the floor")
            << std::vector<Step>{{0, Points{{0.0, 1.0, 2.0, 3.0}, {0.0, 0.5, -2.0, 1e-12}}}} << true << std::vector<LineMark>{};
        QTest::newRow("marks above the trace: headroom")
            << std::vector<Step>{{0, Ramp(100, 0.0, 10.0, 0.0, 0.001)}} << false
            << std::vector<LineMark>{{200.0, 0.4, QStringLiteral("f1")}, {400.0, -0.05, QString()}};
        QTest::newRow("marks in the level view")
            << std::vector<Step>{{0, Ramp(100, 0.0, 10.0, 0.001, 0.001)}} << true
            << std::vector<LineMark>{{200.0, 0.4, QStringLiteral("f1")}};
    }
    void axesAsQCustomPlotFitsThem()
    {
        QFETCH(std::vector<Step>, steps);
        QFETCH(bool, level);
        QFETCH(std::vector<LineMark>, marks);
        auto chart = MakeChart(2);
        chart->SetLevelView(level);
        chart->SetLineMarks(marks);
        // The reference: QCustomPlot's own rescaling over the same points, series after series
        // as the chart fits them after each trace.
        QCustomPlot reference;
        QCPGraph* graphs[] = {reference.addGraph(), reference.addGraph()};
        const auto shown = [&](double y) { return level ? ToDbv(y) : y; };
        for (const Step& step : steps) {
            chart->ShowTrace(step.series, ToTrace(step.points));
            QVector<double> keys(step.points.xs.begin(), step.points.xs.end());
            QVector<double> values;
            for (double y : step.points.ys)
                values.push_back(shown(y));
            graphs[step.series]->setData(keys, values, true);
            for (int i = 0; i < 2; ++i)
                graphs[i]->rescaleAxes(i > 0);
            QCPRange range = reference.yAxis->range();
            double headroom = 0.0;
            if (!marks.empty()) {
                double highest = -std::numeric_limits<double>::infinity();
                for (const LineMark& mark : marks)
                    highest = std::max(highest, level ? ToDbv(mark.y) : std::fabs(mark.y));
                range.upper = std::max(range.upper, highest);
                headroom = 0.08; // the marks' headroom
            }
            if (level)
                headroom = std::max(headroom, 0.1); // room above the highest peak in dBV
            if (headroom > 0.0) {
                range.upper += (range.upper - range.lower) * headroom;
                reference.yAxis->setRange(range);
            }
            const double expected[] = {reference.xAxis->range().lower, reference.xAxis->range().upper,
                                       reference.yAxis->range().lower, reference.yAxis->range().upper};
            const double got[] = {chart->XMin(), chart->XMax(), chart->YMin(), chart->YMax()};
            for (int k = 0; k < 4; ++k)
                QVERIFY2(got[k] == expected[k], qPrintable(QStringLiteral("bound %1: %2 instead of %3")
                                                               .arg(k).arg(got[k], 0, 'g', 17).arg(expected[k], 0, 'g', 17)));
        }
    }

    void reusedChartDrawsAsAFreshOne_data()
    {
        QTest::addColumn<std::vector<Step>>("before");
        QTest::addColumn<bool>("level");
        QTest::newRow("longer trace before") << std::vector<Step>{{0, Ramp(900, -0.2, 0.001, 2.0, -0.004)}} << false;
        QTest::newRow("shorter trace before") << std::vector<Step>{{0, Ramp(30, 0.0, 0.01, 0.0, 0.01)}} << false;
        QTest::newRow("same count, other points") << std::vector<Step>{{0, Ramp(400, 0.1, 0.002, 1.0, -0.003)}} << false;
        QTest::newRow("same count, level view") << std::vector<Step>{{0, Ramp(400, 0.1, 0.002, 1.0, -0.003)}} << true;
        QTest::newRow("empty before") << std::vector<Step>{{0, Points{}}} << false;
    }
    void reusedChartDrawsAsAFreshOne()
    {
        QFETCH(std::vector<Step>, before);
        QFETCH(bool, level);
        Points wave;
        for (int i = 0; i < 400; ++i) {
            wave.xs.push_back(i * 0.001);
            wave.ys.push_back(std::sin(i * 0.05) * (i % 7 == 0 ? 0.2 : 1.0));
        }
        auto reused = MakeChart(1);
        reused->SetLevelView(level);
        for (const Step& step : before)
            reused->ShowTrace(step.series, ToTrace(step.points));
        reused->ShowTrace(0, ToTrace(wave));
        auto fresh = MakeChart(1);
        fresh->SetLevelView(level);
        fresh->ShowTrace(0, ToTrace(wave));
        QCOMPARE(reused->PointCount(0), 400);
        QVERIFY(reused->ToImage(QSize(500, 300)) == fresh->ToImage(QSize(500, 300)));
    }

    void onlyAChangeDrawsAgain()
    {
        auto chart = MakeChart(1);
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        // A replot only asks for a paint, which may come at the event loop's next pass.
        const auto drawPending = [] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        const Trace first = ToTrace(Ramp(200, 0.0, 0.01, -1.0, 0.01));
        chart->ShowTrace(0, first);
        drawPending();
        PaintCounter counter(*chart);
        const auto paintsAfter = [&](const Trace& trace) {
            counter.paints = 0;
            chart->ShowTrace(0, trace);
            drawPending();
            return counter.paints;
        };
        QCOMPARE(paintsAfter(first), 0);
        Trace changed = ToTrace(Ramp(200, 0.0, 0.01, -1.0, 0.01));
        changed.Add(2.0, 5.0, {}, clRed);
        QVERIFY(paintsAfter(changed) > 0);
        QCOMPARE(paintsAfter(changed), 0);
        // The tick labels follow the decimal separator even when the points stay.
        SetDecimalSeparator('.');
        QVERIFY(paintsAfter(changed) > 0);
        QCOMPARE(paintsAfter(changed), 0);
        const auto paintsAfterMarks = [&](const SampleMarks& marks) {
            counter.paints = 0;
            chart->SetSampleMarks(0, marks);
            drawPending();
            return counter.paints;
        };
        const SampleMarks stems{SampleDrawing::Stems, QString::fromUtf8("échantillons"), {}};
        QVERIFY(paintsAfterMarks(stems) > 0);
        QCOMPARE(paintsAfterMarks(stems), 0);
        QCOMPARE(paintsAfter(changed), 0);
        QVERIFY(paintsAfterMarks({SampleDrawing::Dots, QString::fromUtf8("échantillons"), {}}) > 0);
    }
};

QTEST_MAIN(ChartRedrawTest)
#include "test_chart_redraw.moc"
