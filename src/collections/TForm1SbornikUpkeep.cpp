/*
 * Adds, deletes, renumbers and renames collections and tables stored as rows of dbf files, where
 * one long name is spread over several rows told apart by ROST. The commands check their input,
 * open their handles, then write inside TWriteGuard::Run and raise ChangeCount once it has
 * succeeded. The row services they call write without a guard and report failure by throwing.
 * Deletion goes through SQL statements, file by file, while inserts, renames and renumbering move
 * a table cursor under a chosen tag. In the contents table a row's DED holds the ID of its parent,
 * and PORYADOK holds its place among the siblings.
 */
#include "collections/TForm1SbornikUpkeep.h"

#include "collections/TForm1Sbornik.h"
#include "contents/ContentsKeys.h"
#include "contents/TForm1Oglavl.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

namespace {

// File names only: DeleteUkrupRows puts the base folder and "Ukrup\" in front of each.
const char* const kUkrupTables[] = {"limit.dbf",  "ncs_f02_cena_nb.dbf", "ncs_f02_nb.dbf",
                                    "oborud.dbf", "prochie.dbf",         "ResDeltK.dbf"};

// ROST of the base row, the one holding the first piece of a name. Piece k is stored under
// growth::Letter(k), so index 0 must stay the base row wherever names are written.
QByteArray mainLetter()
{
    return growth::Letter(0);
}

// Both sides go through chopBlanks, so the padding of a fixed-width field does not decide whether
// a key matches.
bool sameKeyPart(QByteArrayView stored, const QByteArray& wanted)
{
    return kniga::chopBlanks(stored.toByteArray()) == kniga::chopBlanks(wanted);
}

// A TABL of nothing but blanks counts as absent. The key then covers the whole collection, so code
// that means one table must pass a filled TABL.
bool hasTabl(const TForm1SbornikUpkeep::Key& key)
{
    return !kniga::chopBlanks(key.TABL).isEmpty();
}

// Calls `fn` on every row of the key (TABL too when given), the table
// standing on it. `fn` answers whether it deleted the row. A tag over
// TIP+SBOR(+TABL) serves when the table has one, else the rows are read in
// record order.
template <typename Fn> void forEachKeyRow(dbf::Table& t, const TForm1SbornikUpkeep::Key& key, Fn fn)
{
    const bool withTabl = hasTabl(key);
    const QString wanted = withTabl ? QStringLiteral("TIP+SBOR+TABL") : QStringLiteral("TIP+SBOR");
    QString tag;
    // The first tag whose expression begins with the wanted fields will do, whatever follows them:
    // "tip + sbor + tabl + rost" becomes "TIP+SBOR+TABL+ROST" and serves keys with and without
    // TABL.
    for (const dbf::IndexDef& d : t.IndexDefs())
        if (d.expression.toUpper().remove(u' ').startsWith(wanted)) {
            tag = d.name;
            break;
        }
    // Tested on every row, even inside a range. Without a tag this test is all that separates the
    // rows of the key from the rest of the table.
    auto matches = [&] {
        return sameKeyPart(t.FieldByName("TIP").Bytes(), key.TIP) &&
               sameKeyPart(t.FieldByName("SBOR").Bytes(), key.SBOR) &&
               (!withTabl || sameKeyPart(t.FieldByName("TABL").Bytes(), key.TABL));
    };
    TagScope scope(t, tag);
    if (!tag.isEmpty()) {
        QList<QByteArray> k = {kniga::fieldKey(t, "TIP", key.TIP), kniga::fieldKey(t, "SBOR", key.SBOR)};
        if (withTabl)
            k.append(kniga::fieldKey(t, "TABL", key.TABL));
        // The same partial key at both ends limits the walk to the rows that begin with it.
        t.SetRange(k, k);
    }
    t.First();
    while (!t.Eof()) {
        // After a deletion the cursor is taken to stand on the following row already, and calling
        // Next as well would skip that row. For the same reason `fn` may answer true only when it
        // really deleted: otherwise the loop would stay on one row for good.
        if (matches() && fn())
            continue;
        t.Next();
    }
    // The range belongs to the tag chosen above, so it is lifted before `scope` ends.
    if (!tag.isEmpty())
        t.CancelRange();
}

// Stands `t` on the base row "А" of the key through a tag holding ROST.
bool gotoBaseRow(dbf::Table& t, const TForm1SbornikUpkeep::Key& key, bool table)
{
    TagScope scope(t, table ? QStringLiteral("TSTR_IND") : QStringLiteral("TSR_IND"));
    // Between SetKey and GotoKey the assignments fill the search key and leave the current row
    // alone. Every field of the key has to be set before GotoKey looks for it.
    t.SetKey();
    t.FieldByName("TIP").SetAsString(key.TIP);
    t.FieldByName("SBOR").SetAsString(key.SBOR);
    if (table)
        t.FieldByName("TABL").SetAsString(key.TABL);
    t.FieldByName("ROST").SetAsString(mainLetter());
    return t.GotoKey();
}

void setIf(dbf::Table& t, const char* field, QByteArrayView value)
{
    // A column the table lacks is passed over quietly, so one writing routine serves tables of
    // differing structure. Columns that must exist are written through FieldByName instead.
    if (dbf::Field* f = t.FindField(field))
        f->SetAsString(value);
}

void setTextIf(dbf::Table& t, const char* field, const QString& text, dbf::TextCodec codec)
{
    if (dbf::Field* f = t.FindField(field))
        f->SetAsText(text, codec);
}

// The piece goes where every reader reads a name: NAIM (OEM) and, when the
// table has it, NAIM_W (Windows text).
void setName(dbf::Table& t, const QString& piece)
{
    // Both fields get the same piece. NameField prefers NAIM_W for measuring, so a change to one
    // field without the other would leave two different names in the row.
    t.FieldByName("NAIM").SetAsText(piece, dbf::TextCodec::Oem);
    if (dbf::Field* w = t.FindField("NAIM_W"))
        w->SetAsText(piece, dbf::TextCodec::Ansi);
}

} // namespace

