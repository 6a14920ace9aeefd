// Guards the placing of the names beside a chart's marks: a name never covers one placed
// before it (marks on one spot, marks a few pixels apart), the stronger mark keeps its place
// and the weaker one moves or goes, a name steps around another mark where it can and covers
// it rather than go, a mark by an edge of the plotting area puts its name on the side that has
// room, and a name larger than the area, or one boxed in on every side, is left out rather
// than drawn over the others. A note put in a corner of the plotting area goes to the corner
// the drawn curve leaves empty, and to the preferred one when several are.
#include "charts/emptiest_corner.hpp"
#include "charts/label_layout.hpp"

#include <QtTest>

using namespace distorsia::app;

namespace {

constexpr double Gap = 3.0;
const QRectF Area(0, 0, 400, 300);
const QSizeF Name(60, 16);

// A curve through the unit square as fractions of the plotting area, y downward.
QList<QPointF> Curve(double (*y)(double))
{
    QList<QPointF> points;
    for (int i = 0; i <= 200; ++i) {
        const double x = i / 200.0;
        points << QPointF(x, y(x));
    }
    return points;
}

} // namespace

Q_DECLARE_METATYPE(Corner)

class LabelLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void noteGoesToTheEmptiestCorner_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<Corner>("corner");
        const QSizeF note(0.4, 0.15);
        QTest::newRow("nothing drawn: the preferred corner") << QList<QPointF>{} << note << Corner::BottomRight;
        QTest::newRow("rising: bottom right") << Curve([](double x) { return 1.0 - x; }) << note << Corner::BottomRight;
        QTest::newRow("falling: bottom left, after the top left") << Curve([](double x) { return x; }) << note
                                                                  << Corner::BottomLeft;
        // A soft clip's ends run flat along the top right and the bottom left corners.
        QTest::newRow("rising, then flat to the right") << Curve([](double x) { return x < 0.5 ? 1.0 - 2.0 * x : 0.02; })
                                                        << note << Corner::BottomRight;
        // |x| scaled: its arms reach both top corners, its point the bottom middle.
        QTest::newRow("V: a bottom corner") << Curve([](double x) { return 1.0 - 2.0 * std::abs(x - 0.5); }) << note
                                            << Corner::BottomRight;
        // Along the bottom edge at both ends: only the top corners are left.
        QTest::newRow("both bottom corners: top left")
            << Curve([](double x) { return std::abs(x - 0.5) > 0.2 ? 0.95 : 0.3; }) << note << Corner::TopLeft;
        QTest::newRow("a box as large as the area: the preferred corner") << Curve([](double x) { return x; })
                                                                          << QSizeF(2.0, 2.0) << Corner::BottomRight;
    }
    void noteGoesToTheEmptiestCorner()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QSizeF, box);
        QFETCH(Corner, corner);
        QCOMPARE(EmptiestCorner(std::span<const QPointF>(points.data(), static_cast<std::size_t>(points.size())), box), corner);
    }

    void namesNeverCoverOneAnother_data()
    {
        QTest::addColumn<QList<QPointF>>("marks");
        QTest::addColumn<int>("placed");
        QTest::newRow("apart") << QList<QPointF>{{50, 100}, {250, 100}} << 2;
        QTest::newRow("one spot, room on every side") << QList<QPointF>{{200, 150}, {200, 150}, {200, 150}, {200, 150}} << 4;
        QTest::newRow("one spot, six names") << QList<QPointF>{{200, 150}, {200, 150}, {200, 150}, {200, 150},
                                                              {200, 150}, {200, 150}} << 4;
        QTest::newRow("a few pixels apart") << QList<QPointF>{{100, 100}, {104, 102}, {108, 98}, {112, 100}} << -1;
        QTest::newRow("a comb of close lines") << QList<QPointF>{{100, 200}, {110, 200}, {120, 200}, {130, 200},
                                                                 {140, 200}, {150, 200}, {160, 200}} << -1;
    }
    void namesNeverCoverOneAnother()
    {
        QFETCH(QList<QPointF>, marks);
        QFETCH(int, placed);
        std::vector<LabelRequest> requests;
        for (const QPointF& mark : marks)
            requests.push_back({mark, Name});
        const std::vector<std::optional<QRectF>> boxes = PlaceLabels(requests, Area, Gap);
        QCOMPARE(boxes.size(), requests.size());
        int count = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!boxes[i])
                continue;
            ++count;
            QCOMPARE(boxes[i]->size(), Name);
            QVERIFY(Area.contains(*boxes[i]));
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                QVERIFY(!boxes[j] || !boxes[i]->intersects(*boxes[j]));
        }
        if (placed >= 0)
            QCOMPARE(count, placed);
        // The strongest name always has its first choice: above right of its mark.
        QVERIFY(boxes.front());
        QCOMPARE(boxes.front()->bottomLeft(), marks.front() + QPointF(Gap, -Gap));
    }

    void namesStayInsideTheArea_data()
    {
        QTest::addColumn<QPointF>("mark");
        QTest::addColumn<bool>("leftOfMark");
        QTest::addColumn<bool>("belowMark");
        QTest::newRow("middle") << QPointF(200, 150) << false << false;
        QTest::newRow("right edge") << QPointF(390, 150) << true << false;
        QTest::newRow("top edge") << QPointF(200, 5) << false << true;
        QTest::newRow("top right corner") << QPointF(395, 5) << true << true;
    }
    void namesStayInsideTheArea()
    {
        QFETCH(QPointF, mark);
        QFETCH(bool, leftOfMark);
        QFETCH(bool, belowMark);
        const std::optional<QRectF> box = PlaceLabels({{mark, Name}}, Area, Gap).front();
        QVERIFY(box);
        QVERIFY(Area.contains(*box));
        QCOMPARE(box->right() <= mark.x(), leftOfMark);
        QCOMPARE(box->bottom() > mark.y(), belowMark);
    }

    void aNameStepsAroundTheMarks()
    {
        // A ring just above right of the mark: the name goes above left.
        const QRectF ring(120, 84, 8, 8);
        const std::optional<QRectF> box = PlaceLabels({{QPointF(100, 100), Name}}, Area, Gap, {ring}).front();
        QVERIFY(box);
        QVERIFY(!box->intersects(ring));
        QCOMPARE(box->bottomRight(), QPointF(100 - Gap, 100 - Gap));
        // Rings on every side: the name covers one rather than go.
        const std::vector<QRectF> rings = {ring, QRectF(20, 84, 70, 40), QRectF(100, 100, 80, 30)};
        const std::optional<QRectF> covering = PlaceLabels({{QPointF(100, 100), Name}}, Area, Gap, rings).front();
        QVERIFY(covering);
        QCOMPARE(covering->bottomLeft(), QPointF(100 + Gap, 100 - Gap));
    }

    void aNameWithNoRoomIsLeftOut()
    {
        QVERIFY(!PlaceLabels({{QPointF(200, 150), QSizeF(500, 16)}}, Area, Gap).front());
        // A mark in a corner too small for its name on any side.
        QVERIFY(!PlaceLabels({{QPointF(10, 10), Name}}, QRectF(0, 0, 60, 30), Gap).front());
    }
};

QTEST_MAIN(LabelLayoutTest)
#include "test_label_layout.moc"
