/*
 * Swaps the two words in position names and dictionary entries in two phases. The reading phase
 * changes no table: it collects the old and new texts in two lists and can be cancelled at any
 * row. The writing phase then applies both lists inside one RunCommand and gathers the protocol
 * lines on the way. Those lines reach the protocol, and the counts reach the members, only after
 * RunCommand has succeeded.
 */
#include "pricechecks/NameContextCommand.h"

#include "basefiles/ResursNames.h"
#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "core/ContinuedName.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "domain/WNameDictionary.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "pricechecks/PositionNameRows.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

// One position to rewrite: its key and its own name part before and after the replacement, without
// the dictionary text.
struct ChangedPosition {
    PositionKey key;
    QString before, after;
};

// One dictionary entry to rewrite, with its code padded to 3 bytes and its whole name before and
// after.
struct ChangedEntry {
    QByteArray code;
    QString before, after;
};

// The rows an entry's text takes in the dictionary's name field.
qsizetype dictionaryRows(dbf::Table& names, const QString& text)
{
    // NAIM_W is preferred when the table has it; otherwise the width comes from NAIM.
    const dbf::Field* field = names.FindField("NAIM_W");
    if (!field)
        field = &names.FieldByName("NAIM");
    const int width = field->Size();
    // Rounds up: 250 characters in a field of 100 give (250 + 99) / 100 = 3 rows.
    return width > 0 ? (text.size() + width - 1) / width : 0;
}

} // namespace

