/*
 * Tests EntityTree::show, which takes an organisation table (a title row followed by rows of id,
 * name, parent id and an IsParent flag) plus one chosen id, draws into a QTreeWidget only the
 * family that contains that id, selects the chosen item and returns the top item, or null when
 * nothing is drawn. The helpers build such a table from plain rows and flatten the finished tree
 * to a Name[Kind](children) string, so a whole shape can be compared in one line. The data-driven
 * cases cover missing parents, cycles, self-parents, duplicate ids, short rows and the exact
 * "true" flag, while the other tests check the column layout, the values stored in each item,
 * findRow and a very deep chain.
 */
#include "Frontend/sites/EntityTree.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using Rows = QList<QList<QString>>;

namespace {

// Puts the four-column title row in front of the given rows, so callers pass records only;
// findRowTakesTheFirstMatch shows that the title row is never treated as a record.
TableData entities(const Rows& rows)
{
    TableData table = makeTable();
    table->append({QStringLiteral("OrganisationID"), QStringLiteral("Name"), QStringLiteral("ParentID"),
                   QStringLiteral("IsParent")});
    table->append(rows);
    return table;
}

// The tree as text: Name[Kind](children), siblings separated by commas.
QString describe(const QTreeWidgetItem* item)
{
    QString text =
        item->text(EntityTree::Name) + QLatin1Char('[') + item->text(EntityTree::Kind) + QLatin1Char(']');
    if (item->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children.append(describe(item->child(i)));
        text += QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return text;
}

// Top-level items are joined with ';', so an empty tree gives an empty string, which is what
// shapes() expects when no root is returned.
QString describe(const QTreeWidget& tree)
{
    QStringList roots;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        roots.append(describe(tree.topLevelItem(i)));
    return roots.join(QLatin1Char(';'));
}

// Lists the ids of the selected items; every case expects either exactly the chosen id or nothing
// at all.
QStringList selectedIds(const QTreeWidget& tree)
{
    QStringList ids;
    for (const QTreeWidgetItem* item : tree.selectedItems())
        ids.append(item->text(EntityTree::OrganisationID));
    return ids;
}

// Two families: Utilities (1) with a division (3) holding two sites, and two sites of its own; Meridian (2)
// with one site. Rows deliberately out of family order.
const Rows TwoFamilies = {
    {"4", "Reservoir", "3", "false"},  {"1", "Utilities", "0", "true"},
    {"2", "Meridian", "0", "true"},    {"3", "Water Division", "1", "true"},
    {"8", "Towers", "2", "false"},     {"5", "Pump Station", "3", "false"},
    {"6", "Substation", "1", "false"}, {"11", "Winery", "1", "false"},
};

// The expected tree whenever any member of Utilities is chosen. Ids 1 and 3 are parents and hold
// sites, and Meridian's rows never appear. Children follow row order, so Reservoir (row 0) comes
// before Pump Station (row 5), and Substation before Winery.
const QString UtilitiesFamily =
    QStringLiteral("Utilities[Top Level](Water Division[Parent](Reservoir[Site],Pump "
                   "Station[Site]),Substation[Site],Winery[Site])");

} // namespace

class TestEntityTree : public QObject
{
    Q_OBJECT

private slots:
    void familyThreeLevelsDeep();
    void shapes_data();
    void shapes();
    void itemsCarryTheRowsValues();
    void findRowTakesTheFirstMatch();
    void aVeryDeepChainNeedsNoRecursion();
    void showingAgainReplacesTheTree();
};

void TestEntityTree::familyThreeLevelsDeep()
{
    QTreeWidget tree;
    // Choosing site 4 climbs 4 → 3 → 1 and then draws all of family 1 downward from 1.
    const QTreeWidgetItem* root = EntityTree::show(&tree, entities(TwoFamilies), QStringLiteral("4"));

    QVERIFY(root);
    QCOMPARE(describe(tree), UtilitiesFamily);
    QCOMPARE(selectedIds(tree), QStringList{QStringLiteral("4")});
    // Six columns in all: name, id, parent id, IsParent, a blank and kind (see
    // itemsCarryTheRowsValues); columns 1 to 4 are hidden, so only name and kind are visible.
    QCOMPARE(tree.columnCount(), 6);
    QVERIFY(tree.isHeaderHidden());
    QVERIFY(tree.wordWrap());
    QCOMPARE(tree.header()->sectionResizeMode(0), QHeaderView::Stretch);
    for (int column = 1; column <= 4; ++column)
        QVERIFY2(tree.isColumnHidden(column), qPrintable(QString::number(column)));
    QVERIFY(!tree.isColumnHidden(EntityTree::Name));
    QVERIFY(!tree.isColumnHidden(EntityTree::Kind));
    // Every item that has children is expanded, so the chosen item is visible however deep it
    // sits.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if ((*it)->childCount() > 0)
            QVERIFY2((*it)->isExpanded(), qPrintable((*it)->text(0)));
    }
}

