#pragma once

#include "api/ReplyReaders.h"

#include <QList>

// Table layouts of the organisation lists; the enumerators are the column indexes of each table.

namespace OrganisationsTable {
enum Column { OrganisationID, Site, Parent, ContactPerson, QLNVRNumber, TotalDevices, TotalUsers };
const QList<TableColumn>& columns();
} // namespace OrganisationsTable

namespace ParentsTable {
enum Column { OrganisationID, Name };
const QList<TableColumn>& columns();
} // namespace ParentsTable

namespace EntitiesTable {
enum Column { OrganisationID, Name, ParentID, IsParent };
const QList<TableColumn>& columns();
} // namespace EntitiesTable
