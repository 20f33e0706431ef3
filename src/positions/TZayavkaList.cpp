/*
 * Keeps a list of positions that carry one status letter, answers the texts and searches a window
 * over it needs, and carries out two actions on a row: going to the position and cancelling its
 * status. SetParams gives the base, the settings file and the letter that the captions, the stored
 * search option and the cancelling work from, so it has to come before them. Rows are numbered
 * from 1, and searching, navigation and cancelling all read them through Cell. Cancelling writes
 * to the positions table first and drops the row from the list only once the command has gone
 * through.
 */
#include "positions/TZayavkaList.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WIniFile.h"
#include "core/WSQL.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/Navigator.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

const QString TZayavkaList::kSettingsSection = QStringLiteral("ZayavkaDialog1");
const QString TZayavkaList::kSoftFindKey = QStringLiteral("CheckBox1");

namespace {

// The comparison is exact: an empty letter or a lower-case one counts as the other status.
bool isRequest(const QString& letter)
{
    return letter == u"З";
}

QString statusName(const QString& letter)
{
    return isRequest(letter) ? QStringLiteral("Заявочный") : QStringLiteral("Корзиночный");
}

} // namespace

QString TZayavkaList::Caption(const QString& letter)
{
    return isRequest(letter) ? QStringLiteral("Список заявочных позиций")
                             : QStringLiteral("Список корзиночных позиций");
}

QString TZayavkaList::CancelCaption(const QString& letter)
{
    return QStringLiteral("Отменить статус \"%1\"").arg(statusName(letter));
}

void TZayavkaList::SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile,
                             const QString& letter)
{
    m_baseFolder = baseFolder;
    m_baseType = baseType;
    m_iniFile = iniFile;
    m_letter = letter;
}

// Row 0, a row past the end and an unknown column all give an empty text, so callers may pass a
// row without checking it first.
QString TZayavkaList::Cell(int column, int row) const
{
    if (row < 1 || row > int(m_rows.size()))
        return {};
    const Row& r = m_rows[size_t(row - 1)];
    switch (column) {
    case 0:
        return r.Kod;
    case 1:
        return r.Naim;
    case 2:
        return r.EdIzm;
    default:
        return {};
    }
}

QString TZayavkaList::CounterText(int row) const
{
    return QStringLiteral(" %1:%2").arg(row).arg(RowCount());
}

// The search begins below the current row and doesn't wrap: from row 3 it looks at 4 onwards, and
// from -1 or 0 at row 1.
int TZayavkaList::Find(const QString& text, int column, int currentRow, bool soft) const
{
    const QString wanted = text.toLower();
    for (int row = std::max(currentRow, 0) + 1; row <= RowCount(); ++row) {
        const QString cell = Cell(column, row).toLower();
        // An empty text looks for an empty cell even in the soft mode, where contains() would
        // otherwise match every row.
        const bool match = wanted.isEmpty() ? cell.isEmpty() : soft ? cell.contains(wanted) : cell == wanted;
        if (match)
            return row;
    }
    return -1;
}

bool TZayavkaList::FirstActivation()
{
    if (m_activated)
        return false;
    m_activated = true;
    return true;
}

bool TZayavkaList::ReadSoftFind() const
{
    bool on = false;
    WIniFile().ReadBool(m_iniFile, kSettingsSection, kSoftFindKey, on, false);
    return on;
}

void TZayavkaList::WriteSoftFind(bool on) const
{
    WIniFile().WriteBool(m_iniFile, kSettingsSection, kSoftFindKey, on, false);
}

// True means that the navigator was called, not that it found the position.
bool TZayavkaList::GotoPosition(TForm1& form, int row, Navigator& navigator) const
{
    const QString kod = Cell(0, row).trimmed();
    if (kod.isEmpty())
        return false;
    PartOf<SbornikState>(form).CurSbornik.TIP.clear();
    navigator.GotoKodInKniga(kod);
    return true;
}

// On false the list keeps its row. True doesn't prove that a record changed: an update that
// matched none still removes the row.
bool TZayavkaList::CancelStatus(TForm1& form, int row)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString kod = Cell(0, row).trimmed();
    const QString question = QStringLiteral("Отменить статус \"%1\" у позиции: %2?").arg(statusName(m_letter), kod);
    if (ui::messageBox(question, Caption(m_letter), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return false;
    if (!state.CommonDll)
        return false;
    ClGetKod::Parts parts;
    // An empty base type has no first character to read, so the kind is then zero.
    const char kind = m_baseType.isEmpty() ? '\0' : m_baseType.at(0).toLatin1();
    if (!ClGetKod(*state.CommonDll, m_baseType).SplitKod(kod, kind, false, parts))
        return false;

    const QString caption = CancelCaption(m_letter);
    bool wrote = false;
    {
        ui::BusyCursor busy;
        const bool done = RunCommand(
            form, caption,
            [&] {
                sql::Query query;
                query.SetSQL("UPDATE " +
                             sql::quoteTable(StoredPath::withSlash(m_baseFolder) + QStringLiteral("ZEN\\o_poz.dbf")) +
                             " SET STATUS = ' ' WHERE TIP = :tip AND SBOR = :sbor AND TABL = :tabl AND POZ = :poz");
                query.ParamByName("tip").SetAsString(parts.tip);
                query.ParamByName("sbor").SetAsString(parts.sbor);
                query.ParamByName("tabl").SetAsString(parts.tabl);
                query.ParamByName("poz").SetAsString(parts.poz);
                // The lambda returns nothing, so a failed statement leaves it by exception, before
                // wrote can be set.
                if (!WSQL().ExecSQL(query, query.SQL()))
                    throw EAbort();
                wrote = query.RowsAffected() > 0;
            },
            CommandOptions().WithKod(kod));
        if (!done)
            return false;
    }
    // Only an update that touched a record counts as a change.
    if (wrote)
        ++state.ChangeCount;
    if (dbf::Table* positions = state.O_POZ_Table.get(); positions && positions->Active())
        positions->Refresh();
    // Row 1 is element 0. The rows below move up by one, so the same number then means the next
    // position.
    if (row >= 1 && row <= int(m_rows.size()))
        m_rows.erase(m_rows.begin() + (row - 1));
    return true;
}
