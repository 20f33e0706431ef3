/*
 * Reads and edits the resource correspondence file, whose records pair an old code with a new one.
 * Open adds missing mark fields, opens the table and the source base and subscribes to changes;
 * readOrder lists the record numbers in the order of the active tag, and RowAt builds a row's
 * cells from its record and caches them. Edits, fills and priorities write inside `run`; a change
 * notice for the file rereads the order and then calls `changed`. The table and the source base
 * each have one cursor shared by many methods, so code returns to a record by number and looks a
 * key up before reading it.
 */
#include "correspondence/SootResursTable.h"

#include "basefiles/TForm1Lookups.h"
#include "contents/NameCompare.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TRestructDbfTable.h"
#include "core/TypedNumber.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "correspondence/Priority.h"
#include "correspondence/UnitMatch.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PositionServices.h"
#include "positions/TForm1PozNames.h"
#include "priceimport/SootFileList.h"
#include "priceimport/TForm1FileSoot.h"
#include "regions/ProtocolFile.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <set>
#include <unordered_map>

const QString SootResursTable::kCaption = QStringLiteral("Файл соответствия ресурсов");

namespace {

// The order TIP, SBOR, TABL, POZ is shared by keyOf and by the value arrays in appendPair and
// SetKod, which fill these fields by index; changing it in one place would put code parts into the
// wrong fields.
const char* const kOld[] = {"TIP_OLD", "SBOR_OLD", "TABL_OLD", "POZ_OLD"};
const char* const kNew[] = {"TIP", "SBOR", "TABL", "POZ"};
// The index is the sort number taken by SetSort: 0 old code, 1 new code, 2 user, 3 status, 4 time
// stamp. Each name has to exist in tagDefinitions, since SetSort activates the tag by name.
const char* const kTags[] = {"TSTPOLDIND", "TSTP_IND", "USER_IND", "STAT_IND", "DTTM_IND"};

QList<WDbfFile::IndexDefinition> tagDefinitions()
{
    return {
        {QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
        {QStringLiteral("TSTPOLDIND"), QStringLiteral("TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"), QStringLiteral("TIP_OLD")},
        {QStringLiteral("USER_IND"), QStringLiteral("USERNAME"), QStringLiteral("USERNAME")},
        {QStringLiteral("STAT_IND"), QStringLiteral("STATUS"), QStringLiteral("STATUS")},
        {QStringLiteral("DTTM_IND"), QStringLiteral("DATETIME"), QStringLiteral("DATETIME")}};
}

// Reads the record the table stands on, so the caller positions it first. FillByNames also passes
// kNew for the positions table, whose code fields have the same names.
PositionKey keyOf(dbf::Table& t, const char* const fields[4])
{
    return PositionKey(t.FieldByName(fields[0]).Bytes(), t.FieldByName(fields[1]).Bytes(),
                       t.FieldByName(fields[2]).Bytes(), t.FieldByName(fields[3]).Bytes());
}

// Value 5 of the price record of the base's current position; 0 for none.
long double currentPrice(WNormBase& base)
{
    WNormBase::CenaArray values;
    ClearCenaValues(values);
    long double nr = 0, sp = 0;
    QString t1, t2, t3, t4;
    base.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
    const long double p = values[WNormBase::kCena1];
    // Anything below 1e-10, negative values included, counts as no price.
    return p < 1e-10L ? 0 : p;
}

// Keeps blanks at the start, so two names that differ only in a leading blank still count as
// different where readRow compares them.
QString trimmedRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// "20240305143009" as "05-03-2024 14:30:09"; an empty stamp as one blank.
QString stampText(const QString& s)
{
    if (s.trimmed().isEmpty())
        return QStringLiteral(" ");
    // Cut by fixed positions without a length check. A stamp holding the date alone, "20240305",
    // gives "05-03-2024 ::", because mid() past the end is empty.
    return s.mid(6, 2) + u'-' + s.mid(4, 2) + u'-' + s.mid(0, 4) + u' ' + s.mid(8, 2) + u':' + s.mid(10, 2) + u':' +
           s.mid(12, 2);
}

// Cancel and No both come back as false, so callers treat them alike.
bool yes(const QString& text)
{
    return ui::messageBox(text, SootResursTable::kCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                          true) == ui::MsgResult::Yes;
}

// A source resource the fills take: of a kind ticked, and no abstract
// material Сxxx-9xxx when those are left out.
bool fillTakes(const QString& code, const CompareNameParams& o, const QString& tipNB)
{
    const bool material = WResurs::IsMaterial(code), machine = WResurs::IsMashina(code), labour = WResurs::IsTrud(code);
    // A code of none of the three kinds is refused even with all kinds ticked. With only
    // `material` ticked, a machine or labour code stops here and a material goes on to the test
    // for abstract materials.
    if ((!material && !machine && !labour) || (material && !o.material) || (machine && !o.mashine) ||
        (labour && !o.zatratyTruda))
        return false;
    return !(material && o.cxxx9xxx && WResurs::IsGesnMaterial9(code, tipNB));
}

} // namespace

// Appends one pair to the open table with the current time and user, leaving STATUS unset. It
// starts no command of its own, so it is called inside `run`; the sets of known codes that the
// fills keep are for the caller to update.
void SootResursTable::appendPair(const PositionKey& from, const PositionKey& to, long double koef)
{
    const TCommonDLL& dll = *PartOf<MainWindowState>(m_form).CommonDll;
    m_table->Append();
    const QByteArray olds[] = {from.tip, from.sbor, from.tabl, from.poz};
    const QByteArray news[] = {to.tip, to.sbor, to.tabl, to.poz};
    for (int f = 0; f < 4; ++f) {
        m_table->FieldByName(kOld[f]).SetAsString(olds[f]);
        m_table->FieldByName(kNew[f]).SetAsString(news[f]);
    }
    m_table->FieldByName("DA_NET").SetAsText(QStringLiteral("*"));
    dbf::Field& kv = m_table->FieldByName("KV_");
    kv.SetAsString(soot::PackKoef(dll, koef, kv.Size()));
    m_table->FieldByName("DATETIME").SetAsText(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    dbf::Field& user = m_table->FieldByName("USERNAME");
    // Cut to the field's size: a name longer than USERNAME loses its end.
    user.SetAsText(m_userName.left(user.Size()));
    m_table->Post();
}

SootResursTable::SootResursTable(TForm1& form, QString userName) : m_form(form), m_userName(std::move(userName)) {}

SootResursTable::~SootResursTable()
{
    close();
}

// Can be called repeatedly or before Open, since each pointer is tested; Open itself begins with
// it and also uses it when the source base fails to open. The subscription goes first, so that no
// notice leads into readOrder while the table is being closed.
void SootResursTable::close()
{
    m_notices = Subscription();
    if (m_table)
        WDbfFile().Close(m_table);
    m_table.reset();
    if (m_sourceBase)
        m_sourceBase->Close();
    m_sourceBase.reset();
    dropOpenBase();
    m_order.clear();
    m_cache.clear();
}

// The writes to the table in this class pass through here. The folder comes from m_path, which
// Open therefore sets before it may have to add fields.
bool SootResursTable::run(const QString& caption, const std::function<void()>& writes)
{
    return TForm1FileSoot(m_form).RunSootWrite(QFileInfo(m_path).absolutePath(), caption, writes);
}

bool SootResursTable::Open(const QString& path, bool reverse, const MainWindowState::stInstall& source,
                           const RegionState::sRayon& sourceRayon, int sort)
{
    close();
    m_path = path;
    m_reverse = reverse;
    m_source = source;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    {
        // The structure is examined through a handle of its own, closed before Restruct works on
        // the same file. A file that has both mark fields passes without a write. If the fields
        // cannot be added, Open ends here with no table held.
        WDbfFile::TablePtr probe;
        if (!WDbfFile().Open(probe, path, 1))
            return false;
        const bool lacks = !probe->FindField(QLatin1String("PRT_OLD")) || !probe->FindField(QLatin1String("PRT"));
        QStringList missing;
        for (const char* f : {"PRT_OLD", "PRT"})
            if (!probe->FindField(QLatin1String(f)))
                missing << QString::fromLatin1(f);
        WDbfFile().Close(probe);
        if (lacks && !run(kCaption, [&] {
                TRestructDbfTable restruct;
                restruct.SetTable(path);
                for (const QString& f : missing)
                    restruct.AddField(f, 0, 1);
                restruct.Restruct();
            }))
            return false;
    }
    if (!WDbfFile().OpenEx(m_table, path, 1, true, tagDefinitions(), QStringLiteral("TSTPOLDIND")))
        return false;
    m_hasPrt = m_table->FindField(QLatin1String("PRT_OLD")) != nullptr;
    // Change notices are searched by this canonical path, so it does not matter how the path given
    // to Open was spelled.
    m_canonical = QFileInfo(path).canonicalFilePath();

    m_sourceBase = std::make_unique<WNormBase>(m_form);
    m_sourceBase->SetPath(source.PathNB, source.TipNB, source.PathDop);
    m_sourceBase->SetRayon(sourceRayon.RAYON, sourceRayon.RAYON_X, sourceRayon.POYAS, QString());
    if (!m_sourceBase->Open()) {
        close();
        return false;
    }
    // These four flags, with the type of the base, decide how a code is printed. They are read
    // once here because kodOf needs them for each row it prints.
    const QString sourceFolder = StoredPath::resolve(source.PathNB);
    m_sourceRemont = TForm1PositionServices::ReadNBKodRemontSbornik(sourceFolder) != 0;
    m_source2022 = TForm1PositionServices::ReadNBKodPerevozki2022(sourceFolder) != 0;
    m_openRemont = TForm1PositionServices::ReadNBKodRemontSbornik(state.Base.BaseFolder().str()) != 0;
    m_open2022 = TForm1PositionServices::ReadNBKodPerevozki2022(state.Base.BaseFolder().str()) != 0;

    // Notices about other files are ignored. The order is reread before `changed` is called, so
    // the listener already sees the new rows. Open itself does not call `changed`; its caller
    // reads the rows after it returns.
    m_notices = dbf::subscribeChanges([this](const dbf::ChangeNotice& n) {
        if (!m_table || !n.find(m_canonical))
            return;
        readOrder();
        if (changed)
            changed();
    });
    m_sort = -1;
    SetSort(sort);
    return true;
}

QString SootResursTable::SourceBaseName() const
{
    return m_source.NameNB;
}

QString SootResursTable::OpenBaseName() const
{
    return PartOf<MainWindowState>(m_form).Install.NameNB;
}

// A number outside 0 to 4 falls back to 0: 7 gives TSTPOLDIND. Row numbers mean other records
// after this, so a caller that wants to stay on a record keeps its record number and asks
// RowOfRecord for the new row. The table must be open.
void SootResursTable::SetSort(int sort)
{
    if (sort < 0 || sort > 4)
        sort = 0;
    m_sort = sort;
    m_table->SetIndexName(QString::fromLatin1(kTags[sort]));
    readOrder();
}

// Walks the whole table by the active tag and leaves the cursor at the end. Clearing the cache
// ends the life of references handed out by RowAt, and a row number kept from before may now stand
// for another record.
void SootResursTable::readOrder()
{
    m_cache.clear();
    m_order.clear();
    m_table->Refresh();
    for (m_table->First(); !m_table->Eof(); m_table->Next())
        m_order.push_back(m_table->RecNo());
}

// A linear search through the present order; -1 tells that the record is no longer listed, for
// example after its deletion.
int SootResursTable::RowOfRecord(quint32 recNo) const
{
    for (size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i] == recNo)
            return int(i);
    return -1;
}

// The range is tested before m_order is indexed, so a row of -1 or one past the end gives false
// and leaves the cursor where it was.
bool SootResursTable::gotoRow(int row)
{
    return row >= 0 && row < Count() && m_table->GotoBookmark(dbf::Bookmark{m_order[size_t(row)]});
}

// The two flags are independent: `oldSide` picks the fields of the current record, `sourceBase`
// picks the base type and the flags by which the code is printed.
QString SootResursTable::kodOf(bool oldSide, bool sourceBase) const
{
    const PositionKey key = keyOf(*m_table, oldSide ? kOld : kNew);
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (sourceBase)
        return TForm1KodNormativa(m_form)
            .MakeKodNormativaNB(key, m_source.TipNB, m_sourceRemont, m_source2022)
            .trimmed();
    return TForm1KodNormativa(m_form).MakeKodNormativaNB(key, state.Install.TipNB, m_openRemont, m_open2022).trimmed();
}

// Builds the cells from the record the table stands on; RowAt moves there first. m_reverse swaps
// which code is looked up for names and units, while columns 0 and 3 keep showing the old and the
// new code. Both bases are searched for a row, which is why the result is cached.
SootResursTable::Row SootResursTable::readRow()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table& t = *m_table;
    Row r;
    const PositionKey oldKey = keyOf(t, kOld), newKey = keyOf(t, kNew);
    const PositionKey& sourceKey = m_reverse ? newKey : oldKey;
    const PositionKey& openKey = m_reverse ? oldKey : newKey;

