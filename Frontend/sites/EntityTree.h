#pragma once

#include "api/TableData.h"

#include <QList>
#include <QSet>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The family of one organisation, from its top-level parent down to every site, drawn from the entity
// list (rows of OrganisationID, Name, ParentID, IsParent; the title row first). The site form, the site
// delete page and the site view page show it the same way.
//
// The list comes from the server and is not trusted: an id that is not in the list, a chain that never
// reaches ParentID "0" or a cycle ends the climb or the descent where it breaks, and every entity
// appears at most once, so a malformed list gives a partial tree, never a hang.
namespace EntityTree {

// Columns of every tree item (not those of the entity list); only Name and Kind are shown.
enum Column { Name, OrganisationID, ParentID, IsParent, Spacer, Kind, ColumnCount };

// The first row whose column 0 equals id; an empty row when there is none.
QList<QString> findRow(const TableData& entities, const QString& id);

// The id where the climb from id stops: the top-level parent of a well-formed family, otherwise the
// highest ancestor that the list knows. Empty when id itself is not in the list.
QString topOfFamily(const TableData& entities, const QString& id);

// Appends the children of parentId below parent, in the list's order, parents with their own children.
// Ids in `shown` are skipped and every added id is put into it.
void addChildren(const TableData& entities, const QString& parentId, QTreeWidgetItem* parent,
                 QSet<QString>& shown);

// Clears the tree and shows the family of id in it: the top of the family as the one top-level item,
// everything expanded, the item of id selected. Returns the top-level item, or nullptr when id is not
// in the list (the tree stays empty).
QTreeWidgetItem* show(QTreeWidget* tree, const TableData& entities, const QString& id);

} // namespace EntityTree
