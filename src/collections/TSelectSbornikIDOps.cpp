/*
 * Carries out the commands on a tree of contents: cutting and pasting branches, renumbering,
 * sorting, moving, adding, deleting and renaming nodes, editing their parameters, counting,
 * exporting and binding positions to nodes. A node is addressed by its ID, its parent by DED and
 * its place among siblings by PORYADOK; it may span several rows, of which the main one carries
 * the first growth letter in ROST. The editing commands copy what they need from the tree, open
 * the table, write inside RunCommand or TWriteGuard::Run, raise ChangeCount on success and then
 * bring the tree up to date where they were given one.
 */
#include "collections/TSelectSbornikIDOps.h"

#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "contents/ContentsKeys.h"
#include "contents/TForm1Oglavl.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "domain/NameRules.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"

#include "core/WString.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/FileOps.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <tuple>

namespace {

// The ROST value that marks a main row. It is compared with ROST and also serves as the last key
// part in lookups on IDR_IND and TSTR_IND, so that they land on the main row and not on another
// row of the same node.
const QByteArray& idMainLetter()
{
    static const QByteArray a = growth::Letter(0);
    return a;
}

// Takes the leading digits and ignores what follows: "12А" gives 12. Text without leading digits,
// or with a number too large for int, gives 0, so a damaged order number sorts first and does not
// stop the command.
int idNumberOf(const QByteArray& stored)
{
    const QString text = TForm1SbornikUpkeep::DelLeadZeros(CodePage::fromOem(stored)).trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    return text.left(digits).toInt();
}

// The commands below use FieldByName freely on these four fields; this check comes first so that a
// table without them is turned away before anything is written.
bool idHasLinks(dbf::Table& contents)
{
    return contents.FindField("ID") && contents.FindField("DED") && contents.FindField("PORYADOK") &&
           contents.FindField("ROST");
}

// The record numbers of every row of a node.
std::vector<quint32> idRowsOf(dbf::Table& contents, const QByteArray& id)
{
    // Record numbers are gathered in full before the caller edits, because changing a key field
    // during an indexed walk can move the row and make the walk skip or repeat it.
    TagScope scope(contents, QStringLiteral("ID_IND"));
    const QByteArray key = kniga::fieldKey(contents, "ID", id);
    std::vector<quint32> rows;
    contents.SetRange({key}, {key});
    for (contents.First(); !contents.Eof(); contents.Next())
        rows.push_back(contents.RecNo());
    contents.CancelRange();
    return rows;
}

// Sets the fields of every row of a node; true when a row changed.
bool idWriteRows(dbf::Table& contents, const QByteArray& id,
                 const std::vector<std::pair<const char*, QByteArray>>& values)
{
    // Moves the table's cursor, so a caller that needs a particular record afterwards must seek it
    // again.
    bool wrote = false;
    for (quint32 r : idRowsOf(contents, id)) {
        contents.GotoBookmark(dbf::Bookmark{r});
        bool differs = false;
        // The row is edited only when at least one field differs. Renumbering children that are
        // already 1, 2, 3 therefore writes nothing and returns false, and the caller does not
        // count a change.
        for (const auto& [name, value] : values)
            differs = differs || contents.FieldByName(name).AsString() != kniga::chopBlanks(value);
        if (!differs)
            continue;
        contents.Edit();
        for (const auto& [name, value] : values)
            contents.FieldByName(name).SetAsString(value);
        contents.Post();
        wrote = true;
    }
    return wrote;
}

// A copy of a child's main row. Sorting, recursion and writing work on these copies, so they do
// not depend on where the table's cursor has gone meanwhile.
struct IdChild {
    QByteArray ID;
    int Number = 0;
    char Vid = ' ';
    QByteArray TIP, SBOR, TABL;
};

// The main-row children of a node in DEDPR_IND order.
std::vector<IdChild> idChildrenOf(dbf::Table& contents, const QByteArray& id)
{
    std::vector<IdChild> list;
    TagScope scope(contents, QStringLiteral("DEDPR_IND"));
    const QByteArray key = kniga::fieldKey(contents, "DED", id);
    contents.SetRange({key}, {key});
    // These fields are optional and are looked up once; each pointer then reads the record the
    // loop stands on.
    const dbf::Field* vid = contents.FindField("VID");
    const dbf::Field* tip = contents.FindField("TIP");
    const dbf::Field* sbor = contents.FindField("SBOR");
    const dbf::Field* tabl = contents.FindField("TABL");
    for (contents.First(); !contents.Eof(); contents.Next()) {
        // Other rows of the same node are passed over, so a node spanning three rows still appears
        // once in the list and takes one number.
        if (contents.FieldByName("ROST").AsString() != idMainLetter())
            continue;
        IdChild c;
        c.ID = contents.FieldByName("ID").AsString();
        // The writes that follow address a node by ID, and a row without one could not be told
        // from other such rows.
        if (c.ID.isEmpty())
            continue;
        c.Number = idNumberOf(contents.FieldByName("PORYADOK").AsString());
        const QByteArray v = vid ? vid->AsString() : QByteArray();
        c.Vid = v.isEmpty() ? ' ' : v.front();
        // The three codes are filled together or left empty together, so the sort in sortTables
        // never compares a partly read key.
        if (tip && sbor && tabl) {
            c.TIP = tip->AsString();
            c.SBOR = sbor->AsString();
            c.TABL = tabl->AsString();
        }
        list.push_back(std::move(c));
    }
    contents.CancelRange();
    return list;
}

// A null result means the table could not be opened; the callers stop there. The tag given here is
// the starting order, and helpers that need another one choose it through TagScope.
WDbfFile::TablePtr idOpenContents(TForm1& form, const QString& tag)
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = tag;
    if (!OpenBase::OpenFile(t, TForm1SbornikUpkeep(form).BaseFile(schema::TableId::NTabl), o))
        return nullptr;
    return t;
}

// Opened without naming a tag. Code that needs a range on DED has to choose one, as the lift step
// of DeleteOglavlNode does.
WDbfFile::TablePtr idOpenPositions(TForm1& form)
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    if (!OpenBase::OpenFile(t, TForm1SbornikUpkeep(form).BaseFile(schema::TableId::OPoz), o))
        return nullptr;
    return t;
}

