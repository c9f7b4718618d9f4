#pragma once

class QBoxLayout;
class QTreeView;

// How the notification pages share out a screen's width between their groups and trees.
namespace NotificationLayout {

// Lays the row's items side by side while the page has the width for all of them at their least, and
// one above the other where it has not, so that a narrow window scrolls down rather than sideways. The
// width is the one of the scroll area the row lies in (or of its window), less the margins between the
// two; the row is arranged again whenever that width or what its items need changes.
void sideBySideWhereRoom(QBoxLayout* row);

// Keeps the tree at least as wide as its shown columns need for their titles and every item, up to the
// widest a field grows (PageLayout::WidestField) for the columns together. An item cut even then shows
// whole in its tooltip.
void keepItemsWhole(QTreeView* tree);

} // namespace NotificationLayout
