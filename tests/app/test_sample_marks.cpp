// Guards the samples marked on the zoomed time chart against: samples missing at the edges of
// the view or drawn beyond them, dots at the wrong instants or with values that are not the
// input's cosines (or the output's curve of them), the held form drawn with slopes instead of
// steps, the interpolated form not joining its samples by straight lines, output samples at fe
// after a resample that made them at fr, marks shown while the samples are too close to be told
// apart, names of the wrong form in the chart's description, names cut off a narrow chart's
// colour key, and anything of them left on the chart zoomed out, which must look as it always did.
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "support/named_controls.hpp"
#include "support/program_windows.hpp"

#include <QImage>
#include <QSplitter>
#include <QtTest>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

constexpr double Fe = 8000.0;  // row 16
constexpr double Fr = 20000.0; // row 17: two and a half resamples a sample
constexpr int Points = 1024;   // row 18
constexpr double Tolerance = 1e-9;

// The input the rows below set: 0.8 V at 440 Hz and 0.5 V at 660 Hz with a phase of 30°,
// tones 3 and 4 unticked.
double Input(double t)
{
    const double pi = std::numbers::pi;
    return 0.8 * std::cos(2 * pi * 440 * t) + 0.5 * std::cos(2 * pi * 660 * t + pi / 6);
}

// The curve the rows set: f(x) = x + 0.5 x².
double Curve(double x)
{
    return x + 0.5 * x * x;
}

enum class Request { Apply, Staircase, Interpolated };

// The output's sample i as the request makes it, worked from the formulas: at fe through the
// curve, or at fr held from the last input sample or on the straight line to the next one.
double Output(Request request, int i)
{
    if (request == Request::Apply)
        return Curve(Input(i / Fe));
    const long long k = static_cast<long long>(i) * static_cast<long long>(Fe) / static_cast<long long>(Fr);
    const double y0 = Input(k / Fe);
    if (request == Request::Staircase)
        return y0;
    const double y1 = Input((k + 1) / Fe);
    return y0 + (y1 - y0) * (i / Fr - k / Fe) * Fe;
}

double OutputRate(Request request)
{
    return request == Request::Apply ? Fe : Fr;
}

// The sample numbers whose instants n / rate stand within [lower, upper], among `count`.
std::vector<int> SamplesIn(double rate, double lower, double upper, int count)
{
    std::vector<int> n;
    for (int i = 0; i < count; ++i)
        if (i / rate >= lower && i / rate <= upper)
            n.push_back(i);
    return n;
}

void CompareDots(const std::vector<QPointF>& dots, const std::vector<int>& numbers, double rate,
                 const std::function<double(int)>& value)
{
    QCOMPARE(dots.size(), numbers.size());
    for (std::size_t j = 0; j < dots.size(); ++j) {
        QVERIFY2(std::abs(dots[j].x() - numbers[j] / rate) < 1e-12, qPrintable(QString::number(j)));
        QVERIFY2(std::abs(dots[j].y() - value(numbers[j])) < Tolerance, qPrintable(QString::number(j)));
    }
}

} // namespace

Q_DECLARE_METATYPE(Request)

class SampleMarksTest : public QObject, private testing::OneWindow<TForm1> {
    Q_OBJECT

private:
    ChartView& Chart() { return *Named<ChartView>(*form_, "Chart2"); }

    void Run(Request request)
    {
        const struct {
            int row;
            const char* text;
        } texts[] = {{1, "0"},   {2, "1"},   {3, "0,5"}, {4, "0"},  {5, "0"},    {6, "0"},     {7, "0"},
                     {8, "440"}, {9, "660"}, {10, "0,8"}, {11, "0,5"}, {12, "0"}, {13, "30"},
                     {16, "8000"}, {17, "20000"}, {18, "1024"}};
        for (const auto& t : texts)
            form_->SetParamText(t.row, QString::fromUtf8(t.text));
        form_->SetParamTicked(14, false);
        form_->SetParamTicked(15, false);
        if (request == Request::Apply) {
            form_->Apply();
        } else {
            form_->SetCurveFormIndex(request == Request::Staircase ? 0 : 1);
            form_->Resample();
        }
    }

