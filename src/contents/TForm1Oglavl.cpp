/*
 * Keeps the contents table and the positions tied together. A position's DED names the ID of its
 * node and a node's DED names its parent, so GetOglavlPath can climb from row to row.
 * CheckOglavlStructure adds fields and, when it had to add DED to the positions, has
 * PrivTablesToOglavl bind every table anew. The binding and numbering runs write inside
 * TWriteGuard and count the change afterwards. They gather record numbers before writing, because
 * an edit may move a row within the index being walked.
 */
#include "contents/TForm1Oglavl.h"

#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/TaskModalBox.h"
#include "core/WSQL.h"
#include "core/WString.h"
#include "domain/ContentsRoots.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "schema/Schema.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

namespace {

constexpr int kLastNumber = 9998;
constexpr int kMaxOrdinal = 999998;
const char kCategoryFill[] = "\x11\x11\x11";

WDbfFile::TablePtr openTable(TForm1& f, schema::TableId id, const QString& index)
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = index;
    if (!OpenBase::OpenFile(t, PartOf<MainWindowState>(f).Base.File(id).str(), o))
        return nullptr;
    return t;
}

// TSTR_IND holds TIP, SBOR, TABL and ROST in either of two orders.
QList<QByteArray> tstrKey(dbf::Table& t, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                          const QByteArray& letter)
{
    // The order is read from the index expression itself, compared in capitals and without blanks.
    // Only TIP+SBOR+ROST+TABL puts the letter third; with any other expression it goes last.
    const QByteArray s = kniga::fieldKey(t, "SBOR", sbor);
    const QByteArray b = kniga::fieldKey(t, "TABL", tabl);
    for (const dbf::IndexDef& d : t.IndexDefs())
        if (d.name.compare(u"TSTR_IND", Qt::CaseInsensitive) == 0 &&
            d.expression.toUpper().remove(u' ') == u"TIP+SBOR+ROST+TABL")
            return {tip, s, letter, b};
    return {tip, s, b, letter};
}

// The kind a bound table takes from its name.
QByteArray kindFromName(const QString& name)
{
    // The blank is part of each prefix: "Раздел 1" gives R, but a name starting with "Разделка"
    // falls through to T.
    if (name.startsWith(u"Раздел "))
        return "R";
    if (name.startsWith(u"Отдел "))
        return "O";
    if (name.startsWith(u"Группа "))
        return "G";
    return "T";
}

QString rowName(dbf::Table& t)
{
    // NAIM_W is preferred where the table has it and is decoded as ANSI; NAIM is read with the
    // field's default decoding.
    if (dbf::Field* w = t.FindField("NAIM_W"))
        return w->AsText(dbf::TextCodec::Ansi);
    return t.FieldByName("NAIM").AsText();
}

} // namespace

QByteArray TForm1Oglavl::GetOglavlenieRootID(int type)
{
    // The types of the collection code ranges; 14 and the rest have no root here.
    if (type < 3 || type > 21 || type == 14)
        return {};
    return contents_roots::RootOfType(type);
}

QByteArray TForm1Oglavl::prefixOf(const QByteArray& tip, const QByteArray& sbor) const
{
    if (sbor == kCategoryFill)
        return tip + sbor;
    // Type 0, which also stands for a missing m_typeOf, gives an empty prefix, as does a type
    // without a root. Identifiers are then bare numbers.
    const int type = m_typeOf ? m_typeOf(tip, sbor) : 0;
    return type ? GetOglavlenieRootID(type) : QByteArray();
}

QByteArray TForm1Oglavl::GetNewOglavlID(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor)
{
    return allocate(contents, tip, sbor, nullptr);
}