// Whether two paths name one file (device and inode).
bool idSameFile(const QString& a, const QString& b)
{
    struct stat sa {
    }, sb{};
    // Both stat calls must succeed: if either path cannot be read, the files count as different.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

// The order is part of the contract: KindIndex in the node parameters is a position in this array,
// so ReadOglavlParams and WriteOglavlParams must see the same sequence. 'U' has no entry, which is
// how nodes of that kind are kept from being added or deleted as levels.
const std::array<TSelectSbornikIDOps::Level, TSelectSbornikIDOps::kLevelCount>& TSelectSbornikIDOps::Levels()
{
    static const std::array<Level, kLevelCount> levels{{
        {'P', QStringLiteral("Часть")},
        {'K', QStringLiteral("Книга")},
        {'O', QStringLiteral("Отдел")},
        {'R', QStringLiteral("Раздел")},
        {'Z', QStringLiteral("Подраздел")},
        {'G', QStringLiteral("Группа")},
        {'D', QStringLiteral("Подгруппа")},
        {'V', QStringLiteral("Том")},
        {'B', QStringLiteral("Группа сборников")},
        {'S', QStringLiteral("Сборник")},
        {'T', QStringLiteral("Таблица")},
    }};
    return levels;
}

// An empty result doubles as the test for an unknown kind in PopupFor, AddOglavlNode and
// DeleteOglavlNode.
QString TSelectSbornikIDOps::LevelName(char kind)
{
    for (const Level& l : Levels())
        if (l.Kind == kind)
            return l.Name;
    return {};
}

// Decides from plain values alone, without table or tree. For 'T', deletion, parameters and moving
// are on while paste, add and sort are off. For 'U', sorting is on, paste depends on the
// clipboard, add on builtInCategory, and the rest are off.
TSelectSbornikIDOps::PopupState TSelectSbornikIDOps::PopupFor(bool treeEmpty, char kind, bool builtInCategory,
                                                              bool clipboardFull)
{
    PopupState s;
    if (treeEmpty) {
        s.All = false;
        s.DeleteCaption = QStringLiteral("Удалить ");
        return s;
    }
    const QString level = LevelName(kind);
    s.Delete = !level.isEmpty();
    s.DeleteCaption = QStringLiteral("Удалить ") + (level.isEmpty() ? QString() : u'"' + level + u'"');
    s.Paste = kind != 'T' && clipboardFull;
    s.Add = kind == 'U' ? builtInCategory : kind != 'T';
    const auto in = [kind](const char* kinds) { return kind != ' ' && std::strchr(kinds, kind) != nullptr; };
    // The two lists differ in one letter: 'T' can be moved but has nothing to sort, 'U' can be
    // sorted but not moved.
    s.Parameters = s.Move = in("ORPZGTKDVBS");
    s.Sort = in("ORPZGSKDVBU");
    return s;
}

// In mode 1 alwaysAccept overrides both the kind and acceptEnabled, though not the need for a
// node; without it 'U' is refused. In other modes alwaysAccept is not consulted and only 'S' or
// 'T' can be accepted.
bool TSelectSbornikIDOps::AcceptEnabled(int mode, bool alwaysAccept, bool acceptEnabled, bool hasNode, char kind)
{
    if (!hasNode)
        return false;
    if (mode == 1)
        return alwaysAccept || (kind != 'U' && acceptEnabled);
    return (kind == 'S' || kind == 'T') && acceptEnabled;
}

void TSelectSbornikIDOps::SetSbornikFromKnigaID(const WKnigaID& kniga, SbornikState::tSbornik& record)
{
    const WKnigaID::Node* node = kniga.Selected();
    PositionKey key;
    QString caption;
    // This call also fills key and caption through its arguments, so it has to run before the
    // record fields below are set. The node may be null here; ID then becomes empty and Vid a
    // blank.
    const QString kod = kniga.GetNodeData(node, key, caption).trimmed();
    record.TIP = key.tip;
    record.SBOR = key.sbor;
    record.TABL = key.tabl;
    record.KodSbornika = kod;
    record.KodCopy = kod;
    record.KodPrefix = kod + u'-';
    record.ID = node ? CodePage::fromOem(node->Rec.ID) : QString();
    record.ParentID = CodePage::fromOem(kniga.GetSelectedParentID());
    record.Vid = node ? QString(QLatin1Char(node->Rec.Vid)) : QStringLiteral(" ");
    // Only the first colon separates the label from the name: "А: Б: В" gives "Б: В". A caption
    // without a colon is taken whole.
    const qsizetype colon = caption.indexOf(u':');
    record.Naim = (colon < 0 ? caption : caption.mid(colon + 1)).trimmed();
}

// ---- cut and paste ----

bool TSelectSbornikIDOps::CutOglavl(WKnigaID& kniga, stCopyItem& clipboard)
{
    // Cutting only remembers the nodes; the table is untouched until PasteOglavl. The old
    // clipboard is dropped first, so a refused cut does not leave earlier items ready to paste.
    clipboard.Items.clear();
    const int count = kniga.GetSelectionIDs(clipboard.Items);
    // A negative count means the selection may not be cut and gets a message. Zero means nothing
    // was selected and returns false silently. The list is cleared again because the call may have
    // put items in it before refusing.
    if (count < 0) {
        clipboard.Items.clear();
        ui::messageBox(QStringLiteral("Нельзя копировать сборник или группу сборников!"), QStringLiteral("Оглавление"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // Kept so that PasteOglavl can close the gap among the old siblings.
    clipboard.SourceParentID = kniga.GetSelectedParentID();
    return count > 0;
}

// Tells whether id is one of the roots or lies below one. With D under C under B and root B, the
// walk tests D, C, then B and returns true. Roots are compared byte for byte, so they must already
// have gone through chopBlanks.
bool TSelectSbornikIDOps::IsInSubtree(dbf::Table& contents, const std::vector<QByteArray>& roots, const QByteArray& id)
{
    // Up from id through DED; a cycle already in the table ends the walk.
    std::set<QByteArray> passed;
    TagScope scope(contents, QStringLiteral("IDR_IND"));
    QByteArray current = kniga::chopBlanks(id);
    while (!current.isEmpty() && passed.insert(current).second) {
        if (std::find(roots.begin(), roots.end(), current) != roots.end())
            return true;
        // A parent link that leads to no main row ends the walk as if the top had been reached.
        if (!contents.FindKey({kniga::fieldKey(contents, "ID", current), idMainLetter()}))
            break;
        current = kniga::chopBlanks(contents.FieldByName("DED").AsString());
    }
    return false;
}

// Closes gaps and settles ties: children numbered 2, 5, 5 become 1, 2, 3, the two fives in order
// of ID. The sort goes by numeric value, not by the text order of the index. It opens no write
// guard of its own, so callers run it inside theirs.
void TSelectSbornikIDOps::ReorderChildren(dbf::Table& contents, const QByteArray& id)
{
    if (!idHasLinks(contents))
        return;
    std::vector<IdChild> list = idChildrenOf(contents, kniga::chopBlanks(id));
    std::stable_sort(list.begin(), list.end(), [](const IdChild& a, const IdChild& b) {
        return a.Number != b.Number ? a.Number < b.Number : a.ID < b.ID;
    });
    for (size_t k = 0; k < list.size(); ++k)
        idWriteRows(contents, list[k].ID, {{"PORYADOK", TForm1SbornikUpkeep::PoryadokText(contents, int(k + 1))}});
}

bool TSelectSbornikIDOps::PasteOglavl(WKnigaID& kniga, stCopyItem& clipboard)
{
    const WKnigaID::Node* target = kniga.Selected();
    // A 'T' node takes no children, so it is refused as a target.
    if (!target || clipboard.Items.empty() || target->Rec.Vid == 'T')
        return false;
    const QByteArray targetId = kniga::chopBlanks(target->Rec.ID);
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("ID_IND"));
    if (!contents || !idHasLinks(*contents))
        return false;
    std::vector<QByteArray> cut;
    for (const WKnigaID::RV& item : clipboard.Items)
        cut.push_back(kniga::chopBlanks(item.ID));
    // Tested before any write: a node hung below itself would form a loop that no path from the
    // top reaches, and the whole branch would vanish from the tree.
    if (IsInSubtree(*contents, cut, targetId)) {
        ui::messageBox(QStringLiteral("Нельзя вставить позицию оглавления внутрь самой себя."),
                       QStringLiteral("Оглавление"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    bool wrote = false;
    const bool done = RunCommand(
        m_form, QStringLiteral("Вставить позицию оглавления"),
        [&] {
            // The list is taken from its end, each item going after the present last child. With
            // cut items A, B, C and a highest number of 4, C gets 5, B gets 6 and A gets 7. The
            // maximum is read again each time because the item just moved now counts as a child.
            for (auto it = cut.rbegin(); it != cut.rend(); ++it) {
                const int n = TForm1SbornikUpkeep::GetMaxPoryadok(*contents, targetId);
                // The write stands left of || so that it runs even when wrote is already true; the
                // other way round, every item after the first change would be skipped.
                wrote = idWriteRows(
                            *contents, *it,
                            {{"DED", targetId}, {"PORYADOK", TForm1SbornikUpkeep::PoryadokText(*contents, n + 1)}}) ||
                        wrote;
            }
            // The old parent is renumbered only when the items really left it.
            if (clipboard.SourceParentID != targetId)
                ReorderChildren(*contents, clipboard.SourceParentID);
        },
        CommandOptions().WithBoxCaption(m_state.ProgramTitle));
    contents.reset();
    if (!done)
        return false;
    // Emptied only after success, so a failed paste can be repeated while a finished one cannot be
    // applied twice.
    clipboard.Items.clear();
    if (wrote)
        ++m_state.ChangeCount;
    // The tree read again down to the target, which shows its new children.
    kniga.RefreshNodeByID(clipboard.SourceParentID);
    // The target is found again by its copied ID, because the refresh above may have replaced tree
    // nodes and the earlier pointer is not to be relied on. If it is not found, whatever is
    // selected gets refreshed.
    if (kniga.GotoNodeID(targetId) || kniga.Selected()) {
        if (WKnigaID::Node* node = kniga.Selected())
            kniga.RefreshNode(node);
    }
    return true;
}

// ---- renumbering and order ----

bool TSelectSbornikIDOps::RenumberBranch(dbf::Table& contents, dbf::Table* positions, const QByteArray& id,
                                         bool withPositions)
{
    if (!contents.FindField("DED") || !contents.FindField("PORYADOK"))
        return false;
    bool wrote = false;
    const qint32 before = m_state.ChangeCount;
    // Nodes already handled. A loop in the DED links would otherwise make the recursion endless.
    std::vector<QByteArray> passed;
    TForm1Oglavl oglavl = TForm1Sbornik(m_form).Oglavl();
    const std::function<void(const QByteArray&)> walk = [&](const QByteArray& node) {
        if (std::find(passed.begin(), passed.end(), node) != passed.end())
            return;
        passed.push_back(node);
        // The list is complete before the recursion starts, which is what allows deeper levels to
        // move the same table's cursor. Numbers follow the DEDPR_IND order as it stands; unlike
        // ReorderChildren, nothing is sorted here.
        const std::vector<IdChild> list = idChildrenOf(contents, node);
        for (size_t k = 0; k < list.size(); ++k) {
            wrote = idWriteRows(contents, list[k].ID,
                                {{"PORYADOK", TForm1SbornikUpkeep::PoryadokText(contents, int(k + 1))}}) ||
                    wrote;
            // Without positions only the direct children of the starting node are renumbered; with
            // them the whole branch is.
            if (withPositions && positions)
                walk(list[k].ID);
        }
        // Runs once the node's children are done. A refusal becomes an exception so that it leaves
        // all levels of recursion at once. The throw also skips the restoring of ChangeCount
        // below, which is why RefreshPoryadokIDs sets the counter itself.
        if (withPositions && positions && !oglavl.RefreshPoryadok(*positions, node))
            throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("PORYADOK"));
    };
    walk(kniga::chopBlanks(id));
    // The positions' renumbering counts its own changes; the command counts once.
    wrote = wrote || m_state.ChangeCount != before;
    m_state.ChangeCount = before;
    return wrote;
}

bool TSelectSbornikIDOps::RefreshPoryadokID(const QByteArray& id, bool withPositions)
{
    return RefreshPoryadokIDs({id}, withPositions);
}

bool TSelectSbornikIDOps::RefreshPoryadokIDs(const std::vector<QByteArray>& ids, bool withPositions)
{
    // An empty list also satisfies all_of, so it returns here, as does a list holding nothing but
    // blank IDs.
    if (std::all_of(ids.begin(), ids.end(), [](const QByteArray& id) { return kniga::chopBlanks(id).isEmpty(); }))
        return false;
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("ID_IND"));
    if (!contents)
        return false;
    WDbfFile::TablePtr positions;
    // If positions were asked for and cannot be opened, the command ends before the contents are
    // touched, so the two tables are not renumbered one without the other.
    if (withPositions && !(positions = idOpenPositions(m_form)))
        return false;
    const qint32 before = m_state.ChangeCount;
    bool wrote = false;
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        for (const QByteArray& id : ids)
            if (!kniga::chopBlanks(id).isEmpty())
                wrote = RenumberBranch(*contents, positions.get(), id, withPositions) || wrote;
    });
    // One command counts as one change however many branches it altered: with the counter at 7 and
    // three branches changed it becomes 8. On failure it returns to 7.
    m_state.ChangeCount = before + (done && wrote ? 1 : 0);
    return done && wrote;
}

// Numbers the 'T' children of one node by code, then does the same for every child. passed and
// wrote are shared by all levels: the first stops loops in the links, the second gathers whether
// anything changed.
void TSelectSbornikIDOps::sortTables(dbf::Table& contents, const QByteArray& id, std::vector<QByteArray>& passed,
                                     bool& wrote)
{
    if (std::find(passed.begin(), passed.end(), id) != passed.end())
        return;
    passed.push_back(id);
    const std::vector<IdChild> children = idChildrenOf(contents, id);
    std::vector<IdChild> tables;
    // Only tables are renumbered, from 1. Children of other kinds keep the numbers they have.
    for (const IdChild& c : children)
        if (c.Vid == 'T')
            tables.push_back(c);
    std::stable_sort(tables.begin(), tables.end(), [](const IdChild& a, const IdChild& b) {
        // Codes are compared as byte strings in the order TIP, SBOR, TABL, so "10" comes before
        // "9" unless the stored codes are padded.
        return std::tie(a.TIP, a.SBOR, a.TABL) < std::tie(b.TIP, b.SBOR, b.TABL);
    });
    for (size_t k = 0; k < tables.size(); ++k)
        wrote = idWriteRows(contents, tables[k].ID,
                            {{"PORYADOK", TForm1SbornikUpkeep::PoryadokText(contents, int(k + 1))}}) ||
                wrote;
    for (const IdChild& c : children)
        sortTables(contents, kniga::chopBlanks(c.ID), passed, wrote);
}

bool TSelectSbornikIDOps::SortTables(const QByteArray& id)
{
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("ID_IND"));
    if (!contents || !idHasLinks(*contents))
        return false;
    bool wrote = false;
    std::vector<QByteArray> passed;
    const bool done =
        TWriteGuard::Run(m_state.ProgramTitle, [&] { sortTables(*contents, kniga::chopBlanks(id), passed, wrote); });
    if (done && wrote)
        ++m_state.ChangeCount;
    return done && wrote;
}

bool TSelectSbornikIDOps::MoveOglavl(WKnigaID& kniga, int direction)
{
    const WKnigaID::Node* node = kniga.Selected();
    if (!node)
        return false;
    const QByteArray id = kniga::chopBlanks(node->Rec.ID);
    const QByteArray parent = kniga::chopBlanks(kniga.GetSelectedParentID());
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("ID_IND"));
    if (!contents || !idHasLinks(*contents))
        return false;
    std::vector<IdChild> siblings = idChildrenOf(*contents, parent);
    // The node is looked for among main rows under the parent the tree shows. If the table no
    // longer has it there, the move is dropped.
    const auto at = std::find_if(siblings.begin(), siblings.end(), [&id](const IdChild& c) { return c.ID == id; });
    if (at == siblings.end())
        return false;
    const qsizetype from = at - siblings.begin();
    const qsizetype to = from + direction;
    // The first sibling cannot go up nor the last down; this returns before anything is written.
    if (to < 0 || to >= qsizetype(siblings.size()))
        return false;
    // With siblings A, B, C, the node C and direction -1 the list becomes A, C, B and is then
    // numbered 1, 2, 3.
    std::swap(siblings[size_t(from)], siblings[size_t(to)]);
    bool wrote = false;
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        // The siblings numbered in their new order, so equal numbers cannot hold the move back.
        for (size_t k = 0; k < siblings.size(); ++k)
            wrote = idWriteRows(*contents, siblings[k].ID,
                                {{"PORYADOK", TForm1SbornikUpkeep::PoryadokText(*contents, int(k + 1))}}) ||
                    wrote;
        if (dbf::Field* nn = contents->FindField("NN")) {
            TagScope scope(*contents, QStringLiteral("IDR_IND"));
            // Renumbering has moved the cursor, so the node's main row is sought afresh. The NN
            // value shifts by three per step: 10 becomes 13 for direction 1 and 7 for -1. Text
            // that is not a number counts as 0.
            if (contents->FindKey({kniga::fieldKey(*contents, "ID", id), idMainLetter()})) {
                const int value = CodePage::fromOem(nn->AsString()).trimmed().toInt() + 3 * direction;
                contents->Edit();
                nn->SetAsString(QByteArray::number(value));
                contents->Post();
                wrote = true;
            }
        }
    });
    contents.reset();
    if (!done)
        return false;
    if (wrote)
        ++m_state.ChangeCount;
    // The parent is reread first so that the children appear in their new order; the selection is
    // then restored by the copied ID.
    kniga.RefreshParentNode();
    kniga.GotoNodeID(id);
    return wrote;
}

