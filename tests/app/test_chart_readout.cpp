// Guards what the charts' readout and fitting compute before anything is drawn: the dBV
// transform and its floor (0 V, NaN and sub-floor values must draw, never reach -inf); the
// French number text under either decimal separator (grouping, true minus, no "−0", the power
// of ten for tiny values, a rounding carry to the next power); the peaks a spectrum's readout
// snaps to (noise below the floor ignored, ties, the ends, stepping past the last peak); and
// the range "Cadrer sur les raies" fits (the 1 % rule, the margin, a lone line at 0 Hz, an
// empty or all-zero spectrum, several series).
#include "charts/chart_numbers.hpp"
#include "charts/chart_peaks.hpp"
#include "charts/db_scale.hpp"
#include "core/number_text.hpp"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace distorsia;
using namespace distorsia::app;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// 1000 points at 1 Hz steps: lines of 1 V at 100 Hz, 0.01 V at 300 Hz and 0.5 V at 700 Hz over
// a ripple of a few nanovolts whose own local maxima lie below the peak floor.
struct SyntheticSpectrum {
    std::vector<double> xs, ys;
    SyntheticSpectrum()
    {
        for (int i = 0; i < 1000; ++i) {
            xs.push_back(i);
            ys.push_back(1e-9 * (i % 3));
        }
        ys[100] = 1.0;
        ys[300] = 0.01;
        ys[700] = 0.5;
    }
};

} // namespace