// lowest, within one run, holds per prefix the lowest number that may be
// free: every number below it was seen taken and not given up since.
QByteArray TForm1Oglavl::allocate(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor,
                                  std::map<QByteArray, int>* lowest)
{
    TagScope tag(contents, QStringLiteral("ID_IND"));
    const int width = contents.FieldByName("ID").Def().width;
    const QByteArray prefix = prefixOf(tip, sbor);
    // A prefix new to the map reads as 0, which max lifts to 1. If 1 to 4 are taken, the first
    // call probes 1 to 5, returns the prefix with 5 and stores 6; the next call starts at 6.
    // Without the map each call probes from 1.
    int n = lowest ? std::max(1, (*lowest)[prefix]) : 1;
    for (; n <= kLastNumber; ++n) {
        const QByteArray candidate = prefix + QByteArray::number(n);
        // The width covers prefix and number together: with a field 8 wide and a prefix of 5
        // bytes, 999 still fits and 1000 ends the search with the message.
        if (candidate.size() > width) {
            showTaskModalBox(
                QStringLiteral("Внимание! Невозможно создать запись (превышение допустимого размера поля ID)."),
                PartOf<MainWindowState>(m_form).ProgramTitle);
            return {};
        }
        ++m_probes;
        if (!contents.FindKey({kniga::fieldKey(contents, "ID", candidate)})) {
            if (lowest)
                (*lowest)[prefix] = n + 1;
            return candidate;
        }
    }
    // Every number was taken. The map keeps the value past the last one, so later calls with this
    // prefix return empty without probing again.
    if (lowest)
        (*lowest)[prefix] = n;
    return {};
}

bool TForm1Oglavl::CheckOglavlStructure()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const QString contentsPath = state.Base.File(schema::TableId::NTabl).str();
    // The cursor lives for this test only: it shows that the table opens, and is gone before
    // AddField works on the file.
    if (!openTable(f, schema::TableId::NTabl, {}))
        return false;
    static const std::pair<const char*, int> fields[] = {{"ID", 8},    {"DED", 8},      {"VID", 1},
                                                         {"PRINT", 1}, {"PRINT_TT", 4}, {"PORYADOK", 6}};
    for (const auto& [name, width] : fields) {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(contentsPath).absolutePath());
        t.SetTableName(QFileInfo(contentsPath).fileName());
        if (!WSQL().AddField(t, QString::fromLatin1(name), QString::number(width), 1))
            return false;
    }
    // Only base types beginning with G or M have their positions checked as well.
    const QString kind = state.Install.TipNB.left(1);
    if (kind != u"G" && kind != u"M")
        return true;

    const QString positionsPath = state.Base.File(schema::TableId::OPoz).str();
    {
        // The block closes this cursor before AddField is given the same file. If DED is already
        // there the check ends here, so the full binding below runs only just after the field was
        // added.
        WDbfFile::TablePtr positions = openTable(f, schema::TableId::OPoz, {});
        if (!positions)
            return false;
        if (positions->FindField("DED"))
            return true;
    }
    dbf::Table t;
    t.SetDatabaseName(QFileInfo(positionsPath).absolutePath());
    t.SetTableName(QFileInfo(positionsPath).fileName());
    if (!WSQL().AddField(t, QStringLiteral("DED"), QStringLiteral("8"), 1))
        return false;
    WDbfFile::TablePtr positions = openTable(f, schema::TableId::OPoz, QStringLiteral("TSTPR_IND"));
    // Zero bound tables is a valid outcome; -1 alone means failure.
    return positions && PrivTablesToOglavl(*positions, false) != -1;
}

bool TForm1Oglavl::CheckOglavlFormat(const QString& baseFolder, const QString& tipNB, bool checkFirst)
{
    if (checkFirst) {
        WDbfFile::TablePtr contents = openTable(m_form, schema::TableId::NTabl, {});
        if (!contents)
            return false;
        if (contents->FindField("TABL_PREF") || contents->FindField("TABLPREF_W"))
            return true;
    }
    const KnigaState& kniga = PartOf<KnigaState>(m_form);
    // With no converter set there is nothing to run, and the base is accepted in the format it
    // has.
    if (!kniga.ConvertContentsFormat)
        return true;
    // All or nothing: a failure puts the base back, which then opens in its
    // old format and is converted again at its next opening.
    return TWriteGuard::Run(PartOf<MainWindowState>(m_form).ProgramTitle, [&] {
        try {
            kniga.ConvertContentsFormat(baseFolder, tipNB);
        } catch (const EAbort&) {
            // Handlers are tried from top to bottom, so an abort leaves with its own type and
            // without the added message, while the others are turned into EBaseLocExcept.
            throw;
        } catch (const ELocException& e) {
            throw EBaseLocExcept(QStringLiteral("Преобразование формата оглавления не выполнено: ") + e.Message());
        } catch (const std::exception& e) {
            throw EBaseLocExcept(QStringLiteral("Преобразование формата оглавления не выполнено: ") +
                                 QString::fromLocal8Bit(e.what()));
        }
    });
}