// ---- node upkeep ----

QByteArray TSelectSbornikIDOps::AddOglavlNode(WKnigaID& kniga, char kind)
{
    const WKnigaID::Node* parent = kniga.Selected();
    const QString level = LevelName(kind);
    // 'T' does have a level name but is refused by this command, so the extra test is needed.
    if (!parent || level.isEmpty() || kind == 'T')
        return {};
    const QByteArray parentId = kniga::chopBlanks(parent->Rec.ID);
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("ID_IND"));
    if (!contents || !idHasLinks(*contents))
        return {};
    // The new ID is requested with the parent's first character and the three after it: a parent
    // "A012345" passes "A" and "012". An empty answer means no ID could be given, and nothing is
    // added.
    const QByteArray id =
        TForm1Sbornik(m_form).Oglavl().GetNewOglavlID(*contents, parentId.left(1), parentId.mid(1, 3));
    if (id.isEmpty())
        return {};
    const bool done = RunCommand(
        m_form, QStringLiteral("Добавить позицию в оглавление"),
        [&] {
            // Worked out before Append: the search for the highest number moves through the table,
            // which must not happen while the new row is being filled.
            const QByteArray number = TForm1SbornikUpkeep::PoryadokText(
                *contents, TForm1SbornikUpkeep::GetMaxPoryadok(*contents, parentId) + 1);
            contents->Append();
            contents->FieldByName("ROST").SetAsString(idMainLetter());
            dbf::Field& name = TForm1SbornikUpkeep::NameField(*contents);
            // The level's own name serves as the first name of the node. NAIM_W holds Windows text
            // and any other name field DOS text, so the codec follows the field that was found.
            name.SetAsText(level, name.FieldName().compare(u"NAIM_W", Qt::CaseInsensitive) == 0 ? dbf::TextCodec::Ansi
                                                                                                : dbf::TextCodec::Oem);
            contents->FieldByName("DED").SetAsString(parentId);
            contents->FieldByName("ID").SetAsString(id);
            if (dbf::Field* vid = contents->FindField("VID"))
                vid->SetAsString(QByteArray(1, kind));
            // These fields are optional, so each is set only when the table has it.
            for (const char* f : {"PRINT", "PRINT_TT"})
                if (dbf::Field* field = contents->FindField(f))
                    field->SetAsString("0");
            contents->FieldByName("PORYADOK").SetAsString(number);
            contents->Post();
        },
        CommandOptions().WithBoxCaption(m_state.ProgramTitle));
    contents.reset();
    if (!done)
        return {};
    ++m_state.ChangeCount;
    kniga.AddPlaceholderToSelected();
    kniga.RefreshSelected();
    // Selection comes last, since the new child can be found by ID only after the reread has
    // brought it into the tree.
    kniga.SelectChildOfSelectedByID(id);
    return id;
}

