/*
 * Runs each list command as one undo step through RunCommand and returns its result. The keys are
 * gathered by the caller beforehand and one step covers the whole set, so ten positions are undone
 * together. Unbinding goes through the base's path, binding through the open positions table, and
 * deletion through TForm1DeletePositions once the question is answered with Yes.
 */
#include "contentsjobs/TViewIDPositionCommands.h"

#include "contents/TViewIDPositionOps.h"
#include "copypaste/TForm1DeletePositions.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

const QString TViewIDPositionCommands::kUnbind = QStringLiteral("Отменить привязку к оглавлению");
const QString TViewIDPositionCommands::kBind = QStringLiteral("Привязать к другой позиции оглавления");
const QString TViewIDPositionCommands::kDelete = QStringLiteral("Удалить позицию из НБ...");

bool TViewIDPositionCommands::Unbind(const std::vector<PositionKey>& keys)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    return RunCommand(m_form, kUnbind, [&] {
        for (const PositionKey& key : keys)
            TViewIDPositionOps::UnbindPosition(state.Install.PathNB, key);
    });
}

bool TViewIDPositionCommands::Bind(const std::vector<PositionKey>& keys, const QByteArray& id)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* positions = state.O_POZ_Table2.get();
    // Without an open positions table nothing is bound and no undo step is begun.
    if (!positions || !positions->Active())
        return false;
    return RunCommand(m_form, kBind, [&] {
        // SetPositionRange is given whole position keys, so the table is first put on the tag
        // ordered by TIP, SBOR, TABL, POZ and ROST.
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        for (const PositionKey& key : keys)
            TViewIDPositionOps::SetPositionRange(*positions, key, id);
    });
}

bool TViewIDPositionCommands::Delete(const std::vector<PositionKey>& keys, bool selected)
{
    // This also keeps keys.front() below valid, since the question for a single position prints
    // the code of the first key.
    if (keys.empty())
        return false;
    const QString question = selected ? QStringLiteral("Удалить выделенные позиции из НБ?")
                                      : QStringLiteral("Удалить позицию %1 из НБ?")
                                            .arg(TForm1KodNormativa(m_form).MakeKodNormativa(keys.front()).trimmed());
    if (ui::messageBox(question, QStringLiteral("Удаление"), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return false;
    TForm1DeletePositions deleting(m_form, m_view, m_controls);
    return RunCommand(m_form, kDelete, [&] {
        for (const PositionKey& key : keys)
            deleting.DeletePositionFromNB({key.tip, key.sbor, key.tabl, key.poz}, true);
    });
}
