/*
 * Asks for confirmation, opens the two tables, has the worker rank the norms of the chosen nodes
 * and reports the end. The tables are opened before the node list is looked at, so a table that
 * does not open ends the command even with nothing selected. The worker writes inside RunCommand,
 * and a false from there skips both the change count and the closing message.
 */
#include "pricechecks/SortNormNameCommand.h"

#include "basefiles/TForm1Lookups.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/MessageService.h"
#include "pricechecks/TSortNormByName.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <algorithm>

SortNormNameCommand::Outcome SortNormNameCommand::Run(const std::vector<QByteArray>& nodes)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (ui::messageBox(QStringLiteral("Отсортировать нормативы по наименованию?"), state.ProgramTitle,
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return Outcome::NotAsked;
    WDbfFile files;
    WDbfFile::TablePtr positions, contents;
    if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1) ||
        !files.Open(contents, state.Base.File(schema::TableId::NTabl).str(), 1))
        return Outcome::NotRun;
    const auto finished = [&state] {
        ui::messageBox(QStringLiteral("Сортировка нормативов закончена."), state.ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
        return Outcome::Done;
    };
    // No node chosen: nothing to rank, and the command ends as it always does.
    if (std::none_of(nodes.begin(), nodes.end(), [](const QByteArray& n) { return !n.trimmed().isEmpty(); }))
        return finished();
    const TForm1Lookups lookups(m_form);
    // The worker calls this back during its run, so lookups has to outlive it; kei and found only
    // fill the parameters of the call.
    TSortNormByName worker(positions.get(), contents.get(), [&lookups](const PositionKey& key) {
        QByteArray kei;
        bool found = false;
        return lookups.GetPositionNaim(key, kei, found);
    });
    if (!RunCommand(m_form, sortnormname::kCaption, [&] { worker.RunForNodes(nodes); }))
        return Outcome::Failed;
    // A run that found the ranks already in place leaves the change count alone.
    if (worker.Written() > 0)
        ++state.ChangeCount;
    return finished();
}