QByteArray TForm1SbornikUpkeep::PackKei0(const QString& exponent) const
{
    // Blank text and an absent CommonDll both give an empty value, which callers cannot tell
    // apart.
    if (exponent.trimmed().isEmpty() || !m_state.CommonDll)
        return {};
    // The packer gets at least four characters, filled with blanks on the left: "3" goes in as "
    // 3". UnpackKei0 asks for four characters back and trims that filling off again.
    return m_state.CommonDll->Upacks_u(exponent.trimmed().rightJustified(4, u' ').toLatin1());
}

QString TForm1SbornikUpkeep::UnpackKei0(const QByteArray& packed) const
{
    if (packed.isEmpty() || !m_state.CommonDll)
        return {};
    return QString::fromLatin1(m_state.CommonDll->Upacks_r(packed, 4)).trimmed();
}

// ---- order numbers ----

QString TForm1SbornikUpkeep::DelLeadZeros(const QString& text)
{
    // "0012" becomes "12", and a text of zeros only becomes empty, not "0".
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'0')
        ++i;
    return text.mid(i);
}

int TForm1SbornikUpkeep::GetMaxPoryadok(dbf::Table& contents, const QByteArray& ded)
{
    dbf::Field* poryadok = contents.FindField("PORYADOK");
    // Without both columns there is nothing to count, and 0 makes the caller's next number 1.
    if (!poryadok || !contents.FindField("DED"))
        return 0;
    TagScope scope(contents, QStringLiteral("DED_IND"));
    const QByteArray key = kniga::fieldKey(contents, "DED", ded);
    contents.SetRange({key}, {key});
    int largest = 0;
    for (contents.First(); !contents.Eof(); contents.Next()) {
        // Only the leading digits count: "0012a" is cut to "12a" and read as 12. Text that begins
        // with something else leaves no digits.
        const QString text = DelLeadZeros(poryadok->AsText()).trimmed();
        qsizetype digits = 0;
        while (digits < text.size() && text[digits].isDigit())
            ++digits;
        // toInt gives 0 for empty text and for a number too large for an int, so such rows never
        // raise the maximum.
        largest = std::max(largest, text.left(digits).toInt());
    }
    contents.CancelRange();
    return largest;
}

QByteArray TForm1SbornikUpkeep::PoryadokText(dbf::Table& contents, int number)
{
    // With a width of 4, 7 becomes "0007". The zero filling makes text order agree with number
    // order while the numbers fit the field. rightJustified does not shorten, so a number with
    // more digits than the width comes back longer than the field. The table must have PORYADOK;
    // callers test for it first.
    return QByteArray::number(number).rightJustified(contents.FieldByName("PORYADOK").Def().width, '0');
}

