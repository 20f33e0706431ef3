/*
 * Keeps the book of transport calculations, one table in which a calculation's row has an ID and
 * its elements name that ID in DED. Reading goes through a map from DED to record numbers and a
 * reader table that stays open beside the list's table. Changes go through run, which opens a
 * writer inside one command, counts the change and drops cached results. Within a command a row
 * must be posted and noted in the map before the tariff is worked out, since the tariff is read
 * through the reader. IDs come from a shared stock and go back to it after a delete has succeeded.
 */
#include "transport/TransportCalcBook.h"

#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "core/WDirFile.h"
#include "core/WSQL.h"
#include "edits/ChooseMaterial.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Quote.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using schema::TableId;

const QString TransportCalcBook::kCaption = QStringLiteral("Справочник транспортных калькуляций");

namespace {

// Fields an element repeats from its calculation. propagate pairs them by position with its own
// array of values, so the order and the count must change in both places.
const char* const kShared[] = {"KTR", "RAYON", "RAYON_X", "REP_NORM", "CLASS"};

QByteArray oem(const QString& text)
{
    return CodePage::toOem(text);
}

QByteArray kindLetter()
{
    // Marks the rows that are calculations. It is given in the table's code page, ready to be
    // compared with a field's bytes or put in a filter.
    return CodePage::toOem(u"И");
}

void warn(const QString& text)
{
    ui::messageBox(text, TransportCalcBook::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

// The table at `path` exists, or is copied from `shablon`.
bool CheckShablonFile(const QString& path, const QString& shablon)
{
    if (QFileInfo::exists(path))
        return true;
    // CopyShablon answers with an error text, and an empty one means the copy was made; the user
    // is told why when it was not.
    const QString error = WDirFile::CopyShablon(shablon, path);
    if (!error.isEmpty())
        warn(error);
    return error.isEmpty();
}

void setText(dbf::Table& t, const char* field, const QString& value)
{
    // A field the table lacks is passed over silently. The row must already be in edit or append
    // mode, and posting is left to the caller.
    if (dbf::Field* f = t.FindField(QLatin1StringView(field)))
        f->SetAsString(oem(value));
}

} // namespace

TransportCalcBook::TransportCalcBook(TForm1& form) : m_form(form) {}

QByteArray TransportCalcBook::KtrFilter(const QString& rayon)
{
    // The literals are quoted, so a quote mark inside a region code cannot break the expression.
    // An empty region leaves just the kind test, which hides the element rows and lists the
    // calculations of all regions.
    QByteArray filter = "VID = " + sql::quoteLiteral(kindLetter());
    if (!rayon.isEmpty())
        filter += " AND RAYON = " + sql::quoteLiteral(oem(rayon.trimmed()));
    return filter;
}

TransportCalcBook::~TransportCalcBook() = default;

QString TransportCalcBook::Path() const
{
    return PartOf<MainWindowState>(m_form).Base.File(TableId::Ktr).str();
}

bool TransportCalcBook::OpenKtr()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Also drops the caches, so opening again after the files were replaced does not mix old
    // record numbers with new rows.
    Close();
    const QString path = Path();
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A table made anew from its template is empty: the user hears which
    // were missing before it happens.
    QStringList missing;
    // Gathered before any template is copied; after the copying no table would look missing.
    for (TableId id : {TableId::Ktr, TableId::Nadbavki, TableId::Perevozka})
        if (const QString table = state.Base.File(id).str(); !QFileInfo::exists(table))
            missing << table;
    if (!missing.isEmpty())
        ui::messageBox(
            (missing.size() == 1 ? QStringLiteral("Не найдена таблица:\n") : QStringLiteral("Не найдены таблицы:\n")) +
                missing.join(u'\n') +
                (missing.size() == 1 ? QStringLiteral("\nОна будет создана пустой.")
                                     : QStringLiteral("\nОни будут созданы пустыми.")),
            kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    for (TableId id : {TableId::Ktr, TableId::Nadbavki, TableId::Perevozka})
        if (!CheckShablonFile(state.Base.File(id).str(), OpenBase::TemplateFile(id).str()))
            return false;
    try {
        auto plain = OpenPlainTable(path);
        // Closed before AddField, which changes the structure of the file, gets it.
        plain->Close();
        // Books without these two fields receive them here, before the list's table is opened, so
        // that the list sees the full set. If either addition is refused the opening ends.
        if (!WSQL().AddField(*plain, QStringLiteral("SELECT_PER"), QStringLiteral("1"), 1) ||
            !WSQL().AddField(*plain, QStringLiteral("KOEFF_PER"), QStringLiteral("10"), 1))
            return false;
    } catch (const dbf::DbfError&) {
        // the opening below shows why
    }
    OpenBase::Options options;
    options.index = QStringLiteral("KTR_IND");
    options.description = kCaption;
    if (!OpenBase::OpenFile(m_table, path, options))
        return false;
    try {
        below({}); // the rows below each calculation, read once for the tariffs the list paints
    } catch (const dbf::DbfError&) {
        // The book still counts as open. With the caches dropped, the next call that needs the
        // elements tries the walk again.
        forget();
    }
    return true;
}

void TransportCalcBook::Close()
{
    // The list's table, the stock of IDs and the reader behind the element map go together. The
    // import relies on this before it deletes the files.
    if (m_table)
        m_table->Close();
    m_table.reset();
    m_ids.reset();
    forget();
}

int TransportCalcBook::Width(const char* field) const
{
    // 0 stands for a closed book and for a missing field alike, so a caller that needs a usable
    // width has to supply its own.
    if (!m_table)
        return 0;
    const dbf::Field* f = m_table->FindField(QLatin1StringView(field));
    return f ? f->Size() : 0;
}

const std::vector<quint32>& TransportCalcBook::below(const QByteArray& id) const
{
    // The map exists before the table is opened, so an exception during the walk leaves it
    // incomplete. Callers that catch one must call forget, otherwise the partial map would be
    // taken for the full one.
    if (!m_below) {
        // One walk a showing; the commands keep it up to date.
        m_below.emplace();
        // The reader stays open after the walk: ElementRecNos and CalcKtrTarif move it to the
        // record numbers found here, so they call below first.
        m_reader = OpenPlainTable(Path());
        const dbf::Field& ded = m_reader->FieldByName(u"DED");
        // Rows without DED are not below anything and stay out. Records 4 and 7 with DED "12" give
        // the entry "12" with 4 and 7, in file order.
        for (m_reader->First(); !m_reader->Eof(); m_reader->Next())
            if (!ded.Bytes().isEmpty())
                (*m_below)[ded.AsString()].push_back(m_reader->RecNo());
    }
    // Static, because a reference is returned and must outlive the call for an ID with no
    // elements.
    static const std::vector<quint32> none;
    const auto it = m_below->constFind(id);
    return it == m_below->constEnd() ? none : *it;
}

void TransportCalcBook::noteBelow(const QByteArray& ded, quint32 recno, bool added) const
{
    // Without a map there is nothing to correct; the next below reads the table as it is then. An
    // empty DED belongs to a calculation's own row and is not kept.
    if (!m_below || ded.isEmpty())
        return;
    // The subscript creates the entry when a calculation gets its first element.
    std::vector<quint32>& rows = (*m_below)[ded];
    if (added)
        rows.push_back(recno);
    else
        std::erase(rows, recno);
}

bool TransportCalcBook::locate(dbf::Table& w, const QByteArray& id) const
{
    // The search uses the active index, so w has to come from openWriter, which selects ID_IND. An
    // empty ID is turned down before the search.
    return !id.isEmpty() && w.FindKey({id});
}

QByteArray TransportCalcBook::editOrAppend(dbf::Table& w, Kind kind, const QByteArray& current, const QByteArray& ded)
{
    // On success the row is left in edit or append mode for the caller to fill and post. An empty
    // result means the row to edit is gone and nothing was started.
    if (kind == Edit) {
        if (!locate(w, current))
            return {};
        w.Edit();
        return current;
    }
    // Both Add and Paste get a new ID here; an empty ded makes the row a calculation, a filled one
    // an element of it.
    const QByteArray id = ids().TakeID();
    w.Append();
    w.FieldByName(u"ID").SetAsString(id);
    w.FieldByName(u"DED").SetAsString(ded);
    return id;
}

void TransportCalcBook::forget() const
{
    // The map and the reader are dropped as a pair, since the record numbers are used through that
    // reader. The tariff verdicts were drawn from the same rows and go too.
    m_below.reset();
    m_reader.reset();
    m_valid.clear();
}

std::vector<quint32> TransportCalcBook::ElementRecNos(QByteArrayView calcId) const
{
    struct Row {
        QByteArray group, vid;
        quint32 recno;
    };
    const QByteArray id = calcId.trimmed().toByteArray();
    // An empty ID has no elements by definition, so the table is not touched.
    if (id.isEmpty())
        return {};
    std::vector<Row> rows;
    try {
        for (quint32 recno : below(id)) {
            m_reader->GotoBookmark({recno});
            rows.push_back(
                {m_reader->FieldByName(u"GROUP").AsString(), m_reader->FieldByName(u"VID").AsString(), recno});
        }
    } catch (const dbf::DbfError&) {
        // A failed read looks to the caller like a calculation without elements; dropping the
        // cache makes the next call start from a new reader.
        forget();
        return {};
    }
    // Ordered by group, then by VID, with equal rows kept in the map's order. The comparison is by
    // bytes, not by number, so group "10" comes before group "2".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.group != b.group ? a.group < b.group : a.vid < b.vid; });
    std::vector<quint32> recnos;
    recnos.reserve(rows.size());
    for (const Row& r : rows)
        recnos.push_back(r.recno);
    return recnos;
}

KtrHeader TransportCalcBook::ReadHeader(dbf::Table& row) const
{
    const auto text = [&row](const char* name) {
        // A field the table lacks reads as an empty text, so older tables can be read too.
        const dbf::Field* f = row.FindField(QLatin1StringView(name));
        return f ? f->AsText().trimmed() : QString();
    };
    // The values are matched by position, so this order has to follow the members of KtrHeader.
    return {text("KTR"), text("NAIM"), text("RAYON"), text("RAYON_X"), text("REP_NORM"), text("CLASS")};
}

KtrElement TransportCalcBook::ReadElement(dbf::Table& row) const
{
    const auto text = [&row](const char* name) {
        const dbf::Field* f = row.FindField(QLatin1StringView(name));
        return f ? f->AsText().trimmed() : QString();
    };
    // Matched by position with KtrElement, as in ReadHeader; two members swapped here would still
    // compile and put values in the wrong fields.
    return {text("GROUP"),      text("VID"),        text("NAIM"),      text("DOLYA_POST"), text("DISTANCE"),
            text("VAR_NADBAV"), text("PRC_NADBAV"), text("VAR_PEREV"), text("KOD_PEREV"),  text("C3"),
            text("SELECT_PER"), text("KOEFF_PER"),  text("TR_RASHOD")};
}

transport::KtrTarif TransportCalcBook::CalcKtrTarif(QByteArrayView calcId) const
{
    const QByteArray id = calcId.trimmed().toByteArray();
    QList<transport::ElementShare> elements;
    try {
        // Elements are passed in the map's order, with no sorting; the stored bytes of group,
        // share and tariff go on unconverted.
        for (quint32 recno : below(id)) {
            m_reader->GotoBookmark({recno});
            elements.append({m_reader->FieldByName(u"GROUP").AsString(),
                             m_reader->FieldByName(u"DOLYA_POST").AsString(),
                             m_reader->FieldByName(u"TR_RASHOD").AsString()});
        }
    } catch (const dbf::DbfError&) {
        // A failed read gives an empty result and drops the cache, so that a broken reader is not
        // used again.
        forget();
        return {};
    }
    return transport::CalcKtrTarif(elements);
}

bool TransportCalcBook::IsKtrTarifValid(QByteArrayView calcId, QByteArrayView storedTarif)
{
    // With the book closed there is nothing to compare with, so the tariff is not marked as wrong.
    if (!m_table)
        return true;
    const QByteArray id = calcId.trimmed().toByteArray();
    // The verdict is kept by ID alone, without the stored tariff it was made for. It holds because
    // run and forget clear the list when rows may have changed.
    const auto it = m_valid.constFind(id);
    if (it != m_valid.constEnd())
        return *it;
    const bool valid = transport::IsKtrTarifValid(storedTarif, CalcKtrTarif(id));
    m_valid.insert(id, valid);
    return valid;
}

QString TransportCalcBook::GetNewKtr() const
{
    // Collects the numbers of the whole table, whatever the region, so the number proposed is free
    // everywhere.
    QSet<QByteArray> taken;
    try {
        auto t = OpenPlainTable(Path());
        const dbf::Field& ktr = t->FieldByName(u"KTR");
        for (t->First(); !t->Eof(); t->Next())
            taken.insert(ktr.AsString());
    } catch (const dbf::DbfError&) {
        return {};
    }
    // Takes the lowest free number: with 1, 2 and 4 in use the answer is 3. Numbers are compared
    // as text, so a stored "01" does not occupy 1.
    qint64 n = 1;
    while (taken.contains(QByteArray::number(n)))
        ++n;
    return QString::number(n);
}

bool TransportCalcBook::CheckUniqueKtr(QByteArrayView id, const QString& rayon, const QString& number, int mode,
                                       bool* readable) const
{
    // Set to true at the start and to false just on a read failure, which lets a caller tell
    // "taken" from "could not look", both of which return false. With a null pointer the failure
    // is silent.
    if (readable)
        *readable = true;
    const QByteArray own = id.trimmed().toByteArray();
    const QByteArray r = oem(rayon).trimmed();
    const QByteArray n = oem(number.trimmed());
    const QByteArray kind = kindLetter();
    try {
        auto t = OpenPlainTable(Path());
        const dbf::Field& fId = t->FieldByName(u"ID");
        const dbf::Field& fVid = t->FieldByName(u"VID");
        const dbf::Field& fRayon = t->FieldByName(u"RAYON");
        const dbf::Field& fKtr = t->FieldByName(u"KTR");
        for (t->First(); !t->Eof(); t->Next()) {
            // Element rows carry the same number and region, so without the kind test a
            // calculation with elements would clash with them.
            if (fVid.Bytes() != kind || fRayon.Bytes() != r || fKtr.Bytes() != n)
                continue;
            // In edit mode the calculation's own row is not a clash, so saving it with its number
            // unchanged passes. When adding, any match is one.
            if (mode == Edit && fId.Bytes() == own)
                continue;
            return false;
        }
    } catch (const dbf::DbfError& e) {
        // The opening's own reason, not a number taken.
        if (readable) {
            *readable = false;
            ui::messageBox(WDbfFile::FailureText(e), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        }
        return false;
    }
    return true;
}

// ---- writing ----

std::unique_ptr<dbf::Table> TransportCalcBook::openWriter() const
{
    std::unique_ptr<dbf::Table> t;
    OpenBase::Options options;
    // locate searches by ID, hence this index and not the list's KTR_IND.
    options.index = QStringLiteral("ID_IND");
    options.description = kCaption;
    if (!OpenBase::OpenFile(t, Path(), options))
        throw EAbort();
    return t;
}

TrCalcIds& TransportCalcBook::ids()
{
    // Built from the table on first use and kept between commands. It has to be dropped when the
    // rows change behind it: run does so after a failed command, Reread after writes made past the
    // book.
    if (!m_ids) {
        auto t = OpenPlainTable(Path());
        m_ids = std::make_unique<TrCalcIds>(*t);
    }
    return *m_ids;
}

QList<QByteArray> TransportCalcBook::rowValues(dbf::Table& t) const
{
    // Values are in field order, the same order in which the copy commands gather the field names.
    QList<QByteArray> values;
    for (int i = 0; i < t.FieldCount(); ++i)
        values << t.Fields(i)->AsString();
    return values;
}

QByteArray TransportCalcBook::run(const QString& caption, const std::function<QByteArray(dbf::Table&)>& writes)
{
    QByteArray written;
    // The writes callback returns the ID it worked on, or an empty one when it changed nothing;
    // the count of changes moves just for a filled ID. An exception inside makes ok false.
    const bool ok = RunCommand(m_form, caption, [&] {
        below({}); // read before the first write; the writes keep it
        auto w = openWriter();
        written = writes(*w);
        // Closed while the command is still open, so the writer holds nothing back when the
        // command ends.
        w->Close();
        if (!written.isEmpty())
            TWriteGuard::CountChange(PartOf<MainWindowState>(m_form).ChangeCount);
    });
    // Cleared on both outcomes, since the rows behind the verdicts may have changed or been put
    // back.
    m_valid.clear();
    if (!ok) {
        // What the writes noted and the keys they took are put back with them.
        forget();
        m_ids.reset();
        return {};
    }
    return written;
}

QList<quint32> TransportCalcBook::subtree(dbf::Table& w, QByteArrayView id) const
{
    // One walk collects the links from parent to children and the record of each ID, so the
    // descent below needs no searches. It moves w, and callers position it again.
    QHash<QByteArray, QList<std::pair<QByteArray, quint32>>> below; // DED -> (ID, record)
    QHash<QByteArray, quint32> recnoOf;
    const dbf::Field& fId = w.FieldByName(u"ID");
    const dbf::Field& fDed = w.FieldByName(u"DED");
    for (w.First(); !w.Eof(); w.Next()) {
        const QByteArray own = fId.AsString();
        recnoOf.insert(own, w.RecNo());
        const QByteArray ded = fDed.AsString();
        if (!ded.isEmpty())
            below[ded].append({own, w.RecNo()});
    }
    QList<quint32> rows;
    QSet<QByteArray> visited;
    // IDs still to visit, taken from the end. For calculation 7 with elements 8 and 9 the result
    // is the records of 7, 9 and 8, the starting row first.
    QList<QByteArray> pending{id.trimmed().toByteArray()};
    while (!pending.isEmpty()) {
        const QByteArray next = pending.takeLast();
        // The visited set also ends the descent when DED links form a circle, for instance a row
        // that names itself as its parent.
        if (next.isEmpty() || visited.contains(next))
            continue;
        visited.insert(next);
        if (const auto it = recnoOf.constFind(next); it != recnoOf.constEnd())
            rows << *it;
        for (const auto& [child, recno] : below.value(next))
            pending << child;
    }
    return rows;
}

void TransportCalcBook::propagate(dbf::Table& w, QByteArrayView id, const KtrHeader& header) const
{
    // Same order as kShared, field by field.
    const QString values[] = {header.KTR, header.RAYON, header.RAYON_X, header.REP_NORM, header.CLASS};
    // The list of records is complete before the first Edit, so the posts cannot affect which rows
    // are found. The calculation's own row is among them and gets its values again.
    for (quint32 recno : subtree(w, id)) {
        w.GotoBookmark({recno});
        w.Edit();
        for (int i = 0; i < 5; ++i)
            setText(w, kShared[i], values[i]);
        w.Post();
    }
}

void TransportCalcBook::storeTarif(dbf::Table& w, QByteArrayView calcId, bool whenWhole)
{
    // Worked out from posted rows and the current map, so callers post and call noteBelow first.
    const transport::KtrTarif tarif = CalcKtrTarif(calcId);
    // With whenWhole an incomplete set of groups leaves the old tariff in place; without it the
    // value is stored even though there is an error.
    if (whenWhole && !tarif.error.isEmpty())
        return;
    // Moves w from the caller's row to the calculation's, so unposted changes must not be pending
    // here.
    if (!locate(w, calcId.trimmed().toByteArray()))
        return;
    w.Edit();
    setText(w, "TR_RASHOD", transport::KtrTarifText(tarif.value));
    w.Post();
}

QByteArray TransportCalcBook::EditKtr(Kind kind, QByteArrayView currentId, const KtrHeader& header)
{
    const QByteArray current = currentId.trimmed().toByteArray();
    // Stays 0 for a new calculation and for an edited one without elements. An edited one with
    // elements gets its tariff worked out again, and an error in the groups is shown but does not
    // stop the saving.
    long double tarif = 0;
    if (kind == Edit && !ElementRecNos(current).empty()) {
        const transport::KtrTarif t = CalcKtrTarif(current);
        if (!t.error.isEmpty())
            warn(t.error);
        tarif = t.value;
    }
    const QString caption = kind == Edit ? QStringLiteral("Изменение транспортной калькуляции")
                            : kind == Add ? QStringLiteral("Добавление транспортной калькуляции")
                                          : QStringLiteral("Вставка транспортной калькуляции");
    return run(caption, [&](dbf::Table& w) -> QByteArray {
        // The empty DED makes this a calculation's row and not an element's.
        const QByteArray id = editOrAppend(w, kind, current, {});
        if (id.isEmpty())
            return {};
        setText(w, "KTR", header.KTR);
        setText(w, "NAIM", header.NAIM);
        setText(w, "VID", QStringLiteral("И"));
        setText(w, "RAYON", header.RAYON);
        setText(w, "RAYON_X", header.RAYON_X);
        setText(w, "REP_NORM", header.REP_NORM);
        setText(w, "TR_RASHOD", transport::KtrTarifText(tarif));
        setText(w, "CLASS", header.CLASS);
        w.Post();
        if (kind == Paste) {
            // The copied rows are stored by field name, so a field that the table does not have is
            // skipped and the others still land in the right place.
            for (const QList<QByteArray>& row : std::as_const(m_ktr.elements)) {
                w.Append();
                for (int i = 0; i < m_ktr.names.size() && i < row.size(); ++i)
                    if (dbf::Field* f = w.FindField(QLatin1StringView(m_ktr.names[i])))
                        f->SetAsString(row[i]);
                // The copied row brought its source's ID and DED along, so both are overwritten
                // after the loop; the element then belongs to the pasted calculation.
                w.FieldByName(u"ID").SetAsString(ids().TakeID());
                w.FieldByName(u"DED").SetAsString(id);
                w.Post();
                noteBelow(id, w.RecNo(), true);
            }
        }
        // A pasted or edited calculation passes its number, region, representative and class on to
        // its elements; one just added has none yet.
        if (kind != Add)
            propagate(w, id, header);
        return id;
    });
}

bool TransportCalcBook::DeleteKtr(QByteArrayView id)
{
    // IDs are gathered during the delete but given back after the command succeeded; given back
    // earlier, a failed delete would leave IDs free that rows still use.
    QList<QByteArray> freed;
    const QByteArray done = run(QStringLiteral("Удаление транспортной калькуляции"), [&](dbf::Table& w) -> QByteArray {
        const dbf::Field& fId = w.FieldByName(u"ID");
        for (quint32 recno : subtree(w, id)) {
            w.GotoBookmark({recno});
            freed << fId.AsString();
            // DED is read before Delete, while the row is still current. For the calculation's own
            // row it is empty and noteBelow ignores it.
            noteBelow(w.FieldByName(u"DED").AsString(), recno, false);
            w.Delete();
        }
        return freed.isEmpty() ? QByteArray() : id.trimmed().toByteArray();
    });
    if (done.isEmpty())
        return false;
    for (const QByteArray& f : std::as_const(freed))
        ids().Free(f);
    return true;
}

KtrElement TransportCalcBook::NewElement(const QString& group) const
{
    KtrElement e;
    // Without a group from the caller the element starts in group "1".
    e.GROUP = group.isEmpty() ? QStringLiteral("1") : group;
    e.DOLYA_POST = QStringLiteral("100");
    e.VID = QStringLiteral("А");
    e.VAR_NADBAV = QStringLiteral("0");
    // "0" leaves the choice of the carriage norm to the calculation; "1" would mean a norm picked
    // by hand.
    e.SELECT_PER = QStringLiteral("0");
    e.KOEFF_PER = QStringLiteral("1");
    return e;
}

QByteArray TransportCalcBook::EditElement(Kind kind, QByteArrayView calcId, QByteArrayView elementId,
                                          const KtrElement& element)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const QByteArray calc = calcId.trimmed().toByteArray();
    const QByteArray current = elementId.trimmed().toByteArray();
    QString error;
    const QByteArray id = run(kind == Edit ? QStringLiteral("Изменение элемента транспортной калькуляции")
                                           : QStringLiteral("Добавление элемента транспортной калькуляции"),
                              [&](dbf::Table& w) -> QByteArray {
                                  // The calculation comes first because its header is read from
                                  // this row; editOrAppend then moves w to the element.
                                  if (!locate(w, calc))
                                      return {};
                                  KtrHeader header = ReadHeader(w);
                                  // An element of a calculation for every region is saved
                                  // for the current one.
                                  if (header.RAYON == u"*") {
                                      // Changes the local header that goes into the element; the
                                      // calculation's own row keeps its "*".
                                      header.RAYON = regions.CurRayon.RAYON.trimmed();
                                      header.RAYON_X = regions.CurRayon.RAYON_X.trimmed();
                                  }
                                  const QByteArray own = editOrAppend(w, kind, current, calc);
                                  if (own.isEmpty())
                                      return {};
                                  WriteElementFields(w, header, element);
                                  w.Post();
                                  // Noted after Post, when the row has its record number. An edit
                                  // keeps its record, so the map is right already.
                                  if (kind == Add)
                                      noteBelow(calc, w.RecNo(), true);
                                  // Carried out of the lambda so that the warning is shown once
                                  // the command is over, and just when the element was saved.
                                  error = CalcKtrTarif(calc).error;
                                  // While the shares are incomplete the calculation keeps its
                                  // former tariff; the user may still be adding elements to a
                                  // group.
                                  storeTarif(w, calc, true);
                                  return own;
                              });
    if (!id.isEmpty() && !error.isEmpty())
        warn(error);
    return id;
}

void TransportCalcBook::WriteElementFields(dbf::Table& w, const KtrHeader& header, const KtrElement& element) const
{
    // ID and DED are left out, so the row's identity and its parent are editOrAppend's business.
    // The row must be in edit or append mode, and the caller posts it.
    const std::pair<const char*, const QString*> fields[] = {{"KTR", &header.KTR},
                                                             {"NAIM", &element.NAIM},
                                                             {"GROUP", &element.GROUP},
                                                             {"DOLYA_POST", &element.DOLYA_POST},
                                                             {"DISTANCE", &element.DISTANCE},
                                                             {"VAR_NADBAV", &element.VAR_NADBAV},
                                                             {"PRC_NADBAV", &element.PRC_NADBAV},
                                                             {"REP_NORM", &header.REP_NORM},
                                                             {"VAR_PEREV", &element.VAR_PEREV},
                                                             {"RAYON", &header.RAYON},
                                                             {"RAYON_X", &header.RAYON_X},
                                                             {"KOD_PEREV", &element.KOD_PEREV},
                                                             {"C3", &element.C3},
                                                             {"CLASS", &header.CLASS},
                                                             {"KOEFF_PER", &element.KOEFF_PER},
                                                             {"TR_RASHOD", &element.TR_RASHOD}};
    for (const auto& [name, value] : fields)
        setText(w, name, *value);
    // Just the first letter is stored, even if the element has a longer text.
    setText(w, "VID", element.VID.left(1));
    // Reduced to "1" or "0": a blank or text that is not a number gives "0", and another nonzero
    // number such as "2" gives "1".
    setText(w, "SELECT_PER", element.SELECT_PER.trimmed().toInt() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TransportCalcBook::Reread()
{
    // For writes made past this class, as by the clone. The list's table stays open; the element
    // map and the IDs are read again when next needed.
    forget();
    m_ids.reset();
}

bool TransportCalcBook::DeleteElement(QByteArrayView calcId, QByteArrayView elementId)
{
    const QByteArray calc = calcId.trimmed().toByteArray();
    const QByteArray element = elementId.trimmed().toByteArray();
    const QByteArray done =
        run(QStringLiteral("Удаление элемента транспортной калькуляции"), [&](dbf::Table& w) -> QByteArray {
            if (!locate(w, element))
                return {};
            // The parent and the record number are taken before Delete, which may move w to
            // another row.
            noteBelow(w.FieldByName(u"DED").AsString(), w.RecNo(), false);
            w.Delete();
            // Stored even when the remaining groups are not whole, so the calculation does not
            // keep a tariff that includes the deleted element.
            storeTarif(w, calc, false);
            return element;
        });
    if (done.isEmpty())
        return false;
    // Given back after the command succeeded, as in DeleteKtr.
    ids().Free(done);
    if (const QString error = CalcKtrTarif(calc).error; !error.isEmpty())
        warn(error);
    return true;
}

QByteArray TransportCalcBook::PasteElement(QByteArrayView calcId)
{
    if (!m_element.copied)
        return {};
    const QByteArray calc = calcId.trimmed().toByteArray();
    const QByteArray id =
        run(QStringLiteral("Вставка элемента транспортной калькуляции"), [&](dbf::Table& w) -> QByteArray {
            if (!locate(w, calc))
                return {};
            // The target calculation's shared fields are saved before Append leaves its row.
            QHash<QByteArray, QByteArray> header;
            for (const char* name : kShared)
                if (const dbf::Field* f = w.FindField(QLatin1StringView(name)))
                    header.insert(name, f->AsString());
            const QByteArray own = ids().TakeID();
            w.Append();
            for (int i = 0; i < m_element.names.size(); ++i) {
                dbf::Field* f = w.FindField(QLatin1StringView(m_element.names[i]));
                if (!f)
                    continue;
                // The names in kShared are in capitals, so the copied name is brought to the same
                // case before it is looked up.
                const QByteArray name = m_element.names[i].toUpper();
                // The order decides the source of each value: new ID, new parent, shared fields of
                // the target calculation, a zero tariff, and the copied value for the rest. An
                // element copied from region "1" into a calculation of region "2" thus gets RAYON
                // "2", and its tariff has to be calculated again.
                if (name == "ID")
                    f->SetAsString(own);
                else if (name == "DED")
                    f->SetAsString(calc);
                else if (header.contains(name))
                    f->SetAsString(header.value(name));
                else if (name == "TR_RASHOD")
                    f->SetAsString("0.");
                else
                    f->SetAsString(m_element.values[i]);
            }
            w.Post();
            noteBelow(calc, w.RecNo(), true);
            // Stored whatever the groups say, since the pasted element's zero tariff already
            // changes the calculation.
            storeTarif(w, calc, false);
            return own;
        });
    if (!id.isEmpty())
        if (const QString error = CalcKtrTarif(calc).error; !error.isEmpty())
            warn(error);
    return id;
}

// ---- copy buffers ----

namespace {

// The record of the ID; false when no row has it.
bool findRow(dbf::Table& t, const QByteArray& id)
{
    // A walk through the table, as it is opened without an index. On success the table stays on
    // the row found, and the callers read their values from there.
    const dbf::Field& fId = t.FieldByName(u"ID");
    for (t.First(); !t.Eof(); t.Next())
        if (fId.Bytes() == id)
            return true;
    return false;
}

} // namespace

void TransportCalcBook::CopyElement(QByteArrayView id)
{
    auto t = OpenPlainTable(Path());
    if (!findRow(*t, id.trimmed().toByteArray()))
        return;
    // The former copy is replaced once the row has been found; an unknown ID leaves it usable.
    m_element = {};
    m_element.copied = true;
    for (int i = 0; i < t->FieldCount(); ++i)
        m_element.names << t->Fields(i)->FieldName().toLatin1();
    // Same order and length as the names, since PasteElement pairs the two by position. The values
    // are copies, so the element can still be pasted after its source was deleted.
    m_element.values = rowValues(*t);
}

void TransportCalcBook::CopyKtr(QByteArrayView id)
{
    auto t = OpenPlainTable(Path());
    const QByteArray own = id.trimmed().toByteArray();
    if (!findRow(*t, own))
        return;
    m_ktr = {};
    m_ktr.copied = true;
    for (int i = 0; i < t->FieldCount(); ++i)
        m_ktr.names << t->Fields(i)->FieldName().toLatin1();
    // Read before the loop below moves the table to the elements.
    m_ktr.values = rowValues(*t);
    // ElementRecNos works through the book's own reader, so t is free to be moved. The elements
    // are kept, and later pasted, ordered by group and VID.
    for (quint32 recno : ElementRecNos(own)) {
        t->GotoBookmark({recno});
        m_ktr.elements << rowValues(*t);
    }
}

QString TransportCalcBook::GetCopiedValue(const QString& name) const
{
    // Field names are compared without regard to case or blanks. The result is empty when no
    // calculation has been copied or the field is unknown.
    const QByteArray wanted = name.trimmed().toLower().toLatin1();
    for (int i = 0; i < m_ktr.names.size(); ++i)
        if (m_ktr.names[i].trimmed().toLower() == wanted)
            return CodePage::fromOem(m_ktr.values[i]).trimmed();
    return {};
}

bool TransportCalcBook::PickPredstavitel(ResursChooser& chooser, QString& kod) const
{
    QString chosen;
    // On a cancelled choice kod keeps the caller's value.
    if (!ChooseMaterial(m_form, chooser, QString(), chosen))
        return false;
    kod = chosen.trimmed();
    return true;
}

bool TransportCalcBook::CheckKodPredstavitel(const QString& code, const QString& caption) const
{
    using State = TForm1ResursPredstavitel::KodState;
    const QString kod = code.trimmed();
    QString message;
    // Ok leaves at once; the other cases just pick a text, and the one box after the switch shows
    // it under the caller's caption.
    switch (TForm1ResursPredstavitel(m_form).CheckKodPredstavitel(kod)) {
    case State::Ok:
        return true;
    case State::Empty:
        message = QStringLiteral("Не задан код ресурса представителя!");
        break;
    case State::Bad:
        message = QStringLiteral("Код ресурса представителя ") + kod + QStringLiteral(" задан неправильно!");
        break;
    case State::NotFound:
        message = QStringLiteral("Код ресурса представителя ") + kod + QStringLiteral(" не найден в НБ!");
        break;
    case State::NotMaterial:
        message = QStringLiteral("Ресурс представитель не является материалом!");
        break;
    }
    ui::messageBox(message, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    return false;
}

QString TransportCalcBook::GetPredstavitelClass(const QString& code) const
{
    using State = TForm1ResursPredstavitel::ClassState;
    QString cls;
    const State state = TForm1ResursPredstavitel(m_form).GetPredstavitelClass(code, cls);
    const QString caption = QStringLiteral("Элемент транспортной схемы");
    // A warning does not change the result: the class is returned as it was filled in, which may
    // be empty, and the remaining states pass without a box.
    if (state == State::NotMaterial)
        ui::messageBox(QStringLiteral("Ресурс представитель не является материалом!"), caption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    else if (state == State::NoPrices)
        ui::messageBox(QStringLiteral("Ошибка при чтении Z_poz_c.dbf"), caption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    return cls;
}