void TestEntityTree::shapes_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("selected");

    // Choosing a top-level parent or a middle parent draws the same whole family as choosing a
    // site in it.
    QTest::newRow("top-level parent itself") << TwoFamilies << "1" << UtilitiesFamily << QStringList{"1"};
    QTest::newRow("middle parent") << TwoFamilies << "3" << UtilitiesFamily << QStringList{"3"};
    QTest::newRow("other family") << TwoFamilies << "8"
                                  << "Meridian[Top Level](Towers[Site])" << QStringList{"8"};
    // An id that is not in the table gives a null root and an empty tree.
    QTest::newRow("unknown id: no tree") << TwoFamilies << "99"
                                         << "" << QStringList{};
    QTest::newRow("empty list") << Rows{} << "1"
                                << "" << QStringList{};
    // Parent 77 is not in the table, so the climb stops at 3, which becomes the top but keeps the
    // kind Parent rather than Top Level.
    QTest::newRow("parent missing from the list: the highest known member is the top")
        << Rows{{"4", "Reservoir", "3", "false"},
                {"3", "Water Division", "77", "true"},
                {"5", "Pump Station", "3", "false"}}
        << "4"
        << "Water Division[Parent](Reservoir[Site],Pump Station[Site])" << QStringList{"4"};
    // A site whose parent is missing becomes its own top and is drawn alone.
    QTest::newRow("orphan site alone") << Rows{{"4", "Reservoir", "77", "false"}} << "4"
                                       << "Reservoir[Site]" << QStringList{"4"};
    // The climb goes 10 → 3 → 4 → 3 and stops at the repeat, so 4 (South) becomes the top, still
    // of kind Parent, and 3 appears only once, under it.
    QTest::newRow("cycle above the site")
        << Rows{{"10", "Depot", "3", "false"}, {"3", "North", "4", "true"}, {"4", "South", "3", "true"}}
        << "10"
        << "South[Parent](North[Parent](Depot[Site]))" << QStringList{"10"};
    // A row that names itself as parent ends the climb at itself, and its kind stays Parent.
    QTest::newRow("parent of itself") << Rows{{"5", "Loop", "5", "true"}, {"6", "Shed", "5", "false"}} << "6"
                                      << "Loop[Parent](Shed[Site])" << QStringList{"6"};
    // A second row with id 1 sits under 6; drawing downward from the first id 1 must not loop back
    // through it, so each id is drawn once and "Top again" never appears.
    QTest::newRow("duplicate id below its own top")
        << Rows{{"1", "Top", "0", "true"},
                {"6", "Middle", "1", "true"},
                {"1", "Top again", "6", "true"},
                {"7", "Site", "6", "false"}}
        << "7"
        << "Top[Top Level](Middle[Parent](Site[Site]))" << QStringList{"7"};
    // Rows with fewer than four cells, including an empty row, are skipped rather than read past
    // their end.
    QTest::newRow("short rows are skipped")
        << Rows{{"1", "Top", "0", "true"}, {"2", "Short"}, {"3"}, {}, {"4", "Site", "1", "false"}} << "4"
        << "Top[Top Level](Site[Site])" << QStringList{"4"};
    // Only the exact lower-case text "true" makes a parent: "True" turns Odd into a site, and
    // because sites get no children, Hidden is never drawn.
    QTest::newRow("only lower-case true makes a parent")
        << Rows{{"1", "Top", "0", "true"}, {"2", "Odd", "1", "True"}, {"3", "Hidden", "2", "false"}} << "1"
        << "Top[Top Level](Odd[Site])" << QStringList{"1"};
    QTest::newRow("a site's children are not shown")
        << Rows{{"1", "Top", "0", "true"}, {"2", "Site", "1", "false"}, {"3", "Below site", "2", "false"}}
        << "1"
        << "Top[Top Level](Site[Site])" << QStringList{"1"};
}

