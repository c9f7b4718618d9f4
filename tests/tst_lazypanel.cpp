#include "common/LazyPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A form that is no widget but holds one, as the control band panel does: the widget goes with the form
// unless a layout has taken it over.
struct HeldForm {
    HeldForm()
        : label(new QLabel)
    {
        label->setFixedHeight(100);
    }
    ~HeldForm()
    {
        if (label && !label->parent())
            delete label;
    }
    QPointer<QLabel> label;
};

QWidget* formWidget(HeldForm& form)
{
    return form.label;
}

constexpr int PanelHeight = 100;

std::unique_ptr<QLabel> makeLabel()
{
    auto label = std::make_unique<QLabel>();
    label->setFixedHeight(PanelHeight);
    return label;
}

// A page as the review pages build one: a scroll area of panels in a column, the loader a child of the
// page beside the area, every panel filled with its number in two steps.
template <typename Form> struct Page {
    explicit Page(int count, std::function<std::unique_ptr<Form>()> make = nullptr)
        : widget(std::make_unique<QWidget>())
        , area(new QScrollArea)
    {
        auto* pageLayout = new QVBoxLayout(widget.get());
        pageLayout->addWidget(area);
        loader = new LazyPanelLoader(area, widget.get());
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        for (int i = 0; i < count; ++i) {
            auto* panel = new LazyFormPanel<Form>(make, PanelHeight);
            panels.append(panel);
            loader->add(panel);
            layout->addWidget(panel);
        }
        area->setWidget(column);
        area->setWidgetResizable(true);
        widget->resize(300, 400);
    }

    QScrollBar* bar() const { return area->verticalScrollBar(); }
    int built() const
    {
        return int(std::count_if(panels.begin(), panels.end(),
                                 [](const LazyPanel* panel) { return panel->isMaterialized(); }));
    }

    std::unique_ptr<QWidget> widget;
    QScrollArea* area;
    LazyPanelLoader* loader = nullptr;
    QList<LazyFormPanel<Form>*> panels;
};

void fillWithNumbers(const QList<LazyFormPanel<QLabel>*>& panels)
{
    for (int i = 0; i < int(panels.size()); ++i) {
        panels.at(i)->fill([](QLabel& label) { label.setText(QStringLiteral("a")); });
        panels.at(i)->fill([i](QLabel& label) { label.setText(label.text() + QString::number(i)); });
    }
}

// Counts how the forms of a page move: handed straight to another panel, or taken out of the page.
struct FormMoves : QObject {
    int parked = 0;
    int moved = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ParentChange)
            ++(static_cast<QWidget*>(watched)->parentWidget() ? moved : parked);
        return false;
    }
};

// A page of numbered label panels sharing a pool of three forms, counting the forms built and their moves.
struct PooledPage {
    static constexpr int Count = 60;
    PooledPage()
        : page(Count, [this] {
            ++made;
            auto label = makeLabel();
            label->installEventFilter(&moves);
            return label;
        })
    {
        const auto forms = std::make_shared<LazyFormPool<QLabel>>([](QLabel& label) { label.clear(); }, 3);
        for (LazyFormPanel<QLabel>* panel : std::as_const(page.panels))
            panel->shareForms(forms);
        fillWithNumbers(page.panels);
    }

    // The first built form that does not show its own panel's number, or nothing.
    QString misnumbered() const
    {
        for (int i = 0; i < int(page.panels.size()); ++i) {
            const LazyFormPanel<QLabel>* panel = page.panels.at(i);
            if (panel->isMaterialized() && panel->builtForm()->text() != QStringLiteral("a%1").arg(i))
                return QStringLiteral("panel %1 shows %2").arg(i).arg(panel->builtForm()->text());
        }
        return QString();
    }

    int made = 0;
    FormMoves moves;
    Page<QLabel> page;
};

} // namespace

