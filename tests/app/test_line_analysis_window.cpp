// Guards "Analyse des raies" as a class reads it: it follows every apply and resample, its table
// ("raies") has its seven columns and lists every line strongest first with a name that says
// where it comes from, the distortion figures begin with THD_F and are read as they are, each
// intermodulation experiment shows its method's figure, the table exports as CSV with every row
// and gap as the table shows it (an empty cell for "—", "-inf"/"inf" for "−∞"/"+∞") and every
// origin where the table names the dominant one and counts the others, a cell that a click opens
// on the products a class looks for (2f1 and 2f2−f1 under f3 at 880 Hz), a resample's folds that
// do not say their rate, far images that do not gather or do not open, a request that fails or
// cannot be analysed empties the table and says why, and selecting a row names the line's
// frequency. "Affichage → Fenêtre d'analyse": each window redraws the spectrum and the table at
// once, the table says which window and gives what the cursor reads on the chart's own points,
// within the window's scalloping loss of the prediction; back to rectangular, the chart's points
// are those of before to the bit; the choice is remembered into the next run and a damaged
// stored value is dropped. "Affichage → Filtre anti-repliement": each filter makes the
// spectrum again at once with lines and names that follow it (the ideal one leaves nothing
// folded, the real one weakens without removing), "Aucun" gives back the spectrum of before to
// the bit, and the choice is remembered into the next run.
#include "charts/chart_view.hpp"
#include "shell/application.hpp"
#include "widgets/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"
#include "settings/program_settings.hpp"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