    // The source side: name and unit of the source-code fields.
    QString sourceName, sourceUnit;
    // Name and unit are taken before the search for oldKey further down, because that search moves
    // the source base to another position when m_reverse is set. A key that is not found leaves
    // both texts empty.
    if (m_sourceBase->FindPoz(sourceKey)) {
        sourceName = trimmedRight(m_sourceBase->GetNamePoz());
        sourceUnit = m_sourceBase->GetEdIzmPoz();
    }
    QByteArray kei;
    bool found = false;
    const QString openName = trimmedRight(TForm1Lookups(m_form).GetPositionNaim(openKey, kei, found));
    const QString openUnit = TForm1PozNames(m_form).GetEdIzmPoz(openKey);

    const bool oldFound = m_sourceBase->FindPoz(oldKey);
    const bool newFound = TForm1PozNames(m_form).FindPozInOPoz2(newKey);
    r.cells[0].text = kodOf(true, true);
    r.cells[3].text = kodOf(false, false);
    r.cells[0].red = !oldFound;
    // Red and pink exclude each other: a code missing from the source base is red, a code found
    // there is pink when it prints differently from the new code.
    r.cells[0].pink = oldFound && r.cells[0].text != r.cells[3].text;
    r.cells[3].red = !newFound;
    // FindField gives null for a missing field, and the cell then keeps its plain font.
    if (const dbf::Field* f = t.FindField(QLatin1String("PRT_OLD")))
        r.cells[0].bold = f->Bytes() == "*";
    if (const dbf::Field* f = t.FindField(QLatin1String("PRT")))
        r.cells[3].bold = f->Bytes() == "*";
    r.cells[1].text = sourceName;
    r.cells[2].text = sourceUnit;
    r.cells[4].text = openName;
    r.cells[5].text = openUnit;
    r.cells[1].pink = r.cells[1].text != r.cells[4].text;
    r.cells[2].pink = r.cells[2].text != r.cells[5].text;
    r.cells[6].text = soot::KoefText(*state.CommonDll, t.FieldByName("KV_").Bytes(), t.FieldByName("KV_").Size());
    // A status other than the three below leaves the cell empty and the colour at its default.
    const QString status = t.FieldByName("STATUS").AsText();
    if (status == u"К") {
        r.cells[7].text = QStringLiteral("Пропущен");
        r.status = StatusColour::Red;
    } else if (status == u"R") {
        r.cells[7].text = QStringLiteral("Заменен");
        r.status = StatusColour::Green;
    } else if (status == u"N") {
        r.cells[7].text = QStringLiteral("Не заменен");
        r.status = StatusColour::Blue;
    }
    r.cells[8].text = t.FieldByName("USERNAME").AsText();
    // The user name "база" is what makes a base record, and DeleteRow refuses rows by this flag.
    r.baseRecord = r.cells[8].text.trimmed() == u"база";
    r.cells[8].red = !r.baseRecord;
    r.cells[9].text = stampText(t.FieldByName("DATETIME").AsText());
    r.sourceName = sourceName;
    r.openName = openName;
    return r;
}