class ChartReadoutTest : public QObject {
    Q_OBJECT

private slots:
    void dbv_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<double>("dbv");
        QTest::newRow("1 V") << 1.0 << 0.0;
        QTest::newRow("1 mV") << 0.001 << -60.0;
        QTest::newRow("10 V") << 10.0 << 20.0;
        QTest::newRow("negative: its magnitude") << -0.1 << -20.0;
        QTest::newRow("0 V: the floor") << 0.0 << DbvFloor;
        QTest::newRow("below the floor") << 1e-9 << DbvFloor;
        QTest::newRow("at the floor") << DbvFloorVolts << DbvFloor;
        QTest::newRow("NaN: the floor") << std::numeric_limits<double>::quiet_NaN() << DbvFloor;
    }
    void dbv()
    {
        QFETCH(double, volts);
        QFETCH(double, dbv);
        QVERIFY(qAbs(ToDbv(volts) - dbv) < 1e-12);
    }

    void frenchNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("text");
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("grouped thousands") << 1100.07 << 6 << ',' << QStringLiteral("1") + nbsp + QStringLiteral("100,07");
        QTest::newRow("trailing zeros dropped") << 0.5 << 4 << ',' << QStringLiteral("0,5");
        QTest::newRow("true minus") << -0.0123456 << 3 << ',' << QString::fromUtf8("−0,0123");
        QTest::newRow("tiny: power of ten") << 2.5e-6 << 3 << ',' << QString::fromUtf8("2,5·10⁻⁶");
        QTest::newRow("tiny carried to the next power") << 9.9996e-5 << 3 << ',' << QString::fromUtf8("1·10⁻⁴");
        QTest::newRow("zero") << 0.0 << 4 << ',' << QStringLiteral("0");
        QTest::newRow("large, rounded") << 12345678.0 << 4 << ','
                                        << QStringLiteral("12") + nbsp + QStringLiteral("350") + nbsp + QStringLiteral("000");
        QTest::newRow("rounding carries") << 9.9996 << 4 << ',' << QStringLiteral("10");
        QTest::newRow("point separator") << 1234.5 << 6 << '.' << QStringLiteral("1") + nbsp + QStringLiteral("234.5");
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << 4 << ',' << QString::fromUtf8("—");
    }
    void frenchNumbers()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(char, separator);
        QFETCH(QString, text);
        const DecimalSeparatorGuard restore;
        SetDecimalSeparator(separator);
        QCOMPARE(FrenchSignificant(value, digits), text);
    }

    void frenchFixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("level") << -6.0206 << 1 << QString::fromUtf8("−6,0");
        QTest::newRow("rounds to zero: no sign") << -0.04 << 1 << QStringLiteral("0,0");
        QTest::newRow("floor") << DbvFloor << 1 << QString::fromUtf8("−140,0");
        QTest::newRow("whole") << 3.6 << 0 << QStringLiteral("4");
    }
    void frenchFixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        const DecimalSeparatorGuard restore;
        SetDecimalSeparator(',');
        QCOMPARE(FrenchFixed(value, decimals), text);
    }

    void peaksAboveTheFloorOnly()
    {
        const SyntheticSpectrum s;
        QCOMPARE(FindPeaks(s.ys), (std::vector<std::size_t>{100, 300, 700}));
        QVERIFY(FindPeaks(std::vector<double>(50, 0.0)).empty());
        // A flat top counts once; an end counts when it is the highest.
        QCOMPARE(FindPeaks({0.0, 1.0, 1.0, 0.0}), (std::vector<std::size_t>{1}));
        QCOMPARE(FindPeaks({2.0, 1.0, 0.0, 1.0}), (std::vector<std::size_t>{0, 3}));
    }

    void snapToNearestPeak_data()
    {
        QTest::addColumn<double>("cursor");
        QTest::addColumn<double>("peak");
        QTest::newRow("before the first") << 0.0 << 100.0;
        QTest::newRow("on a peak") << 300.0 << 300.0;
        QTest::newRow("nearer the lower") << 199.0 << 100.0;
        QTest::newRow("tie: the lower") << 200.0 << 100.0;
        QTest::newRow("nearer the higher") << 201.0 << 300.0;
        QTest::newRow("a weak line is still a line") << 320.0 << 300.0;
        QTest::newRow("past the last") << 990.0 << 700.0;
    }
    void snapToNearestPeak()
    {
        QFETCH(double, cursor);
        QFETCH(double, peak);
        const SyntheticSpectrum s;
        const std::optional<std::size_t> found = NearestPeak(FindPeaks(s.ys), s.xs, cursor);
        QVERIFY(found.has_value());
        QCOMPARE(s.xs[*found], peak);
    }

    void stepBetweenPeaks_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("to");
        QTest::newRow("next") << 100 << 1 << 300;
        QTest::newRow("previous") << 700 << -1 << 300;
        QTest::newRow("from between peaks") << 500 << -1 << 300;
        QTest::newRow("past the last: stays") << 700 << 1 << 700;
        QTest::newRow("before the first: stays") << 100 << -1 << 100;
    }
    void stepBetweenPeaks()
    {
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, to);
        const SyntheticSpectrum s;
        QCOMPARE(NeighbourPeak(FindPeaks(s.ys), static_cast<std::size_t>(from), direction), std::optional<std::size_t>(to));
    }

    void linesRange_data()
    {
        QTest::addColumn<std::vector<double>>("first");
        QTest::addColumn<std::vector<double>>("second");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("upper");
        // Points at 0, 100, ..., 9900 Hz.
        std::vector<double> lines(100, 0.0);
        lines[10] = 1.0;
        lines[30] = 0.02;  // 2 %: kept
        lines[50] = 0.005; // 0.5 %: left out
        std::vector<double> dcOnly(100, 0.0);
        dcOnly[0] = 0.3;
        std::vector<double> higherLine(100, 0.0);
        higherLine[60] = 0.5;
        QTest::newRow("highest line above 1 %, plus 10 %") << lines << std::vector<double>() << true << 3300.0;
        QTest::newRow("a lone line at 0 Hz: two steps") << dcOnly << std::vector<double>() << true << 200.0;
        QTest::newRow("all zero") << std::vector<double>(100, 0.0) << std::vector<double>() << false << 0.0;
        QTest::newRow("the other series' higher line") << lines << higherLine << true << 6600.0;
    }
    void linesRange()
    {
        QFETCH(std::vector<double>, first);
        QFETCH(std::vector<double>, second);
        QFETCH(bool, found);
        QFETCH(double, upper);
        std::vector<double> xs;
        for (int i = 0; i < 100; ++i)
            xs.push_back(100.0 * i);
        std::vector<SeriesPoints> series{{&xs, &first}};
        const std::vector<double> noPoints;
        if (!second.empty())
            series.push_back({&xs, &second});
        const std::optional<XRange> range = LinesRange(series);
        QCOMPARE(range.has_value(), found);
        if (found) {
            QCOMPARE(range->lower, 0.0);
            QVERIFY(qAbs(range->upper - upper) < 1e-9);
        }
        QVERIFY(!LinesRange({{&noPoints, &noPoints}}).has_value());
    }
};

QTEST_APPLESS_MAIN(ChartReadoutTest)
#include "test_chart_readout.moc"