int TForm1Oglavl::PrivTablesToOglavl(dbf::Table& positions, bool onlyUnbound)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    int bound = 0;
    // Without a contents file there is nothing to bind; the attempt to open it then decides
    // between 0 and -1.
    if (!state.Base.HasFolders() || !QFileInfo::exists(state.Base.File(schema::TableId::NTabl).str()))
        return openTable(m_form, schema::TableId::NTabl, {}) ? 0 : -1;
    // Run reports only on the write as a whole, so the failure to open a table comes out of the
    // lambda through this variable.
    bool opened = true;
    const bool wrote =
        TWriteGuard::Run(state.ProgramTitle, [&] { opened = bindTables(positions, onlyUnbound, bound); });
    if (!opened)
        return -1;
    if (!wrote)
        return -1;
    if (bound > 0 || !onlyUnbound)
        TWriteGuard::CountChange(state.ChangeCount);
    return bound;
}

bool TForm1Oglavl::bindTables(dbf::Table& positions, bool onlyUnbound, int& bound)
{
    TForm1& f = m_form;
    WDbfFile::TablePtr writer = openTable(f, schema::TableId::NTabl, QStringLiteral("TSTR_IND"));
    // A second cursor on the same table: allocate searches it by ID while the writer keeps its
    // place among the rows being bound.
    WDbfFile::TablePtr alloc = writer ? openTable(f, schema::TableId::NTabl, QStringLiteral("ID_IND")) : nullptr;
    if (!writer || !alloc)
        return false;
    dbf::Table& w = *writer;
    const QByteArray first = growth::Letter(0);

    // The base rows to bind, in TSTR_IND order, taken before any is written.
    std::vector<quint32> rows;
    for (w.First(); !w.Eof(); w.Next()) {
        // A row with either ID or DED filled counts as bound already.
        if (onlyUnbound && (!w.FieldByName("ID").IsNull() || !w.FieldByName("DED").IsNull()))
            continue;
        // Only the row with the first letter stands for a table; its continuation rows are reached
        // from it in the writing loop.
        if (kniga::chopBlanks(w.FieldByName("ROST").AsString()) != first)
            continue;
        rows.push_back(w.RecNo());
    }

    std::map<QByteArray, int> lowest;
    for (quint32 recNo : rows) {
        if (!w.GotoBookmark(dbf::Bookmark{recNo}))
            continue;
        const QByteArray vid = w.FieldByName("VID").AsString().trimmed();
        const QByteArray tip = w.FieldByName("TIP").AsString();
        const QByteArray sbor = WString::PadRight(w.FieldByName("SBOR").AsString(), 3);
        const QByteArray tabl = WString::PadRight(w.FieldByName("TABL").AsString(), 3);
        const QByteArray id = allocate(*alloc, tip, sbor, &lowest);
        if (id.isEmpty())
            break; // no identifier left: the rest stays unbound for a later binding
        // The parent is the collection itself: TIP "C" with SBOR "07 " gives the DED "C07".
        const QByteArray ded = tip + kniga::chopBlanks(sbor);
        const QByteArray kind = vid.isEmpty() ? kindFromName(rowName(w)) : QByteArray();
        std::set<QByteArray> released;
        // The base row is the one walked to; a row without a key (a node
        // already) has no continuation rows it could be told by.
        const bool keyless = tip.trimmed().isEmpty() && sbor.trimmed().isEmpty() && tabl.trimmed().isEmpty();
        for (int letter = 0; letter < growth::kLetterCount; ++letter) {
            // Letter 0 returns to the noted row by number, later letters are looked up by key, and
            // the first letter missing ends the name. All rows of a name receive the same ID and
            // DED.
            if (letter == 0 ? !w.GotoBookmark(dbf::Bookmark{recNo})
                            : keyless || !w.FindKey(tstrKey(w, tip, sbor, tabl, growth::Letter(letter))))
                break;
            if (letter == 0)
                ++bound;
            // The old identifier is noted before it is overwritten, so that its number can be
            // given out again below.
            released.insert(kniga::chopBlanks(w.FieldByName("ID").AsString()));
            w.Edit();
            w.FieldByName("ID").SetAsString(id);
            w.FieldByName("DED").SetAsString(ded);
            if (!kind.isEmpty()) {
                w.FieldByName("VID").SetAsString(kind);
                // Rows of kind T keep TIP, SBOR and TABL, because the positions look up their
                // table by that key further down.
                if (kind != "T") {
                    w.FieldByName("TIP").SetAsString({});
                    w.FieldByName("SBOR").SetAsString({});
                    w.FieldByName("TABL").SetAsString({});
                }
            }
            w.Post();
            // A node emptied of its key fields leaves the key; the next letter
            // is found by the key it had.
        }
        // Identifiers given up may be taken again, as a fresh probe would.
        for (const QByteArray& old : released) {
            for (auto& [prefix, low] : lowest) {
                if (!old.startsWith(prefix))
                    continue;
                bool ok = false;
                const int n = old.mid(prefix.size()).toInt(&ok);
                // Only a number in the form allocate writes is taken back: with prefix "AB" and
                // lowest 7, a released "AB3" lowers it to 3, while "AB03" changes nothing. The
                // digit test also matters for an empty prefix, which every identifier starts with.
                if (ok && n >= 1 && QByteArray::number(n) == old.mid(prefix.size()))
                    low = std::min(low, n);
            }
        }
    }

    // Positions to the nodes of their tables.
    TagScope tag(positions, QStringLiteral("TSTPR_IND"));
    std::vector<quint32> recNos;
    for (positions.First(); !positions.Eof(); positions.Next())
        if (!onlyUnbound || positions.FieldByName("DED").IsNull())
            recNos.push_back(positions.RecNo());
    QByteArray lastKey, lastId;
    for (quint32 r : recNos) {
        if (!positions.GotoBookmark(dbf::Bookmark{r}))
            continue;
        const QByteArray tip = positions.FieldByName("TIP").AsString();
        const QByteArray sbor = WString::PadRight(positions.FieldByName("SBOR").AsString(), 3);
        const QByteArray tabl = WString::PadRight(positions.FieldByName("TABL").AsString(), 3);
        const QByteArray key = tip + sbor + tabl;
        // Positions come in key order, so those of one table are neighbours and share one search.
        // The padding keeps the key from being empty, so the first position does search. A table
        // absent from the contents gives an empty DED.
        if (key != lastKey) {
            lastKey = key;
            lastId = w.FindKey(tstrKey(w, tip, sbor, tabl, first)) ? kniga::chopBlanks(w.FieldByName("ID").AsString())
                                                                   : QByteArray();
        }
        if (positions.FieldByName("DED").AsString() == lastId)
            continue;
        positions.Edit();
        positions.FieldByName("DED").SetAsString(lastId);
        positions.Post();
    }
    positions.First();
    return true;
}

