#include "api/workers/sites/OrganisationTables.h"

const QList<TableColumn>& OrganisationsTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("OrganisationID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("Parent"), CellKind::Text},
        {QStringLiteral("ContactPerson"), CellKind::Text},
        {QStringLiteral("QLNVRNumber"), CellKind::Text},
        {QStringLiteral("TotalDevices"), CellKind::Integer},
        {QStringLiteral("TotalUsers"), CellKind::Integer},
    };
    return layout;
}

const QList<TableColumn>& ParentsTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("OrganisationID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text},
    };
    return layout;
}

const QList<TableColumn>& EntitiesTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("OrganisationID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("ParentID"), CellKind::Integer},
        {QStringLiteral("IsParent"), CellKind::LowerCaseBoolean},
    };
    return layout;
}