QString TSelectSbornikIDOps::DeleteQuestion(const QString& naim)
{
    return QStringLiteral("Удалить позицию оглавления \"%1\"?\n(ВНИМАНИЕ! При этом виде удаления, нижележащие позиции "
                          "оглавления перепривязываются к вышележащей)")
        .arg(naim);
}

bool TSelectSbornikIDOps::DeleteOglavlNode(WKnigaID& kniga)
{
    const WKnigaID::Node* node = kniga.Selected();
    // Kinds outside the level list, 'U' among them, are refused here.
    if (!node || LevelName(node->Rec.Vid).isEmpty())
        return false;
    const QByteArray id = kniga::chopBlanks(node->Rec.ID);
    const QByteArray parent = kniga::chopBlanks(kniga.GetSelectedParentID());
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("ID_IND"));
    // An empty ID must not get further: the relinking below would then match every row whose DED
    // is empty and hang it elsewhere.
    if (!contents || !idHasLinks(*contents) || id.isEmpty())
        return false;
    WDbfFile::TablePtr positions = idOpenPositions(m_form);
    // Rows whose DED is `from` get `to` (the table on a tag that leads with DED).
    const auto lift = [](dbf::Table& table, const QString& tag, const QByteArray& from, const QByteArray& to) {
        // Changing DED takes a row out of the very range being walked, so the record numbers are
        // collected first and the rows edited after the range is cancelled.
        TagScope scope(table, tag);
        const QByteArray key = kniga::fieldKey(table, "DED", from);
        std::vector<quint32> rows;
        table.SetRange({key}, {key});
        for (table.First(); !table.Eof(); table.Next())
            rows.push_back(table.RecNo());
        table.CancelRange();
        for (quint32 r : rows) {
            table.GotoBookmark(dbf::Bookmark{r});
            table.Edit();
            table.FieldByName("DED").SetAsString(to);
            table.Post();
        }
    };
    const bool done = RunCommand(
        m_form, QStringLiteral("Удалить позицию оглавления"),
        [&] {
            // Children go to the deleted node's parent before its rows are removed, so at no step
            // do they point to a node that is gone. If A holds B and B holds C, deleting B leaves
            // C directly under A.
            lift(*contents, QStringLiteral("DED_IND"), id, parent);
            for (quint32 r : idRowsOf(*contents, id)) {
                contents->GotoBookmark(dbf::Bookmark{r});
                contents->Delete();
            }
            // The positions table may have failed to open or may lack DED; the contents are then
            // changed alone.
            if (positions && positions->FindField("DED"))
                lift(*positions, QStringLiteral("DEDR_IND"), id, parent);
            // At the top there is no parent to renumber under or to select afterwards.
            if (!parent.isEmpty())
                TForm1SbornikUpkeep(m_form).RenumberChildren(*contents, parent);
        },
        CommandOptions().WithBoxCaption(m_state.ProgramTitle));
    contents.reset();
    positions.reset();
    if (!done)
        return false;
    ++m_state.ChangeCount;
    kniga.RefreshParentNode();
    if (!parent.isEmpty())
        kniga.GotoNodeID(parent);
    return true;
}

