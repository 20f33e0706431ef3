/*
 * Lists the positions that carry one status letter, marks resources that no region prices with
 * "К", and clears the status of the current row. ViewStatusPozList reads through
 * ReadStatusPozList, then either warns or passes the rows on. SetStatusKorzinaItem1Click asks,
 * opens the undo span and the progress window, and lets SetStatusKorzina walk the positions; the
 * walk asks PriceCounter about each candidate resource and decides by its count. The bulk run
 * writes through a table it opens itself, so the main window's O_POZ_Table has to be refreshed
 * afterwards.
 */
#include "positions/status/TForm1StatusPoz.h"

#include "basefiles/PositionLookups.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "collections/Protocols.h"
#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "core/WSQL.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/RunCommand.h"

#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// One text names the undo span, the write guard and the error box of the basket run.
const QString kKorzinaCaption = QStringLiteral("Установить статус \"Корзиночный\"");

} // namespace

// ---- the lists of one status ----

QString TForm1StatusPoz::NoPositionsText(const QString& letter)
{
    // Any letter other than "З" gets the basket text.
    return letter == u"З" ? QStringLiteral("В текущей нормативной базе нет ни одной заявочной позиции!")
                          : QStringLiteral("В текущей нормативной базе нет ни одной корзиночной позиции!");
}

// `rows` is emptied first, so a failed query returns false with no rows, while a base without such
// positions returns true with no rows. Callers tell the two cases apart by the result.
bool TForm1StatusPoz::ReadStatusPozList(const QString& letter, std::vector<TZayavkaList::Row>& rows) const
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    rows.clear();
    ui::BusyCursor busy;
    sql::Query query;
    query.SetSQL("SELECT * FROM " + sql::quoteTable(state.Base.File(schema::TableId::OPoz).str()) +
                 "\nWHERE STATUS = :status AND ROST = :rost\nORDER BY TIP, SBOR, TABL, POZ");
    // STATUS is compared in the OEM code page, the encoding in which SetStatusKorzina writes it.
    query.ParamByName("status").SetAsString(CodePage::toOem(letter));
    query.ParamByName("rost").SetAsString(state.RowLetterFirst);
    if (!WSQL().OpenSQL(query, query.SQL()))
        return false;
    const TForm1KodNormativa codes(f);
    TForm1Lookups lookups(f);
    const qint64 n = query.RecordCount();
    rows.reserve(size_t(n));
    query.First();
    // The walk ends at the record count or at Eof, whichever comes first.
    for (qint64 j = 0; j < n && !query.Eof(); ++j, query.Next()) {
        const QByteArray tip = query.FieldByName("TIP").AsString();
        const QByteArray sbor = KeyPart3(query.FieldByName("SBOR").AsString());
        const QByteArray tabl = KeyPart3(query.FieldByName("TABL").AsString());
        const QByteArray poz = KeyPart3(query.FieldByName("POZ").AsString());
        QByteArray kei;
        bool found = false;
        TZayavkaList::Row row;
        row.Kod = codes.MakeKodNormativa({tip, sbor, tabl, poz});
        // The name lookup also fills `kei`, which the unit lookup on the next line needs, so the
        // order matters. `found` is not tested: a position that is not found still gets its row.
        row.Naim = lookups.GetPositionNaim({tip, sbor, tabl, poz}, kei, found);
        row.EdIzm = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei);
        rows.push_back(std::move(row));
    }
    query.Close();
    return true;
}

