/*
 * Runs the zone writes as lambdas inside RunCommand, where an exception marks the whole command as
 * failed; the table helper copies a layout but no rows.
 */
#include "regions/ZonaCommands.h"

#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

bool ZonaCommands::DeleteZona(dbf::Table& zona, const QString& priceFile) const
{
    // Taken before the command starts, so the row deleted is the one the caller stood on even if
    // the cursor moves in between.
    const dbf::Bookmark row = zona.GetBookmark();
    return RunCommand(m_form, QStringLiteral("Удалить зону"), [&] {
        if (QFileInfo::exists(priceFile))
            dbf::deleteTableFiles(priceFile);
        zona.GotoBookmark(row);
        zona.Delete();
    });
}

bool ZonaCommands::AddZona(const std::function<bool()>& writes) const
{
    return RunCommand(m_form, QStringLiteral("Добавить зону"), [&] {
        // The lambda returns nothing, so a refusal by the writes can leave it only as an
        // exception.
        if (!writes())
            throw EAbort();
    });
}

void ZonaCommands::CreateEmptyCopy(const QString& model, const QString& path)
{
    const dbf::Header h = dbf::readHeader(model);
    dbf::CreateOptions options;
    options.version = h.version;
    options.languageDriver = h.languageDriver;
    dbf::createTable(path, h.fields, options);
}