class TestLazyPanel : public QObject
{
    Q_OBJECT
private slots:
    // Only the forms in view (and half a view around it) are built; scrolling builds the rest, and the
    // steps kept for a form run in order once it is built.
    void buildsWhatComesIntoView()
    {
        QScrollArea area;
        area.resize(300, 400);
        auto* loader = new LazyPanelLoader(&area, &area);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        QList<LazyFormPanel<QLabel>*> panels;
        const auto make = [] {
            auto label = std::make_unique<QLabel>();
            label->setFixedHeight(100);
            return label;
        };
        for (int i = 0; i < 50; ++i) {
            auto* panel = new LazyFormPanel<QLabel>(make, 100);
            panel->fill([](QLabel& label) { label.setText(QStringLiteral("a")); });
            panel->fill([i](QLabel& label) { label.setText(label.text() + QString::number(i)); });
            panels.append(panel);
            loader->add(panel);
            layout->addWidget(panel);
        }
        area.setWidget(column);
        area.setWidgetResizable(true);
        area.show();
        QTRY_VERIFY(panels.first()->isMaterialized());
        QCOMPARE(panels.first()->builtForm()->text(), QStringLiteral("a0"));
        QVERIFY(!panels.last()->isMaterialized());
        QVERIFY(panels.last()->builtForm() == nullptr);
        const int built = int(std::count_if(panels.begin(), panels.end(),
                                            [](const LazyPanel* panel) { return panel->isMaterialized(); }));
        QVERIFY(built < 15);

        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        QVERIFY(panels.last()->isMaterialized());
        QCOMPARE(panels.last()->builtForm()->text(), QStringLiteral("a49"));
        // A step given after the form is built runs at once.
        panels.last()->fill([](QLabel& label) { label.setText(QStringLiteral("late")); });
        QCOMPARE(panels.last()->builtForm()->text(), QStringLiteral("late"));
        QVERIFY(!panels.at(25)->isMaterialized());
    }

    // Scrolled from top to bottom a page holds about three views of forms at any time, and a form
    // scrolled back to is built again with every step it was given, a late one included, in order.
    void releasesFormsFarOutOfView()
    {
        Page<QLabel> page(60, makeLabel);
        fillWithNumbers(page.panels);
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTRY_VERIFY(page.panels.first()->isMaterialized());
        page.panels.first()->fill([](QLabel& label) { label.setText(label.text() + QStringLiteral("!")); });
        const int maximum = page.bar()->maximum();
        const int view = page.area->viewport()->height();
        // Three views and a panel cut at each end.
        const int bound = 3 * view / PanelHeight + 2;

        int most = 0;
        for (int value = 0; value < maximum + view / 3; value += view / 3) {
            page.bar()->setValue(value);
            QCoreApplication::processEvents();
            most = std::max(most, page.built());
            QCOMPARE(int(page.widget->findChildren<QLabel*>().size()), page.loader->builtCount());
        }
        QVERIFY2(most <= bound, qPrintable(QStringLiteral("%1 forms built at once").arg(most)));
        QCOMPARE(page.loader->builtCount(), page.built());
        QVERIFY(!page.panels.first()->isMaterialized());
        QVERIFY(page.panels.first()->builtForm() == nullptr);
        // The released panels kept their heights: the area did not change its length.
        QCOMPARE(page.bar()->maximum(), maximum);

        page.bar()->setValue(0);
        QVERIFY(page.panels.first()->isMaterialized());
        QCOMPARE(page.panels.first()->builtForm()->text(), QStringLiteral("a0!"));
        QCOMPARE(page.panels.at(1)->builtForm()->text(), QStringLiteral("a1"));
        QVERIFY(!page.panels.last()->isMaterialized());
    }