bool TForm1StatusPoz::ViewStatusPozList(const QString& letter,
                                        const std::function<void(std::vector<TZayavkaList::Row>&&)>& show) const
{
    std::vector<TZayavkaList::Row> rows;
    if (!ReadStatusPozList(letter, rows))
        return false;
    // A failed read has returned above without this warning, because the query has already
    // reported its own error.
    if (rows.empty()) {
        ui::messageBox(NoPositionsText(letter), PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return false;
    }
    if (show)
        show(std::move(rows));
    return true;
}

// ---- prices of a resource in every region ----

struct TForm1StatusPoz::PriceCounter::Impl {
    TForm1& form;
    MainWindowState& state;
    // A copy, so the counter does not depend on the caller's list staying alive.
    std::vector<RegionState::sRayon> regions;
    // Per price kind: the own handle and, per region, the field of the first
    // resource price (-1: no price in that region).
    struct Kind {
        dbf::Table* table = nullptr;
        std::vector<int> fields;
    };
    std::map<char, Kind> kinds;

    // Builds a price kind on first use and keeps it for the rest of the run. The returned
    // reference stays valid when other kinds are added, since std::map does not move its elements.
    Kind& kind(char k)
    {
        auto it = kinds.find(k);
        if (it != kinds.end())
            return it->second;
        // The entry is made before the table is opened, so a kind whose table is not there is
        // remembered with a null table and not tried again.
        Kind& made = kinds[k];
        made.table = PositionLookups::Own(form, TForm1Normativ(form).PriceTable(k));
        if (!made.table)
            return made;
        QList<QByteArray> names;
        for (const dbf::FieldDef& d : made.table->FieldDefs())
            names.append(d.name.toLatin1().toUpper());
        const prices::FieldNames fields = prices::FieldNamesOf(names);
        const QString& type = state.Install.TipNB;
        // Gives -1 both when no field name can be formed for the region and when the table lacks
        // the named field.
        const auto field = [&](const RegionState::sRayon& r, const char* component) {
            const QByteArray name = prices::PriceField(k, component, r, type, fields);
            const dbf::Field* f = name.isEmpty() ? nullptr : made.table->FindField(QString::fromLatin1(name));
            return f ? f->Index() : -1;
        };
        // Adds one entry per region, -1 included, so that the count in RegionsWithoutPrice can be
        // compared with the number of regions.
        for (const RegionState::sRayon& r : regions) {
            int at = -1;
            switch (k) {
            case 'l':
                at = field(r, "C2_R");
                break;
            case 'c':
            case 'm':
                at = field(r, "C5_R");
                break;
            case 'p':
                // TN5_R decides which price applies: where the region has it, C5_R is taken, with
                // no second try at C5_O if C5_R is missing.
                at = field(r, "TN5_R") >= 0 ? field(r, "C5_R") : field(r, "C5_O");
                break;
            case 'o':
                at = field(r, "C5_O");
                break;
            case 'g':
                at = field(r, "C5_P");
                break;
            case 'x':
                // C3_X counts as a price field only where C4_X exists too.
                at = field(r, "C4_X") >= 0 ? field(r, "C3_X") : -1;
                break;
            // A kind not named above keeps -1 for each region, so its resources count as priced
            // nowhere.
            default:
                break;
            }
            made.fields.push_back(at);
        }
        return made;
    }

    // Unpacks one price of the table's current row; FindKey must have placed the table on it. Text
    // that Upacks_r rejects with ECommonDll becomes 0, which the caller counts as no price.
    long double price(dbf::Table& t, int field) const
    {
        const dbf::Field& f = *t.Fields(field);
        QByteArray text = f.Bytes().toByteArray();
        // A short value is filled up with blanks to the field width: 5 bytes in a field of 8 get 3
        // blanks, and Upacks_r is called with 16.
        if (text.size() < f.Size())
            text.append(QByteArray(f.Size() - text.size(), ' '));
        try {
            return NumberText::readFloatPrefix(state.CommonDll->Upacks_r(text, 2 * f.Size()));
        } catch (const ECommonDll&) {
            return 0;
        }
    }
};

TForm1StatusPoz::PriceCounter::PriceCounter(TForm1& form, const std::vector<RegionState::sRayon>& regions)
    : m(std::make_unique<Impl>(Impl{form, PartOf<MainWindowState>(form), regions, {}}))
{
}

TForm1StatusPoz::PriceCounter::~PriceCounter() = default;

// A resource without a one-letter price kind, a price table or a price row counts as unpriced in
// all regions. Otherwise the fields are counted: with fields {4, 4, -1} and 12.5 in field 4 the
// result is 1; with 0 in field 4 it is 3.
int TForm1StatusPoz::PriceCounter::RegionsWithoutPrice(const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const int all = int(m->regions.size());
    const QByteArray kindText = TForm1Normativ(m->form).PriceKind(tip);
    if (kindText.size() != 1 || !m->state.CommonDll)
        return all;
    Impl::Kind& kind = m->kind(kindText[0]);
    if (!kind.table)
        return all;
    dbf::Table& t = *kind.table;
    if (!t.FindKey({UpperLetter(tip), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}))
        return all;
    int without = 0;
    std::map<int, long double> read; // regions falling back to one plain field read it once
    for (int field : kind.fields) {
        if (field < 0) {
            ++without;
            continue;
        }
        auto it = read.find(field);
        if (it == read.end())
            it = read.emplace(field, m->price(t, field)).first;
        // Zero, a negative value and anything below the tolerance count as no price.
        if (it->second < 1e-10L)
            ++without;
    }
    return without;
}

// ---- the basket status ----

TForm1StatusPoz::KorzinaResult TForm1StatusPoz::SetStatusKorzina(const QString& protocolPath, ui::Feedback& progress)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KorzinaResult result;
    // The region stays the current one whatever happens.
    prices::CurRayonScope keepRegion(f, PartOf<RegionState>(f).CurRayon);
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(f).GetRayonList();
    // With no regions the count of regions without a price would equal the number of regions for
    // each resource, and all of them would look unpriced.
    if (regions.empty())
        return result;

    WDbfFile::TablePtr positions;
    if (!WDbfFile().Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1))
        return result;
    dbf::Table& t = *positions;
    t.SetFilter("ROST = " + sql::quoteLiteral(state.RowLetterFirst));
    t.SetFiltered(true);
    const qint64 steps = t.RecordCount();

    // Resources found in this table are not given "К". The table is optional: if the file is
    // missing or does not open, the pointer stays null and no resource is exempt.
    WDbfFile::TablePtr exempt;
    const QString exemptPath = state.Base.File(schema::TableId::FsnbRes).str();
    if (QFileInfo(exemptPath).isFile()) {
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        if (!OpenBase::OpenFile(exempt, exemptPath, o))
            exempt.reset();
    }

    QFile::remove(protocolPath);
    QFile protocol(protocolPath);
    const bool protocolOpen = protocol.open(QIODevice::WriteOnly);
    // If the protocol file could not be opened, the run goes on and these lines are dropped.
    const auto line = [&](const QString& text) {
        if (protocolOpen)
            protocol.write(CodePage::toAnsi(text + QStringLiteral("\r\n")));
    };
    line(QStringLiteral("Протокол установки всем непривязанным ресурсам (без цен) статуса \"Корзиночный\"."));
    line(QString());

    // Set only once the regions and the positions table are there; the early returns above leave
    // it false, and the menu command then stops without showing a protocol.
    result.ran = true;
    progress.setRange(steps);
    const QByteArray korzina = CodePage::toOem(QStringLiteral("К"));
    const QString& type = state.Install.TipNB;
    const TForm1KodNormativa codes(f);
    PriceCounter counter(f, regions);
    TWriteGuard guard(kKorzinaCaption);
    try {
        const int statusField = t.FieldByName("STATUS").Index();
        // A row that already holds the value is not edited, so `written` counts real changes and
        // `changed` counts resources. Five unpriced resources, two of them already "К", give
        // changed 5 and, with no status cleared, written 3.
        const auto setStatus = [&](const QByteArray& value) {
            if (t.Fields(statusField)->Bytes() == value)
                return;
            t.Edit();
            t.Fields(statusField)->SetAsString(value);
            t.Post();
            ++result.written;
        };
        t.First();
        // The filter tests ROST, not STATUS, so writing a status does not filter the row out of
        // the walk.
        for (qint64 i = 0; i < steps && !t.Eof(); ++i, t.Next()) {
            progress.setValue(i);
            // Stopping leaves the loop but still reaches the Commit below, so the statuses set so
            // far are kept.
            if (progress.isCanceled()) {
                result.cancelled = true;
                break;
            }
            const QString status = CodePage::fromOem(t.Fields(statusField)->Bytes());
            // Another status, such as "З", is left alone. Rows with "К" are examined again,
            // because they lose it once all regions have a price.
            if (!status.trimmed().isEmpty() && status != u"К")
                continue;
            const QByteArray tip = t.FieldByName("TIP").AsString();
            const QString letter = CodePage::fromOem(tip);
            if (!WResurs::IsTrud(letter) && !WResurs::IsMaterial(letter) && !WResurs::IsMashina(letter))
                continue;
            const QByteArray sbor = KeyPart3(t.FieldByName("SBOR").AsString());
            const QByteArray tabl = KeyPart3(t.FieldByName("TABL").AsString());
            const QByteArray poz = KeyPart3(t.FieldByName("POZ").AsString());
            const QString kod = codes.MakeKodNormativa({tip, sbor, tabl, poz}).trimmed();
            if (WResurs::IsGesnMaterial9(kod, type) || kod == u"З1000-0001")
                continue;
            // With three regions, 3 means unpriced everywhere and gives "К", 0 means priced
            // everywhere and clears the status, and 1 or 2 leaves the status and adds a protocol
            // line.
            const int without = counter.RegionsWithoutPrice({tip, sbor, tabl, poz});
            if (without == int(regions.size())) {
                // An exempt resource keeps the status it has, even an earlier "К".
                if (exempt && exempt->FindKey({tip, sbor, tabl, poz}))
                    continue;
                setStatus(korzina);
                ++result.changed;
            } else if (without == 0) {
                setStatus(QByteArray());
            } else {
                line(QStringLiteral("%1: %2 имеет ненулевую цену в одном из районов, статус не изменён")
                         .arg(++result.lines)
                         .arg(kod));
            }
        }
        guard.Commit();
    } catch (const std::exception& e) {
        result.failed = true;
        // Zero keeps the menu command from counting a change for writes that were put back.
        result.written = 0;
        // The guard puts every write back as it goes.
        protocol.close();
        showTaskModalBox(QString::fromUtf8(e.what()), kKorzinaCaption, ui::MsgIcon::Error);
        return result;
    }
    // A stopped run gets no total, since the count would cover just part of the resources.
    if (!result.cancelled) {
        line(QString());
        line(QStringLiteral("Количество ресурсов у которых был установлен статус \"Корзиночный\": %1")
                 .arg(result.changed));
    }
    return result;
}

