/*
 * Answers short questions about a position by moving through tables the main window already holds
 * open, packs a product code into a row and keeps one flag of the open base. Attribute reads go
 * through mainRowField, which borrows a shared cursor under two scopes that put back the index and
 * then the record. The composition check borrows its cursor in the same way, whereas collecting
 * selected grid rows leaves the positions table on the last row reached. The search for table
 * nodes opens a table of its own.
 */
#include "copypaste/TForm1PositionLookups.h"

#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

namespace {

// Puts back the record a cursor stood on.
class RecordScope {
public:
    explicit RecordScope(dbf::Table& table) : m_table(table), m_mark(table.GetBookmark()) {}
    // Errors of the table end here: a destructor that lets an exception out terminates the
    // program, and this one also runs while a DbfError is already unwinding the stack.
    ~RecordScope()
    {
        try {
            // A mark that is no longer valid is dropped, and the cursor then stays where the
            // look-up left it.
            if (m_table.BookmarkValid(m_mark))
                m_table.GotoBookmark(m_mark);
        } catch (const dbf::DbfError&) {
        }
    }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

private:
    dbf::Table& m_table;
    dbf::Bookmark m_mark;
};

} // namespace

// The key's row letter is ignored: the search always asks for RowLetterFirst. An empty result can
// mean a blank field, a missing field or position, or a table error; `found` lets a caller tell a
// blank field from a missing position.
QString TForm1PositionLookups::mainRowField(const PositionKey& key, const char* field, bool* found) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (found)
        *found = false;
    dbf::Table* t = m_state.O_POZ_Table2.get();
    if (!t || !t->Active() || !t->FindField(field))
        return {};
    try {
        RecordScope record(*t);
        // Declared after the record scope and so destroyed before it: the index is put back first,
        // and the record is then restored under the caller's own order.
        TagScope tag(*t, QStringLiteral("TSTPR_IND"));
        if (!t->FindKey({UpperLetter(tip), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), m_state.RowLetterFirst}))
            return {};
        if (found)
            *found = true;
        return CodePage::fromOem(t->FieldByName(field).Bytes());
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QString TForm1PositionLookups::GetSrcNorm(const PositionKey& key) const
{
    return mainRowField(key, "SRC_NORM");
}

QString TForm1PositionLookups::GetAltNorm(const PositionKey& key) const
{
    return mainRowField(key, "ALT_NORM");
}

QString TForm1PositionLookups::GetTipNb(const PositionKey& key) const
{
    const QString stored = mainRowField(key, "TIP_NB");
    return stored.trimmed().isEmpty() ? m_state.Install.TipNB : stored;
}

void TForm1PositionLookups::WriteKodOKP(dbf::Table& positions, const QString& text, bool padZeros) const
{
    // The field's size counts bytes and each byte holds two digits, so a field of 7 bytes takes 14
    // digits.
    const int width = 2 * positions.FieldByName("KOD_OKP").Size();
    // The last argument also cuts text longer than the width. With width 14, "123" becomes
    // "12300000000000".
    const QString digits = padZeros ? text.leftJustified(width, u'0', true) : text;
    positions.Edit();
    // Packing goes through CommonDll, which is dereferenced unchecked: the caller makes sure it is
    // loaded and that the table stands on the row to write.
    positions.FieldByName("KOD_OKP").SetAsString(PackFieldText(*m_state.CommonDll, digits, width));
    positions.Post();
}

bool TForm1PositionLookups::HasSostavNorma(const PositionKey& key) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = m_state.SOSTAV_Table.get();
    if (!t || !t->Active() || !t->FindField("NORM"))
        return true;
    // The code is brought to OEM bytes because NORM is compared below as stored bytes, not as
    // text.
    const QByteArray code = CodePage::toOem(TForm1KodNormativa(m_form).MakeKodNormativa(key).trimmed());
    // The position number is left out of the range on purpose: a composition of the whole table
    // counts for each of its positions, so the rows of the table are scanned together.
    const QList<QByteArray> range = {KeyBytes(tip, 0, 1), KeyPart3(sbor), KeyPart3(tabl), m_state.RowLetterFirst};
    RecordScope record(*t);
    TagScope tag(*t, QStringLiteral("TSTR_IND"));
    t->SetRange(range, range);
    bool any = false, whole = false, named = false;
    for (t->First(); !t->Eof(); t->Next()) {
        any = true;
        const QByteArray norm = t->FieldByName("NORM").AsString().trimmed();
        whole = whole || norm.isEmpty();
        named = named || norm == code;
    }
    // The range goes before the scopes close, so the old record is looked for in the whole table
    // and not just among the rows of this one.
    t->CancelRange();
    // With rows naming norms A and B, asking for A gives true and asking for C gives false. One
    // further row with a blank NORM makes C true as well, and so does having no rows at all.
    return !any || whole || named;
}

bool TForm1PositionLookups::HasTN5Field() const
{
    RegionState& regions = PartOf<RegionState>(m_form);
    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i) {
        if (MainWindowState::PriceLetter(i) != u'p')
            continue;
        dbf::Table* t = m_state.PriceTables[size_t(i)].get();
        // The first price file with the letter "p" decides; later ones are not looked at. For a
        // region whose RAYON is "5 " the field sought is TN5_R5.
        return t && t->Active() && t->FindField(("TN5_R" + regions.CurRayon.RAYON.trimmed()).toLatin1());
    }
    return false;
}