// The row must lie within 0 to Count() - 1; it is not tested here. The cache is keyed by record
// number. The reference holds until readOrder next clears the cache, so it should not be kept
// across a write or a change of sort.
const SootResursTable::Row& SootResursTable::RowAt(int row)
{
    const quint32 rec = m_order[size_t(row)];
    if (const auto it = m_cache.find(rec); it != m_cache.end())
        return it->second;
    m_table->GotoBookmark(dbf::Bookmark{rec});
    return m_cache.emplace(rec, readRow()).first->second;
}

// Columns 8 and 9 have cells, but here they give an empty text, so the user and the time stamp
// cannot be searched.
QString SootResursTable::SearchText(int row, int column)
{
    if (column < 0 || column > 7)
        return {};
    return RowAt(row).cells[size_t(column)].text;
}

// Starts on the row after `from`, so -1 takes in row 0, and stops at the last row without
// wrapping. A soft search for "бетон" finds "Смесь бетонная", an exact one does not; an empty
// pattern matches empty texts alone. Rows passed over are read through RowAt, so the first search
// over a large file can be slow and later ones use the cache.
int SootResursTable::Find(int from, int column, const QString& pattern, bool soft)
{
    const QString p = pattern.toLower();
    for (int row = from + 1; row < Count(); ++row) {
        const QString text = SearchText(row, column).toLower();
        if (soft ? ((text.isEmpty() && p.isEmpty()) || (!p.isEmpty() && text.contains(p))) : text == p)
            return row;
    }
    return -1;
}