bool TForm1SbornikUpkeep::IsBindableType(int type)
{
    switch (type) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
    case 12:
    case 15:
    case 16:
    case 17:
        return true;
    default:
        return false;
    }
}

QStringList TForm1SbornikUpkeep::NamePieces(const QString& name, int width)
{
    // Cuts at fixed positions without regard to words: 25 characters at a width of 10 give pieces
    // of 10, 10 and 5. A width of zero or less gives no pieces, since the step would otherwise
    // never advance.
    QStringList pieces;
    for (qsizetype from = 0; width > 0 && from < name.size(); from += width)
        pieces << name.mid(from, width);
    return pieces;
}

dbf::Field& TForm1SbornikUpkeep::NameField(dbf::Table& table)
{
    // Callers take the piece width from this field, so it decides how many rows a name needs. The
    // same name can need a different number of rows in two tables.
    if (dbf::Field* w = table.FindField("NAIM_W"))
        return *w;
    return table.FieldByName("NAIM");
}

QString TForm1SbornikUpkeep::TooLongNameText()
{
    return QStringLiteral("Наименование слишком длинное: оно не помещается в %1 строки таблицы.").arg(kMaxNameRows);
}

// ---- files ----

QString TForm1SbornikUpkeep::BaseFile(schema::TableId id) const
{
    // Both ways end in the same schema entry; only the folder it is resolved against differs.
    if (m_state.Base.HasFolders())
        return m_state.Base.File(id).str();
    return NativePath::fromStored(m_state.Install.PathNB).file(schema::table(id).place.path).str();
}

bool TForm1SbornikUpkeep::open(WDbfFile::TablePtr& table, schema::TableId id, const QString& index) const
{
    OpenBase::Options o;
    o.index = index;
    return OpenBase::OpenFile(table, BaseFile(id), o);
}

