// Guards what a chart leaves on disk: the CSV read back value by value under both decimal
// separators (the column separator that goes with each, exact round trip of awkward doubles,
// one shared x column or one per series when the x values differ, UTF-8 header with units,
// empty cells under a shorter series, the levels in dBV beside the volts in the level view);
// PNG, SVG and PDF files of the chosen size read back by Qt's own readers; a large picture
// keeping screen-size text and hairlines instead of growing with its size; refused extensions
// and sizes; and writes that fail (read-only folder, missing folder, a folder in the file's
// place) leaving nothing behind, with a French message.
#include "charts/chart_export.hpp"
#include "charts/chart_view.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/file_permission_checks.hpp"
#include "support/temporary_folder.hpp"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

using namespace distorsia;
using namespace distorsia::app;

namespace {

// Values a careless writer gets wrong: thirds, tiny and huge exponents, a subnormal, -0.
const double Awkward[] = {1.0 / 3.0, 0.1 + 0.2, -2.5e20, 1e-300, 5e-324, -0.0, 123456789.125, -1.0 / 7.0};

std::vector<std::string> SplitFields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

// An independent reader: the separator back to a point, then the standard library's parse.
double ParseNumber(std::string text, char decimalSeparator)
{
    for (char& c : text)
        if (c == decimalSeparator)
            c = '.';
    double value = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path, char column)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        rows.push_back(SplitFields(line, column));
    }
    return rows;
}

std::set<std::string> FolderContents(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The leftmost run of dark columns each dark over more than half the picture's height: the
// vertical axis's line (the grid is light grey, the traces coloured, the text short).
struct AxisLine {
    bool found = false;
    int left = 0;
    int width = 0;
};
AxisLine VerticalAxisLine(const QImage& image)
{
    AxisLine line;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            dark += c.red() < 80 && c.green() < 80 && c.blue() < 80;
        }
        const bool axis = dark * 2 > image.height();
        if (axis && !line.found) {
            line = {true, x, 0};
        }
        if (line.found) {
            if (!axis)
                break;
            ++line.width;
        }
    }
    return line;
}

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

class ChartExportTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        SetDecimalSeparator(',');
        folder_ = std::make_unique<testing::TemporaryFolder>();
        chart_ = std::make_unique<ChartView>(QString::fromUtf8("Représentations temporelles"));
        chart_->SetQuantities({QStringLiteral("temps"), QStringLiteral("s")}, {QStringLiteral("tension"), QStringLiteral("V")});
        chart_->AddSeries(clRed, QString::fromUtf8("entrée"));
        chart_->AddSeries(clGreen, QStringLiteral("sortie"));
        chart_->resize(500, 300);
    }
    void cleanup()
    {
        chart_.reset();
        folder_.reset();
        SetDecimalSeparator(',');
    }

    void csvRoundTrip_data()
    {
        QTest::addColumn<char>("decimal");
        QTest::addColumn<char>("column");
        QTest::addColumn<bool>("sharedX");
        QTest::addColumn<QStringList>("header");
        const QStringList shared{QStringLiteral("temps (s)"), QString::fromUtf8("entrée (V)"), QStringLiteral("sortie (V)")};
        const QStringList apart{QString::fromUtf8("temps entrée (s)"), QString::fromUtf8("entrée (V)"),
                                QStringLiteral("temps sortie (s)"), QStringLiteral("sortie (V)")};
        QTest::newRow("comma, shared time") << ',' << ';' << true << shared;
        QTest::newRow("point, shared time") << '.' << ',' << true << shared;
        QTest::newRow("comma, times apart") << ',' << ';' << false << apart;
        QTest::newRow("point, times apart") << '.' << ',' << false << apart;
    }
    void csvRoundTrip()
    {
        QFETCH(char, decimal);
        QFETCH(char, column);
        QFETCH(bool, sharedX);
        QFETCH(QStringList, header);
        SetDecimalSeparator(decimal);
        Trace in, out;
        const int n = static_cast<int>(std::size(Awkward));
        for (int i = 0; i < n; ++i)
            in.Add(i * 0.1, Awkward[i], {}, clRed);
        // After a resample the output is sampled elsewhere, and here has fewer points.
        for (int i = 0; i < (sharedX ? n : n - 3); ++i)
            out.Add(sharedX ? i * 0.1 : i * 0.25 + 1.0 / 3.0, -Awkward[n - 1 - i], {}, clGreen);
        chart_->ShowTrace(0, in);
        chart_->ShowTrace(1, out);

        const auto path = folder_->Path() / "signaux.csv";
        ExportData(*chart_, Q(path));
        const auto rows = ReadCsv(path, column);
        QCOMPARE(static_cast<int>(rows.size()), 1 + n);
        QStringList titles;
        for (const std::string& title : rows[0])
            titles << QString::fromUtf8(title.c_str());
        QCOMPARE(titles, header);

        const std::vector<const Trace*> traces{&in, &out};
        for (int r = 0; r < n; ++r) {
            const auto& cells = rows[static_cast<std::size_t>(r + 1)];
            QCOMPARE(static_cast<int>(cells.size()), header.size());
            std::size_t c = 0;
            for (int s = 0; s < 2; ++s) {
                const Trace& trace = *traces[static_cast<std::size_t>(s)];
                const bool hasX = !sharedX || s == 0;
                if (std::size_t(r) >= trace.Count()) { // a shorter series: empty cells
                    QVERIFY(cells[c].empty());
                    c += hasX ? 2 : 1;
                    continue;
                }
                if (hasX) {
                    const double x = ParseNumber(cells[c++], decimal);
                    QCOMPARE(x, trace.XValues()[static_cast<std::size_t>(r)]);
                }
                const double y = ParseNumber(cells[c++], decimal);
                // Bit for bit, so that -0 and the subnormal count too.
                QCOMPARE(std::memcmp(&y, &trace.YValues()[static_cast<std::size_t>(r)], sizeof y), 0);
            }
        }
    }

    // A spectrum exported in the level view carries each line's level in dBV beside its volts,
    // as the chart draws it: 0 V and anything under 0.1 µV at the -140 dBV floor.
    void csvLevelColumns_data()
    {
        QTest::addColumn<bool>("level");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("volts view") << false << QStringList{QString::fromUtf8("fréquence (Hz)"), QStringLiteral("amplitude (V)")};
        QTest::newRow("level view")
            << true << QStringList{QString::fromUtf8("fréquence (Hz)"), QStringLiteral("amplitude (V)"), QStringLiteral("niveau (dBV)")};
    }
    void csvLevelColumns()
    {
        QFETCH(bool, level);
        QFETCH(QStringList, header);
        ChartView spectrum(QString::fromUtf8("Représentation fréquentielle"));
        spectrum.SetQuantities({QString::fromUtf8("fréquence"), QStringLiteral("Hz")}, {QStringLiteral("amplitude"), QStringLiteral("V")});
        spectrum.SetLevelQuantity({QStringLiteral("niveau"), QStringLiteral("dBV")});
        spectrum.AddSeries(clRed);
        const struct {
            double volts, dbv;
        } lines[] = {{1.0, 0.0}, {0.1, -20.0}, {-0.01, -40.0}, {2.0, 6.020599913279624}, {0.0, -140.0}, {1e-9, -140.0}};
        Trace trace;
        for (std::size_t i = 0; i < std::size(lines); ++i)
            trace.Add(100.0 * static_cast<double>(i), lines[i].volts, {}, clRed);
        spectrum.ShowTrace(0, trace);
        spectrum.SetLevelView(level);

        const auto path = folder_->Path() / "spectre.csv";
        ExportData(spectrum, Q(path));
        const auto rows = ReadCsv(path, ';');
        QCOMPARE(static_cast<int>(rows.size()), 1 + static_cast<int>(std::size(lines)));
        QStringList titles;
        for (const std::string& title : rows[0])
            titles << QString::fromUtf8(title.c_str());
        QCOMPARE(titles, header);
        for (std::size_t r = 0; r < std::size(lines); ++r) {
            const auto& cells = rows[r + 1];
            QCOMPARE(static_cast<int>(cells.size()), header.size());
            QCOMPARE(ParseNumber(cells[1], ','), lines[r].volts);
            if (level)
                QVERIFY2(std::abs(ParseNumber(cells[2], ',') - lines[r].dbv) < 1e-12, cells[2].c_str());
        }
    }

    void pictureOfChosenSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("PNG full HD") << QStringLiteral("graphique.png") << QSize(1920, 1080);
        QTest::newRow("PNG small, upper-case extension") << QStringLiteral("petit.PNG") << QSize(320, 200);
        QTest::newRow("PNG, smallest") << QStringLiteral("minuscule.png") << QSize(16, 16);
        QTest::newRow("SVG") << QStringLiteral("graphique.svg") << QSize(800, 600);
        QTest::newRow("PDF full HD") << QStringLiteral("graphique.pdf") << QSize(1920, 1080);
    }
    void pictureOfChosenSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        Trace in;
        for (int i = 0; i < 100; ++i)
            in.Add(i, std::sin(i * 0.2), {}, clRed);
        chart_->ShowTrace(0, in);
        const QString path = Q(folder_->Path()) + QLatin1Char('/') + name;
        ExportPicture(*chart_, path, size);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.isEmpty());
        switch (*PictureFormatOf(path)) {
        case PictureFormat::Png: {
            const QImage image(path);
            QCOMPARE(image.size(), size);
            QVERIFY(image.pixelColor(0, 0) == Qt::white); // the background is drawn, not left transparent
            break;
        }
        case PictureFormat::Svg: {
            QSvgRenderer renderer(path);
            QVERIFY(renderer.isValid());
            // The drawing's own units: the chosen pixels (its width and height are physical lengths).
            QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));
            break;
        }
        case PictureFormat::Pdf: {
            QVERIFY(bytes.startsWith("%PDF"));
            // 96 pixels to the inch: 0.75 point each.
            const qsizetype box = bytes.indexOf("/MediaBox [");
            QVERIFY(box >= 0);
            const QList<QByteArray> corners =
                bytes.mid(box + 11, bytes.indexOf(']', box) - box - 11).simplified().split(' ');
            QCOMPARE(corners.size(), 4);
            QCOMPARE(corners[2].toDouble(), size.width() * 0.75);
            QCOMPARE(corners[3].toDouble(), size.height() * 0.75);
            break;
        }
        }
        // The control itself is laid out for the screen again.
        QCOMPARE(chart_->PlotArea().right() < chart_->width(), true);
    }

    // A picture larger than the control is the control enlarged: fonts, widths and margins grow
    // by the picture's scale (the smaller of its sides' ratios), so that a 2000 x 1200 file of a
    // 500 x 300 chart reads as the screen does instead of holding screen-size text in a corner.
    // Measured on the vertical axis's line: where it stands (right of the tick labels) and how wide.
    void pictureScalesWithItsSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::newRow("four times the control") << QSize(2000, 1200) << 4.0;
        QTest::newRow("twice the control") << QSize(1000, 600) << 2.0;
        QTest::newRow("wider than the control's shape: the height rules") << QSize(2500, 1200) << 4.0;
        QTest::newRow("taller than the control's shape: the width rules") << QSize(1500, 1200) << 3.0;
    }
    void pictureScalesWithItsSize()
    {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        Trace in;
        for (int i = 0; i < 100; ++i)
            in.Add(i * 0.01, std::sin(i * 0.2), {}, clRed);
        chart_->ShowTrace(0, in);
        const AxisLine screen = VerticalAxisLine(chart_->ToImage(chart_->size()));
        const AxisLine picture = VerticalAxisLine(chart_->ToImage(size));
        QVERIFY(screen.found && picture.found);
        QVERIFY2(std::abs(picture.left - screen.left * scale) <= scale + 1,
                 qPrintable(QStringLiteral("axis at %1 px, screen's at %2 px").arg(picture.left).arg(screen.left)));
        QVERIFY2(std::abs(picture.width - screen.width * scale) <= 1,
                 qPrintable(QStringLiteral("axis %1 px wide, screen's %2 px").arg(picture.width).arg(screen.width)));
    }

    void refusedRequests_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("unknown extension") << QStringLiteral("graphique.bmp") << QSize(640, 480);
        QTest::newRow("no extension") << QStringLiteral("graphique") << QSize(640, 480);
        QTest::newRow("too small") << QStringLiteral("graphique.png") << QSize(8, 480);
        QTest::newRow("too large") << QStringLiteral("graphique.png") << QSize(640, 20000);
        QTest::newRow("one pixel too narrow") << QStringLiteral("graphique.png") << QSize(15, 480);
        QTest::newRow("one pixel too wide") << QStringLiteral("graphique.png") << QSize(8001, 16);
        QTest::newRow("one pixel too tall") << QStringLiteral("graphique.pdf") << QSize(16, 8001);
        QTest::newRow("10,000 a side") << QStringLiteral("graphique.png") << QSize(10000, 10000);
        QTest::newRow("nothing") << QStringLiteral("graphique.svg") << QSize(0, 0);
    }
    void refusedRequests()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QVERIFY_THROWS_EXCEPTION(DistorsiaError, ExportPicture(*chart_, Q(folder_->Path()) + QLatin1Char('/') + name, size));
        QVERIFY(FolderContents(folder_->Path()).empty());
    }

    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("extension");
        for (const char* ext : {"png", "svg", "pdf", "csv"}) {
            QTest::addRow("read-only folder, %s", ext) << QStringLiteral("read-only") << QString::fromLatin1(ext);
            QTest::addRow("missing folder, %s", ext) << QStringLiteral("missing") << QString::fromLatin1(ext);
            QTest::addRow("a folder in the file's place, %s", ext) << QStringLiteral("folder") << QString::fromLatin1(ext);
        }
    }
    void failedWriteLeavesNothing()
    {
        QFETCH(QString, place);
        QFETCH(QString, extension);
        const auto root = folder_->Path();
        std::filesystem::path target;
        std::optional<testing::FilePermissionChecks> permissions; // root too is refused the read-only folder
        if (place == QLatin1String("read-only")) {
            std::filesystem::create_directory(root / "lecture");
            std::filesystem::permissions(root / "lecture", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            permissions.emplace();
            if (std::ofstream(root / "lecture" / "essai")) { // access() would ask with root's full rights
                std::filesystem::remove(root / "lecture" / "essai");
                permissions.reset();
                std::filesystem::permissions(root / "lecture", std::filesystem::perms::owner_all);
                QSKIP("this user writes into read-only folders: the other rows cover the failure");
            }
            target = root / "lecture" / ("graphique." + extension.toStdString());
        } else if (place == QLatin1String("missing")) {
            target = root / "absent" / ("graphique." + extension.toStdString());
        } else {
            target = root / ("graphique." + extension.toStdString());
            std::filesystem::create_directory(target);
        }
        const auto before = FolderContents(root);
        std::string message;
        try {
            if (extension == QLatin1String("csv"))
                ExportData(*chart_, Q(target));
            else
                ExportPicture(*chart_, Q(target), QSize(320, 200));
        } catch (const FileWriteError& error) {
            message = error.what();
        }
        permissions.reset();
        const bool french = message.rfind("Impossible de créer le fichier ", 0) == 0 ||
                            message.rfind("Erreur d'écriture du fichier ", 0) == 0;
        QVERIFY2(french, message.c_str());
        QVERIFY(message.find(target.string()) != std::string::npos);
        QCOMPARE(FolderContents(root), before);
        if (std::filesystem::exists(root / "lecture")) {
            QVERIFY(FolderContents(root / "lecture").empty());
            std::filesystem::permissions(root / "lecture", std::filesystem::perms::owner_all);
        }
    }

private:
    std::unique_ptr<testing::TemporaryFolder> folder_;
    std::unique_ptr<ChartView> chart_;
};

QTEST_MAIN(ChartExportTest)
#include "test_chart_export.moc"