bool TSelectSbornikIDOps::SaveOglavlName(WKnigaID& kniga, const QString& name)
{
    WKnigaID::Node* node = kniga.Selected();
    if (!node || node->Rec.Vid == 'U')
        return false;
    const QByteArray id = kniga::chopBlanks(node->Rec.ID);
    TForm1SbornikUpkeep upkeep(m_form);
    bool stored = false;
    // For 'S' the name is first given to StoreName. A refusal ends the command with the contents
    // unchanged; a stored name makes the result true even if the steps below find nothing to do.
    if (node->Rec.Vid == 'S') {
        const auto result = upkeep.StoreName({node->Rec.TIP, node->Rec.SBOR, {}}, false, name);
        if (result == TForm1SbornikUpkeep::NameResult::Refused)
            return false;
        stored = result == TForm1SbornikUpkeep::NameResult::Stored;
    }
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("IDR_IND"));
    if (!contents || !contents->FindField("ID"))
        return stored;
    if (!contents->FindKey({kniga::fieldKey(*contents, "ID", id), idMainLetter()}))
        return stored;
    // Read while the cursor is on the main row, because the name lookup and the saving below may
    // move it; the codes are needed again at the end for the tree text.
    const QByteArray tip = contents->FieldByName("TIP").AsString();
    const QByteArray sbor = contents->FieldByName("SBOR").AsString();
    const QByteArray tabl = contents->FieldByName("TABL").AsString();
    const dbf::Field* pref = contents->FindField("TABLPREF_W");
    const dbf::Field* kod = contents->FindField("TABL_KOD_W");
    const QString tableText = pref && kod ? pref->AsText(dbf::TextCodec::Ansi).trimmed() + u' ' +
                                                kod->AsText(dbf::TextCodec::Ansi).trimmed() + u' ' + name
                                          : QString();
    if (WKnigaID::GetNaimByID(*contents, id).trimmed() != name) {
        // The name is cut into pieces of the field's width, one per row, and a name needing more
        // rows than allowed is refused before any row is written.
        if (TForm1SbornikUpkeep::NamePieces(name, TForm1SbornikUpkeep::NameField(*contents).Def().width).size() >
            TForm1SbornikUpkeep::kMaxNameRows) {
            ui::messageBox(TForm1SbornikUpkeep::TooLongNameText(), m_state.ProgramTitle, ui::MsgButtons::Ok,
                           ui::MsgIcon::Warning, 1, true);
            return stored;
        }
        // GetNaimByID works on the same table and may have left the cursor elsewhere, so the main
        // row is found again for SaveName.
        contents->FindKey({kniga::fieldKey(*contents, "ID", id), idMainLetter()});
        if (TWriteGuard::Run(m_state.ProgramTitle, [&] { upkeep.SaveName(*contents, name, id); })) {
            ++m_state.ChangeCount;
            stored = true;
        }
    }
    contents.reset();
    const QString code = kniga.MakeNodeKod(tip, sbor, tabl).trimmed();
    // A table shows its prefix, code and name when both Windows fields exist. Other nodes show the
    // code made from TIP, SBOR and TABL before the name, or the name alone when that code is
    // empty.
    if (node->Rec.Vid == 'T' && !tableText.isEmpty())
        kniga.SetSelectedText(tableText);
    else
        kniga.SetSelectedText(code.isEmpty() ? name : code + u' ' + name);
    return stored;
}

// ---- node parameters ----