bool TForm1Oglavl::RefreshPoryadok(dbf::Table& positions, const QByteArray& id)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Field* poryadok = positions.FindField("PORYADOK");
    // A table without these fields has no order to refresh, which counts as success.
    if (!positions.FindField("DED") || !poryadok)
        return true;
    const int width = poryadok->Def().width;
    // The keys of the node's positions, in key order.
    std::vector<QList<QByteArray>> keys;
    {
        TagScope tag(positions, QStringLiteral("DEDR_IND"));
        positions.SetRange({kniga::fieldKey(positions, "DED", id), state.RowLetterFirst},
                           {kniga::fieldKey(positions, "DED", id), state.RowLetterFirst});
        for (positions.First(); !positions.Eof(); positions.Next()) {
            QList<QByteArray> k;
            for (const char* name : {"TIP", "SBOR", "TABL", "POZ"})
                k.append(kniga::fieldKey(positions, name, positions.FieldByName(name).AsString()));
            keys.push_back(std::move(k));
        }
        positions.CancelRange();
    }
    // The rows came in the order of DEDR_IND; the numbers are to follow TIP, SBOR, TABL and POZ
    // instead.
    std::sort(keys.begin(), keys.end());
    bool changed = false;
    const bool wrote = TWriteGuard::Run(state.ProgramTitle, [&] {
        TagScope tag(positions, QStringLiteral("TSTPR_IND"));
        for (size_t k = 0; k < keys.size(); ++k) {
            // Zeros on the left make text order agree with number order: in a field 6 wide the
            // twelfth position gets "000012".
            const QByteArray number = QByteArray::number(qlonglong(k + 1)).rightJustified(width, '0');
            std::vector<quint32> recNos;
            // Every row of the position: names run on past "Я" to "я".
            positions.SetRange(keys[k] + QList<QByteArray>{state.RowLetterFirst},
                               keys[k] + QList<QByteArray>{growth::Letter(growth::kLetterCount - 1)});
            for (positions.First(); !positions.Eof(); positions.Next())
                if (positions.FieldByName("PORYADOK").AsString() != number)
                    recNos.push_back(positions.RecNo());
            positions.CancelRange();
            for (quint32 r : recNos) {
                positions.GotoBookmark(dbf::Bookmark{r});
                positions.Edit();
                positions.FieldByName("PORYADOK").SetAsString(number);
                positions.Post();
                changed = true;
            }
        }
    });
    // When every row already had its number nothing was written, and the change count stays as it
    // is.
    if (wrote && changed)
        TWriteGuard::CountChange(state.ChangeCount);
    return wrote;
}