bool SootResursTable::SetKoef(int row, const QString& typed)
{
    if (!gotoRow(row))
        return false;
    const int width = m_table->FieldByName("KV_").Size();
    TypedNumber rule = TypedNumber::Packed(QStringLiteral("Коэф-т приведения"), width);
    long double value = 0;
    if (RefusedTypedNumber(kCaption, [&] { value = rule.Value(typed); }))
        return false;
    // Tested on the parsed value, so zero is refused however it was typed.
    if (value == 0) {
        ui::messageBox(QStringLiteral("Коэффициент приведения не может быть равен 0."), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // Taken out of m_order before the command. The lambda goes back to the record by its number
    // and depends neither on the row order nor on the cursor, both of which readOrder changes.
    const quint32 rec = m_order[size_t(row)];
    const TCommonDLL& dll = *PartOf<MainWindowState>(m_form).CommonDll;
    return run(QStringLiteral("Ввод значения"), [&] {
        m_table->GotoBookmark(dbf::Bookmark{rec});
        m_table->Edit();
        m_table->FieldByName("KV_").SetAsString(soot::PackKoef(dll, value, width));
        m_table->Post();
    });
}

// Replaces the code on one side of a pair. The typed text is split by the rules of the base that
// side belongs to, the source base for the old code and the open base for the new one, with 'G'
// for an empty type. Text that cannot be split gives false before anything is written. Whether the
// base holds the new code is not tested here; readRow shows that in red.
bool SootResursTable::SetKod(int row, bool oldSide, const QString& kod)
{
    if (!gotoRow(row))
        return false;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString type = oldSide ? m_source.TipNB : state.Install.TipNB;
    const char kind = type.isEmpty() ? 'G' : type.at(0).toLatin1();
    ClGetKod::Parts parts;
    if (!ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(kod.trimmed(), kind, false, parts))
        return false;
    const quint32 rec = m_order[size_t(row)];
    const char* const* fields = oldSide ? kOld : kNew;
    return run(QStringLiteral("Изменить"), [&] {
        m_table->GotoBookmark(dbf::Bookmark{rec});
        m_table->Edit();
        const QByteArray values[] = {parts.tip, parts.sbor, parts.tabl, parts.poz};
        for (int i = 0; i < 4; ++i)
            m_table->FieldByName(fields[i]).SetAsString(values[i]);
        m_table->FieldByName("DATETIME")
            .SetAsText(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
        // This is the field readRow tests for a base record, so the name written here decides
        // whether DeleteRow accepts the row later.
        dbf::Field& user = m_table->FieldByName("USERNAME");
        user.SetAsText(m_userName.left(user.Size()));
        m_table->Post();
    });
}

bool SootResursTable::DeleteRow(int row)
{
    if (row < 0 || row >= Count())
        return false;
    // Asked before the confirmation, so the user is not questioned about a row that cannot go.
    if (RowAt(row).baseRecord) {
        ui::messageBox(QStringLiteral("Нельзя удалить базовую запись!"), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return false;
    }
    if (!yes(QStringLiteral("Удалить запись?")))
        return false;
    const quint32 rec = m_order[size_t(row)];
    return run(QStringLiteral("Удалить"), [&] {
        // A record that cannot be reached aborts the command; otherwise Delete would hit whatever
        // record the cursor stood on.
        if (!m_table->GotoBookmark(dbf::Bookmark{rec}))
            throw EAbort();
        m_table->Delete();
    });
}

bool SootResursTable::ClearStatus()
{
    if (!yes(QStringLiteral("Очистить поле \"Статус\"")))
        return false;
    return run(QStringLiteral("Очистить поле \"Статус\""), [&] {
        m_table->DisableControls();
        for (m_table->First(); !m_table->Eof(); m_table->Next()) {
            // Rows with a blank status are passed over and not posted. For the others STATUS alone
            // changes: user and time stamp stay, so a base record remains one.
            if (m_table->FieldByName("STATUS").Bytes().trimmed().isEmpty())
                continue;
            m_table->Edit();
            m_table->FieldByName("STATUS").SetAsText(QString());
            m_table->Post();
        }
        m_table->EnableControls();
    });
}

// Makes two passes, old codes against the source base and new codes against the open base, each
// numbering its lines from 1. The result tells whether the protocol was written; `found` tells
// whether a code was missing and is set before the writing, so it holds even when that fails. The
// cursor is not put back, as the other methods position the table themselves.
bool SootResursTable::CheckKodInNB(const QString& protocolPath, bool& found)
{
    found = false;
    // The lines are made first and written in one go: a protocol that cannot
    // be written is never left half.
    QStringList source, open;
    int n = 0;
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        if (!m_sourceBase->FindPoz(keyOf(*m_table, kOld)))
            source << QStringLiteral("%1: %2 не найден в НБ %3").arg(++n).arg(kodOf(true, true), SourceBaseName());
    }
    n = 0;
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        if (!TForm1PozNames(m_form).FindPozInOPoz2(keyOf(*m_table, kNew)))
            open << QStringLiteral("%1: %2 не найден в НБ %3").arg(++n).arg(kodOf(false, false), OpenBaseName());
    }
    found = !source.isEmpty() || !open.isEmpty();
    QString text;
    for (const QString& l : source)
        text += l + QStringLiteral("\r\n");
    // The heading of the first part is written by NewProtocolFile below; the second part gets its
    // heading here, inside the text.
    text += QStringLiteral("\r\n\r\n\r\nПротокол проверки наличия кодов в НБ ") + OpenBaseName() +
            QStringLiteral("\r\n\r\n");
    for (const QString& l : open)
        text += l + QStringLiteral("\r\n");
    QFile file(protocolPath);
    bool written =
        NewProtocolFile(file, QStringLiteral("Протокол проверки наличия кодов в НБ ") + SourceBaseName(), true);
    if (written) {
        const QByteArray bytes = CodePage::toAnsi(text);
        // A short write counts as a failure, as does a failed flush. The file is closed before the
        // incomplete protocol is removed, since Windows does not delete a file that is still open
        // in the usual way.
        written = file.write(bytes) == bytes.size() && file.flush();
        file.close();
        if (!written)
            QFile::remove(protocolPath);
    }
    if (!written)
        ui::messageBox(QStringLiteral("Не удалось записать протокол: ") + protocolPath, kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Error, 1, true);
    return written;
}

// Goes through the source base and pairs a code with itself when the open base holds the same key
// and the file does not know it yet. Pairs whose units (and names, if chosen) agree are appended
// without a question; the others go to `ask`, which can accept, skip or abort and may change the
// coefficient.
SootResursTable::FillResult SootResursTable::FillByCodes(const CompareNameParams& o, const soot::EIexTable& units,
                                                         const std::function<FillAnswer(FillPair&)>& ask)
{
    FillResult result;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // One comparable string per code. Padding keeps the borders between parts: sbor "1" with tabl
    // "12" gives "1  12 ", sbor "11" with tabl "2" gives "11 2  ", while unpadded both would read
    // "112". It also makes values stored with and without trailing blanks equal.
    auto joined = [](const PositionKey& k) {
        return k.tip.left(1) + k.sbor.leftJustified(3, ' ') + k.tabl.leftJustified(3, ' ') +
               k.poz.leftJustified(3, ' ');
    };
    std::set<QByteArray> olds, news;
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        olds.insert(joined(keyOf(*m_table, kOld)));
        news.insert(joined(keyOf(*m_table, kNew)));
    }
    NameCompareOptions names;
    names.bUpper = o.ignoreCase;
    names.bNoSpaces = o.ignoreBlanks;
    names.bNoPunct = o.ignorePunct;
    names.bLatinToCyr = o.latinToCyr;
    const QString caption = QStringLiteral("Дополнить файл соответствия по кодам");
    int appended = 0;
    bool aborted = false;
    const bool written = run(caption, [&] {
        // Set again inside the lambda, so the counts belong to the run that wrote the records.
        appended = 0;
        aborted = false;
        const quint32 n = m_sourceBase->FirstPoz();
        m_sourceBase->GoFirstPoz();
        // The first pass uses the position GoFirstPoz stands on; later passes move with NextPoz,
        // which may end the loop before n. The source base's cursor drives the loop, so the body
        // must not search in that base.
        for (quint32 i = 0; i < n && (i == 0 || m_sourceBase->NextPoz()); ++i) {
            const PositionKey key = m_sourceBase->CurrentKey();
            const QString code = m_sourceBase->GetKodPoz().trimmed();
            if (!fillTakes(code, o, m_source.TipNB))
                continue;
            const QByteArray k = joined(key);
            // The new pair would have this key on both sides, so a code already recorded on either
            // side is passed over.
            if (olds.count(k) || news.count(k))
                continue;
            if (!TForm1PozNames(m_form).FindPozInOPoz2(key))
                continue;
            FillPair pair;
            pair.sourceKod = code;
            pair.sourceUnit = m_sourceBase->GetEdIzmPoz();
            pair.sourceNaim = trimmedRight(m_sourceBase->GetNamePoz());
            pair.kod = TForm1KodNormativa(m_form)
                           .MakeKodNormativaNB(key, state.Install.TipNB, m_openRemont, m_open2022)
                           .trimmed();
            QByteArray kei;
            bool found = false;
            pair.naim = trimmedRight(TForm1Lookups(m_form).GetPositionNaim(key, kei, found));
            pair.unit = TForm1PozNames(m_form).GetEdIzmPoz(key);
            // With compareName the units may match through the table of units and the names must
            // agree as well. Without it the unit texts alone count, apart from case and outer
            // blanks, and different names raise no question.
            const bool agree =
                o.compareName ? units.Same(pair.unit, pair.sourceUnit) && IsSameNaim(pair.naim, pair.sourceNaim, names)
                              : pair.unit.toLower().trimmed() == pair.sourceUnit.toLower().trimmed();
            if (!agree) {
                pair.sourcePrice = currentPrice(*m_sourceBase);
                // Read through a separate base object, so the source base keeps its place in the
                // loop.
                pair.price = openPrice(key);
                const FillAnswer answer = ask(pair);
                if (answer == FillAnswer::Abort) {
                    // Leaves by break and not by an exception: pairs appended before the abort
                    // stay and are counted.
                    aborted = true;
                    break;
                }
                if (answer == FillAnswer::Skip)
                    continue;
            }
            // The coefficient is taken after `ask`, so a value changed there is the one stored.
            appendPair(key, key, pair.koef);
            // Keeps a key that turns up again in the source base from being appended a second
            // time.
            olds.insert(k);
            ++appended;
        }
    });
    // openPrice may have opened this base for a question; it is closed here rather than kept until
    // the next fill.
    dropOpenBase();
    result.written = written;
    result.appended = written ? appended : 0;
    result.aborted = aborted;
    return result;
}

// Pairs positions by name where FillByCodes goes by code. It indexes the open base's names, then
// the codes already in the file, then walks the source base and looks its names up. A source code
// that already has a different partner is left alone and reported in the protocol. `written`
// speaks of the table; a protocol that fails at the end is told by a message alone.
SootResursTable::NameFillResult SootResursTable::FillByNames(const CompareNameParams& o, const QString& protocolPath,
                                                             ui::Feedback& progress,
                                                             const std::function<FillAnswer(FillPair&)>& ask)
{
    NameFillResult result;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    NameCompareOptions names;
    names.bUpper = o.ignoreCase;
    names.bNoSpaces = o.ignoreBlanks;
    names.bNoPunct = o.ignorePunct;
    names.bLatinToCyr = o.latinToCyr;
    auto joined = [](const PositionKey& k) {
        return k.tip.left(1) + k.sbor.leftJustified(3, ' ') + k.tabl.leftJustified(3, ' ') +
               k.poz.leftJustified(3, ' ');
    };
    auto openKod = [&](const PositionKey& k) {
        return TForm1KodNormativa(m_form)
            .MakeKodNormativaNB(k, state.Install.TipNB, m_openRemont, m_open2022)
            .trimmed();
    };

    // The base rows of the open base in the positions' order, by normalised name.
    struct Entry {
        PositionKey key;
        QString naim;
    };
    std::vector<Entry> list;
    std::unordered_map<QString, std::vector<size_t>> byName;
    {
        WDbfFile::TablePtr positions;
        OpenBase::Options opts;
        opts.index = QStringLiteral("TSTPR_IND");
        if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), opts)) {
            result.written = false;
            return result;
        }
        const QByteArray baseRow = CodePage::toOem(u"А");
        for (positions->First(); !positions->Eof(); positions->Next()) {
            if (positions->FieldByName("ROST").Bytes() != baseRow)
                continue;
            Entry e;
            e.key = keyOf(*positions, kNew);
            QByteArray kei;
            bool found = false;
            e.naim = trimmedRight(TForm1Lookups(m_form).GetPositionNaim(e.key, kei, found));
            // Several positions can share one normalised name, so the map holds indexes into
            // `list`, in the order of the positions. Source names must be prepared with the same
            // options, or equal names would miss each other.
            byName[PrepareNameForCompare(e.naim, names)].push_back(list.size());
            list.push_back(std::move(e));
        }
        WDbfFile().Close(positions);
    }

    // The table's codes: each old code with the new code of its first record, and the new codes.
    std::unordered_map<QByteArray, PositionKey> olds;
    std::set<QByteArray> news;
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        olds.emplace(joined(keyOf(*m_table, kOld)), keyOf(*m_table, kNew));
        news.insert(joined(keyOf(*m_table, kNew)));
    }

    const QString heading = QStringLiteral("Протокол дополнения файла соответствия ресурсов по наименованиям\r\n") +
                            QStringLiteral("текущей НБ ") + OpenBaseName().trimmed() + QStringLiteral("\r\n") +
                            QStringLiteral("по исходной НБ ") + SourceBaseName().trimmed() + QStringLiteral("\r\n");
    QFile protocol(protocolPath);
    // Created before the command starts: if the protocol cannot be made, the table has not been
    // touched.
    if (!NewProtocolFile(protocol, heading, true)) {
        ui::messageBox(QStringLiteral("Не удалось создать протокол: ") + protocolPath, kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Error, 1, true);
        result.written = false;
        return result;
    }

    int appended = 0;
    bool stopped = false;
    QStringList conflicts;
    const bool written = run(QStringLiteral("Дополнить файл соответствия по наименованиям"), [&] {
        appended = 0;
        stopped = false;
        conflicts.clear();
        const quint32 n = m_sourceBase->FirstPoz();
        progress.setRange(n);
        ui::PercentPoll poll(progress, n);
        m_sourceBase->GoFirstPoz();
        for (quint32 i = 0; i < n && !stopped; ++i) {
            // A stop asked for through the progress ends the loop normally, so the pairs appended
            // up to then are kept.
            if (!poll.Continue(i)) {
                stopped = true;
                break;
            }
            if (i > 0 && !m_sourceBase->NextPoz())
                break;
            const PositionKey key = m_sourceBase->CurrentKey();
            const QString code = m_sourceBase->GetKodPoz().trimmed();
            if (!fillTakes(code, o, m_source.TipNB))
                continue;
            const QString sourceNaim = trimmedRight(m_sourceBase->GetNamePoz());
            const QString sourceUnit = m_sourceBase->GetEdIzmPoz();
            const auto found = byName.find(PrepareNameForCompare(sourceNaim, names));
            if (found == byName.end())
                continue;
            // The first candidate with an equal unit alone, else all of them.
            std::vector<size_t> candidates;
            // With candidates in "т" and "кг" and a source unit "кг", the second replaces the list
            // and is tried alone. With a source unit "м3" both stay, and each one reached is put
            // to `ask`, since no unit is equal.
            for (size_t c : found->second) {
                if (TForm1PozNames(m_form).GetEdIzmPoz(list[c].key).toLower().trimmed() ==
                    sourceUnit.toLower().trimmed()) {
                    candidates = {c};
                    break;
                }
                candidates.push_back(c);
            }
            const QByteArray own = joined(key);
            for (size_t c : candidates) {
                const Entry& e = list[c];
                const QByteArray target = joined(e.key);
                // Also true for a pair appended earlier in this run, because `olds` grows with the
                // table. The same new code passes silently; a different one gives a protocol line,
                // numbered by the lines gathered so far.
                if (const auto had = olds.find(own); had != olds.end()) {
                    if (joined(had->second) != target)
                        conflicts << QStringLiteral("%1: Замена код %2 на код %3 не внесена в файл соответствия, т.к. "
                                                    "коду %4 уже есть другое соответствие %5")
                                         .arg(conflicts.size() + 1)
                                         .arg(code, openKod(e.key),
                                              TForm1KodNormativa(m_form)
                                                  .MakeKodNormativaNB(key, m_source.TipNB, m_sourceRemont, m_source2022)
                                                  .trimmed(),
                                              openKod(had->second));
                    continue;
                }
                // A new code takes part in one pair at most here: a candidate that already stands
                // in the file as a new code is passed over without a protocol line.
                if (news.count(target))
                    continue;
                FillPair pair;
                pair.sourceKod = code;
                pair.sourceUnit = sourceUnit;
                pair.sourceNaim = sourceNaim;
                pair.kod = openKod(e.key);
                pair.naim = e.naim;
                pair.unit = TForm1PozNames(m_form).GetEdIzmPoz(e.key);
                // The names matched through the map, so a difference in units is the one reason
                // left to ask.
                if (pair.unit.toLower().trimmed() != sourceUnit.toLower().trimmed()) {
                    pair.sourcePrice = currentPrice(*m_sourceBase);
                    pair.price = openPrice(e.key);
                    const FillAnswer answer = ask(pair);
                    if (answer == FillAnswer::Abort) {
                        // The break leaves the candidates; the flag then ends the loop over the
                        // positions.
                        stopped = true;
                        break;
                    }
                    if (answer == FillAnswer::Skip)
                        continue;
                }
                appendPair(key, e.key, pair.koef);
                // Both sets follow the table at once, so later positions of this run are checked
                // against the new pair too.
                olds.emplace(own, e.key);
                news.insert(target);
                ++appended;
            }
        }
    });
    dropOpenBase();
    // Written after the command and also when there are no conflicts; the file then holds its
    // heading.
    const bool protocolWritten = WriteProtocolLines(protocol, conflicts);
    protocol.close();
    if (!protocolWritten)
        ui::messageBox(QStringLiteral("Не удалось записать протокол: ") + protocolPath, kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Error, 1, true);
    result.written = written;
    result.appended = written ? appended : 0;
    result.stopped = stopped;
    result.conflicts = conflicts;
    return result;
}