void TForm1SbornikUpkeep::ShowSkipped(const QStringList& skipped) const
{
    if (skipped.isEmpty())
        return;
    ui::messageBox(QStringLiteral("Таблицы не найдены или не открываются, строки из них не удалены:\n") +
                       skipped.join(u'\n'),
                   m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// ---- deleting ----

bool TForm1SbornikUpkeep::DeleteTableRows(const QString& path, const Key& key, QStringList& skipped)
{
    WDbfFile::TablePtr held;
    OpenBase::Options o;
    // The opener stays quiet here because an unusable file is gathered in `skipped` and reported
    // once at the end, not in a box for each file.
    o.showError = 0;
    const bool withPoz = !key.POZ.isEmpty();
    // The order matters: `held` is looked into only after OpenFile has succeeded. A table lacking
    // a column that the key names is skipped, because matching on fewer columns would delete more
    // rows than were asked for.
    const bool usable = QFileInfo(path).isFile() && OpenBase::OpenFile(held, path, o) && held->FindField("TIP") &&
                        held->FindField("SBOR") && (!hasTabl(key) || held->FindField("TABL")) &&
                        (!withPoz || held->FindField("POZ"));
    if (!usable) {
        // A command with several keys comes to the same file again and again; the test keeps its
        // path in the warning once.
        if (!skipped.contains(path))
            skipped << path;
        return false;
    }
    // The handle stays open while the statement runs, so that it goes
    // through the table's tags.
    QByteArray text = "DELETE FROM " + sql::quoteTable(path) + "\nWHERE TIP = :TIP AND SBOR = :SBOR";
    // The conditions added here and the parameters bound below must follow the same tests, so that
    // each marker in the text gets its value.
    if (hasTabl(key))
        text += " AND TABL = :TABL";
    if (withPoz)
        text += " AND POZ = :POZ";
    sql::Query q;
    q.SetDatabaseName(QFileInfo(path).absolutePath());
    q.SetSQL(text);
    q.ParamByName("TIP").SetAsString(key.TIP);
    q.ParamByName("SBOR").SetAsString(key.SBOR);
    if (hasTabl(key))
        q.ParamByName("TABL").SetAsString(key.TABL);
    if (withPoz)
        q.ParamByName("POZ").SetAsString(key.POZ);
    q.ExecSQL();
    // True says that the statement ran, not that it found any rows.
    return true;
}

void TForm1SbornikUpkeep::DeleteUkrupRows(const Key& key, QStringList& skipped)
{
    const NativePath folder =
        m_state.Base.HasFolders() ? m_state.Base.BaseFolder() : NativePath::fromStored(m_state.Install.PathNB);
    for (const char* name : kUkrupTables)
        DeleteTableRows(folder.file(QStringLiteral("Ukrup\\") + QLatin1StringView(name)).str(), key, skipped);
}

void TForm1SbornikUpkeep::DeleteTable(const Key& key, QStringList& skipped)
{
    // A table that is already open is addressed by the path of its own handle, and BaseFile
    // answers for the rest.
    auto fileOf = [this](const TableSlot& slot, schema::TableId id) { return slot ? slot->FilePath() : BaseFile(id); };
    DeleteTableRows(fileOf(m_state.O_POZ_Table, schema::TableId::OPoz), key, skipped);
    DeleteTableRows(fileOf(m_state.R_POZ_C_Table, schema::TableId::RPozC), key, skipped);
    // TIP is stored in the OEM code page, while TIP_fail is given ANSI bytes. The lower-case
    // result selects the price files; without CommonDll it is empty and no price file is touched.
    const QByteArray kind = m_state.CommonDll
                                ? m_state.CommonDll->TIP_fail(CodePage::toAnsi(CodePage::fromOem(key.TIP))).toLower()
                                : QByteArray();
    // Only a one-letter answer is compared with the price letters. Every index carrying that
    // letter is handled, as the loop does not stop at the first match.
    if (kind.size() == 1) {
        for (int i = 0; i < MainWindowState::kPriceFileCount; ++i)
            if (MainWindowState::PriceLetter(i) == QLatin1Char(kind[0]))
                DeleteTableRows(fileOf(m_state.PriceTables[size_t(i)], MainWindowState::PriceTableId(i)), key, skipped);
        if (kind == "u")
            DeleteUkrupRows(key, skipped);
    }
    // The slot just past the price files. It has no fallback to BaseFile, so its rows are deleted
    // only while that table is open.
    if (const TableSlot& resursy = m_state.PriceTables[size_t(MainWindowState::kPriceFileCount)])
        DeleteTableRows(resursy->FilePath(), key, skipped);
    if (m_state.Install.TipNB.startsWith(u'M'))
        DeleteTableRows(fileOf(m_state.MtsnTable, schema::TableId::Resursy0), key, skipped);
    DeleteTableRows(BaseFile(schema::TableId::NTabl), key, skipped);
    DeleteTableRows(fileOf(m_state.SOSTAV_Table, schema::TableId::Sostav), key, skipped);
    // The work durations of its norms go with them, where the base keeps any.
    if (const QString jobTime = BaseFile(schema::TableId::JobTime); QFileInfo(jobTime).isFile())
        DeleteTableRows(jobTime, key, skipped);
}

bool TForm1SbornikUpkeep::DeleteSborniki(const QList<Key>& keys)
{
    if (keys.isEmpty())
        return false;
    QStringList skipped;
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        for (const Key& k : keys) {
            // Only TIP and SBOR are carried over. A chooser's key may hold a collection marker in
            // TABL, which would narrow the deletion to the rows with that marker.
            const Key whole{k.TIP, k.SBOR, {}};
            DeleteTable(whole, skipped);
            DeleteTableRows(BaseFile(schema::TableId::NKnig), whole, skipped);
        }
    });
    // On failure the skipped list is dropped too, since its warning speaks of a deletion that took
    // place.
    if (!done)
        return false;
    ++m_state.ChangeCount;
    ShowSkipped(skipped);
    return true;
}

bool TForm1SbornikUpkeep::DeleteTables(const QList<Key>& keys, const QByteArray& ded)
{
    if (keys.isEmpty())
        return false;
    WDbfFile::TablePtr contents;
    // Opened ahead of the guard. If this fails, or `ded` is blank, `contents` stays null and the
    // tables are still deleted, just without renumbering.
    if (!kniga::chopBlanks(ded).isEmpty())
        open(contents, schema::TableId::NTabl, QStringLiteral("ID_IND"));
    QStringList skipped;
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        // All deletions come before the renumbering, so that the numbers close over the gaps they
        // leave. A key with a blank TABL would take the whole collection along.
        for (const Key& k : keys)
            DeleteTable(k, skipped);
        if (contents)
            RenumberChildren(*contents, kniga::chopBlanks(ded));
    });
    if (!done)
        return false;
    ++m_state.ChangeCount;
    ShowSkipped(skipped);
    return true;
}

