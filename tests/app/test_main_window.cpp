// Guards the main window as a person uses it: the start-up state (texts, widths, boxes shown and
// hidden, "Créer le Wave" hidden, placement), the row arithmetic, what a box greys and colours,
// the apply and resample requests end to end with the values the charts receive, every failure
// path with its box and the traces it leaves, and the exports read back by a real WAV reader.
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "widgets/param_row_layout.hpp"
#include "widgets/row_controls.hpp"
#include "bench/signal_formulas.hpp"
#include "core/number_text.hpp"
#include "support/parameter_texts.hpp"
#include "support/program_windows.hpp"

#include <QAccessible>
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
            QCOMPARE(form_->ParamRow(k).field->text(), FromUtf8(testing::StartUpRows[k].text));
            QCOMPARE(form_->ParamRow(k).caption->text().replace('\n', ' '), FromUtf8(testing::StartUpRows[k].caption));
        }
        QCOMPARE(form_->applyButton->text(), QString::fromUtf8("&Appliquer non-linéarité"));
        QCOMPARE(form_->resampleButton->text(), QString::fromUtf8("&Rééchantillonner"));
        QCOMPARE(form_->exportButton->text(), QString::fromUtf8("Créer le Wave"));
        QCOMPARE(form_->aboutButton->text(), QStringLiteral("A propos..."));
        QVERIFY(!form_->exportButton->isVisible());
        QCOMPARE(form_->curveFormGroup->title(), QStringLiteral("Courbe"));
        QCOMPARE(form_->CurveFormIndex(), 0);
        QCOMPARE(form_->paramGroup->title(), QString::fromUtf8("Paramètres"));
        QCOMPARE(form_->responseChart->Title(), QString::fromUtf8("Courbe de réponse"));
        QCOMPARE(form_->timeChart->Title(), QString::fromUtf8("Représentations temporelles"));
        QCOMPARE(form_->spectrumChart->Title(), QString::fromUtf8("Représentation fréquentielle"));
    }

    void startUpRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("fieldWidth");
        QTest::addColumn<bool>("hasBox");
        QTest::addColumn<bool>("boxVisible");
        for (int k = 1; k <= 19; ++k)
            QTest::addRow("row %d", k) << k << (k <= 7 ? 75 : 50) << (k <= 15) << (k <= 9 || k == 14 || k == 15);
    }
    void startUpRows()
    {
        QFETCH(int, row);
        QFETCH(int, fieldWidth);
        QFETCH(bool, hasBox);
        QFETCH(bool, boxVisible);
        TEditSpecial* edit = form_->ParamRow(row).field;
        QCOMPARE(edit->width(), fieldWidth);
        QCOMPARE(edit->height(), 19);
        // Placed from the right edge of the rows' area (narrower by a scroll bar when it scrolls).
        QCOMPARE(edit->parentWidget(), form_->paramRowsContent);
        QCOMPARE(edit->geometry().right() + 1, form_->paramRowsContent->width() - 5);
        const int shift = row <= 7 ? 25 : 0;
        const int x = form_->paramRowsContent->width() - 55;
        QCOMPARE(form_->ParamRow(row).caption->geometry().right() + 1, x - 20 - shift);
        QCOMPARE(form_->ParamRow(row).caption->y(), edit->y() + 4);
        QCOMPARE(form_->ParamRow(row).box != nullptr, hasBox);
        if (hasBox) {
            QCOMPARE(form_->ParamRow(row).box->isVisible(), boxVisible);
            QVERIFY(form_->ParamRow(row).box->isChecked());
            QCOMPARE(form_->ParamRow(row).box->size(), QSize(15, 17));
            QCOMPARE(form_->ParamRow(row).box->x(), x - 16 - shift);
            QCOMPARE(form_->ParamRow(row).box->y(), edit->y() + 2);
        }
        QCOMPARE(AccessibleName(edit), FromUtf8(testing::StartUpRows[row].caption));
        QCOMPARE(edit->palette().color(QPalette::Base), ActiveField);
    }

    void placementAndPanels()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form_->frameGeometry().width(), 330);
        QCOMPARE(form_->frameGeometry().height(), screen.height());
        QCOMPARE(form_->frameGeometry().left(), screen.width() - 330);
        QCOMPARE(form_->frameGeometry().top(), 0);
        QCOMPARE(form_->paramGroup->width(), 200);
        QCOMPARE(form_->paramGroup->height(), form_->clientArea->height());
        // Half the client height at construction, when the frame is not known yet.
        QCOMPARE(form_->timePanel->height(), screen.height() / 2);
        // On the offscreen platform's 800-pixel screen the group box is 758 high (the menu bar and
        // the status line take the rest), which leaves 758 - 179 - 113 - 10 = 456 pixels for the
        // rows: gap Trunc(456 / 19 - 19) = 5, pitch 24, first row at 5 / 2 + 10 = 12, no scrolling.
        QCOMPARE(screen.height(), 800);
        QCOMPARE(form_->paramGroup->height(), 758);
        QCOMPARE(form_->paramRowsArea->geometry(), QRect(0, 0, 200, 466));
        QCOMPARE(form_->paramRowsContent->height(), 466);
        QCOMPARE(form_->ParamRow(1).field->y(), 12);
        for (int k = 2; k <= 19; ++k)
            QCOMPARE(form_->ParamRow(k).field->y() - form_->ParamRow(k - 1).field->y(), 24);
        QCOMPARE(AccessibleName(form_->applyButton), QString::fromUtf8("Appliquer non-linéarité"));
        QCOMPARE(AccessibleName(form_->spectrumChart), QString::fromUtf8("Représentation fréquentielle"));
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
        QTest::newRow("row 9 then row 8") << QList<int>{9, 8} << QList<int>{8, 9} << QList<int>{8, 9, 10, 11, 12, 13};
        QTest::newRow("rows 14 and 15") << QList<int>{14, 15} << QList<int>{14, 15} << QList<int>{14, 15};
    }
    void boxClicks()
    {
        QFETCH(QList<int>, cleared);
        QFETCH(QList<int>, disabled);
        QFETCH(QList<int>, coloured);
        for (int row : cleared)
            QTest::mouseClick(form_->ParamRow(row).box, Qt::LeftButton);
        for (int k = 1; k <= 19; ++k) {
            QCOMPARE(form_->ParamRow(k).field->isEnabled(), !disabled.contains(k));
            QCOMPARE(form_->ParamRow(k).field->palette().color(QPalette::Base), coloured.contains(k) ? ClearedField : ActiveField);
            QCOMPARE(form_->ParamRow(k).field->text().isEmpty(), false);
        }
        for (int row : cleared)
            form_->ParamRow(row).box->setChecked(true);
        for (int k = 1; k <= 19; ++k) {
            QVERIFY(form_->ParamRow(k).field->isEnabled());
            QCOMPARE(form_->ParamRow(k).field->palette().color(QPalette::Base), ActiveField);
        }
    }

    void boxSetToItsOwnStateRunsNoScan()
    {
        form_->ParamRow(3).field->SetColor(Qt::magenta);
        form_->ParamRow(3).box->setChecked(true);
        QCOMPARE(form_->ParamRow(3).field->palette().color(QPalette::Base), QColor(Qt::magenta));
    }

    void presets()
    {
        form_->ParamRow(2).field->setText("7");
        form_->ParamRow(18).field->setText("x");
        form_->linearButton->click();
        QCOMPARE(form_->ParamRow(1).field->text(), QStringLiteral("0"));
        QCOMPARE(form_->ParamRow(2).field->text(), QStringLiteral("1"));
        QCOMPARE(form_->ParamRow(7).field->text(), QStringLiteral("0"));
        form_->allOnesButton->click();
        QCOMPARE(form_->ParamRow(2).field->text(), QStringLiteral("1"));
        QCOMPARE(form_->ParamRow(5).field->text(), QStringLiteral("1"));
        form_->defaultsButton->click();
        QCOMPARE(form_->ParamRow(2).field->text(), QStringLiteral("0,782425"));
        QCOMPARE(form_->ParamRow(18).field->text(), QStringLiteral("65536"));
        QVERIFY(dialogs_->messages.empty());
    }

    void applyEndToEnd()
    {
        QTest::mouseClick(form_->applyButton, Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        QVERIFY(form_->exportButton->isVisible());
        SignalBench& bench = form_->Bench();
        QCOMPARE(bench.Series1.Count(), std::size_t{201});
        QCOMPARE(bench.Series2.YValue(0), 3.2);
        QCOMPARE(bench.Series3.Count(), std::size_t{65536});
        QCOMPARE(form_->responseChart->PointCount(0), 201);
        QCOMPARE(form_->timeChart->PointCount(0), 65536);
        QCOMPARE(form_->timeChart->PointCount(1), 65536);
        QCOMPARE(form_->spectrumChart->PointCount(0), 32768);
        // The time chart scales itself to all points.
        QCOMPARE(form_->timeChart->XMax(), 65535.0 / 44100.0);
        QVERIFY(qAbs(form_->spectrumChart->XMax() - 32767 * 44100.0 / 65536.0) < 1e-9);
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
        QTest::mouseClick(form_->applyButton, Qt::LeftButton); // the curve is drawn, then cleared
        form_->ParamRow(16).field->setText(QString::number(sampling));
        form_->ParamRow(17).field->setText(QString::number(resampling));
        qobject_cast<QRadioButton*>(form_->curveFormGroup->findChildren<QRadioButton*>().at(form))->setChecked(true);
        QTest::mouseClick(form_->resampleButton, Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        SignalBench& bench = form_->Bench();
        QCOMPARE(bench.Series1.Count(), std::size_t{0});
        QCOMPARE(form_->responseChart->PointCount(0), 0);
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
        QVERIFY(form_->exportButton->isVisible());
    }

    void failures()
    {
        form_->ParamRow(16).field->setText("0");
        QTest::mouseClick(form_->applyButton, Qt::LeftButton);
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Division par zéro en virgule flottante."});
        QVERIFY(!form_->exportButton->isVisible());
        QCOMPARE(form_->responseChart->PointCount(0), 201);
        QCOMPARE(form_->timeChart->PointCount(0), 0);
        QVERIFY(form_->Bench().SignalFromApply);

        dialogs_->Clear();
        form_->ParamRow(16).field->setText("1E19");
        QTest::mouseClick(form_->resampleButton, Qt::LeftButton);
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Opération en virgule flottante incorrecte."});
        QCOMPARE(form_->ParamRow(16).field->text(), QStringLiteral("1E19")); // no write-back after the error
        QVERIFY(!form_->exportButton->isVisible());

        dialogs_->Clear();
        form_->ParamRow(16).field->setText("44100");
        form_->ParamRow(5).field->setText("");
        QTest::mouseClick(form_->applyButton, Qt::LeftButton);
        QCOMPARE(dialogs_->messages, std::vector<std::string>{"erreur de frappe dans a4"});
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(form_->ParamRow(5).field->text(), QStringLiteral("0,0238823")); // the last good value
        QVERIFY(form_->exportButton->isVisible());
    }

    void exports()
    {
        const QDir dir(folder_->path());
        QTest::mouseClick(form_->applyButton, Qt::LeftButton);
        QTest::mouseClick(form_->exportButton, Qt::LeftButton);
        QTest::mouseClick(form_->exportButton, Qt::LeftButton);
        QCOMPARE(ReadWavInfo(dir.filePath("son1.wav")).rate, 44100);
        QCOMPARE(ReadWavInfo(dir.filePath("son2.wav")).frames, 65536LL);

        form_->ParamRow(17).field->setText("22050");
        QTest::mouseClick(form_->resampleButton, Qt::LeftButton);
        QTest::mouseClick(form_->exportButton, Qt::LeftButton);
        QCOMPARE(ReadWavInfo(dir.filePath("son3.wav")).rate, 22050);
        QTest::mouseClick(form_->applyButton, Qt::LeftButton);
        QTest::mouseClick(form_->exportButton, Qt::LeftButton);
        QCOMPARE(ReadWavInfo(dir.filePath("son4.wav")).rate, 44100);
        QVERIFY(dialogs_->errors.empty());

        // A rate of 0 writes nothing and keeps the number.
        form_->ParamRow(16).field->setText("0");
        QTest::mouseClick(form_->exportButton, Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(dialogs_->errors[0]).startsWith(QString::fromUtf8("Le fichier Wave n'a pas été créé")));
        QVERIFY(!dir.exists("son5.wav"));
        form_->ParamRow(16).field->setText("44100");
        QTest::mouseClick(form_->exportButton, Qt::LeftButton);
        QVERIFY(dir.exists("son5.wav"));
    }

private:
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