    // Scrolled down and back up, a page builds a form only while none it let go of is kept for reuse. A
    // kept form is reset before the steps of its new panel run, so that it shows that panel's record
    // only (a panel without steps shows the form as reset); the pool never holds more than it may.
    void reusesReleasedForms()
    {
        constexpr int Count = 60;
        constexpr int Capacity = 3;
        int made = 0;
        int resets = 0;
        // A new form, and one put back by the pool, shows "fresh"; the steps of most panels add their
        // number to a form showing nothing else, and a form not put back would still show its last panel.
        Page<QLabel> page(Count, [&made] {
            ++made;
            auto label = makeLabel();
            label->setText(QStringLiteral("fresh"));
            return label;
        });
        const auto forms = std::make_shared<LazyFormPool<QLabel>>(
            [&resets](QLabel& label) {
                ++resets;
                label.setText(QStringLiteral("fresh"));
            },
            Capacity);
        const auto numbered = [](int i) { return i % 7 != 3; };
        for (int i = 0; i < Count; ++i) {
            page.panels.at(i)->shareForms(forms);
            if (numbered(i)) {
                page.panels.at(i)->fill([](QLabel& label) {
                    if (label.text() == QLatin1String("fresh"))
                        label.clear();
                });
                page.panels.at(i)->fill(
                    [i](QLabel& label) { label.setText(label.text() + QString::number(i)); });
            } else {
                page.panels.at(i)->fill([](QLabel& label) { label.setAlignment(Qt::AlignRight); });
            }
        }
        const auto shown = [&](int i) { return numbered(i) ? QString::number(i) : QStringLiteral("fresh"); };
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTRY_VERIFY(page.panels.first()->isMaterialized());

        const int view = page.area->viewport()->height();
        int most = 0;
        const auto check = [&] {
            QCoreApplication::processEvents();
            most = std::max(most, page.built());
            QVERIFY(forms->size() <= Capacity);
            for (int i = 0; i < Count; ++i) {
                if (page.panels.at(i)->isMaterialized())
                    QCOMPARE(page.panels.at(i)->builtForm()->text(), shown(i));
            }
        };
        for (int value = 0; value < page.bar()->maximum() + view / 3; value += view / 3) {
            page.bar()->setValue(value);
            check();
            if (QTest::currentTestFailed())
                return;
        }
        for (int value = page.bar()->maximum(); value > -view / 3; value -= view / 3) {
            page.bar()->setValue(value);
            check();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(page.panels.first()->isMaterialized());
        QVERIFY(resets > 0);
        // Only the forms in view at the most and those the pool could not keep were ever built.
        QVERIFY2(made <= most + Capacity + 1, qPrintable(QStringLiteral("%1 forms built").arg(made)));
        QCOMPARE(int(page.widget->findChildren<QLabel*>().size()), page.loader->builtCount());
    }

    // A form let go of as the page scrolls goes straight to a panel coming into view, rather than
    // out of the page and back; one no panel takes leaves the page before the scroll step ends.
    void handsFormsStraightOn()
    {
        PooledPage pooled;
        Page<QLabel>& page = pooled.page;
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTRY_VERIFY(page.panels.first()->isMaterialized());

        const int view = page.area->viewport()->height();
        const int before = pooled.moves.moved;
        for (int value = 0; value < page.bar()->maximum() + view / 3; value += view / 3) {
            page.bar()->setValue(value);
            QCOMPARE(int(page.widget->findChildren<QLabel*>().size()), page.loader->builtCount());
            QCoreApplication::processEvents();
        }
        const int reused = pooled.moves.moved - before;
        QVERIFY(reused > PooledPage::Count / 2);
        QVERIFY2(
            pooled.moves.parked < reused / 4,
            qPrintable(QStringLiteral("%1 of %2 forms left the page").arg(pooled.moves.parked).arg(reused)));
        QCOMPARE(pooled.misnumbered(), QString());
    }

    // Scrolled down in steps shorter than a panel, a page moves every form it lets go of straight to
    // another panel: a step that builds none hands its form to the nearest panel about to come rather
    // than taking it out of the page, and no form is built once the first views are.
    void smallStepsParkNoForm()
    {
        PooledPage pooled;
        Page<QLabel>& page = pooled.page;
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTRY_VERIFY(page.panels.first()->isMaterialized());

        const int view = page.area->viewport()->height();
        int most = 0;
        // Down to two views above the end: below the view there are always panels to come.
        for (int value = 0; value < page.bar()->maximum() - 2 * view; value += view / 5) {
            page.bar()->setValue(value);
            QCoreApplication::processEvents();
            most = std::max(most, page.built());
        }
        QVERIFY(!page.panels.first()->isMaterialized());
        QVERIFY(!page.panels.last()->isMaterialized());
        QCOMPARE(pooled.moves.parked, 0);
        QVERIFY2(pooled.made <= most,
                 qPrintable(QStringLiteral("%1 forms built, %2 at once").arg(pooled.made).arg(most)));
        QCOMPARE(pooled.misnumbered(), QString());
    }

    // A page of a few records keeps every form it built; one record more and the far ones go.
    void smallPagesKeepEveryForm_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("firstKept");
        QTest::newRow("twenty") << 20 << true;
        QTest::newRow("twenty-one") << 21 << false;
    }
    void smallPagesKeepEveryForm()
    {
        QFETCH(int, count);
        QFETCH(bool, firstKept);
        Page<QLabel> page(count, makeLabel);
        page.widget->show();
        QTRY_VERIFY(page.panels.first()->isMaterialized());
        for (int value = 0; value < page.bar()->maximum() + 100; value += 100) {
            page.bar()->setValue(value);
            QCoreApplication::processEvents();
        }
        QVERIFY(page.panels.last()->isMaterialized());
        QCOMPARE(page.panels.first()->isMaterialized(), firstKept);
    }

