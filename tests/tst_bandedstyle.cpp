#include "common/BandedStyle.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

using Make = std::function<QWidget*()>;

QImage rendered(QWidget& widget, QStyle* style)
{
    widget.setStyle(style);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->setStyle(style);
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

QScrollBar* scrollBar(Qt::Orientation orientation, QSize size, int value)
{
    auto* bar = new QScrollBar(orientation);
    bar->setRange(0, 1000);
    bar->setPageStep(120);
    bar->setValue(value);
    bar->resize(size);
    return bar;
}

QGroupBox* groupBox(const QString& title, QSize size, bool withTable)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("Group Name:")));
    // A table fills its viewport: the frame is painted around it, cut in two on every line it spans.
    if (withTable)
        layout->addWidget(new QTableView);
    box->resize(size);
    return box;
}

} // namespace

Q_DECLARE_METATYPE(Make)

class TestBandedStyle : public QObject
{
    Q_OBJECT
private slots:
    // Painted in bands or at once, scroll bars and group boxes come out the same, pixel for pixel,
    // whether they are shorter than a band, a band long, or many bands long and cut by a child; a
    // group box frame kept from an earlier paint too.
    void paintsWhatItsBaseStylePaints_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("vertical scroll bar, top")
            << Make([] { return scrollBar(Qt::Vertical, QSize(16, 785), 0); });
        QTest::newRow("vertical scroll bar, middle")
            << Make([] { return scrollBar(Qt::Vertical, QSize(16, 401), 517); });
        QTest::newRow("vertical scroll bar, end")
            << Make([] { return scrollBar(Qt::Vertical, QSize(16, 190), 1000); });
        QTest::newRow("scroll bar one band high")
            << Make([] { return scrollBar(Qt::Vertical, QSize(16, BandedStyle::BandHeight), 300); });
        QTest::newRow("horizontal scroll bar")
            << Make([] { return scrollBar(Qt::Horizontal, QSize(900, 16), 250); });
        QTest::newRow("group box around a table")
            << Make([] { return groupBox(QStringLiteral("Report Details"), QSize(700, 400), true); });
        // As wide as the box above: a frame kept for one box is not shown for another.
        QTest::newRow("group box as wide, lower")
            << Make([] { return groupBox(QStringLiteral("Report Details"), QSize(700, 300), true); });
        QTest::newRow("group box without a title")
            << Make([] { return groupBox(QString(), QSize(300, 97), false); });
        QTest::newRow("group box lower than a band")
            << Make([] { return groupBox(QStringLiteral("Bots"), QSize(300, 30), false); });
    }
    void paintsWhatItsBaseStylePaints()
    {
        QFETCH(Make, make);
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
        const std::unique_ptr<QStyle> banded(
            new BandedStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        const std::unique_ptr<QWidget> first(make());
        const std::unique_ptr<QWidget> second(make());
        const QImage expected = rendered(*first, plain.get());
        const QImage actual = rendered(*second, banded.get());
        QCOMPARE(actual.size(), expected.size());
        QVERIFY(actual == expected);
    }
};

QTEST_MAIN(TestBandedStyle)
#include "tst_bandedstyle.moc"
