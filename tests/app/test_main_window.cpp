// Guards the main window as a person uses it: the start-up state (texts, widths, boxes shown and
// hidden, "Créer le Wave" hidden, placement), the row arithmetic, what a box greys and colours,
// the apply and resample requests end to end with the values the charts receive, every failure
// path with its box and the traces it leaves, the exports read back by a real WAV reader, and the
// response curve's marks of where the input goes (wrong extremes, a continuation drawn where
// the input stays inside, the curve or its export changed, a span left after a resample; with a
// drive, a band that is not g times the input or does not say so).
#include "charts/chart_export.hpp"
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "widgets/param_row_layout.hpp"
#include "widgets/row_controls.hpp"
#include "bench/signal_formulas.hpp"
#include "core/number_text.hpp"
#include "support/parameter_texts.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <memory>
#include <string_view>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

struct WavHeaderInfo {
    int rate = 0;
    long long frames = 0;
};

WavHeaderInfo ReadWavInfo(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    sf_close(file);
    return {info.samplerate, static_cast<long long>(info.frames)};
}

// The field colours a user sees, written out rather than taken from the program: the
// platform's white base for a field in use, light blue where a box is cleared.
const QColor ActiveField(255, 255, 255);
const QColor ClearedField(153, 180, 209);

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class MainWindowTest : public QObject, private testing::OneWindow<TForm1> {
    Q_OBJECT

private slots:
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void startUpTexts()
    {
        for (int k = 1; k <= 19; ++k) {
            QCOMPARE(ParamRow(*form_, k).field->text(), FromUtf8(testing::StartUpRows[k].text));
            QCOMPARE(ParamRow(*form_, k).caption->text().replace('\n', ' '), FromUtf8(testing::StartUpRows[k].caption));
        }
        QCOMPARE(Named<QPushButton>(*form_, "Button1")->text(), QString::fromUtf8("&Appliquer non-linéarité"));
        QCOMPARE(Named<QPushButton>(*form_, "Button3")->text(), QString::fromUtf8("&Rééchantillonner"));
        QCOMPARE(Named<QPushButton>(*form_, "Button6")->text(), QString::fromUtf8("Créer le Wave"));
        QCOMPARE(Named<QPushButton>(*form_, "Button9")->text(), QStringLiteral("A propos..."));
        QVERIFY(!Named<QPushButton>(*form_, "Button6")->isVisible());
        QCOMPARE(Named<QGroupBox>(*form_, "RadioGroup1")->title(), QStringLiteral("Courbe"));
        // "escalier" and "interpolée" in one font, whichever had to shrink to fit.
        const QList<QRadioButton*> items = Named<QGroupBox>(*form_, "RadioGroup1")->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->font(), items[1]->font());
        QCOMPARE(form_->CurveFormIndex(), 0);
        QCOMPARE(Named<QGroupBox>(*form_, "GroupBox1")->title(), QString::fromUtf8("Paramètres"));
        QCOMPARE(Named<ChartView>(*form_, "Chart1")->Title(), QString::fromUtf8("Courbe de réponse"));
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->Title(), QString::fromUtf8("Représentations temporelles"));
        QCOMPARE(Named<ChartView>(*form_, "Chart3")->Title(), QString::fromUtf8("Représentation fréquentielle"));
    }

    void startUpRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("fieldWidth");
        QTest::addColumn<bool>("hasBox");
        QTest::addColumn<bool>("boxVisible");
        for (int k = 1; k <= 19; ++k)
            QTest::addRow("row %d", k) << k << (k <= 7 || k == 18 ? 75 : 50) << (k <= 15) << (k <= 9 || k == 14 || k == 15);
    }
    void startUpRows()
    {
        QFETCH(int, row);
        QFETCH(int, fieldWidth);
        QFETCH(bool, hasBox);
        QFETCH(bool, boxVisible);
        TEditSpecial* edit = ParamRow(*form_, row).field;
        QCOMPARE(edit->width(), fieldWidth);
        QCOMPARE(edit->height(), 19);
        // Placed from the right edge of the rows' area (narrower by a scroll bar when it scrolls).
        QCOMPARE(edit->parentWidget(), Named<QWidget>(*form_, "ParamRowsContent"));
        QCOMPARE(edit->geometry().right() + 1, Named<QWidget>(*form_, "ParamRowsContent")->width() - 5);
        const int shift = row <= 7 || row == 18 ? 25 : 0;
        const int x = Named<QWidget>(*form_, "ParamRowsContent")->width() - 55;
        QCOMPARE(ParamRow(*form_, row).caption->geometry().right() + 1, x - 20 - shift);
        QCOMPARE(ParamRow(*form_, row).caption->y(), edit->y() + 4);
        QCOMPARE(ParamRow(*form_, row).box != nullptr, hasBox);
        if (hasBox) {
            QCOMPARE(ParamRow(*form_, row).box->isVisible(), boxVisible);
            QVERIFY(ParamRow(*form_, row).box->isChecked());
            QCOMPARE(ParamRow(*form_, row).box->size(), QSize(15, 17));
            QCOMPARE(ParamRow(*form_, row).box->x(), x - 16 - shift);
            QCOMPARE(ParamRow(*form_, row).box->y(), edit->y() + 2);
        }
        QCOMPARE(AccessibleName(edit), FromUtf8(testing::StartUpRows[row].caption));
        // Every row is typed into, the number of points too.
        QCOMPARE(edit->palette().color(QPalette::Base), ActiveField);
        QVERIFY(!edit->isReadOnly());
    }

    void placementAndPanels()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form_->frameGeometry().width(), 330);
        QCOMPARE(form_->frameGeometry().height(), screen.height());
        QCOMPARE(form_->frameGeometry().left(), screen.width() - 330);
        QCOMPARE(form_->frameGeometry().top(), 0);
        QCOMPARE(Named<QGroupBox>(*form_, "GroupBox1")->width(), 200);
        QCOMPARE(Named<QGroupBox>(*form_, "GroupBox1")->height(), Named<QWidget>(*form_, "ClientArea")->height());
        // Half the client height at construction, when the frame is not known yet.
        QCOMPARE(Named<QWidget>(*form_, "Panel3")->height(), screen.height() / 2);
        // On the offscreen platform's 800-pixel screen the window alone (its menu bar is empty until
        // the program fills it) gives the group box 777 pixels (the status line takes the rest).
        // The response curve keeps its 179 pixels and the drive's 39 stand over it, which leaves
        // 777 - 218 - 113 - 10 = 436 pixels for the rows: gap Trunc(436 / 19 - 19) = 3, pitch 22,
        // first row at 3 / 2 + 10 = 11, no scrolling.
        QCOMPARE(screen.height(), 800);
        QCOMPARE(Named<QGroupBox>(*form_, "GroupBox1")->height(), 777);
        QCOMPARE(Named<QWidget>(*form_, "DriveControl")->height(), 39);
        QCOMPARE(Named<QWidget>(*form_, "Panel1")->height(), 218);
        QCOMPARE(Named<QScrollArea>(*form_, "ParamRowsArea")->geometry(), QRect(0, 0, 200, 446));
        QCOMPARE(Named<QWidget>(*form_, "ParamRowsContent")->height(), 446);
        QCOMPARE(ParamRow(*form_, 1).field->y(), 11);
        for (int k = 2; k <= 19; ++k)
            QCOMPARE(ParamRow(*form_, k).field->y() - ParamRow(*form_, k - 1).field->y(), 22);
        QCOMPARE(AccessibleName(Named<QPushButton>(*form_, "Button1")), QString::fromUtf8("Appliquer non-linéarité"));
        QCOMPARE(AccessibleName(Named<ChartView>(*form_, "Chart3")), QString::fromUtf8("Représentation fréquentielle"));
    }

    void rowArithmetic_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("freeHeight");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("firstTop");
        // Where the rows finally stand when they must stay 21 pixels apart (scrolling if need be).
        QTest::addColumn<int>("placedTop");
        QTest::addColumn<int>("placedPitch");
        QTest::addColumn<int>("contentHeight");
        QTest::newRow("741 high") << 741 << 439 << 4 << 23 << 12 << 12 << 23 << 449;
        QTest::newRow("441 high: rows would overlap, scroll") << 441 << 139 << -11 << 8 << 5 << 11 << 21 << 420;
        QTest::newRow("H = 350: -0.58 truncates to 0") << 652 << 350 << 0 << 19 << 10 << 11 << 21 << 420;
        QTest::newRow("H = 342: gap -1") << 644 << 342 << -1 << 18 << 10 << 11 << 21 << 420;
        QTest::newRow("1 000 high: room to spare") << 1000 << 698 << 17 << 36 << 18 << 18 << 36 << 708;
    }
    void rowArithmetic()
    {
        QFETCH(int, height);
        QFETCH(int, freeHeight);
        QFETCH(int, gap);
        QFETCH(int, pitch);
        QFETCH(int, firstTop);
        QFETCH(int, placedTop);
        QFETCH(int, placedPitch);
        QFETCH(int, contentHeight);
        const ParamRowGeometry g = ComputeParamRowGeometry(200, height, 179, 113);
        QCOMPARE(g.freeHeight, freeHeight);
        QCOMPARE(g.gap, gap);
        QCOMPARE(g.pitch, pitch);
        QCOMPARE(g.firstTop, firstTop);
        const ParamRowPlacement placed = PlaceParamRows(g, height - 179 - 113, 21);
        QCOMPARE(placed.firstTop, placedTop);
        QCOMPARE(placed.pitch, placedPitch);
        QCOMPARE(placed.contentHeight, contentHeight);
        QCOMPARE(g.fieldLeft, 145);
    }

    void labelsWrapWithinTheirWidth()
    {
        const QFontMetrics metrics(form_->font());
        const QString caption = QString::fromUtf8("fréq rééchantillonnage");
        const WrappedLabel narrow = WrapLabel(caption, metrics, metrics.horizontalAdvance(QStringLiteral("rééchantillonnage")) + 2);
        QCOMPARE(narrow.text, QString::fromUtf8("fréq\nrééchantillonnage"));
        QCOMPARE(narrow.size.height(), 2 * metrics.height());
        const WrappedLabel wide = WrapLabel(caption, metrics, 1000);
        QCOMPARE(wide.text, caption);
        QCOMPARE(wide.size.width(), metrics.horizontalAdvance(caption));
    }

    void boxClicks_data()
    {
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<QList<int>>("coloured");
        QTest::newRow("row 3") << QList<int>{3} << QList<int>{3} << QList<int>{3};
        QTest::newRow("row 8: amplitude and phase 1 coloured, still enabled") << QList<int>{8} << QList<int>{8}
                                                                              << QList<int>{8, 10, 12};
        // Tones 3 and 4 take the amplitude of tone 2: they fall silent with it, greyed though ticked.
        QTest::newRow("row 9: tones 3 and 4 fall silent") << QList<int>{9} << QList<int>{9} << QList<int>{9, 11, 13, 14, 15};
        QTest::newRow("row 9 then row 8") << QList<int>{9, 8} << QList<int>{8, 9}
                                          << QList<int>{8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("rows 14 and 15") << QList<int>{14, 15} << QList<int>{14, 15} << QList<int>{14, 15};
    }
    void boxClicks()
    {
        QFETCH(QList<int>, cleared);
        QFETCH(QList<int>, disabled);
        QFETCH(QList<int>, coloured);
        // The number of points is fixed: it never looks like a field to type in.
        const auto active = [](int) { return ActiveField; };
        for (int row : cleared)
            QTest::mouseClick(ParamRow(*form_, row).box, Qt::LeftButton);
        for (int k = 1; k <= 19; ++k) {
            QCOMPARE(ParamRow(*form_, k).field->isEnabled(), !disabled.contains(k));
            QCOMPARE(ParamRow(*form_, k).field->palette().color(QPalette::Base), coloured.contains(k) ? ClearedField : active(k));
            QCOMPARE(ParamRow(*form_, k).field->text().isEmpty(), false);
        }
        QCOMPARE(ParamRow(*form_, 14).field->toolTip().startsWith(QString::fromUtf8("muet")), cleared.contains(9) && !cleared.contains(14));
        for (int row : cleared)
            ParamRow(*form_, row).box->setChecked(true);
        for (int k = 1; k <= 19; ++k) {
            QVERIFY(ParamRow(*form_, k).field->isEnabled());
            QCOMPARE(ParamRow(*form_, k).field->palette().color(QPalette::Base), active(k));
        }
        QVERIFY(ParamRow(*form_, 14).field->toolTip().isEmpty());
    }

    void boxSetToItsOwnStateRunsNoScan()
    {
        ParamRow(*form_, 3).field->SetColor(Qt::magenta);
        ParamRow(*form_, 3).box->setChecked(true);
        QCOMPARE(ParamRow(*form_, 3).field->palette().color(QPalette::Base), QColor(Qt::magenta));
    }

    void presets()
    {
        ParamRow(*form_, 2).field->setText("7");
        ParamRow(*form_, 18).field->setText("x");
        Named<QPushButton>(*form_, "Button5")->click();
        QCOMPARE(ParamRow(*form_, 1).field->text(), QStringLiteral("0"));
        QCOMPARE(ParamRow(*form_, 2).field->text(), QStringLiteral("1"));
        QCOMPARE(ParamRow(*form_, 7).field->text(), QStringLiteral("0"));
        Named<QPushButton>(*form_, "Button8")->click();
        QCOMPARE(ParamRow(*form_, 2).field->text(), QStringLiteral("1"));
        QCOMPARE(ParamRow(*form_, 5).field->text(), QStringLiteral("1"));
        Named<QPushButton>(*form_, "Button4")->click();
        QCOMPARE(ParamRow(*form_, 2).field->text(), QStringLiteral("0,782425"));
        QCOMPARE(ParamRow(*form_, 18).field->text(), QStringLiteral("65536"));
        QVERIFY(dialogs_->messages.empty());

        // A typing error after a preset falls back to what the preset showed, not to the value
        // read before it.
        ParamRow(*form_, 2).field->setText("0,5");
        form_->Apply();
        Named<QPushButton>(*form_, "Button4")->click();
        ParamRow(*form_, 2).field->setText("0,7x");
        form_->Apply();
        QCOMPARE(ParamRow(*form_, 2).field->text(), QStringLiteral("0,782425"));
        QCOMPARE(form_->Bench().values.ParamValues[2], 0.782425);
    }

    // A value too long for its field shows its start: "1E10" written back as 10000000000 reads
    // "1000…", not "…0000000".
    void longValuesShowTheirStart()
    {
        ParamRow(*form_, 10).field->setText("1E10");
        form_->Apply();
        TEditSpecial& field = *ParamRow(*form_, 10).field;
        QCOMPARE(field.text(), QStringLiteral("10000000000"));
        QCOMPARE(field.cursorPosition(), 0);
    }

    void applyEndToEnd()
    {
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        QVERIFY(Named<QPushButton>(*form_, "Button6")->isVisible());
        SignalBench& bench = form_->Bench();
        QCOMPARE(bench.Series1.Count(), std::size_t{201});
        QCOMPARE(bench.Series2.YValue(0), 3.2);
        QCOMPARE(bench.Series3.Count(), std::size_t{65536});
        QCOMPARE(Named<ChartView>(*form_, "Chart1")->PointCount(0), 201);
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->PointCount(0), 65536);
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->PointCount(1), 65536);
        QCOMPARE(Named<ChartView>(*form_, "Chart3")->PointCount(0), 32768);
        // The time chart scales itself to all points.
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMax(), 65535.0 / 44100.0);
        QVERIFY(qAbs(Named<ChartView>(*form_, "Chart3")->XMax() - 32767 * 44100.0 / 65536.0) < 1e-9);
    }

    // Where the input goes against the response curve, for parameter sets whose lowest and
    // highest samples are known by hand (a tone at a quarter of the rate samples its cosine's
    // peaks and zeros) or were found apart from the program (the defaults: the four cosines
    // evaluated at each of the 65 536 instants in Python).
    void inputSpan_data()
    {
        QTest::addColumn<QStringList>("typed"); // "row=text"
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<bool>("beyond");
        QTest::addColumn<QString>("noteFrom");
        QTest::addColumn<QString>("noteTo");
        QTest::addColumn<double>("drive");      // dB
        QTest::addColumn<QString>("shownAs");   // how the note and the description name the band
        const QString minus = QString::fromUtf8("\u2212");
        const QString input = QString::fromUtf8("entrée");
        QTest::addRow("défaut") << QStringList{} << QList<int>{} << -1.418921286388294 << 3.2 << true << minus + "1,42"
                                << "3,2" << 0.0 << input;
        QTest::addRow("dans la courbe") << QStringList{"8=11025", "10=1"} << QList<int>{9} << -1.0 << 1.0 << false
                                        << minus + "1" << "1" << 0.0 << input;
        QTest::addRow("au-delà des deux bouts") << QStringList{"8=11025", "10=2", "12=90"} << QList<int>{9} << -2.0 << 2.0
                                                << true << minus + "2" << "2" << 0.0 << input;
        QTest::addRow("x max plus large") << QStringList{"19=3,5"} << QList<int>{} << -1.418921286388294 << 3.2 << false
                                          << minus + "1,42" << "3,2" << 0.0 << input;
        // The drive: the band is where the curve is fed, g times the input.
        QTest::addRow("0,1 V poussé de 20 dB") << QStringList{"8=11025", "10=0,1"} << QList<int>{9} << -1.0 << 1.0 << false
                                              << minus + "1" << "1" << 20.0 << QString::fromUtf8("entrée × 10 :");
        QTest::addRow("défaut baissé de 20 dB") << QStringList{} << QList<int>{} << -0.1418921286388294 << 0.32 << false
                                               << minus + "0,142" << "0,32" << -20.0 << QString::fromUtf8("entrée × 0,1 :");
    }
    void inputSpan()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, cleared);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(bool, beyond);
        QFETCH(QString, noteFrom);
        QFETCH(QString, noteTo);
        QFETCH(double, drive);
        QFETCH(QString, shownAs);
        for (const QString& entry : typed)
            ParamRow(*form_, entry.section('=', 0, 0).toInt()).field->setText(entry.section('=', 1));
        for (int k : cleared)
            ParamRow(*form_, k).box->setChecked(false);
        form_->SetDriveDecibels(drive);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        ChartView& chart = *Named<ChartView>(*form_, "Chart1");
        QCOMPARE(chart.PointCount(0), 201); // the curve itself is untouched
        QVERIFY(chart.ShownInputSpan().has_value());
        QVERIFY(qAbs(chart.ShownInputSpan()->lower - lowest) < 1e-9);
        QVERIFY(qAbs(chart.ShownInputSpan()->upper - highest) < 1e-9);
        // The whole span is in view, and named for screen readers.
        QVERIFY(chart.XMin() <= lowest && chart.XMax() >= highest);
        const QString saidAs = drive == 0.0 ? QString::fromUtf8("l'entrée va de")
                                            : QString::fromUtf8("l'entrée multipliée par %1 (gain d'entrée) va de")
                                                  .arg(shownAs.section(QString::fromUtf8("× "), 1).chopped(2));
        QVERIFY2(chart.accessibleDescription().contains(saidAs), qPrintable(chart.accessibleDescription()));
        QCOMPARE(chart.ContinuationX().empty(), !beyond);
        // The data export still holds the curve alone: input and output columns.
        QCOMPARE(ChartColumns(chart).columns.size(), std::size_t{2});
        QCOMPARE(chart.Note(), QString::fromUtf8("%1 %2 à %3\u00A0V").arg(shownAs, noteFrom, noteTo));
        QCOMPARE(chart.accessibleDescription().contains(QString::fromUtf8("prolongée")), beyond);
        if (beyond) {
            // Read beyond the curve's top end, at the input's highest sample: the continuation
            // gives the polynomial there.
            const QRect area = chart.PlotArea();
            int pixel = area.right();
            while (pixel > area.left() && chart.XAt(pixel) > highest)
                --pixel;
            chart.ShowReadoutAt(pixel);
            QVERIFY2(chart.ReadoutText().contains(QString::fromUtf8("sortie prolongée")), qPrintable(chart.ReadoutText()));
        }

        // A resample draws no curve: nothing of the span is left.
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QVERIFY(!chart.ShownInputSpan().has_value());
        QVERIFY(chart.ContinuationX().empty());
        QVERIFY(chart.Note().isEmpty());
        QVERIFY(!chart.accessibleDescription().contains(QString::fromUtf8("l'entrée")));
    }

    void resample_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("sampling");
        QTest::addColumn<int>("resampling");
        for (int form : {0, 1}) {
            const char* name = form == 0 ? "escalier" : "interpolée";
            QTest::addRow("%s 1024/4096", name) << form << 1024 << 4096;
            QTest::addRow("%s 4096/1024", name) << form << 4096 << 1024;
            QTest::addRow("%s 8000/44100", name) << form << 8000 << 44100;
            QTest::addRow("%s 44100/8000", name) << form << 44100 << 8000;
        }
    }
    void resample()
    {
        QFETCH(int, form);
        QFETCH(int, sampling);
        QFETCH(int, resampling);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton); // the curve is drawn, then cleared
        ParamRow(*form_, 16).field->setText(QString::number(sampling));
        ParamRow(*form_, 17).field->setText(QString::number(resampling));
        qobject_cast<QRadioButton*>(Named<QGroupBox>(*form_, "RadioGroup1")->findChildren<QRadioButton*>().at(form))->setChecked(true);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        SignalBench& bench = form_->Bench();
        QCOMPARE(bench.Series1.Count(), std::size_t{0});
        QCOMPARE(Named<ChartView>(*form_, "Chart1")->PointCount(0), 0);
        QCOMPARE(bench.Series3.Count(), std::size_t{65536});
        QCOMPARE(bench.Series4.XValues()[1], resampling / 65536.0);
        // Point i lies on or between the samples k and k + 1 at the sampling rate.
        const double te = static_cast<double>(1.0L / sampling);
        for (int i = 0; i < 65536; i += 997) {
            const double t = static_cast<double>(i * static_cast<long double>(1.0 / resampling));
            const long long k = static_cast<long long>((i * static_cast<long double>(1.0 / resampling)) / te);
            const double y0 = TestSignal(bench.values, static_cast<double>(k * static_cast<long double>(te)));
            const double y = bench.Series3.YValue(i);
            QCOMPARE(bench.Series3.XValues()[static_cast<std::size_t>(i)], t);
            if (form == 0) {
                QCOMPARE(y, y0);
            } else {
                const double y1 = TestSignal(bench.values, static_cast<double>(k * static_cast<long double>(te) + te));
                QVERIFY2(y >= std::min(y0, y1) - 1e-12 && y <= std::max(y0, y1) + 1e-12, qPrintable(QString::number(i)));
            }
        }
        QVERIFY(Named<QPushButton>(*form_, "Button6")->isVisible());
    }

    void failures()
    {
        ParamRow(*form_, 16).field->setText("0");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Division par zéro en virgule flottante."});
        QVERIFY(!Named<QPushButton>(*form_, "Button6")->isVisible());
        QCOMPARE(Named<ChartView>(*form_, "Chart1")->PointCount(0), 201);
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->PointCount(0), 0);
        QVERIFY(form_->Bench().SignalFromApply);

        dialogs_->Clear();
        ParamRow(*form_, 16).field->setText("1E19");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Opération en virgule flottante incorrecte."});
        QCOMPARE(ParamRow(*form_, 16).field->text(), QStringLiteral("1E19")); // no write-back after the error
        QVERIFY(!Named<QPushButton>(*form_, "Button6")->isVisible());

        dialogs_->Clear();
        ParamRow(*form_, 16).field->setText("44100");
        ParamRow(*form_, 5).field->setText("");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QCOMPARE(dialogs_->messages, std::vector<std::string>{"erreur de frappe dans a4"});
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(ParamRow(*form_, 5).field->text(), QStringLiteral("0,0238823")); // the last good value
        QVERIFY(Named<QPushButton>(*form_, "Button6")->isVisible());
    }

    // The number of points typed in its field: the resolution beside it follows the texts of
    // the rate of the spectrum shown (fe, or fr after a resample) and of the count, the charts take the count, and a count that is not a
    // power of two from 1,024 to 1,048,576 is refused with what the row accepts.
    void pointCount()
    {
        const QLabel* resolution = Named<QLabel>(*form_, "PointResolution");
        QCOMPARE(AccessibleName(const_cast<QLabel*>(resolution)), QString::fromUtf8("résolution en fréquence"));
        QCOMPARE(resolution->text(), QString::fromUtf8("résolution 0,6729 Hz"));
        QVERIFY(resolution->isVisible());
        ParamRow(*form_, 16).field->setText("8192");
        ParamRow(*form_, 18).field->setText("1024");
        QCOMPARE(resolution->text(), QString::fromUtf8("résolution 8 Hz"));

        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->PointCount(0), 1024);
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->PointCount(1), 1024);
        QCOMPARE(Named<ChartView>(*form_, "Chart3")->PointCount(0), 512);
        QCOMPARE(Named<ChartView>(*form_, "Chart3")->XMax(), 511 * 8.0);
        // A resampled spectrum is computed at fr: its step is fr/N, and the label says so until
        // an apply shows fe's spectrum again.
        ParamRow(*form_, 17).field->setText("4096");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QCOMPARE(Named<ChartView>(*form_, "Chart3")->XMax(), 511 * 4.0);
        QCOMPARE(resolution->text(), QString::fromUtf8("résolution fr/N 4 Hz"));
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QCOMPARE(resolution->text(), QString::fromUtf8("résolution 8 Hz"));

        ParamRow(*form_, 18).field->setText("1000");
        QCOMPARE(resolution->text(), QString::fromUtf8("résolution \u2014"));
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Nombre de points refusé (1000)."});
        QCOMPARE(dialogs_->advices,
                 std::vector<std::string>{"« nombre de points » doit être une puissance de 2 de 1024 à 1048576 (1024, "
                                          "2048, 4096 … 1048576) : tapez par exemple 65536."});
        QCOMPARE(ParamRow(*form_, 18).field->text(), QStringLiteral("1000")); // as typed
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->PointCount(0), 1024);   // the last request's traces
    }

    // The resolution stands under the field of the number of points where the rows leave room
    // for it, and otherwise above "Appliquer non-linéarité"; never over another control.
    void resolutionPlacement_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("start-up") << QSize();
        QTest::newRow("1366 x 768") << QSize(330, 700);
        QTest::newRow("1920 x 1080") << QSize(330, 1010);
        QTest::newRow("columns") << QSize(1200, 500);
    }

    void resolutionPlacement()
    {
        QFETCH(QSize, size);
        if (size.isValid()) {
            form_->resize(size);
            QApplication::processEvents();
        }
        const QLabel* resolution = Named<QLabel>(*form_, "PointResolution");
        const QWidget* field = ParamRow(*form_, 18).field;
        const QWidget* group = Named<QWidget>(*form_, "GroupBox1");
        const QRect label(resolution->mapTo(form_.get(), QPoint(0, 0)), resolution->size());
        const QRect fieldRect(field->mapTo(form_.get(), QPoint(0, 0)), field->size());
        QVERIFY(group->rect().contains(QRect(resolution->pos(), resolution->size())));
        QVERIFY(label.height() >= resolution->fontMetrics().height());
        const QPushButton* apply = Named<QPushButton>(*form_, "Button1");
        const QPoint applyCorner = apply->mapTo(form_.get(), QPoint(0, 0));
        if (label.right() == fieldRect.right()) {
            QVERIFY(label.top() > fieldRect.bottom());
            QVERIFY(label.top() <= fieldRect.bottom() + 4);
        } else {
            QCOMPARE(label.topLeft(), QPoint(applyCorner.x(), applyCorner.y() - apply->y()));
            QCOMPARE(label.bottom() + 1, applyCorner.y());
        }
        // Nothing else that shows is covered, apart from the panels and areas it stands on.
        for (const QWidget* other : form_->findChildren<QWidget*>()) {
            if (!other->isVisible() || other == resolution || other->isAncestorOf(resolution) ||
                !other->findChildren<QWidget*>().isEmpty() || other->parentWidget() == nullptr)
                continue;
            // What shows of it: a row scrolled past the edge of the rows' area is cut there.
            QRect rect(other->mapTo(form_.get(), QPoint(0, 0)), other->size());
            for (const QWidget* w = other->parentWidget(); w != nullptr && w != form_.get(); w = w->parentWidget())
                rect &= QRect(w->mapTo(form_.get(), QPoint(0, 0)), w->size());
            QVERIFY2(!rect.intersects(label), qPrintable(other->objectName()));
        }
    }

    void exports()
    {
        const QDir dir(folder_->path());
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button6"), Qt::LeftButton);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button6"), Qt::LeftButton);
        QCOMPARE(ReadWavInfo(dir.filePath("son1.wav")).rate, 44100);
        QCOMPARE(ReadWavInfo(dir.filePath("son2.wav")).frames, 65536LL);

        ParamRow(*form_, 17).field->setText("22050");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button6"), Qt::LeftButton);
        QCOMPARE(ReadWavInfo(dir.filePath("son3.wav")).rate, 22050);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button6"), Qt::LeftButton);
        QCOMPARE(ReadWavInfo(dir.filePath("son4.wav")).rate, 44100);
        QVERIFY(dialogs_->errors.empty());

        // A rate of 0 writes nothing and keeps the number.
        ParamRow(*form_, 16).field->setText("0");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button6"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(dialogs_->errors[0]).startsWith(QString::fromUtf8("Le fichier Wave n'a pas été créé")));
        QVERIFY(!dir.exists("son5.wav"));
        ParamRow(*form_, 16).field->setText("44100");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button6"), Qt::LeftButton);
        QVERIFY(dir.exists("son5.wav"));
    }

private:
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