// Reads the table's display form back: "1 234,5", "−0,25", "1,23·10⁻⁴"; NaN for anything else.
double Displayed(QString text)
{
    static const QString superscripts = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹");
    text.remove(QChar(0x202F));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype power = text.indexOf(QString::fromUtf8("·10"));
    if (power >= 0) {
        QString exponent;
        for (QChar c : text.mid(power + 3))
            exponent += c == QChar(0x207B) ? QChar(u'-') : QChar(static_cast<char16_t>(u'0' + superscripts.indexOf(c)));
        text = text.left(power) + QLatin1Char('e') + exponent;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

double Volts(const QTableWidget& table, int row, int column)
{
    return Displayed(table.item(row, column)->text());
}

double CsvValue(const QString& cell)
{
    return QLocale(QLocale::French).toDouble(cell);
}

} // namespace

class LineAnalysisWindowTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        OpenWindows();
    }
    void cleanup() { CloseWindows(); }

    void followsAnApplyStrongestFirst()
    {
        LineAnalysisWindow& window = windows_->lineAnalysis;
        QCOMPARE(Named<QTableWidget>(window, "LineTable")->rowCount(), 0);
        Entry(windows_->main, "LineAnalysisEntry")->trigger();
        QVERIFY(window.isVisible());
        QCOMPARE(Named<QTableWidget>(window, "LineTable")->accessibleName(), QStringLiteral("raies"));
        const QStringList headers = {QStringLiteral("Fréquence (Hz)"), QStringLiteral("Origine"), QStringLiteral("Prévue (V)"),
                                     QStringLiteral("Mesurée (V)"), QString::fromUtf8("Écart (dB)"),
                                     QStringLiteral("Au curseur (V)"), QStringLiteral("Fuite")};
        QCOMPARE(Named<QTableWidget>(window, "LineTable")->columnCount(), headers.size());
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(Named<QTableWidget>(window, "LineTable")->horizontalHeaderItem(c)->text(), headers[c]);

        windows_->main.Apply();
        QVERIFY(Named<QTableWidget>(window, "LineTable")->rowCount() > 20);
        for (int r = 0; r + 1 < Named<QTableWidget>(window, "LineTable")->rowCount(); ++r)
            QVERIFY(Volts(*Named<QTableWidget>(window, "LineTable"), r, 2) >= Volts(*Named<QTableWidget>(window, "LineTable"), r + 1, 2));
        // Each row names its dominant origin and counts the others: f3 leads at 880 Hz, where 2f1
        // and 2f2−f1 fall too with the default tones, and the cell opens on them near the top.
        QTableWidget& table = *Named<QTableWidget>(window, "LineTable");
        QStringList dominants;
        int at880 = -1;
        for (int r = 0; r < table.rowCount(); ++r) {
            dominants << table.item(r, 1)->text().section(QStringLiteral(" + "), 0, 0);
            if (window.RowFrequency(r) == 880.0)
                at880 = r;
        }
        for (const char* expected : {"f1", "f2", "f3", "f4", "f1+f2", "DC"})
            QVERIFY2(dominants.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(at880 >= 0);
        QCOMPARE(window.OriginShown(at880), QStringLiteral("f3 + 31 autres"));
        QVERIFY(!table.item(at880, 1)->toolTip().isEmpty());
        table.setCurrentCell(at880, 1);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(at880, 1)).center());
        const QStringList opened = window.OriginShown(at880).split(QLatin1Char('\n'));
        QCOMPARE(opened.size(), 32);
        QVERIFY2(opened.front().startsWith(QStringLiteral("f3 : ")), qPrintable(opened.front()));
        for (const char* product : {"2f1 : ", "2f2−f1 : "}) {
            const auto found = std::find_if(opened.begin(), opened.begin() + 10,
                                            [&](const QString& l) { return l.startsWith(QString::fromUtf8(product)); });
            QVERIFY2(found != opened.begin() + 10, product);
        }
        // An apply has no far images: the next click closes the cell again.
        window.OpenOrigins(at880);
        QCOMPARE(window.OriginShown(at880), QStringLiteral("f3 + 31 autres"));
        const QStringList figures = Named<QLabel>(window, "DistortionLabel")->text().split(QLatin1Char('\n'));
        QVERIFY(figures.front().startsWith(QStringLiteral("THD_F")));
        QVERIFY(figures.at(4).startsWith(QStringLiteral("Produits croisés")));
        QVERIFY(figures.at(4).contains(QStringLiteral(" : prévu ")));
        QVERIFY(figures.at(4).contains(QStringLiteral(" %")));
        QVERIFY(Named<QLabel>(window, "DistortionLabel")->accessibleName().isEmpty());

        // The CSV: a header, one line per row in the table's order, numbers that read back.
        const QString csvPath = folder_->filePath(QStringLiteral("raies.csv"));
        window.WriteCsv(csvPath);
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), Named<QTableWidget>(window, "LineTable")->rowCount() + 1);
        QCOMPARE(lines.front(), QString::fromUtf8("fréquence (Hz);origine;prévue (V);mesurée (V);écart (dB);au curseur (V);"
                                                  "dominée par la fuite de (Hz)"));
        const QStringList first = lines.at(1).split(QLatin1Char(';'));
        QCOMPARE(CsvValue(first.at(0)), window.RowFrequency(0));
        // Every row as the table shows it, the gap's edge cases by their own words; the CSV
        // keeps every origin that the table counts.
        for (int r = 0; r < Named<QTableWidget>(window, "LineTable")->rowCount(); ++r) {
            const QStringList cells = lines.at(r + 1).split(QLatin1Char(';'));
            QCOMPARE(CsvValue(cells.at(0)), window.RowFrequency(r));
            const QString shown = Named<QTableWidget>(window, "LineTable")->item(r, 1)->text();
            const QStringList origins = cells.at(1).split(QStringLiteral(", "));
            QVERIFY2(origins.contains(shown.section(QStringLiteral(" + "), 0, 0)), qPrintable(shown));
            const int others = shown.contains(QStringLiteral(" + ")) ? shown.section(QStringLiteral(" + "), 1, 1).section(QLatin1Char(' '), 0, 0).toInt() : 0;
            QCOMPARE(origins.size(), others + 1);
            const double predicted = CsvValue(cells.at(2));
            QVERIFY(std::abs(predicted - Volts(*Named<QTableWidget>(window, "LineTable"), r, 2)) <= 5e-6 * predicted);
            const QString gap = Named<QTableWidget>(window, "LineTable")->item(r, 4)->text();
            if (gap == QString::fromUtf8("—"))
                QCOMPARE(cells.at(4), QString());
            else if (gap == QString::fromUtf8("−∞"))
                QCOMPARE(cells.at(4), QStringLiteral("-inf"));
            else if (gap == QString::fromUtf8("+∞"))
                QCOMPARE(cells.at(4), QStringLiteral("inf"));
            else
                QVERIFY2(std::abs(CsvValue(cells.at(4)) - Displayed(gap)) <= 0.005 * std::max(1.0, std::abs(Displayed(gap))),
                         qPrintable(gap));
        }

        QSignalSpy selected(&window, &LineAnalysisWindow::LineSelected);
        Named<QTableWidget>(window, "LineTable")->setCurrentCell(0, 0);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.front().front().toDouble(), window.RowFrequency(0));
    }

    void analysisWindowRedrawsTheSpectrumAndTheTable_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("cursorLossAtMost"); // dB below the prediction, between two points
        QTest::newRow("Hann") << QStringLiteral("HannWindowEntry") << QStringLiteral("hann") << QStringLiteral("Hann") << 1.43;
        QTest::newRow("flat-top") << QStringLiteral("FlatTopWindowEntry") << QStringLiteral("sommet_plat")
                                  << QString::fromUtf8("à sommet plat") << 0.02;
        QTest::newRow("rectangular") << QStringLiteral("RectangularWindowEntry") << QStringLiteral("rectangulaire")
                                     << QStringLiteral("rectangulaire") << 3.93;
    }
    void analysisWindowRedrawsTheSpectrumAndTheTable()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(double, cursorLossAtMost);
        QVERIFY(Entry(windows_->main, "RectangularWindowEntry")->isChecked());
        windows_->main.Apply();
        const std::vector<double> exact = windows_->main.Bench().Series4.YValues();
        const QTableWidget& table = *Named<QTableWidget>(windows_->lineAnalysis, "LineTable");
        const QString reading = QString::fromUtf8("Fenêtre d'analyse : %1").arg(name);
        QVERIFY(Named<QLabel>(windows_->lineAnalysis, "ReadingLabel")->text().startsWith(QString::fromUtf8("Fenêtre d'analyse : rectangulaire")));

        // Back to rectangular from another window, for the chart to show its points of before.
        if (entry == QLatin1String("RectangularWindowEntry"))
            Entry(windows_->main, "HannWindowEntry")->trigger();
        Entry(windows_->main, entry.toLatin1().constData())->trigger();
        QVERIFY(Entry(windows_->main, entry.toLatin1().constData())->isChecked());
        QCOMPARE(ProgramSettings().value(QStringLiteral("affichage/fenetre_analyse")).toString(), stored);
        QVERIFY2(Named<QLabel>(windows_->lineAnalysis, "ReadingLabel")->text().startsWith(reading),
                 qPrintable(Named<QLabel>(windows_->lineAnalysis, "ReadingLabel")->text()));
        // The strongest line, the first tone, between two points of the spectrum: the cursor
        // column gives the higher of the chart's two points around it, within the window's
        // scalloping loss of the prediction, and the measure finds the prediction again.
        const std::vector<double>& xs = windows_->main.Bench().Series4.XValues();
        const std::vector<double>& ys = windows_->main.Bench().Series4.YValues();
        const double f = windows_->lineAnalysis.RowFrequency(0);
        const auto below = static_cast<std::size_t>(std::floor(f / xs[1]));
        QVERIFY(f / xs[1] - static_cast<double>(below) > 0.1);
        const double peak = std::max(ys[below], ys[below + 1]);
        QVERIFY2(std::abs(Volts(table, 0, 5) - peak) <= 5e-6 * peak, qPrintable(table.item(0, 5)->text()));
        const double predicted = Volts(table, 0, 2);
        const double loss = -20.0 * std::log10(peak / predicted);
        QVERIFY2(loss <= cursorLossAtMost && loss >= -0.02, qPrintable(QString::number(loss)));
        QVERIFY(std::abs(Volts(table, 0, 3) - predicted) <= 1e-3);
        if (name == QLatin1String("rectangulaire"))
            QCOMPARE(ys, exact);
        else
            QVERIFY(ys != exact);

        // The next run opens with the same window, and draws through it.
        CloseMainWindowsKeepingSettings();
        QVERIFY(Entry(windows_->main, entry.toLatin1().constData())->isChecked());
        windows_->main.Apply();
        QVERIFY(Named<QLabel>(windows_->lineAnalysis, "ReadingLabel")->text().startsWith(reading));
    }

    // At 8,192 Hz the default tones' high products lie beyond 4,096 Hz and fold back. Each filter
    // makes the spectrum on the chart again at once, and the lines, their names and the measures
    // follow it; "Aucun" gives the chart's points of before to the bit.
    void antiAliasFilterRedrawsTheSpectrumAndTheLines_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("remark");
        QTest::newRow("ideal") << QStringLiteral("IdealAntiAliasEntry") << QStringLiteral("ideal")
                               << QString::fromUtf8("filtre idéal à fe/2");
        QTest::newRow("real") << QStringLiteral("RealAntiAliasEntry") << QStringLiteral("butterworth_ordre_8")
                              << QString::fromUtf8("filtre réel d'ordre 8 à 0,45 fe");
        QTest::newRow("none") << QStringLiteral("NoAntiAliasEntry") << QStringLiteral("aucun") << QString();
    }
    void antiAliasFilterRedrawsTheSpectrumAndTheLines()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        QFETCH(QString, remark);
        QVERIFY(Entry(windows_->main, "NoAntiAliasEntry")->isChecked());
        ParamRow(windows_->main, 16).field->setText(QStringLiteral("8192"));
        windows_->main.Apply();
        const std::vector<double> plain = windows_->main.Bench().Series4.YValues();
        const std::vector<SpectralLine> plainLines = windows_->main.Analysis()->prediction.lines;
        const auto folded = [](const std::vector<SpectralLine>& lines) {
            return std::count_if(lines.begin(), lines.end(), [](const SpectralLine& line) {
                return line.Name().find("replié") != std::string::npos;
            });
        };
        QVERIFY(folded(plainLines) > 0);

        if (entry == QLatin1String("NoAntiAliasEntry"))
            Entry(windows_->main, "RealAntiAliasEntry")->trigger();
        Entry(windows_->main, entry.toLatin1().constData())->trigger();
        QVERIFY(Entry(windows_->main, entry.toLatin1().constData())->isChecked());
        QCOMPARE(ProgramSettings().value(QStringLiteral("affichage/filtre_anti_repliement")).toString(), stored);
        QVERIFY(windows_->main.SpectrumChart().TitleRemark().startsWith(remark));
        // Copies: the windows are made anew below.
        const std::vector<double> ys = windows_->main.Bench().Series4.YValues();
        const SpectrumAnalysis& analysis = *windows_->main.Analysis();
        // The spectrum measures what the lines predict, whatever the filter.
        for (std::size_t i = 0; i < analysis.prediction.lines.size(); ++i) {
            const SpectralLine& line = analysis.prediction.lines[i];
            QVERIFY(analysis.measures[i].amplitude.has_value());
            QVERIFY2(std::abs(*analysis.measures[i].amplitude - std::abs(line.amplitude)) <= 1e-6,
                     line.Name().c_str());
        }
        const QTableWidget& table = *Named<QTableWidget>(windows_->lineAnalysis, "LineTable");
        QCOMPARE(table.rowCount(), static_cast<int>(analysis.prediction.lines.size()));
        if (stored == QLatin1String("aucun")) {
            QCOMPARE(ys, plain);
        } else if (stored == QLatin1String("ideal")) {
            QCOMPARE(folded(analysis.prediction.lines), 0);
            QVERIFY(analysis.prediction.lines.size() < plainLines.size());
        } else {
            // Weakened, not gone: every line still there under its name, none stronger.
            QCOMPARE(analysis.prediction.lines.size(), plainLines.size());
            QCOMPARE(folded(analysis.prediction.lines), folded(plainLines));
            for (std::size_t i = 0; i < plainLines.size(); ++i)
                QVERIFY(std::abs(analysis.prediction.lines[i].amplitude) <= std::abs(plainLines[i].amplitude) * (1 + 1e-12));
        }

        // The next run opens with the same filter, and samples through it.
        CloseMainWindowsKeepingSettings();
        QVERIFY(Entry(windows_->main, entry.toLatin1().constData())->isChecked());
        ParamRow(windows_->main, 16).field->setText(QStringLiteral("8192"));
        windows_->main.Apply();
        QCOMPARE(windows_->main.Bench().Series4.YValues(), ys);
    }

    void damagedStoredWindowIsDropped()
    {
        ProgramSettings().setValue(QStringLiteral("affichage/fenetre_analyse"), QStringLiteral("triangulaire"));
        CloseMainWindowsKeepingSettings();
        QVERIFY(Entry(windows_->main, "RectangularWindowEntry")->isChecked());
        QVERIFY(!Entry(windows_->main, "HannWindowEntry")->isChecked());
        QVERIFY(!ProgramSettings().contains(QStringLiteral("affichage/fenetre_analyse")));
    }

    void everyLineOfAStaircaseResampleHasAName()
    {
        ParamRow(windows_->main, 17).field->setText(QStringLiteral("8000"));
        windows_->main.Resample();
        const QTableWidget& table = *Named<QTableWidget>(windows_->lineAnalysis, "LineTable");
        QVERIFY(table.rowCount() > 4);
        for (int r = 0; r < table.rowCount(); ++r)
            QVERIFY(!table.item(r, 1)->text().isEmpty());
        // 44,100 Hz images of the tones fold at 8,000 Hz, which the names say; those more than
        // 8,000 Hz away gather under their line's dominant origin and open one by one.
        bool foldedByTheRate = false;
        int withFarImages = -1;
        for (int r = 0; r < table.rowCount(); ++r) {
            foldedByTheRate = foldedByTheRate || table.item(r, 1)->text().contains(QString::fromUtf8("replié par fr = 8\u202F000 Hz"));
            if (withFarImages < 0 && table.item(r, 1)->text().contains(QStringLiteral("lointaine")))
                withFarImages = r;
        }
        QVERIFY(foldedByTheRate);
        QVERIFY(withFarImages >= 0);
        LineAnalysisWindow& window = windows_->lineAnalysis;
        const QString closed = window.OriginShown(withFarImages);
        window.OpenOrigins(withFarImages);
        QVERIFY(window.OriginShown(withFarImages).contains(QStringLiteral("lointaine")));
        const int grouped = static_cast<int>(window.OriginShown(withFarImages).count(QLatin1Char('\n')));
        window.OpenOrigins(withFarImages);
        QVERIFY(window.OriginShown(withFarImages).count(QLatin1Char('\n')) > grouped);
        window.OpenOrigins(withFarImages);
        QCOMPARE(window.OriginShown(withFarImages), closed);
        QVERIFY(Named<QLabel>(windows_->lineAnalysis, "DistortionLabel")->text().contains(QString::fromUtf8("—")));
    }

    void aFailedRequestSaysWhy()
    {
        windows_->main.Apply();
        ParamRow(windows_->main, 16).field->setText(QStringLiteral("0"));
        windows_->main.Apply();
        QCOMPARE(Named<QTableWidget>(windows_->lineAnalysis, "LineTable")->rowCount(), 0);
        QVERIFY(Named<QLabel>(windows_->lineAnalysis, "DistortionLabel")->text().contains(QString::fromUtf8("erreur")));
    }

    // The two intermodulation experiments set tones their method accepts: its figure shows a
    // value predicted and measured, not a note saying why it cannot.
    void intermodulationExperimentsShowTheirMethod_data()
    {
        QTest::addColumn<int>("experiment");
        QTest::addColumn<QString>("method");
        QTest::newRow("6. modulation") << 5 << QStringLiteral("IMD par modulation");
        QTest::newRow("7. difference frequency") << 6 << QString::fromUtf8("IMD par différence de fréquence");
    }
    void intermodulationExperimentsShowTheirMethod()
    {
        QFETCH(int, experiment);
        QFETCH(QString, method);
        windows_->actions.Files().RunExperiment(experiment);
        QVERIFY(dialogs_->errors.empty());
        const QStringList figures =
            Named<QLabel>(windows_->lineAnalysis, "DistortionLabel")->text().split(QLatin1Char('\n'));
        const auto line = std::find_if(figures.begin(), figures.end(),
                                       [&](const QString& f) { return f.startsWith(method); });
        QVERIFY(line != figures.end());
        QVERIFY2(line->contains(QString::fromUtf8(" prévu ")) && line->contains(QString::fromUtf8(" mesuré ")) &&
                     !line->contains(QString::fromUtf8("—")),
                 qPrintable(*line));
    }

private:
    // The program closed and started again, its settings kept.
    void CloseMainWindowsKeepingSettings()
    {
        windows_.reset();
        windows_ = std::make_unique<ApplicationWindows>();
    }
};

QTEST_MAIN(LineAnalysisWindowTest)
#include "test_line_analysis_window.moc"