NameContextCommand::Outcome NameContextCommand::Run(NameContextReplace::Direction direction, Protocols* protocols)
{
    using NameContextReplace::Direction;
    // Cleared before the question, so a run that ends early reports no changes from the run before
    // it.
    m_positions = m_entries = 0;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString question = direction == Direction::NormaToRaszenka
                                 ? QStringLiteral("Заменить \"норма\" на \"расценка\"?")
                                 : QStringLiteral("Заменить \"расценка\" на \"норма\"?");
    if (ui::messageBox(question, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return Outcome::NotAsked;

    CheckProtocol protocol(state.ProtocolFile());
    std::vector<ChangedPosition> positions;
    std::vector<ChangedEntry> entries;
    WDbfFile files;
    // The positions file is opened twice: one handle is walked and later written, the other serves
    // the name lookups, which therefore cannot move the walk's cursor.
    WDbfFile::TablePtr written, reader, names;
    {
        ui::BusyCursor busy;
        const QString oPoz = state.Base.File(schema::TableId::OPoz).str();
        if (!files.Open(written, oPoz, 1) || !files.Open(reader, oPoz, 0))
            return Outcome::NotOpened;
        // Opened before the reading, so a protocol that cannot be created stops the command while
        // nothing has been changed.
        if (!protocol.OpenBare(namecontext::kHeading)) {
            protocol.ShowCannotCreate(state.ProgramTitle);
            return Outcome::NotOpened;
        }
        const QString nPoz = state.Base.File(schema::TableId::NPoz).str();
        // The dictionary is optional. Without it the entry list stays empty, and that is what lets
        // the writing phase dereference the pointer without a test.
        if (QFileInfo::exists(nPoz) && !files.Open(names, nPoz, 1))
            names.reset();
        try {
            const QByteArray first = growth::Letter(0);
            written->SetIndexName(QStringLiteral("TSTPR_IND"));
            // Both tables share one progress range, and the row counter runs on from the first
            // walk into the second.
            const qint64 count = written->RecordCount() + (names ? names->RecordCount() : 0);
            const std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(namecontext::kCaption);
            feedback->setRange(count);
            ui::PercentSteps steps(*feedback, count);
            qint64 done = 0;
            dbf::Field& tip = written->FieldByName("TIP");
            dbf::Field& sbor = written->FieldByName("SBOR");
            dbf::Field& tabl = written->FieldByName("TABL");
            dbf::Field& poz = written->FieldByName("POZ");
            dbf::Field& rost = written->FieldByName("ROST");
            for (written->First(); !written->Eof(); written->Next(), ++done) {
                if (!steps.at(done)) {
                    protocol.Close();
                    return Outcome::Cancelled;
                }
                if (rost.Bytes() != first)
                    continue;
                const PositionKey key(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes());
                QByteArray kei;
                bool found = false;
                ResursNames::NaimParts parts;
                PositionNaim(reader.get(), nullptr, key, kei, found, &parts);
                // A position with no text of its own has nothing to replace; its dictionary part
                // is handled once, with the entry.
                if (parts.Own.isEmpty())
                    continue;
                bool changed = false;
                QString after = NameContextReplace::Replace(parts.Own, direction, &changed);
                if (changed)
                    positions.push_back({key, parts.Own, std::move(after)});
            }
            if (names) {
                TagScope tag(*names, QStringLiteral("KNR_IND"));
                dbf::Field& kod = names->FieldByName("KOD_NAIM");
                dbf::Field& letter = names->FieldByName("ROST");
                QList<QByteArray> codes;
                for (names->First(); !names->Eof(); names->Next(), ++done) {
                    if (!steps.at(done)) {
                        protocol.Close();
                        return Outcome::Cancelled;
                    }
                    const QByteArray code = kod.AsString().leftJustified(3, ' ');
                    // A code may come up on several rows but is kept once. Comparing with the last
                    // code first spares the list search when equal codes follow each other.
                    if (letter.Bytes() == first && (codes.isEmpty() || codes.back() != code) && !codes.contains(code))
                        codes.append(code);
                }
                // The names are read after the walk has ended, since GetName works on the same
                // table and could move its cursor.
                for (const QByteArray& code : codes) {
                    const QString before = WNameDictionary::GetName(*names, code).trimmed();
                    if (before.isEmpty())
                        continue;
                    bool changed = false;
                    QString after = NameContextReplace::Replace(before, direction, &changed);
                    // The replacement can lengthen a name: " норм на" has 8 characters, " расценок
                    // на" 12. An entry that would need more than kMaxRows rows is left as it is
                    // and appears neither in the protocol nor in the count.
                    if (changed && dictionaryRows(*names, after) <= WNameDictionary::kMaxRows)
                        entries.push_back({code, before, std::move(after)});
                }
            }
        } catch (const dbf::DbfError& error) {
            protocol.Close();
            ui::messageBox(WDbfFile::FailureText(error), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error);
            return Outcome::NotOpened;
        }
    }
    // The lookup handle is closed before the file is written through the other one.
    files.Close(reader);

    QStringList lines;
    int changedPositions = 0;
    const bool ok = RunCommand(m_form, namecontext::kCaption, [&] {
        // Reset inside the body, so the lines and the count describe one execution of it only.
        lines.clear();
        changedPositions = 0;
        for (const ChangedPosition& p : positions) {
            // A position that Rewrite does not report as written is passed over without failing
            // the command, and it is not counted.
            if (PositionNameRows::Rewrite(*written, p.key, p.after) != PositionNameRows::Result::Written)
                continue;
            if (changedPositions++ == 0)
                lines << QStringLiteral("Файл o_poz.dbf");
            lines << p.before << p.after << QString();
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const ChangedEntry& e = entries[i];
            // The old rows go first, so a shorter new name cannot leave rows of the longer one
            // behind.
            WNameDictionary::DeleteName(*names, e.code);
            WNameDictionary::WriteName(*names, e.code, e.after);
            if (i == 0)
                lines << QStringLiteral("Файл n_poz.dbf");
            // The new name stands first here, the reverse of the order used for positions.
            lines << e.after << e.before << QString();
        }
    });
    // The protocol holds only its heading at this point, and both counts are still 0.
    if (!ok) {
        protocol.Close();
        return Outcome::Failed;
    }
    for (const QString& line : lines)
        protocol.Unnumbered(line);
    protocol.Close();
    m_positions = changedPositions;
    m_entries = int(entries.size());
    if (m_positions + m_entries > 0)
        ++state.ChangeCount;
    ui::messageBox(
        QStringLiteral("Заменено позиций:\nв файле o_poz: %1\nв файле n_poz: %2").arg(m_positions).arg(m_entries),
        state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    // The viewer is optional: with a null pointer the protocol is still written but not shown.
    if (m_positions + m_entries > 0 && protocols)
        protocols->ViewProtocolFile(protocol.path());
    return Outcome::Done;
}