    // What the user is doing on a form (here typing, the focus in it) is not dropped under them.
    void keepsTheFormHoldingTheFocus()
    {
        const auto makeEdit = [] {
            auto edit = std::make_unique<QLineEdit>();
            edit->setFixedHeight(PanelHeight);
            return edit;
        };
        Page<QLineEdit> page(40, makeEdit);
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        page.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.widget.get()));
        QTRY_VERIFY(page.panels.first()->isMaterialized());
        QLineEdit* edit = page.panels.first()->builtForm();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("typed"));

        page.bar()->setValue(page.bar()->maximum());
        QVERIFY(!page.panels.at(1)->isMaterialized());
        QVERIFY(page.panels.first()->isMaterialized());
        QCOMPARE(page.panels.first()->builtForm(), edit);
        QCOMPARE(edit->text(), QStringLiteral("typed"));
    }

    // A form that only holds its widget takes the widget with it when released.
    void releasedHeldFormTakesItsWidget()
    {
        Page<HeldForm> page(30, [] { return std::make_unique<HeldForm>(); });
        page.panels.first()->fill([](HeldForm& form) { form.label->setText(QStringLiteral("first")); });
        page.widget->show();
        QTRY_VERIFY(page.panels.first()->isMaterialized());
        const QPointer<QLabel> shown = page.panels.first()->builtForm()->label;
        QVERIFY(page.panels.first()->isAncestorOf(shown));

        page.bar()->setValue(page.bar()->maximum());
        QVERIFY(!page.panels.first()->isMaterialized());
        QVERIFY(shown.isNull());
        page.bar()->setValue(0);
        QCOMPARE(page.panels.first()->builtForm()->label->text(), QStringLiteral("first"));
    }

    // The page goes while it is being scrolled (a scroll and a load are still queued): nothing of the
    // area is asked for once it is being destroyed.
    void pageClosedMidScroll_data()
    {
        QTest::addColumn<bool>("areaFirst");
        QTest::newRow("page") << false;
        QTest::newRow("area, then page") << true;
    }
    void pageClosedMidScroll()
    {
        QFETCH(bool, areaFirst);
        Page<QLabel> page(40, makeLabel);
        fillWithNumbers(page.panels);
        page.widget->show();
        QTRY_VERIFY(page.panels.first()->isMaterialized());
        page.bar()->setValue(page.bar()->maximum() / 2);
        QScrollBar* bar = page.bar();
        QTimer::singleShot(0, bar, [bar] { bar->setValue(bar->maximum()); });
        QTimer::singleShot(0, page.loader, &LazyPanelLoader::materializeVisible);
        const QPointer<LazyPanelLoader> loader = page.loader;
        if (areaFirst) {
            delete page.area;
            QCOMPARE(loader->builtCount(), 0);
            loader->materializeVisible();
            QCoreApplication::processEvents();
        }
        page.widget.reset();
        QVERIFY(loader.isNull());
        QCoreApplication::processEvents();
    }

    // A form covers its panel as the page is resized, and a page narrower than what its forms need
    // scrolls sideways rather than squeezing them. Panels are the same height built or not.
    void formsCoverTheirPanels()
    {
        Page<QLabel> page(30, [] {
            auto label = makeLabel();
            label->setMinimumWidth(500);
            return label;
        });
        fillWithNumbers(page.panels);
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTRY_VERIFY(page.panels.first()->isMaterialized());
        QCOMPARE(page.panels.first()->height(), page.panels.last()->height());
        QTRY_VERIFY(page.area->horizontalScrollBar()->maximum() > 0);
        const auto covered = [&page] {
            for (LazyFormPanel<QLabel>* panel : std::as_const(page.panels)) {
                if (panel->isMaterialized() &&
                    panel->builtForm()->geometry() != QRect(QPoint(0, 0), panel->size()))
                    return false;
            }
            return true;
        };
        QVERIFY(covered());
        QCOMPARE(page.panels.first()->builtForm()->width(), 500);

        page.widget->resize(800, 400);
        QTRY_VERIFY(page.area->horizontalScrollBar()->maximum() == 0);
        QTRY_VERIFY(page.panels.first()->width() > 500);
        QVERIFY(covered());
    }

    // Forms coming and going as the page scrolls do not have the page lay out all its panels again:
    // once each panel has been built, what the forms ask for no longer changes.
    void scrollingDoesNotLayOutThePageAgain()
    {
        Page<QLabel> page(60, makeLabel);
        fillWithNumbers(page.panels);
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTRY_VERIFY(page.panels.first()->isMaterialized());
        const int view = page.area->viewport()->height();
        const auto scrollThrough = [&] {
            for (int value = 0; value < page.bar()->maximum() + view / 3; value += view / 3) {
                page.bar()->setValue(value);
                QCoreApplication::processEvents();
            }
            page.bar()->setValue(0);
            QCoreApplication::processEvents();
        };
        scrollThrough();

        struct LayoutRequests : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::LayoutRequest)
                    ++count;
                return false;
            }
        } requests;
        page.area->widget()->installEventFilter(&requests);
        scrollThrough();
        QCOMPARE(requests.count, 0);
        QVERIFY(page.panels.first()->isMaterialized());
        QCOMPARE(page.panels.first()->builtForm()->text(), QStringLiteral("a0"));
    }
};

QTEST_MAIN(TestLazyPanel)
#include "tst_lazypanel.moc"