void TForm1StatusPoz::SetStatusKorzinaItem1Click(Protocols& protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (ui::messageBox(QStringLiteral("Установить всем непривязанным ресурсам (без цен) статус \"Корзиночный\"?"),
                       state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return;
    const QString path = state.ProtocolFile();
    KorzinaResult result;
    {
        // The inner block ends the progress window, the busy cursor and the undo span before the
        // view is refreshed and the protocol is shown.
        const CommandSpan span(f, kKorzinaCaption);
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        result = SetStatusKorzina(path, *progress);
    }
    // Counted before the early return, because a cancelled run keeps what it has written.
    if (result.written > 0)
        ++state.ChangeCount;
    if (!result.ran || result.cancelled || result.failed)
        return;
    m_view.refresh();
    if (dbf::Table* positions = state.O_POZ_Table.get(); positions && positions->Active())
        positions->Refresh();
    protocols.ViewProtocolFile(path);
}

const QString TForm1StatusPoz::kClearCaption = QStringLiteral("7.1 Очистить статус у текущей позиции...");

// Works for any status letter, not just "З" and "К"; a STATUS of blanks counts as none.
bool TForm1StatusPoz::CanClearStatus(TForm1& form)
{
    dbf::Table* positions = PartOf<MainWindowState>(form).O_POZ_Table.get();
    return positions && positions->Active() && !positions->Eof() &&
           !positions->FieldByName("STATUS").AsString().trimmed().isEmpty();
}

bool TForm1StatusPoz::ClearStatusIem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (ui::messageBox(QStringLiteral("Очистить статус у текущей позиции?"), state.ProgramTitle,
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return false;
    // The table is checked after the question is answered, just before the write. A blank STATUS
    // is not tested here; that is the part of CanClearStatus.
    dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active() || positions->Eof())
        return false;
    const bool cleared = RunCommand(m_form, kClearCaption, [&] {
        positions->Edit();
        positions->FieldByName("STATUS").SetAsString(QByteArray());
        positions->Post();
    });
    if (cleared)
        positions->Refresh();
    return cleared;
}
