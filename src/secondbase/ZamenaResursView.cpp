/*
 * Fills the grid from the history records of a norm and runs the popup's commands on what the grid
 * holds. The object keeps no state of its own between calls: the norm lives in the grid's hint and
 * the chain's ID in column 9, so a new instance can serve each command. ShowZamenaResursForPoz
 * writes both, ShownNorm reads the norm back, and clear changes the history inside RunCommand and
 * then refills the grid.
 */
#include "secondbase/ZamenaResursView.h"

#include "basefiles/TForm1Lookups.h"
#include "core/TWriteGuard.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <algorithm>
#include <vector>

namespace {

const QString kGridName = QString::fromLatin1(ZamenaResursView::kGrid);
// Stands in the hint in place of a norm while the tab is hidden. ShownNorm passes the hint to
// PositionKey::Parse, so this has to be a text that Parse does not take for a key.
const QString kStale = QStringLiteral("stale");

} // namespace

const QString ZamenaResursView::kClearRecordCaption =
    QStringLiteral("Очистить таблицу замены ресурсов для текущей позиции");
const QString ZamenaResursView::kClearResursCaption =
    QStringLiteral("Удалить из таблицы замены ресурсов историю замены ресурса");

QString ZamenaResursView::CodeOf(const WZamenaResurs::Key& resurs) const
{
    if (resurs.IsEmpty())
        return {};
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // MakeKodResursa gets one byte string with the parts in this order: type letter, sbor, tabl,
    // poz. Its answer is in the OEM code page and is decoded before use.
    const QByteArray stored =
        KeyBytes(resurs.tip, 0, 1) + KeyPart3(resurs.sbor) + KeyPart3(resurs.tabl) + KeyPart3(resurs.poz);
    return CodePage::fromOem(TForm1Lookups(m_form).MakeKodResursa(stored, state.Install.TipNB)).trimmed();
}

void ZamenaResursView::ShowZamenaResursForPoz(const PositionKey& norm)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::vector<WZamenaResurs::stZamenaResurs> records;
    WZamenaResurs(state.Base, state.CommonDll.get()).GetZamenaPoz(norm.Position(), records);
    // The grid first shrinks to the header and one blanked row, so an empty history leaves no text
    // of the norm shown before.
    m_view.setRowCount(kGridName, 2);
    for (int c = 0; c < 10; ++c)
        m_view.setCellText(kGridName, c, 1, QString());
    // Row 0 is the header, so three records need 4 rows; with none the count stays at 2 and the
    // blank row remains.
    m_view.setRowCount(kGridName, std::max(2, int(records.size()) + 1));
    for (size_t i = 0; i < records.size(); ++i) {
        const WZamenaResurs::stZamenaResurs& r = records[i];
        const int row = int(i) + 1;
        // The column order is relied on elsewhere by number: 2 for the status colours, 0 and 3 for
        // the codes, 7 for the e-mail, 8 for the shading and 9 for the ID. Moving a cell means
        // changing those places too.
        const QString cells[10] = {CodeOf(r.old.resurs),
                                   r.old.rash,
                                   WZamenaResurs::GetStatusCaption(r.STATUS),
                                   CodeOf(r.added.resurs),
                                   r.added.rash,
                                   WZamenaResurs::DateText(r.DATETIME) + u' ' + WZamenaResurs::TimeText(r.DATETIME) +
                                       u' ' + WZamenaResurs::DateTimeText(r.DATETIME),
                                   r.USERNAME.trimmed(),
                                   r.EMAIL.trimmed(),
                                   QString::number(r.Group),
                                   r.ID};
        for (int c = 0; c < 10; ++c)
            m_view.setCellText(kGridName, c, row, cells[c]);
    }
    // Replaces a stale mark as well; from here on the clearing commands act on this norm.
    m_view.setHint(kGridName, norm.Position().ToString());
}

std::optional<PositionKey> ZamenaResursView::ShownNorm(const TForm1View& view)
{
    return PositionKey::Parse(view.hint(kGridName));
}

bool ZamenaResursView::Showing() const
{
    // Being on the right page is not enough: with the history table closed the grid is not
    // refilled either.
    return PartOf<MainWindowState>(m_form).ZamenaTable.Active() &&
           m_view.activePage(QString::fromLatin1(kPages)) == kTabPage;
}