void TForm1PositionLookups::GetSelectedPositions(const TForm1View& view, QList<CopyPasteState::stTSTP_ID>& list) const
{
    KnigaState& knigaState = PartOf<KnigaState>(m_form);
    auto key = [](dbf::Table& t) {
        return CopyPasteState::stTSTP_ID{t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                         t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()};
    };
    if (view.activePage(QStringLiteral("KnigaPageControl1")) != 1) {
        dbf::Table* t = m_state.O_POZ_Table.get();
        if (!t || !t->Active())
            return;
        if (!m_state.SelectedRecNos.empty() && t->RecordCount() > 1) {
            // The jumps move the grid's own cursor. A record number that can't be reached is
            // skipped, and the current row does not stand in for it.
            for (const quint32 recNo : m_state.SelectedRecNos)
                if (t->GotoBookmark(dbf::Bookmark{recNo}))
                    list.append(key(*t));
            return;
        }
        // Both ends at once mean an empty table, which has no current row to take a key from.
        if (!(t->Bof() && t->Eof()))
            list.append(key(*t));
        return;
    }
    const WKnigaID* kniga = knigaState.KnigaID && knigaState.KnigaID->IsActive() ? knigaState.KnigaID.get() : nullptr;
    if (!kniga)
        return;
    const std::vector<const WKnigaID::Node*> nodes = kniga->SelectedNodes();
    for (const WKnigaID::Node* node : nodes)
        if (kniga->GetNodeVid(node) == 'N')
            list.append(
                {kniga->GetNodeTip(node), kniga->GetNodeSbor(node), kniga->GetNodeTabl(node), kniga->GetNodePoz(node)});
    // The fallback depends on the whole selection being empty, not on what was appended: if the
    // selected nodes are all of other kinds, the list stays as it was.
    if (nodes.empty() && kniga->IsSelectedNorma()) {
        const WKnigaID::Node* node = kniga->Selected();
        list.append(
            {kniga->GetNodeTip(node), kniga->GetNodeSbor(node), kniga->GetNodeTabl(node), kniga->GetNodePoz(node)});
    }
}

bool TForm1PositionLookups::IsBurBase(const QString& iniPath)
{
    // Starts at 0 so that a read which leaves it untouched answers false.
    int value = 0;
    WIniFile().ReadInteger(iniPath, QStringLiteral("Version"), QStringLiteral("BUR"), value);
    return value != 0;
}

void TForm1PositionLookups::ReadBurFlag()
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(m_form);
    // The flag is a copy: a later change to nb.ini shows after the next call.
    copyPaste.BurFlag = IsBurBase(m_state.Base.BaseFile(u"nb.ini").str());
}

QString TForm1PositionLookups::GetInifilesDir() const
{
    // No separator is inserted, so ProgramRoot has to end with one: "D:/prog/" gives
    // "D:/prog/INIFILES".
    return m_state.ProgramRoot + QStringLiteral("INIFILES");
}

int TForm1PositionLookups::GetTablNodes(QByteArrayView tip, QByteArrayView sbor, const QString& tablFrom,
                                        const QString& tablTo, QList<WKnigaID::RV>& list) const
{
    if (!m_state.CommonDll)
        return 0;
    // The collection as typed: letter, then the collection ("NN.NNNN" in kind M).
    const TCommonDLL& dll = *m_state.CommonDll;
    const QByteArray s = KeyPart3(sbor);
    QString prefix = CodePage::fromOem(KeyBytes(tip, 0, 1));
    if (m_state.Install.TipNB.startsWith(u'M'))
        prefix += QString::fromLatin1(dll.Upacks_r(s.left(1), 2).trimmed()) + u'.' +
                  QString::fromLatin1(dll.Upacks_r(s.mid(1, 2), 4).trimmed());
    else
        prefix += QString::fromLatin1(dll.Upacks_r(s, 6).trimmed());
    // A blank stands in for an empty type code, since front() may not be called on an empty
    // string.
    const char kind = m_state.Install.TipNB.isEmpty() ? ' ' : m_state.Install.TipNB.front().toLatin1();
    ClGetKod::Parts from, to;
    const TForm1KodNormativa codes(m_form);
    // ParseKod is given a full code, so each typed table code is put behind the same collection
    // prefix. Both bounds are parsed before the file is opened.
    if (!codes.ParseKod(prefix + u'-' + tablFrom, kind, false, from) ||
        !codes.ParseKod(prefix + u'-' + tablTo, kind, false, to))
        return 0;

    WDbfFile::TablePtr t;
    OpenBase::Options options;
    options.index = QStringLiteral("TST_IND");
    if (!OpenBase::OpenFile(t, m_state.Base.File(schema::TableId::NTabl).str(), options))
        return 0;
    try {
        // Letter and collection are equal at both ends, so only the table part spans the range.
        t->SetRange({KeyBytes(tip, 0, 1), s, KeyPart3(from.tabl)}, {KeyBytes(tip, 0, 1), s, KeyPart3(to.tabl)});
        const bool hasVid = t->FindField("VID") != nullptr;
        for (t->First(); !t->Eof(); t->Next()) {
            // The test of hasVid comes first because FieldByName must not be asked for an absent
            // field; without VID no node is appended.
            if (!hasVid || t->FieldByName("VID").AsString() != "T" ||
                t->FieldByName("ROST").AsString() != m_state.RowLetterFirst)
                continue;
            WKnigaID::RV rv;
            rv.ID = t->FieldByName("ID").AsString();
            rv.ParentID = t->FieldByName("DED").AsString();
            list.append(rv);
        }
    } catch (const dbf::DbfError&) {
    }
    // Counts what the caller already had in the list too: 2 entries before and 3 nodes found give
    // 5. After a table error the nodes read so far remain and are counted.
    return int(list.size());
}