namespace {

// The Windows form of a text field when the table has it, else the DOS form.
dbf::Field* idTextField(dbf::Table& t, const char* windows, const char* dos, dbf::TextCodec& codec)
{
    // The codec always belongs to the field returned, and the two must be used together. When
    // neither field exists the result is null and the codec has no meaning.
    if (dbf::Field* f = t.FindField(dos)) {
        codec = dbf::TextCodec::Oem;
        if (dbf::Field* w = t.FindField(windows)) {
            codec = dbf::TextCodec::Ansi;
            return w;
        }
        return f;
    }
    codec = dbf::TextCodec::Ansi;
    return t.FindField(windows);
}

// Stricter than idNumberOf: the whole text must be a number, so "12А" gives 0, as does a missing
// field.
int idDecimal(const dbf::Field* f)
{
    return f ? f->AsText().trimmed().toInt() : 0;
}

} // namespace

bool TSelectSbornikIDOps::ReadOglavlParams(const QByteArray& id, OglavlParams& params) const
{
    // Cleared first, so a caller that gets false holds defaults and not the values of an earlier
    // node.
    params = {};
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("IDR_IND"));
    if (!contents || !idHasLinks(*contents) ||
        !contents->FindKey({kniga::fieldKey(*contents, "ID", kniga::chopBlanks(id)), idMainLetter()}))
        return false;
    dbf::Table& t = *contents;
    params.Razryv = idDecimal(t.FindField("PRINT"));
    params.ReserveLines = idDecimal(t.FindField("PRINT_TT"));
    const QByteArray vid = t.FindField("VID") ? t.FieldByName("VID").AsString() : QByteArray();
    params.Vid = vid.isEmpty() ? ' ' : vid.front();
    // When no level has this kind, KindIndex keeps its default.
    for (int i = 0; i < kLevelCount; ++i)
        if (Levels()[size_t(i)].Kind == params.Vid)
            params.KindIndex = i;
    params.Number = idNumberOf(t.FieldByName("PORYADOK").AsString());
    const bool sbornikOrTable = params.Vid == 'S' || params.Vid == 'T';
    // The form that is written is the one read: the Windows one when the table has it.
    dbf::TextCodec codec;
    // The Editable flags are set only for a field that exists on an 'S' or 'T' node.
    // WriteOglavlParams obeys the same flags, so for other kinds the stored prefix and code stay
    // as they are.
    if (dbf::Field* f = idTextField(t, "TABLPREF_W", "TABL_PREF", codec); f && sbornikOrTable) {
        params.PrefixEditable = true;
        params.Prefix = f->AsText(codec).trimmed();
    }
    if (dbf::Field* f = idTextField(t, "TABL_KOD_W", "TABL_KOD", codec); f && sbornikOrTable) {
        params.KodEditable = true;
        params.Kod = f->AsText(codec).trimmed();
    }
    if (dbf::Field* f = t.FindField("SRC_KOD")) {
        params.HasSrcKod = true;
        params.SrcKod = f->AsText(dbf::TextCodec::Oem).trimmed();
    }
    return true;
}

bool TSelectSbornikIDOps::WriteOglavlParams(const QByteArray& nodeId, const OglavlParams& edited)
{
    const QByteArray id = kniga::chopBlanks(nodeId);
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("IDR_IND"));
    if (!contents || !idHasLinks(*contents) ||
        !contents->FindKey({kniga::fieldKey(*contents, "ID", id), idMainLetter()}))
        return false;
    dbf::Table& t = *contents;
    dbf::TextCodec prefCodec, kodCodec;
    dbf::Field* pref = idTextField(t, "TABLPREF_W", "TABL_PREF", prefCodec);
    dbf::Field* kod = idTextField(t, "TABL_KOD_W", "TABL_KOD", kodCodec);
    dbf::Field* src = t.FindField("SRC_KOD");
    // What does not fit its field is refused, not cut.
    const struct {
        const dbf::Field* field;
        bool used;
        QString text;
        dbf::TextCodec codec;
        QString what;
    } texts[] = {
        {pref, edited.PrefixEditable, edited.Prefix, prefCodec, QStringLiteral("Префикс")},
        {kod, edited.KodEditable, edited.Kod, kodCodec, QStringLiteral("Код")},
        {src, edited.HasSrcKod, edited.SrcKod, dbf::TextCodec::Oem, QStringLiteral("Исходный код")},
    };
    for (const auto& x : texts) {
        // Every text is checked before the first write, so one that is too long leaves the whole
        // node unchanged.
        if (!x.field || !x.used)
            continue;
        // The length is measured after conversion, in the code page the field will hold, because
        // the field width counts bytes.
        const qsizetype bytes =
            x.codec == dbf::TextCodec::Oem ? CodePage::toOem(x.text).size() : CodePage::toAnsi(x.text).size();
        if (bytes > x.field->Def().width) {
            ui::messageBox(
                QStringLiteral("%1 длиннее поля: не более %2 символов.").arg(x.what).arg(x.field->Def().width),
                QStringLiteral("Оглавление"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            return false;
        }
    }
    const QByteArray storedVid = t.FindField("VID") ? t.FieldByName("VID").AsString() : QByteArray();
    // An index outside the level list keeps the stored kind, so editing other parameters does not
    // change a node whose kind is not listed.
    const QByteArray vid = edited.KindIndex >= 0 && edited.KindIndex < kLevelCount
                               ? QByteArray(1, Levels()[size_t(edited.KindIndex)].Kind)
                               : storedVid;
    // The old number and the parent are taken now, while the cursor is on the main row and before
    // write(true) replaces PORYADOK; the shift below depends on the old value.
    const int oldNumber = idNumberOf(t.FieldByName("PORYADOK").AsString());
    const QByteArray ded = kniga::chopBlanks(t.FieldByName("DED").AsString());
    const QByteArray number = TForm1SbornikUpkeep::PoryadokText(t, std::max(0, edited.Number));
    // The values every row of the node takes (the source code only the main row).
    const auto write = [&](bool main) {
        // Works on the record the cursor stands on, so the right row must be current before each
        // call. The field pointers stay the same and follow the cursor.
        t.Edit();
        if (dbf::Field* f = t.FindField("PRINT"))
            f->SetAsString(QByteArray::number(edited.Razryv));
        if (dbf::Field* f = t.FindField("PRINT_TT"))
            f->SetAsString(QByteArray::number(edited.ReserveLines));
        if (dbf::Field* f = t.FindField("VID"))
            f->SetAsString(vid);
        t.FieldByName("PORYADOK").SetAsString(number);
        if (pref && edited.PrefixEditable)
            pref->SetAsText(edited.Prefix, prefCodec);
        if (kod && edited.KodEditable)
            kod->SetAsText(edited.Kod, kodCodec);
        if (src && main && edited.HasSrcKod)
            src->SetAsText(edited.SrcKod, dbf::TextCodec::Oem);
        t.Post();
    };
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        // Must come first: the cursor is still on the main row found by FindKey, and the steps
        // after it move away.
        write(true);
        const int newNumber = std::max(0, edited.Number);
        if (newNumber != oldNumber) {
            // The siblings make room: the node takes its place among them.
            TagScope scope(t, QStringLiteral("DED_IND"));
            const QByteArray key = kniga::fieldKey(t, "DED", ded);
            std::vector<std::pair<quint32, int>> shifted;
            t.SetRange({key}, {key});
            for (t.First(); !t.Eof(); t.Next()) {
                if (kniga::chopBlanks(t.FieldByName("ID").AsString()) == id)
                    continue;
                const int n = idNumberOf(t.FieldByName("PORYADOK").AsString());
                // Moving 4 to 2 raises siblings 2, 3, 5 to 3, 4, 6, so the node stands after 1.
                // Moving 2 to 4 lowers 1, 3, 4 to 0, 2, 3, so it stands before 5. The gaps this
                // leaves are closed by ReorderChildren at the end.
                if (newNumber <= oldNumber && n >= newNumber)
                    shifted.push_back({t.RecNo(), n + 1});
                else if (newNumber > oldNumber && n <= newNumber)
                    shifted.push_back({t.RecNo(), n - 1});
            }
            t.CancelRange();
            // Applied after the walk, so a sibling is not met again with its shifted number and
            // shifted twice.
            for (const auto& [r, n] : shifted) {
                t.GotoBookmark(dbf::Bookmark{r});
                t.Edit();
                t.FieldByName("PORYADOK").SetAsString(TForm1SbornikUpkeep::PoryadokText(t, std::max(0, n)));
                t.Post();
            }
        }
        // The node's other rows take the same values; the main row was written above and is left
        // out.
        for (quint32 r : idRowsOf(t, id)) {
            t.GotoBookmark(dbf::Bookmark{r});
            if (t.FieldByName("ROST").AsString() != idMainLetter())
                write(false);
        }
        ReorderChildren(t, ded);
    });
    if (!done)
        return false;
    ++m_state.ChangeCount;
    return true;
}