std::optional<PositionKey> ZamenaResursView::currentPosition() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.O_POZ_Table.get();
    if (!t || !t->Active() || t->IsEmpty())
        return std::nullopt;
    return PositionKey(t->FieldByName("TIP").AsString(), KeyPart3(t->FieldByName("SBOR").AsString()),
                       KeyPart3(t->FieldByName("TABL").AsString()), KeyPart3(t->FieldByName("POZ").AsString()));
}

void ZamenaResursView::PositionShown(const PositionKey& norm)
{
    // When hidden, the history is not read and the old rows stay in the grid; only the hint is
    // changed, so it no longer names the norm of those rows.
    if (Showing())
        ShowZamenaResursForPoz(norm);
    else
        m_view.setHint(kGridName, kStale);
}

void ZamenaResursView::TabShown()
{
    // The position comes from the table and not from the hint, which may be stale by now. Without
    // a current position the grid is left as it is.
    if (const std::optional<PositionKey> at = currentPosition())
        ShowZamenaResursForPoz(*at);
}

void ZamenaResursView::Changed()
{
    if (!Showing())
        return;
    if (const std::optional<PositionKey> shown = ShownNorm(m_view))
        ShowZamenaResursForPoz(*shown);
}

bool ZamenaResursView::ask(const QString& text) const
{
    // No and Cancel both count as a refusal.
    return ui::messageBox(text, PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::YesNoCancel,
                          ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
}

bool ZamenaResursView::clear(const QString& caption,
                             const std::function<bool(WZamenaResurs&, const PositionKey&)>& what)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The norm is taken from the hint again here, so the callers' own check only spares the user a
    // pointless question.
    const std::optional<PositionKey> norm = ShownNorm(m_view);
    if (!norm)
        return false;
    WZamenaResurs history(state.Base, state.CommonDll.get());
    bool cleared = false;
    if (!RunCommand(m_form, caption, [&] {
            std::vector<WZamenaResurs::stZamenaResurs> before;
            // Success is judged by the record counts before and after, not by what the callback
            // returns: 5 then 2 is a clearing and is counted as a change, 5 then 5 is not.
            const int n = history.GetZamenaPoz(*norm, before);
            what(history, *norm);
            std::vector<WZamenaResurs::stZamenaResurs> after;
            cleared = history.GetZamenaPoz(*norm, after) < n;
            if (cleared)
                TWriteGuard::CountChange(state.ChangeCount);
        }))
        return false;
    // The refill follows a completed command even when nothing was cleared; a failed command
    // returns above and leaves the grid alone.
    ShowZamenaResursForPoz(*norm);
    return cleared;
}

bool ZamenaResursView::ClearRecordForZamenaResursItem1Click()
{
    const std::optional<PositionKey> norm = ShownNorm(m_view);
    if (!norm)
        return false;
    const QString code = TForm1KodNormativa(m_form).MakeKodNormativa(*norm).trimmed();
    if (!ask(kClearRecordCaption + u' ' + code + u'?'))
        return false;
    return clear(kClearRecordCaption, [](WZamenaResurs& h, const PositionKey& n) { return h.ClearZamenaPoz(n); });
}

bool ZamenaResursView::ClearResursForZamenaResursItem1Click()
{
    // The ID is empty on the blank row of an empty history, so the command stops there before
    // asking.
    const QString id = m_view.currentRowText(kGridName, 9).trimmed();
    if (id.isEmpty() || !ShownNorm(m_view))
        return false;
    if (!ask(QStringLiteral("Удалить из таблицы замены ресурсов историю замены текущего ресурса?")))
        return false;
    return clear(kClearResursCaption,
                 [&id](WZamenaResurs& h, const PositionKey& n) { return h.ClearZamenaResurs(n, id); });
}

