/*
 * Prepares codes for the clipboard and packs the positions table. Before the pack both cursors,
 * the tree's tables and the registered holders let go of the file; PackPositionsFile notes the
 * path and index names in ClosedPositions, and ReopenPositions opens the cursors again from them.
 */
#include "contents/TForm1KnigaServices.h"

#include "contents/TableHolders.h"
#include "contents/WKnigaID.h"

#include "core/WMessage.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/dbf/DbfError.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString TForm1KnigaServices::ClipboardText(const QString& text, bool stripKind)
{
    if (text.isEmpty())
        return {};
    QString out = text;
    if (stripKind) {
        const bool machine = out.startsWith(u'Х') || out.startsWith(u'х');
        out.remove(0, 1);
        // The hyphen goes only when it follows exactly two digits: "х12-345" becomes "12345",
        // while "х123-45" becomes "123-45".
        if (machine && out.size() >= 3 && isDigit(out.at(0)) && isDigit(out.at(1)) && out.at(2) == u'-')
            out.remove(2, 1);
    }
    return out + u'\n';
}

void TForm1KnigaServices::CopyTextToClipboard(const QString& text, bool stripKind)
{
    if (text.isEmpty())
        return;
    WMessage::CopyToClipboard(ClipboardText(text, stripKind));
}

bool TForm1KnigaServices::PackPositionsTable()
{
    ClosedPositions closed;
    const bool packed = PackPositionsFile(closed);
    // ReopenPositions stands first in the condition so that the cursors are opened again even
    // after a failed pack.
    return ReopenPositions(closed) && packed;
}

bool TForm1KnigaServices::PackPositionsFile(ClosedPositions& closed)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    KnigaState& kniga = PartOf<KnigaState>(m_form);
    TableSlot& first = state.O_POZ_Table;
    TableSlot& second = state.O_POZ_Table2;
    // A closed cursor has no path or index to give, so the base's own file name and TSTPR_IND
    // stand in.
    closed.path = first ? first->FilePath() : state.Base.File(schema::TableId::OPoz).str();
    closed.firstIndex = first ? first->IndexName() : QStringLiteral("TSTPR_IND");
    closed.secondIndex = second ? second->IndexName() : QStringLiteral("TSTPR_IND");
    first.Close();
    second.Close();
    if (kniga.KnigaID)
        kniga.KnigaID->ReleaseTables();
    for (TableHolders* holder : PartOf<PortTable>(m_form).All<TableHolders>())
        holder->LetGo();
    return TForm1CloseBase(m_form, m_view, m_controls).PackDbfFile(closed.path);
}

bool TForm1KnigaServices::ReopenPositions(const ClosedPositions& closed)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TableSlot& first = state.O_POZ_Table;
    TableSlot& second = state.O_POZ_Table2;
    OpenBase::Options o;
    o.path = NativePath::fromNative(closed.path);
    o.index = closed.secondIndex;
    if (!second.Open(o))
        return false;
    second->DisableControls();
    o.index = closed.firstIndex;
    // The result is kept until the holders have taken their tables back, which happens whether or
    // not this cursor opened.
    const bool opened = first.Open(o) != nullptr;
    for (TableHolders* holder : PartOf<PortTable>(m_form).All<TableHolders>())
        holder->TakeBack();
    return opened;
}
