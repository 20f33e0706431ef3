/*
 * Runs the code-writing commands as one chain: check the field, ask the user in a dialog, collect
 * the keys of the selected rows, write them in one undoable command and count one change.
 * SelectedKeys and WritePositions belong together, as an empty key list from the first tells the
 * second to write the current row. The other handlers enable menu items, show reference books,
 * hand a chosen directory row on as a new resource or copy a code to the clipboard.
 */
#include "copypaste/TForm1ProductCodes.h"

#include "copypaste/TForm1PositionLookups.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WNormBaseInfo.h"
#include "edits/EditingDialogPort.h"
#include "edits/TForm1ResursCommands.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/dbf/TagScope.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

namespace {

const QString kOkpd2Caption = QStringLiteral("Ввод кода ОКПД2");
const QString kVidRabotCaption = QStringLiteral("Коды видов работ (СРО)");
constexpr int kOkpKodLength = 14;

} // namespace

// Pads but does not cut, so a longer code keeps its length. "О123" becomes "о1230000000000", four
// characters and ten zeros; an empty code becomes fourteen zeros.
QString TForm1ProductCodes::OkpResursKod(const QString& kodOKP)
{
    QString kod = kodOKP.leftJustified(kOkpKodLength, u'0');
    if (!kod.isEmpty())
        kod[0] = kod[0].toLower();
    return kod;
}

std::vector<TForm1ProductCodes::Key> TForm1ProductCodes::SelectedKeys(dbf::Table& positions) const
{
    std::vector<Key> keys;
    if (m_state.SelectedRecNos.empty() || positions.RecordCount() < 2)
        return keys;
    // The cursor has to come back even though keys are returned: if no selected record can be
    // reached, the list is empty and WritePositions writes the row the table stands on.
    const dbf::Bookmark here = positions.GetBookmark();
    for (quint32 recno : m_state.SelectedRecNos)
        if (positions.GotoBookmark(dbf::Bookmark{recno}))
            keys.push_back({positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                            positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString()});
    positions.GotoBookmark(here);
    return keys;
}

// `write` is called with the table already on its row and does its own Edit and Post. It can run
// several times within the one command, so it must not count changes or move the table.
bool TForm1ProductCodes::WritePositions(dbf::Table& positions, const std::vector<Key>& keys, const QString& caption,
                                        const std::function<void(dbf::Table&)>& write) const
{
    return RunCommand(m_form, caption, [&] {
        if (keys.empty()) {
            write(positions);
            return;
        }
        // FindKey searches the active index, so the key order is switched on for the loop and the
        // grid's order returns when the scope ends.
        TagScope tag(positions, QStringLiteral("TSTPR_IND"));
        // A key that is not found is passed over and the rest are still written. The type letter
        // is used as read from the row, without upper-casing.
        for (const Key& k : keys)
            if (positions.FindKey({k.tip, k.sbor, k.tabl, k.poz, m_state.RowLetterFirst}))
                write(positions);
    });
}

void TForm1ProductCodes::WriteKodOKPD2(dbf::Table& positions, const QString& code) const
{
    // Two digits a byte: a field of 6 bytes gives a width of 12.
    const int width = 2 * positions.FieldByName("U_OKPD2").Size();
    positions.Edit();
    positions.FieldByName("U_OKPD2").SetAsString(PackFieldText(*m_state.CommonDll, code, width));
    positions.Post();
}

// CommonDll is part of the test because the code writers dereference it to pack the digits.
// Commands that call this first may then use O_POZ_Table and CommonDll without further checks.
bool TForm1ProductCodes::hasField(const char* field) const
{
    dbf::Table* t = m_state.O_POZ_Table.get();
    return t && t->Active() && t->FindField(field) && m_state.CommonDll;
}

void TForm1ProductCodes::SpravochnikiItem1Click(EditingDialogPort& dialogs)
{
    const bool open = m_state.O_POZ_Table.Active();
    // The kind is asked for only with an open table, so a type code left in Install enables
    // nothing by itself.
    const bool mtsn = open && WNormBaseInfo::IsMtsn(m_state.Install.TipNB);
    m_view.setEnabled(QStringLiteral("OKP1"), mtsn && dialogs.hasKodOKPDialog());
    // This item just shows the book, so it depends on the base having the file okpd2.dbf and not
    // on a field of the positions table.
    const bool okpd2 = open && QFileInfo(m_state.Base.BaseFile(u"okpd2.dbf").str()).isFile();
    m_view.setEnabled(QStringLiteral("OKPD2BookItem1"), okpd2 && dialogs.hasOKPD2Book());
    m_view.setEnabled(QStringLiteral("KodOKPD2Item1"), hasField("U_OKPD2") && dialogs.hasOKPD2Book());
    // Page 0 is book variant 1, the one with the positions grid.
    const bool variant1 = m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0;
    m_view.setEnabled(QStringLiteral("KodVidRabotItem1"), variant1 && hasField("KOD_OKP") && dialogs.hasKodSRODialog());
    m_view.setEnabled(QStringLiteral("ExtendedBookResursItem1"), open && dialogs.hasExtendedBook());
    // The ABC book and the zone editor of the reference books; a base of kind "4" only.
    const bool abc = open && m_state.Install.TipNB.startsWith(u'4');
    m_view.setEnabled(QStringLiteral("KodABCItem1"), abc);
    m_view.setEnabled(QStringLiteral("MestnyeMaterialsItem1"), abc);
    // The editor writes the base: not on one opened read-only.
    m_view.setEnabled(QStringLiteral("ResursOKP1"),
                      open && m_state.Install.TipNB.startsWith(u'M') && !m_state.Base.ReadOnly());
}