ZamenaResursView::CellColors ZamenaResursView::CellStyle(int column, const QString& text, bool shaded, bool selected)
{
    // Selection wins over shading and status, so the text plays no part in this case.
    if (selected)
        return {0x0000FF, 0xFFFFFF};
    CellColors c;
    c.brush = shaded ? 0xF0F0F0 : 0xFFFFFF;
    if (column != 2)
        return c;
    // The tests run against the caption shown in the cell, not the stored status code. The first
    // one that accepts it gives the colour; a caption that none accepts stays black.
    const struct {
        bool (*is)(const QString&);
        unsigned color;
    } statuses[] = {
        {WZamenaResurs::IsChanged, 0x008000},     {WZamenaResurs::IsDeleted, 0xFF0000},
        {WZamenaResurs::IsAdded, 0x0000FF},       {WZamenaResurs::IsReplaced, 0x800080},
        {WZamenaResurs::IsNeedReplace, 0x800000}, {WZamenaResurs::IsOpened, 0x00FF00},
        {WZamenaResurs::IsClosed, 0x008080},
    };
    const QString status = text.trimmed();
    for (const auto& st : statuses)
        if (st.is(status)) {
            c.font = st.color;
            break;
        }
    return c;
}

void ZamenaResursView::ZamenaResursPopupMenu1Popup(int row, int column)
{
    // For row 0 or below the text is empty, so without a current cell the checks below disable the
    // items.
    const auto cell = [&](int c) { return row > 0 ? m_view.cellText(kGridName, c, row).trimmed() : QString(); };
    const QString t = column >= 0 ? cell(column) : QString();
    const bool code = row > 0 && (column == 0 || column == 3) && !t.isEmpty();
    for (const char* item : {"GotoInSootSbornikItem2", "CopyKodResursItem1"})
        m_view.setEnabled(QString::fromLatin1(item), code);

    const QString clearResurs = QStringLiteral("ClearResursForZamenaResursItem1");
    const QString first = QStringLiteral("ChangeFirstResursItem1"), last = QStringLiteral("ChangeLastResursItem1");
    // A row with neither an old nor a new code has no chain to work on, and the history is not
    // queried for it.
    const bool any = !cell(0).isEmpty() || !cell(3).isEmpty();
    m_view.setEnabled(QStringLiteral("ClearRecordForZamenaResursItem1"), any);
    if (!any) {
        m_view.setEnabled(clearResurs, false);
        m_view.setText(clearResurs, kClearResursCaption);
        m_view.setEnabled(first, false);
        m_view.setEnabled(last, false);
    } else {
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        WZamenaResurs history(state.Base, state.CommonDll.get());
        const std::optional<PositionKey> norm = ShownNorm(m_view);
        const QString id = cell(9);
        // Both lookups write into this one variable, so the code of the first resource is kept in
        // f before GetLastResurs is called. f is needed again in the caption of the last item,
        // which names the history by its first resource.
        WZamenaResurs::End end;
        const bool hasFirst = norm && history.GetFirstResurs(*norm, id, end);
        const QString f = hasFirst ? CodeOf(end.resurs) : QString();
        m_view.setEnabled(clearResurs, hasFirst);
        m_view.setText(clearResurs, hasFirst ? kClearResursCaption + u' ' + f : kClearResursCaption);
        m_view.setEnabled(first, hasFirst);
        m_view.setText(first, hasFirst ? QStringLiteral("Заменить первый ресурс ") + f +
                                             QStringLiteral(" в истории замены ресурса ") + f
                                       : QStringLiteral("Заменить первый ресурс"));
        const bool hasLast = norm && history.GetLastResurs(*norm, id, end);
        m_view.setEnabled(last, hasLast);
        m_view.setText(last, hasLast ? QStringLiteral("Заменить последний ресурс ") + CodeOf(end.resurs) +
                                           QStringLiteral(" в истории замены ресурса ") + f
                                     : QStringLiteral("Заменить последний ресурс "));
    }
    // The letter depends on the e-mail column alone, whether or not the row has codes.
    const QString email = cell(7);
    m_view.setEnabled(QStringLiteral("SendEMailItem1"), !email.isEmpty());
    m_view.setText(QStringLiteral("SendEMailItem1"),
                   email.isEmpty() ? QStringLiteral("Написать письмо") : QStringLiteral("Написать письмо: ") + email);
}

void ZamenaResursView::GotoInSootSbornikItem2Click(int row, int column, Navigator& navigator)
{
    const QString code = row > 0 && column >= 0 ? m_view.cellText(kGridName, column, row).trimmed() : QString();
    if (code.isEmpty())
        return;
    // The bookmark has to come before GotoKod, or it would no longer mark the place the user left.
    navigator.MakeBookmark();
    navigator.GotoKod(code, 1);
}
