// Guards the French number text of the charts' readout under either decimal separator
// (grouping, true minus, no "−0", the power of ten for tiny values, a rounding carry to the next
// power).
#include "analysis/db_scale.hpp"
#include "charts/chart_numbers.hpp"
#include "core/number_text.hpp"

#include <QtTest>

#include <limits>

using namespace distorsia;
using namespace distorsia::app;

// Each test slot pairs with its _data slot, whose rows QtTest runs one at a time; each row gives
// the exact string that FrenchSignificant or FrenchFixed must return.
class ChartReadoutTest : public QObject {
    Q_OBJECT

private slots:
    void frenchNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("text");
        // A no-break space groups the thousands in these texts: 1100.07 at 6 significant digits
        // gives "1", the no-break space, then "100,07".
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("grouped thousands") << 1100.07 << 6 << ',' << QStringLiteral("1") + nbsp + QStringLiteral("100,07");
        QTest::newRow("trailing zeros dropped") << 0.5 << 4 << ',' << QStringLiteral("0,5");
        QTest::newRow("true minus") << -0.0123456 << 3 << ',' << QString::fromUtf8("−0,0123");
        QTest::newRow("tiny: power of ten") << 2.5e-6 << 3 << ',' << QString::fromUtf8("2,5·10⁻⁶");
        // 9.9996e-5 at 3 significant digits rounds to 10.0·10⁻⁵, so the mantissa carries to 1 and
        // the power moves from 10⁻⁵ to 10⁻⁴.
        QTest::newRow("tiny carried to the next power") << 9.9996e-5 << 3 << ',' << QString::fromUtf8("1·10⁻⁴");
        QTest::newRow("zero") << 0.0 << 4 << ',' << QStringLiteral("0");
        // 12345678 at 4 significant digits becomes 12350000, shown with two group spaces and no
        // decimals.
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
        // The guard is built before SetDecimalSeparator changes anything, so it is built while the
        // separator from before this row is still in force.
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
        // -0.04 at one decimal rounds to -0.0, and this row requires "0,0" with no minus sign.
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
};

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(ChartReadoutTest)
#include "test_chart_readout.moc"
