// Guards the shaping of the curve by hand in the main window: a ready-made curve from the menu
// that writes the wrong texts, leaves a coefficient's box cleared, draws its ideal to the wrong
// scale, says a wrong largest gap, or keeps its ideal after a coefficient is typed or a preset
// rewrites the rows; handles that stand off the curve, a drag (by the mouse or the arrow keys)
// whose refit misses a handle, that moves another handle, that recomputes nothing, or whose
// Ctrl+Z does not give back all seven texts as they were.
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "shell/application.hpp"
#include "core/number_text.hpp"
#include "support/named_controls.hpp"
#include "support/program_windows.hpp"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

// The default coefficients as the rows show them at start, written out here.
const double DefaultCurve[7] = {-0.0258938, 0.782425, -0.232071, -0.0336117, 0.0238823, 0.00208194, -0.00124271};

double Horner(const double (&a)[7], double x)
{
    double r = 0.0;
    for (int k = 6; k >= 0; --k)
        r = r * x + a[k];
    return r;
}

// The Lagrange form through the points: no system solved, nothing shared with the program.
double Lagrange(const std::vector<double>& xs, const std::vector<double>& ys, double x)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        double term = ys[i];
        for (std::size_t j = 0; j < xs.size(); ++j)
            if (j != i)
                term *= (x - xs[j]) / (xs[i] - xs[j]);
        sum += term;
    }
    return sum;
}

} // namespace

class CurveShapingTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

    TForm1& Main() { return windows_->main; }
    ChartView& Response() { return *Named<ChartView>(Main(), "Chart1"); }
    QWidget& ResponsePlot() { return *Named<QWidget>(Response(), "ChartPlot"); }

    // The curve the seven texts give, as a user would read them.
    void ReadTexts(double (&a)[7])
    {
        for (int k = 0; k < 7; ++k) {
            bool ok = false;
            a[k] = QLocale(QLocale::French).toDouble(ParamRow(Main(), 1 + k).field->text(), &ok);
            QVERIFY2(ok, qPrintable(ParamRow(Main(), 1 + k).field->text()));
        }
    }
    QStringList Texts()
    {
        QStringList texts;
        for (int k = 1; k <= 7; ++k)
            texts << ParamRow(Main(), k).field->text();
        return texts;
    }
    void ShowHandles()
    {
        Main().Apply();
        Entry(Main(), "CurveHandlesEntry")->trigger();
        QCOMPARE(Response().Handles().size(), std::size_t{7});
    }
    // The handles' x, evenly across ±1,6 V, and the default curve's heights there.
    static std::vector<double> HandleXs()
    {
        std::vector<double> xs;
        for (int i = 0; i < 7; ++i)
            xs.push_back(-1.6 + i * 3.2 / 6);
        return xs;
    }
    // After a move of handle `moved` to `y`: the texts' curve goes through the six others where
    // they stood and through the moved one, and is the interpolant in between.
    void ExpectRefit(int moved, double y)
    {
        const std::vector<double> xs = HandleXs();
        std::vector<double> ys;
        for (double x : xs)
            ys.push_back(Horner(DefaultCurve, x));
        ys[static_cast<std::size_t>(moved)] = y;
        double a[7];
        ReadTexts(a);
        // The texts hold 15 digits: each term may be off by 1e-15 of itself.
        double scale = 0.0;
        for (int k = 0; k < 7; ++k)
            scale += std::fabs(a[k]) * std::pow(1.6, k);
        for (std::size_t i = 0; i < xs.size(); ++i)
            QVERIFY2(std::fabs(Horner(a, xs[i]) - ys[i]) < 1e-14 * scale, qPrintable(QString("%1: %2 vs %3").arg(i).arg(Horner(a, xs[i]), 0, 'g', 17).arg(ys[i], 0, 'g', 17)));
        for (double x = -1.6; x <= 1.6; x += 0.1)
            QVERIFY2(std::fabs(Horner(a, x) - Lagrange(xs, ys, x)) < 1e-13 * scale, qPrintable(QString::number(x)));
    }

