// Guards what a chart leaves on disk: the CSV read back value by value under both decimal
// separators (the column separator that goes with each, exact round trip of awkward doubles,
// one shared x column or one per series when the x values differ, UTF-8 header with units,
// empty cells under a shorter series); PNG, SVG and PDF files of the chosen size read back by
// Qt's own readers; refused extensions and sizes; and writes that fail (read-only folder,
// missing folder, a folder in the file's place) leaving nothing behind, with a French message.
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