void TForm1SbornikUpkeep::RenumberChildren(dbf::Table& contents, const QByteArray& id)
{
    if (!contents.FindField("DED") || !contents.FindField("PORYADOK") || !contents.FindField("ID"))
        return;
    // The children are gathered completely before anything is written, so the edits further down
    // cannot disturb the walk that fixes their order.
    std::vector<QByteArray> children;
    {
        TagScope scope(contents, QStringLiteral("DEDPR_IND"));
        const QByteArray key = kniga::fieldKey(contents, "DED", id);
        contents.SetRange({key}, {key});
        for (contents.First(); !contents.Eof(); contents.Next()) {
            // Only base rows are taken, so a child whose name fills three rows still counts as
            // one. A child without an ID is left out, because the second pass could not find it.
            const QByteArray child = contents.FieldByName("ID").AsString();
            if (contents.FieldByName("ROST").Bytes() == mainLetter() && !child.isEmpty())
                children.push_back(child);
        }
        contents.CancelRange();
    }
    TagScope scope(contents, QStringLiteral("ID_IND"));
    dbf::Field& poryadok = contents.FieldByName("PORYADOK");
    // Numbers follow the position in the list: children numbered 1, 3 and 4 after a deletion
    // become 1, 2 and 3.
    for (size_t k = 0; k < children.size(); ++k) {
        const QByteArray text = PoryadokText(contents, int(k + 1));
        const QByteArray key = kniga::fieldKey(contents, "ID", children[k]);
        contents.SetRange({key}, {key});
        // Visits base and continuation rows alike, and writes only those whose number differs, so
        // an order that is already right causes no writes.
        for (contents.First(); !contents.Eof(); contents.Next())
            if (poryadok.Bytes() != text) {
                contents.Edit();
                poryadok.SetAsString(text);
                contents.Post();
            }
        contents.CancelRange();
    }
}

// ---- collections ----