// ---- inspection and export ----

bool TSelectSbornikIDOps::GetStatistic(const QString& baseFolder, const QByteArray& id, Statistic& statistic) const
{
    statistic = {};
    const NativePath folder = NativePath::fromStored(baseFolder);
    WDbfFile::TablePtr contents, positions;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    if (!OpenBase::OpenFile(contents, folder.file(schema::table(schema::TableId::NTabl).place.path).str(), o) ||
        !idHasLinks(*contents))
        return false;
    // The node itself opens the list and those below it follow, so positions bound directly to it
    // are counted too.
    std::vector<QByteArray> ids{kniga::chopBlanks(id)};
    // This key stands for positions bound to no node. They have an empty DED, so the list is
    // replaced by a single empty ID.
    if (ids.front() == WKnigaID::GetKeyNeVOglavlenii())
        ids = {QByteArray()};
    else
        WKnigaID::GetChildIDs(ids.front(), ids, *contents, true);
    o.index = QStringLiteral("DEDR_IND");
    if (!OpenBase::OpenFile(positions, folder.file(schema::table(schema::TableId::OPoz).place.path).str(), o) ||
        !positions->FindField("DED"))
        return false;
    // The starting entry is not counted: a node with four below gives five IDs and the answer 4,
    // and the key for unbound positions gives 0.
    statistic.Nodes = int(ids.size()) - 1;
    for (const QByteArray& node : ids) {
        const QByteArray key = kniga::fieldKey(*positions, "DED", node);
        // The main letter in both bounds keeps one row per position, so a position spread over
        // several rows counts once.
        positions->SetRange({key, idMainLetter()}, {key, idMainLetter()});
        for (positions->First(); !positions->Eof(); positions->Next())
            ++statistic.Positions;
        positions->CancelRange();
    }
    return true;
}

QString TSelectSbornikIDOps::StatisticText(const Statistic& statistic)
{
    return QStringLiteral("Содержит позиций в оглавлении: %1\nСодержит позиций в номенклатуре: %2")
        .arg(statistic.Nodes)
        .arg(statistic.Positions);
}

namespace {

// Writes lines to a file in 1251 with CR LF, whole or not at all.
bool idWriteLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines)
        file.write(CodePage::toAnsi(line) + "\r\n");
    // QSaveFile remembers an earlier write error and commit then returns false, so the single
    // writes need no check. Until commit succeeds, a file already at the path keeps its old
    // content.
    return file.commit();
}

} // namespace

int TSelectSbornikIDOps::CheckNameOglavl(WKnigaID& kniga, const QString& path)
{
    // The walk sees only nodes present in the tree, so branches not yet read must be opened first.
    // The tree is left fully collapsed afterwards, whatever was open before.
    kniga.ExpandAll();
    QStringList lines;
    kniga.TreeModel().Walk([&](const WKnigaID::Node& node) {
        if (node.Rec.Vid == ' ' && node.Rec.ID.isEmpty())
            return; // a placeholder
        const QString name = node.Rec.Naim;
        if (!NameRules::CheckNameStart(name))
            lines << QStringLiteral("%1: Некорректное начало наименования: %2").arg(lines.size() + 1).arg(node.Caption);
        QString word;
        // Words are asked for by number, starting at 1, until there are no more. A name with a bad
        // start and two bad words adds three lines, numbered on through the whole report.
        for (int n = 1; WString::GetWordEx(name, n, word, true); ++n)
            if (!NameRules::CheckNameWord(word.trimmed()))
                lines << QStringLiteral("%1: Некорректное слово: %2 в наименовании %3")
                             .arg(lines.size() + 1)
                             .arg(word.trimmed(), node.Caption);
    });
    kniga.FullCollapse();
    // The file is written even when nothing was found. The result is the number of findings, and
    // -1 is kept for a file that could not be written.
    if (!idWriteLines(path, lines)) {
        ui::messageBox(QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path),
                       m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return -1;
    }
    return int(lines.size());
}

bool TSelectSbornikIDOps::SaveOglavlToFile(const WKnigaID& kniga, const QString& path)
{
    QStringList lines;
    // The const is cast away only to reach TreeModel; the walk below just reads.
    const auto& tree = const_cast<WKnigaID&>(kniga).TreeModel();
    tree.Walk([&](const WKnigaID::Node& node) {
        // The parents are tested, not the node itself: a closed node is written while everything
        // under it is left out, so the file matches the opened part of the tree.
        for (const WKnigaID::Node* up = node.Parent; up; up = up->Parent)
            if (tree.PlaceholderOnly(*up))
                return; // below a node that is not open
        if (node.Rec.Vid == ' ' && node.Rec.ID.isEmpty())
            return;
        // Depth is shown by tabs: a node of level 2 gets two before its caption.
        lines << QString(node.Level, u'\t') + node.Caption;
    });
    return idWriteLines(path, lines);
}

