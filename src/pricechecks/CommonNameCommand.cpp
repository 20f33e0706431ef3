/*
 * Gives several selected positions one common name part. KeysOfRows turns the grid's record
 * numbers into keys; Run collects the names, finds the shared words, lets the user settle the
 * common part and the endings, and then writes all of it inside one RunCommand. The common part
 * goes into the name dictionary, and each position gets its code together with its own ending.
 */
#include "pricechecks/CommonNameCommand.h"

#include "basefiles/TForm1Lookups.h"
#include "core/WDbfFile.h"
#include "domain/TForm1KodNormativa.h"
#include "domain/WNameDictionary.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "pricechecks/PositionNameRows.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <algorithm>

namespace {

// Written as the code when the user leaves the common part empty; no dictionary entry is then
// looked up or added.
const QByteArray kNoDictionaryPart("\xFE\xFE\xFE", 3);

} // namespace

std::vector<PositionKey> CommonNameCommand::KeysOfRows(std::vector<quint32> recNos, quint32 current) const
{
    // Keys follow the order of the record numbers, with the current row last if it was not among
    // them; 0 stands for no current row. The list can be shorter than the selection: unreachable
    // records are passed over, and a database error ends the collecting with the keys found so
    // far.
    std::vector<PositionKey> keys;
    if (current != 0 && std::find(recNos.begin(), recNos.end(), current) == recNos.end())
        recNos.push_back(current);
    WDbfFile files;
    WDbfFile::TablePtr positions;
    if (!files.Open(positions, PartOf<MainWindowState>(m_form).Base.File(schema::TableId::OPoz).str(), 1))
        return keys;
    try {
        for (const quint32 r : recNos) {
            if (!positions->GotoBookmark(dbf::Bookmark{r}))
                continue;
            keys.emplace_back(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                              positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes());
        }
    } catch (const dbf::DbfError&) {
    }
    return keys;
}

CommonNameCommand::Outcome CommonNameCommand::Run(int selected, const std::vector<PositionKey>& keys)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (selected < 2) {
        ui::messageBox(QStringLiteral("Необходимо выделить две или более позиций."), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return Outcome::NotRun;
    }
    if (keys.empty())
        return Outcome::NotRun;

    // Runs parallel to keys: entry i belongs to keys[i], and the writing below depends on that.
    std::vector<CommonPartyName::stNorma> records;
    {
        ui::BusyCursor busy;
        const TForm1KodNormativa kods(m_form);
        const TForm1Lookups lookups(m_form);
        for (const PositionKey& key : keys) {
            QByteArray kei;
            bool found = false;
            records.push_back({kods.MakeKodNormativa(key), CodePage::fromOem(key.tip), CodePage::fromOem(key.sbor),
                               CodePage::fromOem(key.tabl), CodePage::fromOem(key.poz),
                               lookups.GetPositionNaim(key, kei, found), QString()});
        }
    }
    const QStringList words = CommonPartyName::FindCommonWords(records, 1, 32000);
    if (CommonPartyName::JoinWords(words).isEmpty()) {
        ui::messageBox(QStringLiteral("У выделенных позиций не найдена общая часть наименований."), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return Outcome::NotRun;
    }
    QString common;
    std::vector<CommonPartyName::stNorma> named = records;
    // A list of another length could no longer be paired with the keys by index, so it counts as a
    // cancel.
    if (!m_dialog.runCommonPartyName(named, words, common) || named.size() != records.size())
        return Outcome::Cancelled;
    common = common.trimmed();

    ui::BusyCursor busy;
    WDbfFile files;
    WDbfFile::TablePtr positions, names;
    if (!files.Open(names, state.Base.File(schema::TableId::NPoz).str(), 1) ||
        !files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1))
        return Outcome::Failed;
    bool wrote = false;
    const bool ok = RunCommand(m_form, commonname::kCaption, [&] {
        // Reset inside the body, so that the flag speaks only for the run just made.
        wrote = false;
        QByteArray code = kNoDictionaryPart;
        if (!common.isEmpty()) {
            WNameDictionary dictionary;
            dictionary.Load(*names);
            code = dictionary.FindName(common);
            // A name already in the dictionary keeps its code; only an unknown one gets a new
            // entry.
            if (code.isEmpty()) {
                int start = 1;
                code = WNameDictionary::NewKodNaim(*names, *state.CommonDll, start);
                // The throw comes before the first position is rewritten, so no position receives
                // a code whose name was not stored.
                if (code.isEmpty() || !WNameDictionary::WriteName(*names, code, common))
                    throw dbf::DbfError(dbf::ErrorKind::Io,
                                        QStringLiteral("Не удается добавить наименование в словарь: ") + common);
            }
        }
        for (size_t i = 0; i < named.size(); ++i)
            if (PositionNameRows::Rewrite(*positions, keys[i], named[i].NameEnd, code) ==
                PositionNameRows::Result::Written)
                wrote = true;
    });
    if (!ok)
        return Outcome::Failed;
    // Raised once per command, however many positions changed, and not at all if none was written;
    // the outcome is Done either way.
    if (wrote)
        ++state.ChangeCount;
    return Outcome::Done;
}