void TestEntityTree::shapes()
{
    QFETCH(Rows, rows);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QFETCH(QStringList, selected);

    QTreeWidget tree;
    const QTreeWidgetItem* root = EntityTree::show(&tree, entities(rows), id);

    // A non-null root and a non-empty tree go together; a null root always means no items at all.
    QCOMPARE(root != nullptr, !expected.isEmpty());
    QCOMPARE(describe(tree), expected);
    QCOMPARE(selectedIds(tree), selected);
}

void TestEntityTree::itemsCarryTheRowsValues()
{
    QTreeWidget tree;
    const QTreeWidgetItem* root = EntityTree::show(&tree, entities(TwoFamilies), QStringLiteral("5"));
    QVERIFY(root);

    // Each item keeps the row's values in order: name, id, parent id and flag text, then a single
    // space, then the kind label.
    const QStringList rootTexts{"Utilities", "1", "0", "true", " ", "Top Level"};
    for (int column = 0; column < rootTexts.size(); ++column)
        QCOMPARE(root->text(column), rootTexts.at(column));

    // child(0) is Water Division and its child(1) is Pump Station, following the order of the
    // rows.
    const QTreeWidgetItem* pump = root->child(0)->child(1);
    const QStringList pumpTexts{"Pump Station", "5", "3", "false", " ", "Site"};
    for (int column = 0; column < pumpTexts.size(); ++column)
        QCOMPARE(pump->text(column), pumpTexts.at(column));
    QVERIFY(!(pump->flags() & Qt::ItemIsEditable));
}

void TestEntityTree::findRowTakesTheFirstMatch()
{
    // Two rows share id 3, and findRow returns the first of them; an id that is absent gives an
    // empty row.
    const TableData table = entities({{"3", "First", "0", "true"}, {"3", "Second", "0", "true"}});
    QCOMPARE(EntityTree::findRow(table, QStringLiteral("3")).value(1), QStringLiteral("First"));
    QVERIFY(EntityTree::findRow(table, QStringLiteral("4")).isEmpty());
    // The title row is not a record.
    QVERIFY(EntityTree::findRow(table, QStringLiteral("OrganisationID")).isEmpty());
    // A null TableData is accepted and gives an empty row instead of failing.
    QVERIFY(EntityTree::findRow(TableData(), QStringLiteral("3")).isEmpty());
}

void TestEntityTree::aVeryDeepChainNeedsNoRecursion()
{
    // 20000 nested parents make both the climb and the build 20000 steps deep, deep enough to risk
    // the stack if either step recursed.
    constexpr int Depth = 20000;
    Rows rows;
    rows.append({"1", "Parent 1", "0", "true"});
    for (int id = 2; id <= Depth; ++id)
        rows.append(
            {QString::number(id), QStringLiteral("Parent %1").arg(id), QString::number(id - 1), "true"});
    rows.append({"999999", "Deep site", QString::number(Depth), "false"});

    QTreeWidget tree;
    QVERIFY(EntityTree::show(&tree, entities(rows), QStringLiteral("999999")));

    int items = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        ++items;
    // 20000 parents plus the site give Depth + 1 items, which shows the whole chain was drawn with
    // id 1 as the top.
    QCOMPARE(items, Depth + 1);
    QCOMPARE(tree.topLevelItem(0)->text(EntityTree::Kind), QStringLiteral("Top Level"));
    QCOMPARE(selectedIds(tree), QStringList{QStringLiteral("999999")});
}

void TestEntityTree::showingAgainReplacesTheTree()
{
    QTreeWidget tree;
    // A second call clears the first family before drawing, and an unknown id leaves the tree
    // empty rather than keeping the earlier one.
    EntityTree::show(&tree, entities(TwoFamilies), QStringLiteral("4"));
    EntityTree::show(&tree, entities(TwoFamilies), QStringLiteral("8"));
    QCOMPARE(describe(tree), QStringLiteral("Meridian[Top Level](Towers[Site])"));

    EntityTree::show(&tree, entities(TwoFamilies), QStringLiteral("404"));
    QCOMPARE(tree.topLevelItemCount(), 0);
}

QTEST_MAIN(TestEntityTree)
#include "tst_entitytree.moc"