bool TForm1SbornikUpkeep::BindSbornikToOglavlenie(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor,
                                                  const QString& name)
{
    if (!contents.FindField("DED"))
        return false;
    // The type selects the root node of the contents under which the collection is placed.
    const int type = TForm1Sbornik(m_form).SbornikType(tip, sbor);
    const QByteArray root = TForm1Oglavl::GetOglavlenieRootID(type);
    if (root.isEmpty()) {
        ui::messageBox(QStringLiteral("Сборник не будет привязан к оглавлению, поскольку его тип не определен!"),
                       QStringLiteral("Выбор сборника"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // Unlike a missing root, a type that is not bound is an ordinary outcome and gets no message.
    if (!IsBindableType(type))
        return false;
    // Worked out once, before the first Append, so every row of the name shares one number. With
    // 12 as the highest under the root and a width of 4 it is "0013".
    const QByteArray poryadok =
        contents.FindField("PORYADOK") ? PoryadokText(contents, GetMaxPoryadok(contents, root) + 1) : QByteArray();
    const QStringList pieces = NamePieces(name, NameField(contents).Def().width);
    for (int k = 0; k < pieces.size(); ++k) {
        contents.Append();
        setName(contents, pieces[k]);
        contents.FieldByName("ROST").SetAsString(growth::Letter(k));
        // The node's ID is TIP followed by SBOR. WriteTableRows builds the DED of a new table in
        // the same way, which is what makes tables children of their collection; the two must
        // change together.
        setIf(contents, "ID", tip + sbor);
        // The key too, so that deleting the collection by its key takes its node along.
        setIf(contents, "TIP", tip);
        setIf(contents, "SBOR", sbor);
        contents.FieldByName("DED").SetAsString(root);
        setIf(contents, "VID", "S");
        setIf(contents, "PORYADOK", poryadok);
        contents.Post();
    }
    return true;
}

bool TForm1SbornikUpkeep::AddSbornik(const Key& key, const QString& name, bool& contentsChanged)
{
    // Set first, so that every early return leaves the caller with a definite answer.
    contentsChanged = false;
    WDbfFile::TablePtr knig;
    if (!open(knig, schema::TableId::NKnig, QStringLiteral("TS_IND")))
        return false;
    const QStringList pieces = NamePieces(name, NameField(*knig).Def().width);
    // Checked before the guard, so a name that cannot fit is refused while nothing has been
    // written.
    if (pieces.size() > kMaxNameRows) {
        ui::messageBox(TooLongNameText(), m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    WDbfFile::TablePtr contents;
    // The result is not tested: with no contents at hand the collection is still added, only
    // without a node.
    open(contents, schema::TableId::NTabl, QStringLiteral("ID_IND"));
    bool bound = false;
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        for (int k = 0; k < pieces.size(); ++k) {
            knig->Append();
            knig->FieldByName("TIP").SetAsString(key.TIP);
            knig->FieldByName("SBOR").SetAsString(key.SBOR);
            knig->FieldByName("TABL").SetAsString(key.TABL);
            setName(*knig, pieces[k]);
            knig->FieldByName("ROST").SetAsString(growth::Letter(k));
            knig->Post();
        }
        // Measured again because the contents may have a name field of another width. At 64 rows a
        // width of 100 holds 6400 characters and a width of 50 only 3200. A name too long for it
        // leaves the collection added but unbound.
        if (contents && NamePieces(name, NameField(*contents).Def().width).size() <= kMaxNameRows)
            bound = BindSbornikToOglavlenie(*contents, key.TIP, key.SBOR, name);
    });
    if (!done)
        return false;
    // Handed out only after the guard has succeeded; `bound` may already be true when a later
    // failure undoes the rows.
    contentsChanged = bound;
    ++m_state.ChangeCount;
    return true;
}

// ---- tables ----

QByteArray TForm1SbornikUpkeep::WriteTableRows(dbf::Table& contents, const TableRows& rows)
{
    QByteArray id = rows.ID, ded = rows.DED;
    // An empty ID means a new node, placed directly under the collection whatever DED was given.
    // With an ID, the given DED is kept, so a rewritten table stays under its own parent.
    if (id.isEmpty()) {
        id = TForm1Sbornik(m_form).Oglavl().GetNewOglavlID(contents, rows.TIP, rows.SBOR);
        if (id.isEmpty())
            return {};
        ded = rows.TIP + rows.SBOR;
    }
    QByteArray poryadok = rows.PORYADOK;
    // The highest number is read before any row is appended. In ReplaceTableRows the old rows are
    // already gone by then: among children 1 to 5, replacing the fifth gives 5 again, while
    // replacing the third gives 6.
    if (rows.NumberMode && contents.FindField("PORYADOK"))
        poryadok = PoryadokText(contents, GetMaxPoryadok(contents, ded) + 1);
    // Bases for which IsMtsn holds do not get the unit columns written.
    const bool units = !WNormBaseInfo::IsMtsn(m_state.Install.TipNB);
    const QStringList pieces = NamePieces(rows.Name, NameField(contents).Def().width);
    // Each row repeats all the values; only the name piece and ROST differ from one row to the
    // next.
    for (int k = 0; k < pieces.size(); ++k) {
        contents.Append();
        contents.FieldByName("TIP").SetAsString(rows.TIP);
        contents.FieldByName("SBOR").SetAsString(rows.SBOR);
        contents.FieldByName("TABL").SetAsString(rows.TABL);
        setName(contents, pieces[k]);
        contents.FieldByName("ROST").SetAsString(growth::Letter(k));
        setIf(contents, "ID", id);
        setIf(contents, "DED", ded);
        setIf(contents, "VID", "T");
        setIf(contents, "PORYADOK", poryadok);
        if (units) {
            setIf(contents, "KEI", rows.KEI);
            setIf(contents, "KEI_0", rows.KEI_0);
            setIf(contents, "KEI_1", rows.KEI_1);
            setIf(contents, "KEI_2", rows.KEI_2);
        }
        setIf(contents, "PRINT", rows.PRINT);
        setIf(contents, "PRINT_TT", rows.PRINT_TT);
        // Prefix and printed code are each written twice, in ANSI to the _W column and in OEM to
        // the plain one, as far as the table has them.
        setTextIf(contents, "TABLPREF_W", rows.Prefix, dbf::TextCodec::Ansi);
        setTextIf(contents, "TABL_PREF", rows.Prefix, dbf::TextCodec::Oem);
        setTextIf(contents, "TABL_KOD_W", rows.PrintedKod, dbf::TextCodec::Ansi);
        setTextIf(contents, "TABL_KOD", rows.PrintedKod, dbf::TextCodec::Oem);
        setIf(contents, "SRC_KOD", rows.SRC_KOD);
        contents.Post();
    }
    return id;
}

bool TForm1SbornikUpkeep::SbornikExists(const QByteArray& tip, const QByteArray& sbor)
{
    WDbfFile::TablePtr knig;
    // False also when the file cannot be opened, so the answer alone does not prove that the
    // collection is absent.
    if (!open(knig, schema::TableId::NKnig, QString()))
        return false;
    bool found = false;
    forEachKeyRow(*knig, {tip, sbor, {}}, [&] {
        found = true;
        // Nothing is deleted, so the walk has to move on; it runs through all matching rows even
        // after the first hit.
        return false;
    });
    return found;
}

QByteArray TForm1SbornikUpkeep::AddTableRows(TableRows rows)
{
    // A table belongs under its collection: none is written without it.
    if (!SbornikExists(rows.TIP, rows.SBOR)) {
        ui::messageBox(
            QStringLiteral("Сборник %1 отсутствует в нормативной базе: таблица в нём не добавлена.")
                .arg(TForm1Sbornik(m_form).MakeKodSbornikaByType(rows.TIP, rows.SBOR, {}, m_state.Install.TipNB)),
            m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return {};
    }
    WDbfFile::TablePtr contents;
    if (!open(contents, schema::TableId::NTabl, QStringLiteral("ID_IND")))
        return {};
    if (NamePieces(rows.Name, NameField(*contents).Def().width).size() > kMaxNameRows) {
        ui::messageBox(TooLongNameText(), m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return {};
    }
    // The argument is taken by value so that this can be forced: a new table goes to the end of
    // its siblings whatever the caller filled in.
    rows.NumberMode = true;
    QByteArray id;
    if (!TWriteGuard::Run(m_state.ProgramTitle, [&] { id = WriteTableRows(*contents, rows); }))
        return {};
    // The guard can succeed with nothing written, when no identifier could be made. That is not
    // counted as a change.
    if (!id.isEmpty())
        ++m_state.ChangeCount;
    return id;
}

bool TForm1SbornikUpkeep::ReplaceTableRows(const TableRows& rows)
{
    WDbfFile::TablePtr contents;
    if (!open(contents, schema::TableId::NTabl, QStringLiteral("ID_IND")))
        return false;
    // This has to come before the guard, because inside it the old rows are deleted first.
    if (NamePieces(rows.Name, NameField(*contents).Def().width).size() > kMaxNameRows) {
        ui::messageBox(TooLongNameText(), m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    QByteArray id;
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        forEachKeyRow(*contents, {rows.TIP, rows.SBOR, rows.TABL}, [&] {
            contents->Delete();
            return true;
        });
        id = WriteTableRows(*contents, rows);
        // The old rows are already deleted here. Leaving by an exception makes the guard put them
        // back, where a plain return would let the deletion stand.
        if (id.isEmpty())
            throw EAbort();
    });
    if (!done)
        return false;
    ++m_state.ChangeCount;
    return true;
}

bool TForm1SbornikUpkeep::TableExists(const Key& key)
{
    WDbfFile::TablePtr contents;
    if (!open(contents, schema::TableId::NTabl, QString()))
        return false;
    bool found = false;
    forEachKeyRow(*contents, key, [&] {
        found = true;
        return false;
    });
    return found;
}

// ---- names ----

void TForm1SbornikUpkeep::DeleteNameRows(dbf::Table& table, const Key& key)
{
    // A second handle on the same file does the deleting, so the caller's cursor stays on the base
    // row that saveName is about to edit.
    WDbfFile::TablePtr other;
    OpenBase::Options o;
    o.showError = 0;
    // Thrown, not returned, because going on would append new continuation rows beside the old
    // ones.
    if (!OpenBase::OpenFile(other, table.FilePath(), o))
        throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось открыть ") + table.FilePath());
    forEachKeyRow(*other, key, [&] {
        if (other->FieldByName("ROST").Bytes() == mainLetter())
            return false;
        other->Delete();
        return true;
    });
}

void TForm1SbornikUpkeep::DeleteNameRowsByID(dbf::Table& table, const QByteArray& id)
{
    WDbfFile::TablePtr other;
    OpenBase::Options o;
    o.showError = 0;
    o.index = QStringLiteral("ID_IND");
    if (!OpenBase::OpenFile(other, table.FilePath(), o))
        throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось открыть ") + table.FilePath());
    const QByteArray key = kniga::fieldKey(*other, "ID", kniga::chopBlanks(id));
    // Record numbers are collected first and the rows deleted after the range is lifted, so no
    // deletion happens under the walking cursor.
    std::vector<quint32> rows;
    other->SetRange({key}, {key});
    for (other->First(); !other->Eof(); other->Next())
        if (other->FieldByName("ROST").Bytes() != mainLetter())
            rows.push_back(other->RecNo());
    other->CancelRange();
    for (quint32 r : rows) {
        other->GotoBookmark(dbf::Bookmark{r});
        other->Delete();
    }
}

bool TForm1SbornikUpkeep::SaveName(dbf::Table& table, const QString& name, const Key& key)
{
    // The two overloads differ only in how the old continuation rows are found; saveName does
    // everything else.
    return saveName(table, name, [&] { DeleteNameRows(table, key); });
}

bool TForm1SbornikUpkeep::SaveName(dbf::Table& table, const QString& name, const QByteArray& id)
{
    return saveName(table, name, [&] { DeleteNameRowsByID(table, id); });
}

bool TForm1SbornikUpkeep::saveName(dbf::Table& table, const QString& name, const std::function<void()>& deleteRows)
{
    const QStringList pieces = NamePieces(name, NameField(table).Def().width);
    if (pieces.size() > kMaxNameRows)
        return false;
    // Taken while the cursor stands on the base row, which the caller must ensure. Each row
    // written later starts from these values.
    QList<QByteArray> snapshot;
    for (int i = 0; i < table.FieldCount(); ++i)
        snapshot << table.Fields(i)->AsString();
    // Old continuation rows go before new ones are written. A name shrinking from three rows to
    // two loses rows 1 and 2, then row 0 is edited and a new row 1 appended.
    deleteRows();
    auto restore = [&] {
        for (int i = 0; i < table.FieldCount(); ++i)
            table.Fields(i)->SetAsString(snapshot[i]);
    };
    // An empty name has no pieces, so the loop below would leave the old text in place. The base
    // row is kept with a blank name, because it still carries the key and the other fields.
    if (pieces.isEmpty()) {
        table.Edit();
        restore();
        setName(table, QString());
        table.FieldByName("ROST").SetAsString(mainLetter());
        table.Post();
        return true;
    }
    for (int k = 0; k < pieces.size(); ++k) {
        if (k == 0)
            table.Edit();
        else
            table.Append();
        // The snapshot holds the old name and ROST as well, so it must be put back before these
        // two are set.
        restore();
        setName(table, pieces[k]);
        table.FieldByName("ROST").SetAsString(growth::Letter(k));
        table.Post();
    }
    return true;
}

TForm1SbornikUpkeep::NameResult TForm1SbornikUpkeep::StoreName(const Key& key, bool table, const QString& name)
{
    WDbfFile::TablePtr t;
    if (!open(t, table ? schema::TableId::NTabl : schema::TableId::NKnig,
              table ? QStringLiteral("TSTR_IND") : QStringLiteral("TSR_IND")))
        return NameResult::NotFound;
    QList<KeyField> fields = {{"TIP", key.TIP}, {"SBOR", key.SBOR}};
    if (table)
        fields.append({"TABL", key.TABL});
    const ContinuedName stored = ReadContinuedNameByFields(*t, fields);
    // Reading the stored name comes first and the positioning last, so that `t` stands on the base
    // row when SaveName begins.
    if (!stored.Found || !gotoBaseRow(*t, key, table))
        return NameResult::NotFound;
    // Only the stored text is trimmed. A typed name with outer blanks would count as different, so
    // callers should pass it trimmed.
    if (stored.Text.trimmed() == name)
        return NameResult::Unchanged;
    // Asked here because the result of SaveName is not looked at inside the guard.
    if (NamePieces(name, NameField(*t).Def().width).size() > kMaxNameRows) {
        ui::messageBox(TooLongNameText(), m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return NameResult::Refused;
    }
    const Key whole{key.TIP, key.SBOR, table ? key.TABL : QByteArray()};
    // A collection's name is also its node's in the contents, which the table
    // chooser and the contents show.
    WDbfFile::TablePtr node;
    if (!table)
        open(node, schema::TableId::NTabl, QStringLiteral("TSTR_IND"));
    if (!TWriteGuard::Run(m_state.ProgramTitle, [&] {
            SaveName(*t, name, whole);
            if (node && gotoBaseRow(*node, whole, true))
                SaveName(*node, name, whole);
        }))
        return NameResult::Refused;
    ++m_state.ChangeCount;
    return NameResult::Stored;
}