void SootResursTable::dropOpenBase()
{
    if (m_openBase)
        m_openBase->Close();
    m_openBase.reset();
}

// Gives the price of a key in the open base, 0 when the key or its price is missing. The base is
// opened at the first question and kept for the following ones until dropOpenBase. It is stored in
// m_openBase only after a successful Open, so after a failure the next call tries again.
long double SootResursTable::openPrice(const PositionKey& key)
{
    if (!m_openBase) {
        const MainWindowState& state = PartOf<MainWindowState>(m_form);
        const RegionState::sRayon& region = PartOf<RegionState>(m_form).CurRayon;
        auto open = std::make_unique<WNormBase>(m_form);
        open->SetInstall(state.Install);
        open->SetRayon(region.RAYON, region.RAYON_X, region.POYAS, QString());
        if (!open->Open())
            return 0;
        m_openBase = std::move(open);
    }
    return m_openBase->FindPoz(key) ? currentPrice(*m_openBase) : 0;
}

// Marks with "*" in PRT_OLD the preferred old code among records that share a new code. The groups
// are gathered first by record number; then one command chooses a record for each group of a known
// kind. The four arguments are the criteria for the kinds, and the counts tell how many groups
// with several records were handled per kind.
SootResursTable::PriorityCounts SootResursTable::MakePriority(int labour, int machines, int materials, int equipment)
{
    PriorityCounts counts;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    auto joined = [](const PositionKey& k) {
        return k.tip.left(1) + k.sbor.leftJustified(3, ' ') + k.tabl.leftJustified(3, ' ') +
               k.poz.leftJustified(3, ' ');
    };
    auto priceOf = [](WNormBase& base, const PositionKey& key) -> long double {
        return base.FindPoz(key) ? currentPrice(base) : 0;
    };
    // The open base read as a second base, for the prices of the new codes.
    WNormBase open(m_form);
    open.SetInstall(state.Install);
    const RegionState::sRayon& region = PartOf<RegionState>(m_form).CurRayon;
    open.SetRayon(region.RAYON, region.RAYON_X, region.POYAS, QString());
    if (!open.Open()) {
        counts.written = false;
        return counts;
    }
    // The groups: records by new code, in the order of the new codes.
    std::vector<std::pair<QByteArray, std::vector<quint32>>> groups;
    std::unordered_map<QByteArray, size_t> index;
    const QString tag = m_table->IndexName();
    // The new-code tag brings the groups out in code order; the previous tag is put back after the
    // walk, so the order the rows were read in still matches the table.
    m_table->SetIndexName(QStringLiteral("TSTP_IND"));
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        const QByteArray k = joined(keyOf(*m_table, kNew));
        // emplace adds a code the first time it is met, with the index its group is about to get.
        // For a known code it returns the existing index, and the record joins that group.
        auto [it, added] = index.emplace(k, groups.size());
        if (added)
            groups.push_back({k, {}});
        groups[it->second].second.push_back(m_table->RecNo());
    }
    m_table->SetIndexName(tag);
    PriorityCounts done;
    const bool written = run(QStringLiteral("Установить приоритет ресурсу в группе"), [&] {
        done = PriorityCounts();
        for (const auto& [k, records] : groups) {
            m_table->GotoBookmark(dbf::Bookmark{records.front()});
            const PositionKey newKey = keyOf(*m_table, kNew);
            const QString code = TForm1KodNormativa(m_form)
                                     .MakeKodNormativaNB(newKey, state.Install.TipNB, m_openRemont, m_open2022)
                                     .trimmed();
            const bool isLabour = WResurs::IsTrud(code), isMachine = WResurs::IsMashina(code),
                       isMaterial = WResurs::IsMaterial(code), isEquipment = WResurs::IsKodP(code);
            // Groups of these codes are skipped before a mark is touched, so their PRT_OLD keeps
            // its value.
            if (WResurs::IsMaterialGroup(code) || WResurs::IsGesnMaterial9(code, state.Install.TipNB) ||
                (!isLabour && !isMachine && !isMaterial && !isEquipment))
                continue;
            auto mark = [&](quint32 rec, bool on) {
                m_table->GotoBookmark(dbf::Bookmark{rec});
                m_table->Edit();
                m_table->FieldByName("PRT_OLD").SetAsText(on ? QStringLiteral("*") : QString());
                m_table->Post();
            };
            if (records.size() == 1) {
                // A lone record has no rival: its mark is cleared, and the group does not enter
                // the counts.
                mark(records.front(), false);
                continue;
            }
            // This local value hides the method of the same name; it is read from the base opened
            // above and not from m_openBase.
            const long double openPrice = priceOf(open, newKey);
            std::vector<soot::PriorityCandidate> candidates;
            for (quint32 rec : records) {
                m_table->GotoBookmark(dbf::Bookmark{rec});
                soot::PriorityCandidate c;
                if (m_table->FieldByName("DA_NET").AsText() == u"*") {
                    const PositionKey oldKey = keyOf(*m_table, kOld);
                    c.code = TForm1KodNormativa(m_form)
                                 .MakeKodNormativaNB(oldKey, m_source.TipNB, m_sourceRemont, m_source2022)
                                 .trimmed();
                    if (m_sourceBase->FindPoz(oldKey)) {
                        c.price = priceOf(*m_sourceBase, oldKey);
                        // The distance without sign: against an open price of 100, a source price
                        // of 80 gives 20 and one of 130 gives 30.
                        c.distance = c.price < openPrice ? openPrice - c.price : c.price - openPrice;
                    }
                }
                // Added even when DA_NET is not "*" or the source base lacks the code, and then
                // partly at its defaults. Candidates and records must keep the same indexes,
                // because the choice comes back as an index.
                candidates.push_back(c);
            }
            const int criterion = isLabour ? labour : isMachine ? machines : isMaterial ? materials : equipment;
            const int w = soot::ChoosePriority(criterion, candidates, code);
            // Writes to each record of the group, so a mark from an earlier run disappears. An
            // index that fits no record, such as -1, clears the whole group.
            for (size_t i = 0; i < records.size(); ++i)
                mark(records[i], int(i) == w);
            (isLabour ? done.labour : isMachine ? done.machines : isMaterial ? done.materials : done.equipment) += 1;
        }
    });
    open.Close();
    // The counts are gathered in `done` and handed over after success alone, so a failed command
    // reports zeros.
    counts = written ? done : PriorityCounts();
    counts.written = written;
    return counts;
}
