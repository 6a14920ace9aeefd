// Guards the "Zoom 40 x" button: its two states with their captions and titles, the strip of one
// fortieth of the chart's width 250 pixels from its left edge, a new request drawn within the
// zoomed ranges, automatic scaling given back by the second click, and a narrow chart whose strip
// is moved inside the plotting area so that the zoom still shows signal.
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "charts/time_chart_zoom.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QPushButton>
#include <QSplitter>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

class TimeChartZoomTest : public QObject, private testing::OneWindow<TForm1> {
    Q_OBJECT

private slots:
    void init()
    {
        OpenForm();
        Named<QPushButton>(*form_, "Button1")->click();
    }
    void cleanup() { CloseForm(); }

    void strip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("plotLeft");
        QTest::addColumn<int>("plotRight");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("600 x 300: the program's strip") << 600 << 40 << 590 << 250 << 265;
        QTest::newRow("wide chart") << 1720 << 40 << 1710 << 250 << 293;
        QTest::newRow("120 wide: moved inside the plot") << 120 << 30 << 115 << 112 << 115;
        QTest::newRow("plot ending at the strip's end") << 500 << 40 << 262 << 250 << 262;
    }
    void strip()
    {
        QFETCH(int, width);
        QFETCH(int, plotLeft);
        QFETCH(int, plotRight);
        QFETCH(int, left);
        QFETCH(int, right);
        const ZoomStrip s = ComputeZoomStrip(width, 300, plotLeft, plotRight);
        QCOMPARE(s.left, left);
        QCOMPARE(s.right, right);
        QCOMPARE(s.top, 0);
        QCOMPARE(s.bottom, 300);
        QCOMPARE(s.right - s.left, std::min(width / 40, plotRight - plotLeft));
    }

    void twoStatesOnA600By300Chart()
    {
        form_->resize(800, form_->height());
        Named<QSplitter>(*form_, "Splitter1")->setSizes({300, form_->height() - 303});
        QApplication::processEvents();
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->size(), QSize(600, 300));
        const double from = Named<ChartView>(*form_, "Chart2")->XAt(250);
        const double to = Named<ChartView>(*form_, "Chart2")->XAt(265);

        Named<QPushButton>(*form_, "Button2")->click();
        QCOMPARE(Named<QPushButton>(*form_, "Button2")->text(), QStringLiteral("Zoom 1 x"));
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->Title(), QStringLiteral("Zoom 40 x"));
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMin(), from);
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMax(), to);

        // A request while zoomed keeps the zoomed ranges.
        Named<QPushButton>(*form_, "Button1")->click();
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMin(), from);
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMax(), to);

        Named<QPushButton>(*form_, "Button2")->click();
        QCOMPARE(Named<QPushButton>(*form_, "Button2")->text(), QStringLiteral("Zoom 40 x"));
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->Title(), QString::fromUtf8("Représentations temporelles"));
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMin(), 0.0);
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMax(), 65535.0 / 44100.0);

        Named<QPushButton>(*form_, "Button2")->click();
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->Title(), QStringLiteral("Zoom 40 x"));
        Named<QPushButton>(*form_, "Button2")->click();
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->Title(), QString::fromUtf8("Représentations temporelles"));
        QVERIFY(dialogs_->errors.empty());
    }

    void narrowChartStillShowsSignal()
    {
        // The start-up width leaves the time chart far narrower than 250 pixels.
        QVERIFY(Named<ChartView>(*form_, "Chart2")->width() < ZoomLeft);
        Named<QPushButton>(*form_, "Button2")->click();
        const double last = 65535.0 / 44100.0;
        QVERIFY(Named<ChartView>(*form_, "Chart2")->XMin() >= 0.0);
        QVERIFY(Named<ChartView>(*form_, "Chart2")->XMax() <= last);
        QVERIFY(Named<ChartView>(*form_, "Chart2")->XMax() > Named<ChartView>(*form_, "Chart2")->XMin());
    }

private:
};

QTEST_MAIN(TimeChartZoomTest)
#include "test_time_chart_zoom.moc"