    // Zooms the chart onto about [from, to] seconds through its pixels, as drags would: a pixel
    // of the whole view is a tenth of the narrowest span, hence a second drag at the finer scale.
    void ZoomOnto(double from, double to)
    {
        for (int drag = 0; drag < 2; ++drag) {
            const QRect plot = Chart().PlotArea();
            const double x0 = Chart().XAt(plot.left());
            const double perPixel = Chart().XAt(plot.left() + 1) - x0;
            const int left = plot.left() + static_cast<int>(std::lround((from - x0) / perPixel));
            const int right = plot.left() + static_cast<int>(std::lround((to - x0) / perPixel));
            Chart().ZoomToPixelRect(left, plot.top(), right, plot.bottom());
        }
    }

private slots:
    void init()
    {
        OpenForm();
        form_->resize(800, form_->height());
        Named<QSplitter>(*form_, "Splitter1")->setSizes({300, form_->height() - 303});
        QApplication::processEvents();
        QCOMPARE(Chart().size(), QSize(600, 300));
    }
    void cleanup() { CloseForm(); }

    // On a plot some 540 pixels wide, 1/fe = 125 µs and 1/fr = 50 µs: over 2.5 ms they stand
    // 27 and 11 pixels apart, over 8 ms 8 and 3, over 40 ms 2 and under 1.
    void samplesInView_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<double>("span");
        QTest::addColumn<bool>("inputShown");
        QTest::addColumn<bool>("outputShown");
        QTest::addColumn<QString>("names"); // as the chart's description lists them
        const QString fe = QString::fromUtf8("échantillons à fe");
        QTest::newRow("apply, 2.5 ms: the output's samples at fe")
            << Request::Apply << 2.5e-3 << true << true << fe + QString::fromUtf8(", échantillons de sortie à fe");
        QTest::newRow("staircase, 2.5 ms") << Request::Staircase << 2.5e-3 << true << true
                                           << fe + QString::fromUtf8(", paliers (escalier), échantillons à fr");
        QTest::newRow("interpolated, 2.5 ms") << Request::Interpolated << 2.5e-3 << true << true
                                              << fe + QString::fromUtf8(", segments (interpolée), échantillons à fr");
        QTest::newRow("staircase, 8 ms: resamples too close") << Request::Staircase << 8e-3 << true << false << fe;
        QTest::newRow("apply, 8 ms") << Request::Apply << 8e-3 << true << true
                                     << fe + QString::fromUtf8(", échantillons de sortie à fe");
        QTest::newRow("interpolated, 40 ms: nothing apart") << Request::Interpolated << 40e-3 << false << false << QString();
        QTest::newRow("apply, 40 ms") << Request::Apply << 40e-3 << false << false << QString();
    }
    void samplesInView()
    {
        QFETCH(Request, request);
        QFETCH(double, span);
        QFETCH(bool, inputShown);
        QFETCH(bool, outputShown);
        QFETCH(QString, names);
        Run(request);
        const double centre = 0.02;
        ZoomOnto(centre - span / 2, centre + span / 2);
        const double lower = Chart().XMin();
        const double upper = Chart().XMax();
        QVERIFY(std::abs(upper - lower - span) < span * 0.02);

        QCOMPARE(Chart().SamplesShown(0), inputShown);
        QCOMPARE(Chart().SamplesShown(1), outputShown);
        const QString marked = QString::fromUtf8("marqués : ") + names;
        QCOMPARE(Chart().accessibleDescription().contains(marked), !names.isEmpty());
        QVERIFY(names.isEmpty() || Chart().accessibleDescription().endsWith(marked));
        if (inputShown)
            CompareDots(Chart().SampleDots(0), SamplesIn(Fe, lower, upper, Points), Fe, [](int k) { return Input(k / Fe); });
        else
            QVERIFY(Chart().SampleDots(0).empty());
        QVERIFY(Chart().SampleLine(0).empty()); // the input keeps its own line

        const double rate = OutputRate(request);
        const std::vector<int> numbers = SamplesIn(rate, lower, upper, Points);
        const auto output = [request](int i) { return Output(request, i); };
        if (!outputShown) {
            QVERIFY(Chart().SampleDots(1).empty());
            QVERIFY(Chart().SampleLine(1).empty());
            return;
        }
        CompareDots(Chart().SampleDots(1), numbers, rate, output);
        const std::vector<QPointF> line = Chart().SampleLine(1);
        if (request == Request::Apply) {
            QVERIFY(line.empty()); // the output keeps its own line
            return;
        }
        // From the sample before the view to the one after it, so that the line meets both edges.
        const int from = numbers.front() - 1;
        const int to = numbers.back() + 1;
        std::vector<QPointF> expected;
        for (int i = from; i <= to; ++i) {
            // Held: at each instant but the first the step rises from the value before.
            if (request == Request::Staircase && i > from)
                expected.emplace_back(i / rate, output(i - 1));
            expected.emplace_back(i / rate, output(i));
        }
        QCOMPARE(line.size(), expected.size());
        for (std::size_t j = 0; j < line.size(); ++j) {
            QVERIFY2(std::abs(line[j].x() - expected[j].x()) < 1e-12, qPrintable(QString::number(j)));
            QVERIFY2(std::abs(line[j].y() - expected[j].y()) < Tolerance, qPrintable(QString::number(j)));
        }
    }

    // A pan keeps the marks on the samples in view: none carried over from the range before.
    void panFollowsTheView()
    {
        Run(Request::Staircase);
        ZoomOnto(0.010, 0.0125);
        ZoomOnto(0.030, 0.0325);
        const double lower = Chart().XMin();
        const double upper = Chart().XMax();
        CompareDots(Chart().SampleDots(0), SamplesIn(Fe, lower, upper, Points), Fe, [](int k) { return Input(k / Fe); });
        CompareDots(Chart().SampleDots(1), SamplesIn(Fr, lower, upper, Points), Fr,
                    [](int i) { return Output(Request::Staircase, i); });
    }

    // Beyond the last resample (the output spans 51.2 ms, the input 128 ms) only the input is
    // marked.
    void viewPastTheOutput()
    {
        Run(Request::Interpolated);
        ZoomOnto(0.080, 0.0825);
        QVERIFY(Chart().SamplesShown(0));
        QVERIFY(!Chart().SamplesShown(1));
        QVERIFY(Chart().SampleLine(1).empty());
    }

    // Five names do not fit in one row of a 400-pixel key: it takes a second row while the
    // samples are shown, and gives it back zoomed out.
    void narrowKeyWraps()
    {
        form_->resize(600, form_->height());
        QApplication::processEvents();
        Chart().SetSeriesName(0, QString::fromUtf8("entrée"));
        Chart().SetSeriesName(1, QStringLiteral("sortie"));
        Chart().SetLegendVisible(true);
        Run(Request::Staircase);
        const int oneRow = Chart().LegendArea().height();
        ZoomOnto(0.019, 0.021);
        QVERIFY(Chart().SamplesShown(1));
        QVERIFY(Chart().LegendArea().height() > oneRow); // unwrapped, the row would keep its height
        Chart().UndoZoom();
        QCOMPARE(Chart().LegendArea().height(), oneRow);
    }

    // Zoomed out the chart is the very picture of a chart without marks, also after a zoom in and
    // back, in each form, and after a request of another form made while zoomed in, whose marks
    // must give the output its own line back.
    void zoomedOutLooksAsBefore_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<bool>("afterZoomedStaircase");
        QTest::newRow("apply") << Request::Apply << false;
        QTest::newRow("staircase") << Request::Staircase << false;
        QTest::newRow("interpolated") << Request::Interpolated << false;
        QTest::newRow("apply made on a zoomed staircase") << Request::Apply << true;
        QTest::newRow("interpolated made on a zoomed staircase") << Request::Interpolated << true;
    }
    void zoomedOutLooksAsBefore()
    {
        QFETCH(Request, request);
        QFETCH(bool, afterZoomedStaircase);
        if (afterZoomedStaircase) {
            Run(Request::Staircase);
            ZoomOnto(0.019, 0.021);
            QVERIFY(Chart().SamplesShown(1));
        }
        Run(request);
        const SignalBench& bench = form_->Bench();
        ChartView plain(Chart().Title());
        plain.AddSeries(clRed);
        plain.AddSeries(clGreen);
        plain.SetNote(Chart().Note());
        plain.resize(Chart().size());
        plain.ShowTrace(0, bench.Series2);
        plain.ShowTrace(1, bench.Series3);
        const QImage before = plain.ToImage(QSize(600, 300));

        if (!afterZoomedStaircase) {
            QVERIFY(!Chart().SamplesShown(0));
            QVERIFY(!Chart().SamplesShown(1));
            QCOMPARE(Chart().ToImage(QSize(600, 300)), before);
            ZoomOnto(0.019, 0.021);
        }
        QVERIFY(Chart().SamplesShown(0));
        Chart().UndoZoom();
        QVERIFY(!Chart().SamplesShown(0));
        QVERIFY(Chart().SampleDots(1).empty());
        QCOMPARE(Chart().ToImage(QSize(600, 300)), before);
    }
};

QTEST_MAIN(SampleMarksTest)
#include "test_sample_marks.moc"