bool TSelectSbornikIDOps::SaveNTablToFile(const WKnigaID& kniga, const QString& path, const QString& caption)
{
    const QString source = TForm1SbornikUpkeep(m_form).BaseFile(schema::TableId::NTabl);
    const QFileInfo target(path);
    const QFileInfo own(source);
    // Both files must exist before their paths are compared, because canonicalFilePath is empty
    // for a missing file and two empty paths would be equal. It resolves symbolic links;
    // idSameFile adds hard links, whose paths differ.
    if (target.exists() && own.exists() &&
        (target.canonicalFilePath() == own.canonicalFilePath() || idSameFile(path, source))) {
        ui::messageBox(QStringLiteral("Нельзя записать файл в самого себя!"), caption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return false;
    }
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("IDR_IND"));
    if (!contents || !idHasLinks(*contents))
        return false;
    // The entries in tree order.
    std::vector<QByteArray> order;
    // Only the top nodes come from the tree. What lies below is read from the table, so closed
    // branches are included. A 'U' top is not listed itself, but its descendants are.
    for (const auto& top : const_cast<WKnigaID&>(kniga).TreeModel().Root().Children) {
        const QByteArray id = kniga::chopBlanks(top->Rec.ID);
        if (top->Rec.Vid != 'U')
            order.push_back(id);
        WKnigaID::GetChildIDs(id, order, *contents, true);
    }
    // Built beside the target, so the final rename stays within one folder and the target is not
    // touched while rows are being copied. A leftover of the same name is removed first.
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    QFile::remove(temp);
    try {
        {
            dbf::CreateOptions options;
            // Version and language driver are taken over so that the copied text bytes are read in
            // the same code page as before.
            options.version = contents->TableHeader().version;
            options.languageDriver = contents->TableHeader().languageDriver;
            dbf::createTable(temp, contents->FieldDefs(), options);
            dbf::Table copy;
            copy.SetTableName(temp);
            copy.SetExclusive(true);
            copy.Open();
            const int fields = contents->FieldCount();
            // Indexed by record number, which starts at 1, hence the extra element. It lets the
            // second pass find the rows that the tree order did not reach.
            std::vector<bool> copied(contents->RecordCount() + 1, false);
            const auto append = [&] {
                copy.Append();
                // Copying by position is valid because the new table was created from this table's
                // own field list.
                for (int i = 0; i < fields; ++i)
                    copy.Fields(i)->SetAsString(contents->Fields(i)->AsString());
                copy.Post();
                if (contents->RecNo() < copied.size())
                    copied[contents->RecNo()] = true;
            };
            std::set<QByteArray> done;
            for (const QByteArray& id : order) {
                // An ID listed twice is written once, at its first place.
                if (!done.insert(id).second)
                    continue;
                const QByteArray key = kniga::fieldKey(*contents, "ID", id);
                contents->SetRange({key}, {key});
                for (contents->First(); !contents->Eof(); contents->Next())
                    if (!copied[contents->RecNo()])
                        append();
                contents->CancelRange();
            }
            // With no index the table is walked in record order, and rows reached by no tree path
            // are added at the end, so they are not lost from the copy.
            contents->SetIndexName(QString());
            for (contents->First(); !contents->Eof(); contents->Next())
                if (!copied[contents->RecNo()])
                    append();
            copy.Close();
        }
        // Both tables are closed by now, the copy by its block, before files are removed and
        // renamed.
        contents.reset();
        // QFile::rename does not replace an existing file, so the target has to be removed first.
        QFile::remove(path);
        if (!QFile::rename(temp, path)) {
            QFile::remove(temp);
            return false;
        }
    } catch (const dbf::DbfError& e) {
        // The copy has been destroyed by unwinding when this runs, so its file is no longer held
        // open by it.
        QFile::remove(temp);
        ui::messageBox(e.Message(), caption, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return false;
    }
    return true;
}

// ---- binding ----

int TSelectSbornikIDOps::PrivTables()
{
    // Here -1 means the positions could not be opened; otherwise the result of PrivTablesToOglavl
    // is passed on as it is.
    WDbfFile::TablePtr positions = idOpenPositions(m_form);
    if (!positions)
        return -1;
    return TForm1Sbornik(m_form).Oglavl().PrivTablesToOglavl(*positions, true);
}

int TSelectSbornikIDOps::PrivNorma()
{
    WDbfFile::TablePtr positions = idOpenPositions(m_form);
    if (!positions || !positions->FindField("DED"))
        return -1;
    // On this tag a node is found by TIP, SBOR, TABL and ROST, which is the order the key parts
    // below must keep.
    WDbfFile::TablePtr contents = idOpenContents(m_form, QStringLiteral("TSTR_IND"));
    if (!contents || !contents->FindField("ID"))
        return -1;
    int count = 0;
    bool wrote = false;
    const bool done = TWriteGuard::Run(m_state.ProgramTitle, [&] {
        dbf::Field& ded = positions->FieldByName("DED");
        // The walk does not use a DED tag, so filling that field does not shift rows under the
        // loop. The ded reference follows the cursor from record to record.
        for (positions->First(); !positions->Eof(); positions->Next()) {
            // Positions already bound are left alone, so running the command again touches only
            // those still without a node.
            if (!kniga::chopBlanks(ded.AsString()).isEmpty())
                continue;
            QByteArray id;
            if (contents->FindKey({kniga::fieldKey(*contents, "TIP", positions->FieldByName("TIP").AsString()),
                                   kniga::fieldKey(*contents, "SBOR", positions->FieldByName("SBOR").AsString()),
                                   kniga::fieldKey(*contents, "TABL", positions->FieldByName("TABL").AsString()),
                                   idMainLetter()}))
                id = kniga::chopBlanks(contents->FieldByName("ID").AsString());
            if (id.isEmpty())
                continue;
            positions->Edit();
            ded.SetAsString(id);
            positions->Post();
            wrote = true;
            // Every matching row is bound, but only main rows are counted. The result can
            // therefore be smaller than the number of rows written, and wrote, not count, decides
            // whether a change is recorded.
            if (positions->FieldByName("ROST").AsString() == idMainLetter())
                ++count;
        }
    });
    if (!done)
        return -1;
    if (wrote)
        ++m_state.ChangeCount;
    return count;
}

// Just passes the call on; it opens no write guard and leaves ChangeCount alone, so both are up to
// the caller.
void TSelectSbornikIDOps::DeleteRostRowsByID(dbf::Table& contents, const QByteArray& id)
{
    TForm1SbornikUpkeep::DeleteNameRowsByID(contents, id);
}
