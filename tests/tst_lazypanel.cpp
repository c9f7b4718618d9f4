#include "common/LazyPanel.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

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
};

QTEST_MAIN(TestLazyPanel)
#include "tst_lazypanel.moc"
