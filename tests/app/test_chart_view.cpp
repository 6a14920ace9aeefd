// Guards the chart layer as the mouse and the keyboard use it, offscreen: axis titles with
// their units and the level view's title and range in dBV (the stored volts untouched); the
// spectrum readout snapping to the right peak under the mouse, its text, and the arrow keys
// stepping peak to peak; the time readout reading every series at one point and leaving out a
// series that ends before the cursor (the input after a resample); the wheel zooming
// only the horizontal axis with Ctrl and only the vertical one with Shift; the right-button
// rectangle zoom; the "zoom" mark shown by the user's zoom or pan and gone with the whole view, never
// shown by the 40 x button's zoom; fitting to the lines with the 0 Hz line and the named marks off
// the edges; the level view's highest peak touching the top edge; the readout drawn into pictures
// and the clipboard; the colour key over the traces; the colour key naming named series;
// tick labels in the display form (the step's digits and no more, groups, true minus, powers
// of ten, the separator in force), not in QLocale's "-60" and "5e-05". The remark beside the
// title left where the chart's old width put it once the chart narrows (a side panel shown).
#include "charts/chart_ticks.hpp"
#include "charts/chart_view.hpp"
#include "core/number_text.hpp"
#include "support/chart_input.hpp"

#include <QClipboard>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using distorsia::testing::MoveMouse;
using distorsia::testing::Drag;
using distorsia::testing::TurnWheel;

namespace {

// The synthetic spectrum of tests/analysis/test_spectrum_peaks.cpp: lines at 100, 300 and 700 Hz.
Trace SpectrumTrace()
{
    Trace trace;
    for (int i = 0; i < 1000; ++i) {
        const double y = i == 100 ? 1.0 : i == 300 ? 0.01 : i == 700 ? 0.5 : 1e-9 * (i % 3);
        trace.Add(i, y, {}, clRed);
    }
    return trace;
}

// The control's pixel column over x, by the axis's linear mapping.
int PixelOf(const ChartView& chart, double x)
{
    const double x0 = chart.XAt(0);
    const double x1000 = chart.XAt(1000);
    return static_cast<int>(std::lround((x - x0) / (x1000 - x0) * 1000.0));
}

const QString Nbsp(QChar(0x00A0));

} // namespace

class ChartViewTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        SetDecimalSeparator(',');
        chart_ = std::make_unique<ChartView>(QString::fromUtf8("Représentation fréquentielle"));
        chart_->SetQuantities({QString::fromUtf8("fréquence"), QStringLiteral("Hz")},
                              {QStringLiteral("amplitude"), QStringLiteral("V")});
        chart_->SetLevelQuantity({QStringLiteral("niveau"), QStringLiteral("dBV")});
        chart_->AddSeries(clRed);
        chart_->SetReadoutKind(ReadoutKind::Peaks);
        chart_->SetMouseZoomAndPan(true);
        chart_->resize(600, 300);
        chart_->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
        chart_->ShowTrace(0, SpectrumTrace());
        chart_->ReplotNow();
    }
    void cleanup() { chart_.reset(); }

    void axisTitlesAndLevelView()
    {
        QCOMPARE(chart_->XAxisTitle(), QString::fromUtf8("fréquence (Hz)"));
        QCOMPARE(chart_->YAxisTitle(), QStringLiteral("amplitude (V)"));
        QCOMPARE(chart_->YMax(), 1.0);

        chart_->SetLevelView(true);
        QCOMPARE(chart_->YAxisTitle(), QStringLiteral("niveau (dBV)"));
        // The 1 V line at 0 dBV stays 10 % of the 140 dB span below the top edge.
        QCOMPARE(chart_->YMax(), 14.0);
        QCOMPARE(chart_->YMin(), -140.0); // the noise sits at the floor
        QCOMPARE(chart_->SeriesY(0)[700], 0.5); // the stored values stay volts
        // The whole view keeps the same room, and so does a zoomed chart changing view.
        chart_->ZoomAxes(Qt::Vertical, 0.5, chart_->PlotArea().center());
        chart_->ShowFullView();
        QCOMPARE(chart_->YMax(), 14.0);
        chart_->ZoomAxes(Qt::Horizontal, 0.5, chart_->PlotArea().center());
        chart_->SetLevelView(false);
        chart_->SetLevelView(true);
        QCOMPARE(chart_->YMax(), 14.0);
        chart_->ShowFullView();

        chart_->SetLevelView(false);
        QCOMPARE(chart_->YAxisTitle(), QStringLiteral("amplitude (V)"));
        QCOMPARE(chart_->YMax(), 1.0);
    }

    void tickLabels_data()
    {
        QTest::addColumn<double>("tick");
        QTest::addColumn<double>("step");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("label");
        const QString narrow(QChar(0x202F));
        QTest::newRow("zero") << 0.0 << 0.5 << ',' << QStringLiteral("0");
        QTest::newRow("grouped, one decimal") << 1000.5 << 0.5 << ',' << QStringLiteral("1") + narrow + QStringLiteral("000,5");
        QTest::newRow("point separator") << 1000.5 << 0.5 << '.' << QStringLiteral("1") + narrow + QStringLiteral("000.5");
        QTest::newRow("thousands") << 20000.0 << 5000.0 << ',' << QStringLiteral("20") + narrow + QStringLiteral("000");
        QTest::newRow("step of 2.5") << 7.5 << 2.5 << ',' << QStringLiteral("7,5");
        QTest::newRow("fine step far from zero") << 1.0000125 << 2.5e-6 << ',' << QStringLiteral("1,0000125");
        QTest::newRow("binary noise") << 0.1 + 0.2 << 0.1 << ',' << QStringLiteral("0,3");
        QTest::newRow("true minus") << -60.0 << 20.0 << ',' << QString::fromUtf8("−60");
        QTest::newRow("fixed from 0.001") << 0.0015 << 0.0005 << ',' << QStringLiteral("0,0015");
        QTest::newRow("power of ten below") << 0.0005 << 0.0005 << ',' << QString::fromUtf8("5·10⁻⁴");
        QTest::newRow("power of ten, step of 2.5") << 2.5e-5 << 2.5e-5 << ',' << QString::fromUtf8("2,5·10⁻⁵");
    }
    void tickLabels()
    {
        QFETCH(double, tick);
        QFETCH(double, step);
        QFETCH(char, separator);
        QFETCH(QString, label);
        const DecimalSeparatorGuard restore;
        SetDecimalSeparator(separator);
        QCOMPARE(TickLabel(tick, step), label);
    }

    void chartAxesDrawTheDisplayForm()
    {
        ChartView chart(QStringLiteral("Spectre"));
        chart.AddSeries(clRed);
        Trace trace;
        for (int i = 0; i <= 200; ++i)
            trace.Add(100.0 * i, -2.5e-6 * i, {}, clRed); // 0 to 20 000 Hz, 0 to -0.0005 V
        chart.resize(600, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.ShowTrace(0, trace);
        chart.ReplotNow();
        auto* plot = chart.findChild<QCustomPlot*>();
        QVERIFY(plot != nullptr);
        const QList<QString> xLabels = plot->xAxis->tickVectorLabels();
        QVERIFY(xLabels.contains(QStringLiteral("20") + QChar(0x202F) + QStringLiteral("000")));
        const QList<QString> yLabels = plot->yAxis->tickVectorLabels();
        QVERIFY(!yLabels.isEmpty());
        for (const QString& label : yLabels) {
            QVERIFY2(label == QStringLiteral("0") || (label.startsWith(QChar(0x2212)) && label.contains(QString::fromUtf8("·10⁻"))),
                     qPrintable(label));
        }
    }

    // On the narrow charts of the start-up window the tick labels do not run into each other, and
    // the title is shortened within the chart rather than cut at both ends; wide charts keep
    // QCustomPlot's usual ticks.
    void narrowChartsKeepTheirLabelsApart_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("xMax");
        QTest::newRow("start-up spectrum") << QSize(130, 300) << 22050.0;
        QTest::newRow("start-up time chart") << QSize(130, 300) << 1.486;
        QTest::newRow("response curve") << QSize(190, 150) << 1.6;
        QTest::newRow("wide spectrum") << QSize(1500, 500) << 22050.0;
    }
    void narrowChartsKeepTheirLabelsApart()
    {
        QFETCH(QSize, size);
        QFETCH(double, xMax);
        ChartView chart(QString::fromUtf8("Représentations temporelles"));
        chart.AddSeries(clRed);
        Trace trace;
        for (int i = 0; i <= 200; ++i)
            trace.Add(xMax * i / 200.0, 1.6 * std::sin(i * 0.3), {}, clRed);
        chart.resize(size);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.ShowTrace(0, trace);
        chart.ReplotNow();
        auto* plot = chart.findChild<QCustomPlot*>();
        const QVector<double> ticks = plot->xAxis->tickVector();
        const QVector<QString> labels = plot->xAxis->tickVectorLabels();
        QVERIFY(ticks.size() >= 2);
        const QFontMetrics metrics(plot->xAxis->tickLabelFont());
        for (int i = 1; i < ticks.size(); ++i) {
            const double gap = plot->xAxis->coordToPixel(ticks[i]) - plot->xAxis->coordToPixel(ticks[i - 1]);
            const double needed = (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2.0;
            QVERIFY2(gap > needed, qPrintable(labels[i - 1] + QStringLiteral(" / ") + labels[i]));
        }
        if (size.width() > 1000)
            QVERIFY(ticks.size() >= 4);
        QCOMPARE(chart.Title(), QString::fromUtf8("Représentations temporelles"));
        QVERIFY(plot->plotLayout()->outerRect().width() <= chart.width());
    }

    void titleRemarkFollowsANarrowedChart()
    {
        const QString remark = QString::fromUtf8("raie à 0 Hz montrée doublée : 2 × la valeur moyenne");
        chart_->resize(1200, 300);
        chart_->SetTitleRemark(remark);
        QTest::qWait(50);
        chart_->ReplotNow();
        chart_->resize(700, 300);
        // Drawn by the resize alone, as a window's layout does it.
        QTRY_COMPARE(chart_->findChild<QCustomPlot*>()->width(), 700);
        QCoreApplication::processEvents();
        auto* plot = chart_->findChild<QCustomPlot*>();
        QCPItemText* shown = nullptr;
        for (int i = 0; i < plot->itemCount(); ++i)
            if (auto* text = qobject_cast<QCPItemText*>(plot->item(i)); text != nullptr && text->text().startsWith(QString::fromUtf8("raie")))
                shown = text;
        QVERIFY(shown != nullptr);
        QVERIFY(shown->visible());
        QVERIFY(shown->position->pixelPosition().x() <= 700);
    }

    // Values beyond any axis's reach (a6 = 1E300 gives outputs near 10³⁰¹ V) leave the chart
    // empty: it says so in its middle, and for screen readers, until a drawable trace comes.
    void valuesBeyondAnyAxisAreSaid()
    {
        chart_->resize(400, 300);
        const auto show = [this](double peak) {
            Trace trace;
            for (int i = 0; i <= 100; ++i)
                trace.Add(i * 0.01, peak * std::sin(i * 0.3), {}, clRed);
            chart_->ShowTrace(0, trace);
        };
        show(1.0);
        QVERIFY(chart_->BeyondRangeNote().isEmpty());
        show(1e301);
        QVERIFY(chart_->BeyondRangeNote().startsWith(QString::fromUtf8("Valeurs trop grandes")));
        QVERIFY(chart_->accessibleDescription().contains(QString::fromUtf8("Valeurs trop grandes")));
        show(2.0);
        QVERIFY(chart_->BeyondRangeNote().isEmpty());
        QVERIFY(!chart_->accessibleDescription().contains(QString::fromUtf8("Valeurs trop grandes")));
        QVERIFY(chart_->YMax() > 1.9 && chart_->YMax() < 2.1); // the axes follow the drawable trace again
    }

    void mouseReadoutSnapsToPeak_data()
    {
        QTest::addColumn<double>("cursor");
        QTest::addColumn<double>("peak");
        QTest::newRow("left of the first line") << 20.0 << 100.0;
        QTest::newRow("just past the weak line") << 340.0 << 300.0;
        QTest::newRow("nearer 700 than 300") << 560.0 << 700.0;
    }
    void mouseReadoutSnapsToPeak()
    {
        QFETCH(double, cursor);
        QFETCH(double, peak);
        MoveMouse(*chart_, QPoint(PixelOf(*chart_, cursor), 150));
        QVERIFY(chart_->ReadoutVisible());
        QCOMPARE(chart_->ReadoutX(), std::optional<double>(peak));
    }

    void peakReadoutText()
    {
        MoveMouse(*chart_, QPoint(PixelOf(*chart_, 690), 150));
        QCOMPARE(chart_->ReadoutText(), QString::fromUtf8("fréquence 700") + Nbsp + QStringLiteral("Hz ; amplitude 0,5") +
                                            Nbsp + QString::fromUtf8("V ; niveau −6,0") + Nbsp + QStringLiteral("dBV"));
        QVERIFY(chart_->accessibleDescription().contains(chart_->ReadoutText()));
    }

    void arrowKeysStepPeakToPeak()
    {
        chart_->setFocus();
        const double expected[] = {100, 300, 700, 700};
        for (double x : expected) {
            QTest::keyClick(chart_.get(), Qt::Key_Right);
            QCOMPARE(chart_->ReadoutX(), std::optional<double>(x));
        }
        QTest::keyClick(chart_.get(), Qt::Key_Left);
        QCOMPARE(chart_->ReadoutX(), std::optional<double>(300));
        QTest::keyClick(chart_.get(), Qt::Key_Escape);
        QVERIFY(!chart_->ReadoutVisible());
    }

    void timeReadoutReadsEverySeries()
    {
        ChartView chart(QString::fromUtf8("Représentations temporelles"));
        chart.SetQuantities({QStringLiteral("temps"), QStringLiteral("s")}, {QStringLiteral("tension"), QStringLiteral("V")});
        chart.AddSeries(clRed, QString::fromUtf8("entrée"));
        chart.AddSeries(clGreen, QStringLiteral("sortie"));
        Trace in, out;
        // The output goes on past the input, as after a resample at a lower rate.
        for (int i = 0; i <= 80; ++i) {
            if (i <= 20)
                in.Add(i * 0.05, i * 0.05, {}, clRed);
            out.Add(i * 0.05, -i * 0.1, {}, clGreen);
        }
        chart.resize(600, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.ShowTrace(0, in);
        chart.ShowTrace(1, out);
        chart.ShowReadoutAt(PixelOf(chart, 0.26)); // between points: the nearest one, 0.25 s
        QCOMPARE(chart.ReadoutText(), QStringLiteral("temps 0,25") + Nbsp + QString::fromUtf8("s ; entrée 0,25") + Nbsp +
                                          QString::fromUtf8("V ; sortie −0,5") + Nbsp + QStringLiteral("V"));
        // Past the input's end only the output is read, at its own point.
        chart.ShowReadoutAt(PixelOf(chart, 3.01));
        QCOMPARE(chart.ReadoutText(), QStringLiteral("temps 3") + Nbsp + QString::fromUtf8("s ; sortie −6") + Nbsp +
                                          QStringLiteral("V"));
        chart.ShowReadoutAt(PixelOf(chart, 0.26));
        // Points wider apart than pixels: a key press still moves one point.
        chart.setFocus();
        QTest::keyClick(&chart, Qt::Key_Right);
        QCOMPARE(chart.ReadoutX().value_or(-1), 0.3);
    }

    void wheelZoomsItsAxes_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("Ctrl: time or frequency only") << int(Qt::ControlModifier) << true << false;
        QTest::newRow("Shift: values only") << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("alone: both") << int(Qt::NoModifier) << true << true;
    }
    void wheelZoomsItsAxes()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        const double xSpan = chart_->XMax() - chart_->XMin();
        const double ySpan = chart_->YMax() - chart_->YMin();
        QVERIFY(!chart_->ZoomMarkVisible());
        TurnWheel(*chart_, chart_->PlotArea().center(), 3, Qt::KeyboardModifiers(modifiers));
        const double magnified = 0.85 * 0.85 * 0.85;
        QVERIFY(qAbs((chart_->XMax() - chart_->XMin()) / xSpan - (horizontal ? magnified : 1.0)) < 1e-9);
        QVERIFY(qAbs((chart_->YMax() - chart_->YMin()) / ySpan - (vertical ? magnified : 1.0)) < 1e-9);
        QVERIFY(chart_->ZoomMarkVisible());
        QVERIFY(chart_->accessibleDescription().contains(QStringLiteral("zoom")));

        // A new trace keeps the zoom, and the mark says so, until the whole view is asked for.
        chart_->ShowTrace(0, SpectrumTrace());
        QVERIFY(chart_->ZoomMarkVisible());
        QSignalSpy restored(chart_.get(), &ChartView::FullViewRestored);
        chart_->ShowFullView();
        QVERIFY(!chart_->ZoomMarkVisible());
        QCOMPARE(restored.count(), 1);
        QCOMPARE(chart_->XMin(), 0.0);
        QCOMPARE(chart_->XMax(), 999.0);
        QCOMPARE(chart_->YMax(), 1.0);
    }

    void rightDragZoomsToItsRectangle()
    {
        const QRect area = chart_->PlotArea();
        const QPoint from(area.left() + 50, area.top() + 20);
        const QPoint to(area.left() + 200, area.bottom() - 30);
        const double left = chart_->XAt(from.x());
        const double right = chart_->XAt(to.x());
        Drag(*chart_, Qt::RightButton, from, to);
        QVERIFY(qAbs(chart_->XMin() - left) < 1e-9);
        QVERIFY(qAbs(chart_->XMax() - right) < 1e-9);
        QVERIFY(chart_->ZoomMarkVisible());

        // A right click without a drag zooms nothing.
        chart_->ShowFullView();
        Drag(*chart_, Qt::RightButton, from, from + QPoint(2, 2));
        QCOMPARE(chart_->XMax(), 999.0);
        QVERIFY(!chart_->ZoomMarkVisible());
    }

    void panMarksTheView()
    {
        const QPoint centre = chart_->PlotArea().center();
        Drag(*chart_, Qt::LeftButton, centre, centre + QPoint(100, 0));
        QVERIFY(chart_->XMin() < 0.0); // dragged right: earlier frequencies come into view
        QVERIFY(chart_->ZoomMarkVisible());
    }

    void buttonZoomHasNoMark()
    {
        const QRect area = chart_->PlotArea();
        chart_->ZoomToPixelRect(area.left() + 10, 0, area.left() + 30, chart_->height());
        QVERIFY(!chart_->AutomaticAxes());
        QVERIFY(!chart_->ZoomMarkVisible());
        chart_->UndoZoom();
        QCOMPARE(chart_->XMax(), 999.0);
    }

    void fitToLines()
    {
        QVERIFY(chart_->FitToLines());
        // Lines reaching 1 % of the largest: 100 and 300 Hz (0.01 V is exactly 1 %); 700 Hz is
        // the highest. 10 % of the span on each side: the point at 0 Hz is off the axis.
        QVERIFY(qAbs(chart_->XMin() + 70.0) < 1e-9);
        QVERIFY(qAbs(chart_->XMax() - 770.0) < 1e-9);
        QVERIFY(chart_->ZoomMarkVisible());
        // A named mark beyond the trace's lines stays inside; one too weak to matter does not widen.
        chart_->SetLineMarks({{900.0, 0.3, QStringLiteral("f1 + f2")}, {990.0, 1e-4, QStringLiteral("5f1")}});
        QVERIFY(chart_->FitToLines());
        QVERIFY(qAbs(chart_->XMin() + 90.0) < 1e-9);
        QVERIFY(qAbs(chart_->XMax() - 990.0) < 1e-9);
        const std::vector<PlacedLabel> labels = chart_->LineLabels();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const PlacedLabel& l) { return l.name == QStringLiteral("f1 + f2"); }));

        ChartView empty(QStringLiteral("vide"));
        empty.AddSeries(clRed);
        QVERIFY(!empty.FitToLines());
        QVERIFY(!empty.ZoomMarkVisible());
    }

    // The readout and its ring follow the mouse: a file or the clipboard never shows them, and
    // the chart on the screen keeps them.
    void picturesLeaveTheReadoutOut()
    {
        const QImage plain = chart_->ToImage(QSize(400, 200));
        const QImage plainCopy = chart_->ToImage(chart_->size());
        chart_->ShowReadoutAt(PixelOf(*chart_, 100.0));
        QVERIFY(chart_->ReadoutVisible());
        QCOMPARE(chart_->ToImage(QSize(400, 200)), plain);
        QGuiApplication::clipboard()->clear();
        chart_->CopyPicture();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 plainCopy.convertToFormat(QImage::Format_RGB32));
        QVERIFY(chart_->ReadoutVisible());
        // A highlighted line is the user's choice, not the mouse's: it stays in the picture.
        chart_->HighlightLine(700.0);
        QVERIFY(chart_->ToImage(QSize(400, 200)) != plain);
    }

    // The colour key never covers a trace: it stands outside the plotting area, in the
    // projector's doubled fonts on a small chart too, and the area gives its room back once
    // the key is hidden.
    void legendStaysOffTheTraces_data()
    {
        QTest::addColumn<bool>("projector");
        QTest::addColumn<QSize>("size");
        QTest::newRow("screen") << false << QSize(600, 300);
        QTest::newRow("projector, small chart") << true << QSize(300, 200);
    }
    void legendStaysOffTheTraces()
    {
        QFETCH(bool, projector);
        QFETCH(QSize, size);
        chart_->resize(size);
        chart_->SetProjectorMode(projector);
        chart_->SetSeriesName(0, QStringLiteral("spectre de la sortie"));
        const QRect whole = chart_->PlotArea();
        chart_->SetLegendVisible(true);
        const QRect legend = chart_->LegendArea();
        QVERIFY(!legend.isEmpty());
        QVERIFY(chart_->rect().contains(legend));
        QVERIFY2(!legend.intersects(chart_->PlotArea()), qPrintable(QStringLiteral("key at %1,%2").arg(legend.x()).arg(legend.y())));
        chart_->SetLegendVisible(false);
        QVERIFY(chart_->LegendArea().isEmpty());
        QCOMPARE(chart_->PlotArea(), whole);
    }

    void legendNamesNamedSeries()
    {
        const QImage plain = chart_->ToImage(QSize(400, 200));
        chart_->SetLegendVisible(true);
        QVERIFY(!chart_->LegendVisible()); // nothing to name yet: no empty frame either
        QCOMPARE(chart_->ToImage(QSize(400, 200)), plain);
        chart_->SetSeriesName(0, QStringLiteral("spectre de la sortie"));
        QVERIFY(chart_->LegendVisible());
        QVERIFY(chart_->ToImage(QSize(400, 200)) != plain);
        chart_->SetLegendVisible(false);
        QCOMPARE(chart_->ToImage(QSize(400, 200)), plain);
    }

private:
    std::unique_ptr<ChartView> chart_;
};

QTEST_MAIN(ChartViewTest)
#include "test_chart_view.moc"