QByteArray TForm1Oglavl::PackOrdinal(int number, int width) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The text is twice as wide as the field before Upacks_u takes it: width 3 and number 42 give
    // four blanks and "42". Without the common DLL this text is returned as it is.
    const QByteArray text = QByteArray::number(number).rightJustified(2 * width, ' ');
    return state.CommonDll ? state.CommonDll->Upacks_u(text) : text;
}

int TForm1Oglavl::WriteOrdinalNumbers(dbf::Table& positions, const std::vector<QByteArray>& nodes, int start,
                                      const std::function<void(dbf::Table&)>& copyAttributes)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!positions.FindField("DED") || !positions.FindField("NP0") || start < 0 || start > kMaxOrdinal)
        return -1;
    const int width = positions.FieldByName("NP0").Def().width;
    int n = start;
    int written = 0;
    m_ordinalsStopped = false;
    const bool wrote = TWriteGuard::Run(state.ProgramTitle, [&] {
        TagScope tag(positions, QStringLiteral("DEDRPR_IND"));
        for (const QByteArray& node : nodes) {
            const QByteArray ded = kniga::fieldKey(positions, "DED", node);
            std::vector<quint32> recNos;
            // The last key part runs from empty to six 0xFF bytes, so the range takes in the
            // node's first-letter rows whatever their order value.
            positions.SetRange({ded, state.RowLetterFirst, QByteArray()},
                               {ded, state.RowLetterFirst, QByteArray(6, char(0xFF))});
            for (positions.First(); !positions.Eof(); positions.Next())
                recNos.push_back(positions.RecNo());
            positions.CancelRange();
            for (quint32 r : recNos) {
                // Tested before the row is touched. The return leaves only the lambda, so numbers
                // already written stay, and m_ordinalsStopped records that the run ended early.
                if (n > kMaxOrdinal) {
                    m_ordinalsStopped = true;
                    return;
                }
                positions.GotoBookmark(dbf::Bookmark{r});
                positions.Edit();
                positions.FieldByName("NP0").SetAsString(PackOrdinal(n, width));
                positions.Post();
                // Called after Post, with the numbered row still current.
                if (copyAttributes)
                    copyAttributes(positions);
                // Numbering runs on across nodes: from 10, nodes of three and two positions get 10
                // to 12 and 13 to 14, and the result is 5.
                ++n;
                ++written;
            }
        }
    });
    if (!wrote)
        return -1;
    if (written > 0)
        TWriteGuard::CountChange(state.ChangeCount);
    return written;
}

QString TForm1Oglavl::GetOglavlPath(const QByteArray& id, dbf::Table* contents)
{
    if (id.isEmpty())
        return {};
    WDbfFile::TablePtr own;
    if (!contents) {
        own = openTable(m_form, schema::TableId::NTabl, QStringLiteral("IDR_IND"));
        if (!own)
            return {};
        contents = own.get();
    }
    try {
        TagScope tag(*contents, QStringLiteral("IDR_IND"));
        QStringList levels;
        std::set<QByteArray> passed;
        QByteArray node = kniga::chopBlanks(id);
        // Two stops keep a chain of parents that closes on itself from looping: a node met before
        // fails the insert, and 32 levels are the limit.
        while (levels.size() < 32 && passed.insert(node).second) {
            const ContinuedName name = ReadContinuedName(*contents, {kniga::fieldKey(*contents, "ID", node)});
            // A missing node ends the climb, but the levels read so far are kept and form the
            // path.
            if (!name.Found)
                break;
            levels.append(name.Text);
            // The cursor stays on the last row of the name.
            node = kniga::chopBlanks(contents->FieldByName("DED").AsString());
            if (node.isEmpty() || WKnigaID::IsCategoryKey(node))
                break;
        }
        // Levels were gathered from the node upwards: "Б" and then its parent "А" come out as "А
        // -> Б".
        std::reverse(levels.begin(), levels.end());
        return levels.join(QStringLiteral(" -> "));
    } catch (const dbf::DbfError&) {
        // A table error gives an empty path, the same answer as for an unknown node.
        return {};
    }
}