private slots:
    void init()
    {
        OpenWindows();
        Main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    }
    void cleanup() { CloseWindows(); }

    void readyCurveWritesItsFitAndShowsItsIdeal_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        // The ideal at -x max, 0 and +x max for x max = 1,6 V, as documented.
        QTest::addColumn<double>("atMinus");
        QTest::addColumn<double>("atZero");
        QTest::addColumn<double>("atPlus");
        QTest::newRow("tanh") << 1 << QString::fromUtf8("Écrêtage doux (tanh)") << -1.6 << 0.0 << 1.6;
        QTest::newRow("hard") << 2 << QString::fromUtf8("Écrêtage dur") << -0.8 << 0.0 << 0.8;
        QTest::newRow("half-wave") << 3 << QString::fromUtf8("Redresseur simple alternance") << 0.0 << 0.0 << 1.6;
        QTest::newRow("full-wave") << 4 << QString::fromUtf8("Redresseur double alternance") << 1.6 << 0.0 << 1.6;
        QTest::newRow("crossover") << 5 << QString::fromUtf8("Distorsion de croisement") << -1.6 << 0.0 << 1.6;
        QTest::newRow("tube") << 6 << QString::fromUtf8("Asymétrique (type lampe)") << -1.6 << 0.0 << 1.6 * 0.4473025;
        QTest::newRow("T2") << 7 << QString::fromUtf8("Harmonique 2 pure (T2)") << 1.6 << -1.6 << 1.6;
        QTest::newRow("T6") << 11 << QString::fromUtf8("Harmonique 6 pure (T6)") << 1.6 << -1.6 << 1.6;
    }
    void readyCurveWritesItsFitAndShowsItsIdeal()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QFETCH(double, atMinus);
        QFETCH(double, atZero);
        QFETCH(double, atPlus);
        Main().SetParamTicked(3, false); // a cleared coefficient would spoil the curve
        QAction* action = Entry(Main(), QStringLiteral("ReadyCurveEntry%1").arg(entry));
        QCOMPARE(QString(action->text()).remove(QLatin1Char('&')), name);
        action->trigger();
        QVERIFY(Main().ParamTicked(3));
        // The request ran: the response curve and the guide behind it are drawn.
        QCOMPARE(Response().SeriesX(0).size(), std::size_t{201});
        const std::vector<double>& gx = Response().GuideX();
        const std::vector<double>& gy = Response().GuideY();
        QVERIFY(gx.size() > 200);
        QCOMPARE(gx.front(), -1.6);
        QCOMPARE(gx.back(), 1.6);
        QVERIFY(std::fabs(gy.front() - atMinus) < 1e-6);
        QVERIFY(std::fabs(gy[gy.size() / 2] - atZero) < 1e-12);
        QVERIFY(std::fabs(gy.back() - atPlus) < 1e-6);
        QVERIFY2(Response().GuideText().startsWith(name + QLatin1Char('\n')), qPrintable(Response().GuideText()));
        // The ideal stays out of the series, the key and the export.
        QCOMPARE(Response().SeriesCount(), 1);
        QVERIFY(Response().accessibleDescription().contains(name));
        // The curve drawn is the polynomial of the texts.
        double a[7];
        ReadTexts(a);
        for (std::size_t i = 0; i < Response().SeriesX(0).size(); i += 25)
            QVERIFY(std::fabs(Response().SeriesY(0)[i] - Horner(a, Response().SeriesX(0)[i])) < 1e-12);
    }

    void chebyshevCurveIsExactAndFullWaveSaysItsGap()
    {
        Entry(Main(), "ReadyCurveEntry8")->trigger(); // T3
        QCOMPARE(Texts(), QStringList({"0", "-3", "0", "1,5625", "0", "0", "0"}));
        QVERIFY2(Response().GuideText().contains(QString::fromUtf8("polynôme exact")), qPrintable(Response().GuideText()));
        // |x| on ±1,6 V: its Legendre series leaves 175/2048 of full scale at 0, 0,1367 V, 8,5 %.
        Entry(Main(), "ReadyCurveEntry4")->trigger();
        QVERIFY2(Response().GuideText().contains(QString::fromUtf8("écart max 0,137\u00A0V (8,5\u00A0%)")),
                 qPrintable(Response().GuideText()));
    }

    void typingOrAPresetRemovesTheIdeal_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed coefficient") << QStringLiteral("type a2");
        QTest::newRow("typed x max") << QStringLiteral("type x max");
        QTest::newRow("Linéaire") << QStringLiteral("Button5");
        QTest::newRow("experiment") << QStringLiteral("ExperimentEntry1");
    }
    void typingOrAPresetRemovesTheIdeal()
    {
        QFETCH(QString, how);
        Entry(Main(), "ReadyCurveEntry1")->trigger();
        QVERIFY(Main().ReadyCurve().has_value());
        if (how == QLatin1String("type a2")) {
            QTest::keyClick(ParamRow(Main(), 3).field, Qt::Key_End);
            QTest::keyClicks(ParamRow(Main(), 3).field, QStringLiteral("1"));
        } else if (how == QLatin1String("type x max")) {
            QTest::keyClick(ParamRow(Main(), 19).field, Qt::Key_End);
            QTest::keyClicks(ParamRow(Main(), 19).field, QStringLiteral("5"));
        } else if (how.startsWith(QLatin1String("Button"))) {
            Named<QPushButton>(Main(), how)->click();
        } else {
            Entry(Main(), how)->trigger();
        }
        QVERIFY(!Main().ReadyCurve().has_value());
        QVERIFY(Response().GuideText().isEmpty());
        QVERIFY(Response().GuideX().empty());
    }

    void handlesStandOnTheCurve()
    {
        ShowHandles();
        const std::vector<double> xs = HandleXs();
        for (std::size_t i = 0; i < xs.size(); ++i) {
            QVERIFY(std::fabs(Response().Handles()[i].x() - xs[i]) < 1e-15);
            QVERIFY(std::fabs(Response().Handles()[i].y() - Horner(DefaultCurve, xs[i])) < 1e-12);
        }
        // After a resample there is no curve to hold them; off, none either.
        Main().Resample();
        QVERIFY(Response().Handles().empty());
        Main().Apply();
        QCOMPARE(Response().Handles().size(), std::size_t{7});
        Entry(Main(), "CurveHandlesEntry")->trigger();
        QVERIFY(Response().Handles().empty());
    }

    void draggingAHandleRefitsAndCtrlZUndoes_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("computed on release") << false;
        QTest::newRow("live") << true;
    }
    void draggingAHandleRefitsAndCtrlZUndoes()
    {
        QFETCH(bool, live);
        if (live)
            Entry(Main(), "LiveRecalculationEntry")->trigger();
        ShowHandles();
        const QStringList before = Texts();
        const QPoint from = Response().PixelAt(Response().Handles()[2]);
        const QPoint to = from - QPoint(0, 25);
        QTest::mousePress(&ResponsePlot(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&ResponsePlot(), from - QPoint(0, 10));
        QTest::mouseMove(&ResponsePlot(), to);
        const double dragged = Response().Handles()[2].y();
        QVERIFY(dragged > Horner(DefaultCurve, HandleXs()[2]) + 0.01);
        // During the drag the texts follow; live, the request itself runs as the handle moves,
        // otherwise only once it is let go.
        ExpectRefit(2, dragged);
        // x = -1,44 V, point 10 of the bench's curve, between two handles.
        const double benchCurve = Main().Bench().Series1.YValues()[10];
        if (live)
            QVERIFY(std::fabs(benchCurve - Horner(DefaultCurve, -1.44)) > 1e-4);
        else
            QVERIFY(std::fabs(benchCurve - Horner(DefaultCurve, -1.44)) < 1e-12);
        // The axes hold still under the pointer: the handle is where the mouse is.
        QVERIFY(std::abs(Response().PixelAt(Response().Handles()[2]).y() - to.y()) <= 1);
        QTest::mouseRelease(&ResponsePlot(), Qt::LeftButton, {}, to);
        ExpectRefit(2, dragged);
        QVERIFY(std::fabs(Main().Bench().Series1.YValues()[10] - Horner(DefaultCurve, -1.44)) > 1e-4); // the request ran
        // The handles stand where they were left.
        QVERIFY(std::fabs(Response().Handles()[2].y() - dragged) < 1e-12);
        QVERIFY(Entry(Main(), "UndoHandleEntry")->isEnabled());

        Response().setFocus();
        QTest::keyClick(&Response(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Texts(), before);
        QVERIFY(std::fabs(Main().Bench().Series1.YValues()[10] - Horner(DefaultCurve, -1.44)) < 1e-12);
        QVERIFY(std::fabs(Response().Handles()[2].y() - Horner(DefaultCurve, HandleXs()[2])) < 1e-12);
        QVERIFY(!Entry(Main(), "UndoHandleEntry")->isEnabled());
    }

    void arrowKeysSelectAndMoveAHandle()
    {
        ShowHandles();
        const QStringList before = Texts();
        Response().setFocus();
        QVERIFY(Response().SelectedHandle().has_value());
        Response().SelectHandle(0);
        QTest::keyClick(&Response(), Qt::Key_Right);
        QTest::keyClick(&Response(), Qt::Key_Right);
        QTest::keyClick(&Response(), Qt::Key_Left);
        QCOMPARE(Response().SelectedHandle(), std::optional<int>(1));
        const double step = (Response().YMax() - Response().YMin()) / 50;
        const double start = Response().Handles()[1].y();
        QTest::keyClick(&Response(), Qt::Key_Up);
        QTest::keyClick(&Response(), Qt::Key_Up);
        QVERIFY(Response().Handles()[1].y() > start);
        ExpectRefit(1, Response().Handles()[1].y());
        QVERIFY(std::fabs(Response().Handles()[1].y() - start) > step * 1.5);
        // Each key press is a move of its own: two undos go back to the start.
        QTest::keyClick(&Response(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Texts() != before);
        QTest::keyClick(&Response(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Texts(), before);
    }
};

QTEST_MAIN(CurveShapingTest)
#include "test_curve_shaping.moc"