void TForm1ProductCodes::OKP1Click(EditingDialogPort& dialogs)
{
    // The null row means that nothing chosen comes back; AddOKPFromKniga1Click opens the same
    // dialog with a row to fill.
    dialogs.runKodOKPDialog(m_state.Install.PathNB, nullptr);
}

void TForm1ProductCodes::AddOKPFromKniga1Click(EditingDialogPort& dialogs)
{
    EditingDialogPort::KodOKPRow row;
    if (!dialogs.runKodOKPDialog(m_state.Install.PathNB, &row))
        return;
    TForm1ResursCommands::Oborud oborud;
    // The directory code is brought to the form of a resource code here; the other values pass
    // through unchanged.
    oborud.kod = OkpResursKod(row.KodOKP);
    oborud.naim = row.Naim;
    oborud.kei = row.Kei;
    oborud.edIzm = row.EdIzm;
    oborud.src = row.SrcNorm;
    TForm1ResursCommands(m_form, m_view).AddResursToParty(dialogs, false, oborud);
}

void TForm1ProductCodes::OKPD2BookItem1Click(EditingDialogPort& dialogs)
{
    // Filled by the dialog's signature and then dropped: this command writes no position.
    QString chosen;
    dialogs.runOKPD2Book(m_state.Install.PathNB, QString(), false, chosen);
}

// Counts commands, not rows: five positions written together raise ChangeCount by 1, and a command
// that did not commit leaves it alone.
void TForm1ProductCodes::finish(bool written)
{
    if (written)
        ++m_state.ChangeCount;
}

bool TForm1ProductCodes::KodOKPD2Item1Click(EditingDialogPort& dialogs)
{
    if (!hasField("U_OKPD2"))
        return false;
    QString code;
    if (!dialogs.runOKPD2Book(m_state.Install.PathNB, QString(), true, code))
        return false;
    dbf::Table& t = *m_state.O_POZ_Table;
    // Keys are collected after the dialog is accepted, so cancelling it moves no cursor, and
    // before the command begins to write.
    const std::vector<Key> keys = SelectedKeys(t);
    const bool written = WritePositions(t, keys, kOkpd2Caption, [&](dbf::Table& p) { WriteKodOKPD2(p, code); });
    finish(written);
    return written;
}

bool TForm1ProductCodes::KodVidRabotItem1Click(EditingDialogPort& dialogs)
{
    if (!hasField("KOD_OKP"))
        return false;
    dbf::Table& t = *m_state.O_POZ_Table;
    // Tells the dialog that several rows are selected. The write itself follows SelectedKeys,
    // which also returns a key for a single selected row when the table has two or more.
    const bool many = m_state.SelectedRecNos.size() >= 2;
    // The stored bytes go to the dialog as they are, still packed; an empty table has no row to
    // read and gives an empty value.
    const QByteArray current = t.Eof() && t.Bof() ? QByteArray() : t.FieldByName("KOD_OKP").AsString();
    QString code;
    if (!dialogs.runKodSRODialog(m_state.Install.PathDop, many, current, code))
        return false;
    const std::vector<Key> keys = SelectedKeys(t);
    const TForm1PositionLookups lookups(m_form);
    const bool written =
        WritePositions(t, keys, kVidRabotCaption, [&](dbf::Table& p) { lookups.WriteKodOKP(p, code, false); });
    finish(written);
    return written;
}

// The caller names the column and the grid's current row supplies the rest. The blanks around the
// code are cut before the test, so a cell of blanks leaves the clipboard as it was.
void TForm1ProductCodes::CopyKodResursItem1Click(EditingDialogPort& dialogs, int column)
{
    const QString grid = QStringLiteral("ZamenaResursStringGrid1");
    const int row = m_view.currentRow(grid);
    const QString text = m_view.cellText(grid, column, row).trimmed();
    if (!text.isEmpty())
        dialogs.setClipboardText(text);
}
