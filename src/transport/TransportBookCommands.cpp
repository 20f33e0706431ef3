/*
 * Runs the commands that go over many transport calculations in one action. Calculate all takes
 * calculation IDs, finds their element rows through the book, prices them with SilentEditor and
 * writes inside TransportCalcBook::run, which looks after the book's caches and the change count.
 * The clone and the import write to the tables past the book, so they call RunCommand and count
 * the change themselves, and afterwards make the book reread or reopen. The check changes no
 * table: it collects the calculation rows in one pass and then judges the requested IDs against
 * them.
 */
#include "transport/TransportBookCommands.h"

#include "basefiles/TForm1Texts.h"
#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "core/WDirFile.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/ProtocolFile.h"
#include "regions/TForm1CloneRayons.h"
#include "regions/TrCalcIds.h"
#include "regions/model/RayonScope.h"
#include "schema/Schema.h"
#include "transport/KtrTarif.h"
#include "transport/TransportCalcBook.h"
#include "transport/TransportDialogPort.h"
#include "transport/TransportElementCalc.h"
#include "transport/TransportElementReads.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>

using schema::TableId;

// The same text titles the progress display and names the command passed to run.
const QString TransportBookCommands::kCalcAllCaption = QStringLiteral("Рассчитать калькуляции");
const QString TransportBookCommands::kImportCaption =
    QStringLiteral("Импортировать транспортные калькуляции из другой НБ");
const QString TransportBookCommands::kEditorCaption = QStringLiteral("Редактирование элемента транспортной схемы");
const QString TransportBookCommands::kCheckHeading = QStringLiteral("Протокол проверки транспортных калькуляций.");

QString TransportBookCommands::CloneCaption(const QString& rayon)
{
    // Without a region the caption ends in dots, as a menu item; with one it ends in the quoted
    // region, the form CloneTrCalcItem1Click uses to name its command.
    if (rayon.isEmpty())
        return QStringLiteral("Склонировать транспортные калькуляции...");
    return QStringLiteral("Склонировать транспортные калькуляции для района \"") + rayon + u'"';
}

namespace {

void warnOf(const QString& text, const QString& caption = TransportCalcBook::kCaption)
{
    ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Every field's stored bytes of the current row.
QList<QByteArray> rowBytes(dbf::Table& t)
{
    // The list follows field order, so two snapshots of one row are equal exactly when no field's
    // bytes differ. Calculate all depends on this to tell a real change from a rewrite of the same
    // values.
    QList<QByteArray> bytes;
    for (int i = 0; i < t.FieldCount(); ++i)
        bytes << t.Fields(i)->AsString();
    return bytes;
}

// The element editor run without showing it, over the lists and prices read
// once a run: what the editor's SetParams, FormActivate, CalcElement and
// GetParams do with a stored element.
class SilentEditor {
public:
    SilentEditor(TForm1& form, const TransportCalcBook& book) : m_form(form)
    {
        // Width gives 0 when the book's table is closed or has no such field; 3 is then used, so
        // the distance has a positive width either way.
        const int width = book.Width("DISTANCE");
        m_distanceWidth = width > 0 ? width : 3;
    }

    // The element of the row recalculated: true with the values the editor
    // hands back; false with its message (empty for a silent failure).
    bool Calc(const TransportCalcBook& book, dbf::Table& row, KtrHeader& header, KtrElement& element, QString& message)
    {
        RegionState& regions = PartOf<RegionState>(m_form);
        // Both reads use the element's own row. The fields shared with the calculation are
        // repeated in its elements, so the calculation's row need not be looked up.
        header = book.ReadHeader(row);
        element = book.ReadElement(row);
        // Two forms of the same letter: category drives the calculation and is a blank when VID is
        // empty, while vid is what goes back to the row and keeps only the two known letters. An
        // empty VID thus gives category " " and an empty vid.
        const QString category = element.VID.left(1).isEmpty() ? QStringLiteral(" ") : element.VID.left(1);
        const QString vid = category == u"А" || category == u"Т" ? category : QString();

        // The stored percent stands unless the stored variant is found in the list; then the
        // list's percent replaces it, so a changed list reaches old elements. With duplicate
        // variants the last one wins.
        QString percent = element.PRC_NADBAV;
        bool variantChosen = false;
        for (const transport::stNadbavki& n : nadbavki())
            if (n.VARIANT.trimmed() == element.VAR_NADBAV.trimmed()) {
                variantChosen = true;
                percent = n.PROCENT;
            }
        // The stored table number is looked for first; if it is not in the list, the first table
        // of the category is taken. With an empty list the choice stays unset and CalcElement gets
        // no table.
        std::optional<transport::TariffTableChoice> table;
        const QList<transport::stPerevozki>& tables = perevozki(category);
        for (const transport::stPerevozki& p : tables)
            if (p.NUMBER.trimmed() == element.VAR_PEREV.trimmed())
                table = transport::TariffTableChoice{p.NUMBER, p.VID_TIP};
        if (!table && !tables.isEmpty())
            table = transport::TariffTableChoice{tables.first().NUMBER, tables.first().VID_TIP};
        // "*" is priced in the window's region and stays "*" in the row.
        KtrHeader priced = header;
        // The two fields are tested apart, so a row with "*" in one of them takes just that one
        // from the window's region.
        if (priced.RAYON == u"*")
            priced.RAYON = regions.CurRayon.RAYON.trimmed();
        if (priced.RAYON_X == u"*")
            priced.RAYON_X = regions.CurRayon.RAYON_X.trimmed();

        transport::ElementInput in;
        in.group = element.GROUP;
        // Tested before the representative is read, so a missing group is the message reported
        // when both are wrong.
        if (in.group.trimmed().isEmpty()) {
            message = QStringLiteral("Не задана группа!");
            return false;
        }
        const Representative& r = representative(header.REP_NORM);
        if (!r.ok) {
            message = r.message;
            return false;
        }
        in.mass = r.mass;
        in.massUnit = r.unit;
        // The class comes from the row. The class that is read along with the representative's
        // mass and unit is dropped in representative().
        in.cargoClass = header.CLASS;
        // Exactly "1" means the carriage norm was picked by hand; a blank, "0" or other text
        // counts as automatic.
        in.choice =
            element.SELECT_PER.trimmed() == u"1" ? transport::ElementInput::ByHand : transport::ElementInput::Automatic;
        in.category = category;
        in.table = table;
        in.variantChosen = variantChosen;
        in.percent = percent;
        in.distance = element.DISTANCE;
        in.distanceWidth = m_distanceWidth;
        in.handCode = element.KOD_PEREV;
        in.koeff = element.KOEFF_PER;
        in.rayon = priced.RAYON;
        // The callback prices codes in the region with "*" already replaced and goes through the
        // cache, so elements that share a norm do not read its price again.
        const transport::ElementResult result =
            transport::CalcElement(in, [&](const QString& code) { return price(priced, code); });
        if (!result.ok) {
            message = result.message;
            return false;
        }
        // The element is changed from here on, after the last way to fail, so a false result
        // leaves it with the values read from the row.
        element.VID = vid;
        element.PRC_NADBAV = percent.trimmed();
        // An empty code from the calculation keeps the stored norm code instead of blanking it.
        if (!result.normCode.isEmpty())
            element.KOD_PEREV = result.normCode.trimmed();
        element.C3 = result.tarifText;
        element.TR_RASHOD = result.tarifText;
        element.SELECT_PER = in.choice == transport::ElementInput::ByHand ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }

private:
    // A failed reading is kept with its message too, so a bad code repeated in many elements is
    // looked up once and gives the same answer.
    struct Representative {
        bool ok = true;
        QString message, mass, unit;
    };

    const QList<transport::stNadbavki>& nadbavki()
    {
        // A failed reading leaves the list empty, as in a silent run.
        if (!m_nadbavki) {
            m_nadbavki.emplace();
            transport::ReadNadbavki(m_form, *m_nadbavki);
        }
        return *m_nadbavki;
    }
    const QList<transport::stPerevozki>& perevozki(const QString& category)
    {
        // The reference returned points into the hash and holds until another category is
        // inserted; Calc is done with it before it asks again. A failed reading is kept as an
        // empty list and not retried.
        auto it = m_perevozki.find(category);
        if (it == m_perevozki.end()) {
            it = m_perevozki.insert(category, {});
            if (!transport::ReadPerevozki(m_form, category, *it))
                it->clear();
        }
        return *it;
    }
    const Representative& representative(const QString& code)
    {
        const QString kod = code.trimmed();
        auto it = m_representatives.find(kod);
        if (it == m_representatives.end()) {
            Representative r;
            QString cls;
            r.ok = transport::GetPredstavitelParams(m_form, kod, cls, r.mass, r.unit, r.message);
            it = m_representatives.insert(kod, r);
        }
        return *it;
    }
    transport::NormPrice price(const KtrHeader& header, const QString& code)
    {
        // The separator keeps pairs apart: without it "1" with "23" and "12" with "3" would make
        // the same key and share their prices.
        const QString region = header.RAYON + u'\x1f' + header.RAYON_X;
        auto lookup = m_lookups.find(region);
        if (lookup == m_lookups.end())
            lookup = m_lookups.insert(region, transport::NormPriceIn(m_form, header.RAYON, header.RAYON_X));
        // Prices are kept by region pair and code, since one run may meet the same norm in
        // calculations of different regions.
        const QString key = region + u'\x1f' + code.trimmed();
        auto it = m_prices.find(key);
        if (it == m_prices.end())
            it = m_prices.insert(key, (*lookup)(code));
        return *it;
    }

    TForm1& m_form;
    int m_distanceWidth = 3;
    // These caches fill on first use and last as long as the object. Calculate all makes a new
    // editor for each run, so changed tariffs or prices are picked up by the next run.
    std::optional<QList<transport::stNadbavki>> m_nadbavki;
    QHash<QString, QList<transport::stPerevozki>> m_perevozki;
    QHash<QString, Representative> m_representatives;
    QHash<QString, transport::NormPriceLookup> m_lookups;
    QHash<QString, transport::NormPrice> m_prices;
};

} // namespace

std::vector<QByteArray> TransportBookCommands::ListedKtr(const QString& rayon) const
{
    std::vector<QByteArray> ids;
    WDbfFile::TablePtr t;
    OpenBase::Options options;
    // The index sets the order of the walk, so the IDs come out in KTR_IND order and not in record
    // order.
    options.index = QStringLiteral("KTR_IND");
    options.description = TransportCalcBook::kCaption;
    if (!OpenBase::OpenFile(t, m_book.Path(), options))
        return ids;
    t->SetFilter(TransportCalcBook::KtrFilter(rayon));
    t->SetFiltered(true);
    // The field reference follows the table's current row, so it is taken once and read again
    // after each Next.
    const dbf::Field& id = t->FieldByName(u"ID");
    for (t->First(); !t->Eof(); t->Next())
        ids.push_back(id.AsString());
    WDbfFile().Close(t);
    return ids;
}

QByteArray TransportBookCommands::CalcAllItem1Click(const std::vector<QByteArray>& calcs)
{
    if (ui::messageBox(QStringLiteral("Рассчитать все калькуляции?"), TransportCalcBook::kCaption,
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return {};
    ui::BusyCursor busy;
    // Progress is measured in elements: two calculations with 3 and 5 elements give a range of 8.
    qint64 total = 0;
    for (const QByteArray& calc : calcs)
        total += qint64(m_book.ElementRecNos(calc).size());
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(kCalcAllCaption);
    progress->setRange(total);

    SilentEditor editor(m_form, m_book);
    QByteArray last;
    QString stop, stopCaption;
    m_book.run(kCalcAllCaption, [&](dbf::Table& w) -> QByteArray {
        // Set when a row really changed. It decides whether the lambda hands run an ID, and so
        // whether ChangeCount moves; recalculating an up-to-date book leaves the count alone.
        bool wrote = false;
        // Posts the row only when it changes.
        const auto post = [&](const QList<QByteArray>& before) {
            // Compares the edited row with its state before Edit. When equal, Cancel leaves the
            // edit mode without a write.
            if (rowBytes(w) == before) {
                w.Cancel();
                return;
            }
            w.Post();
            wrote = true;
        };
        for (const QByteArray& calc : calcs) {
            if (progress->isCanceled())
                break;
            // Set before the elements are visited, so a calculation that fails or has no elements
            // is still the one returned to the caller.
            last = calc;
            // ElementRecNos returns its own list, so the posts below cannot disturb the loop. No
            // row is added or removed here, hence the book's map of elements needs no noteBelow.
            for (quint32 recno : m_book.ElementRecNos(calc)) {
                if (progress->isCanceled())
                    break;
                // The tariff step below moves w to the calculation's row, so each element is
                // positioned anew by its record number. A record that cannot be reached is passed
                // over without a progress step.
                if (!w.GotoBookmark({recno}))
                    continue;
                KtrHeader header;
                KtrElement element;
                QString message;
                if (!editor.Calc(m_book, w, header, element, message)) {
                    stop = message;
                    stopCaption = kEditorCaption;
                    // Returns rather than throws: run then finishes normally and the rows already
                    // posted stay. An exception here would put them back.
                    return wrote ? calc : QByteArray();
                }
                // Taken before Edit, while the row still holds its stored values; taken later it
                // would include the new ones and no change would be seen.
                const QList<QByteArray> before = rowBytes(w);
                w.Edit();
                m_book.WriteElementFields(w, header, element);
                post(before);
                progress->step();
                // As after an element saved in the editor: the calculation's
                // tariff, unless its groups are not whole.
                const transport::KtrTarif tarif = m_book.CalcKtrTarif(calc);
                // The tariff is worked out through the book's own reader and not from w, so the
                // element has to be posted before this point for its new TR_RASHOD to count.
                if (!tarif.error.isEmpty()) {
                    stop = tarif.error;
                    stopCaption = TransportCalcBook::kCaption;
                    return wrote ? calc : QByteArray();
                }
                // The writer is opened on ID_IND, which is what lets FindKey look up the
                // calculation by its ID.
                if (!w.FindKey({calc}))
                    continue;
                const QList<QByteArray> row = rowBytes(w);
                w.Edit();
                w.FieldByName(u"TR_RASHOD").SetAsString(CodePage::toOem(transport::KtrTarifText(tarif.value)));
                post(row);
            }
        }
        return wrote ? last : QByteArray();
    });
    // Ends the progress display before a message box can appear.
    progress.reset();
    if (!stop.isEmpty())
        warnOf(stop, stopCaption);
    return last;
}

bool TransportBookCommands::ProverkaButton1Click(const std::vector<QByteArray>& calcs, Protocols* protocols)
{
    const QString path = PartOf<MainWindowState>(m_form).ProtocolFile();
    QFile protocol(path);
    if (!NewProtocolFile(protocol, kCheckHeading, true)) {
        warnOf(QStringLiteral("Ошибка при создании файла: ") + path);
        return false;
    }
    // Numbers the protocol's lines and, at the end, chooses between showing the protocol and the
    // box that all is well.
    int number = 0;
    {
        ui::BusyCursor busy;
        // The calculation rows by ID, and how many a region has of each number.
        struct Calc {
            QByteArray ktr, rayon, tarif;
        };
        // Filled in one pass over the whole book, not just over calcs, so a number that clashes
        // with a calculation outside the request is found too.
        QHash<QByteArray, Calc> rows;
        QHash<QByteArray, int> numbers; // RAYON + "\n" + KTR
        try {
            auto t = OpenPlainTable(m_book.Path());
            const QByteArray kind = CodePage::toOem(u"И");
            const dbf::Field& id = t->FieldByName(u"ID");
            const dbf::Field& vid = t->FieldByName(u"VID");
            const dbf::Field& ktr = t->FieldByName(u"KTR");
            const dbf::Field& rayon = t->FieldByName(u"RAYON");
            const dbf::Field& tarif = t->FieldByName(u"TR_RASHOD");
            for (t->First(); !t->Eof(); t->Next()) {
                // Element rows repeat their calculation's number and region. Counted here, they
                // would make a calculation with elements look like a duplicate of itself.
                if (vid.Bytes() != kind)
                    continue;
                const Calc c{ktr.AsString().trimmed(), rayon.AsString().trimmed(), tarif.AsString()};
                rows.insert(id.AsString(), c);
                ++numbers[c.rayon + '\n' + c.ktr];
            }
        } catch (const dbf::DbfError& e) {
            ui::messageBox(WDbfFile::FailureText(e), TransportCalcBook::kCaption, ui::MsgButtons::Ok,
                           ui::MsgIcon::Error);
        }
        const auto finding = [&](const QString& text) {
            protocol.write(CodePage::toAnsi(QString::number(++number) + QStringLiteral(": ") + text) + "\r\n");
        };
        for (const QByteArray& id : calcs) {
            const auto it = rows.constFind(id.trimmed());
            // An ID with no calculation row is skipped and gives no finding.
            if (it == rows.constEnd())
                continue;
            const QString ktr = CodePage::fromOem(it->ktr);
            const QString rayon = CodePage::fromOem(it->rayon);
            // The stored tariff goes through FloatToStr2 and back, so the test is made on the
            // value as that text shows it. Below 1e-7 in size it counts as not calculated.
            const long double shown = WString::StrToFloat(TForm1Texts::FloatToStr2(WString::StrToFloat(it->tarif)));
            if (std::fabs(double(shown)) < 1e-7)
                finding(QStringLiteral("Для транспортной калькуляции ") + quoted(ktr) + QStringLiteral(" района ") +
                        quoted(rayon) + QStringLiteral(" не рассчитан тариф."));
            // The calculation itself accounts for 1, so 2 or more means another row has the same
            // number in the same region. Each requested calculation of such a pair gets its own
            // finding.
            if (numbers.value(it->rayon + '\n' + it->ktr) > 1)
                finding(QStringLiteral("Транспортная калькуляция ") + quoted(ktr) +
                        QStringLiteral(" уже существует для района ") + quoted(rayon) + u'.');
            // Independent of the two tests above: one calculation can give up to three findings.
            if (const QString error = m_book.CalcKtrTarif(id).error; !error.isEmpty())
                finding(ktr + u' ' + error);
        }
    }
    // Closed before the protocol window opens the file, so that the buffered lines are on disk by
    // then.
    protocol.close();
    if (number > 0) {
        if (protocols)
            protocols->ViewProtocolFile(path);
    } else {
        ui::messageBox(QStringLiteral("Проверка транспортных калькуляций успешно закончена."),
                       TransportCalcBook::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    }
    return true;
}

bool TransportBookCommands::CloneTrCalcItem1Click(const QString& rayon, TransportDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString source = rayon.trimmed();
    std::vector<RegionState::sRayon> chosen;
    // The chooser comes back until the selection leaves out the source region; an empty selection
    // ends the command.
    for (;;) {
        chosen = dialogs.runSelectRayonsDialog(state.Install.PathNB);
        if (chosen.empty())
            return false;
        const bool self = std::any_of(chosen.begin(), chosen.end(),
                                      [&](const RegionState::sRayon& r) { return r.RAYON.trimmed() == source; });
        if (!self)
            break;
        warnOf(QStringLiteral("В списке районов выбранных для клонирования находится текущий район ") + quoted(source) +
               u'!');
    }
    // Regions that occur in any row of the book, elements included, as stored bytes; the chosen
    // codes are converted to OEM to be compared with them.
    QSet<QByteArray> taken;
    try {
        auto t = OpenPlainTable(m_book.Path());
        const dbf::Field& r = t->FieldByName(u"RAYON");
        for (t->First(); !t->Eof(); t->Next())
            taken.insert(r.AsString().trimmed());
    } catch (const dbf::DbfError& e) {
        ui::messageBox(WDbfFile::FailureText(e), TransportCalcBook::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return false;
    }
    QList<RayonPair> pairs;
    for (const RegionState::sRayon& r : chosen) {
        const QString code = r.RAYON.trimmed();
        // One occupied region ends the whole command, before anything is written, rather than
        // being left out of the clone.
        if (taken.contains(CodePage::toOem(code))) {
            warnOf(QStringLiteral("Для выбранного района ") + quoted(code) +
                   QStringLiteral(" уже есть транспортные калькуляции!"));
            return false;
        }
        // Each pair has the same source: region "1" cloned to "2" and "3" gives the pairs 1 to 2
        // and 1 to 3.
        RayonPair p;
        p.source.RAYON = source;
        p.code = code;
        pairs << p;
    }
    // The question comes after the checks, so the user is not asked to confirm a clone that would
    // then be refused.
    const TForm1CloneRayons clone(m_form);
    if (!clone.AskCloneTrCalc())
        return false;
    const QString ktr = m_book.Path();
    const QString rayons = state.Base.File(TableId::Rayon).str();
    bool done = false;
    {
        ui::BusyCursor busy;
        done = RunCommand(m_form, CloneCaption(source), [&] {
            TForm1CloneRayons::CloneTransportCalcs(ktr, rayons, pairs);
            TWriteGuard::CountChange(state.ChangeCount);
        });
    }
    // The rows were added past the book, so its element map and its stock of IDs no longer match
    // the table. Done after a failure as well.
    m_book.Reread();
    return done;
}

bool TransportBookCommands::CanImport() const
{
    try {
        // An unreadable table counts as not empty, so the import is not offered over a book that
        // could not be looked at.
        return OpenPlainTable(m_book.Path())->IsEmpty();
    } catch (const dbf::DbfError&) {
        return false;
    }
}

bool TransportBookCommands::ImportTrCalcFromOthersNBItem1Click(OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                                               const std::function<void()>& closeLists)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regionState = PartOf<RegionState>(m_form);
    MainWindowState::stInstall other;
    RegionState::sRayon otherRayon;
    if (!prices::SelectOtherBaseRayon(
            m_form, [&bases] { return bases.runSelectNormBase(); }, regions, other, otherRayon))
        return false;
    const QString from = StoredPath::withSlash(StoredPath::resolve(other.PathNB));
    const QString sourceKtr = StoredPath::resolve(from + QStringLiteral("TR_CALC/ktr.dbf"));
    // Tested ahead of the general loop so that a base without this book gets its own message
    // instead of a missing file's path.
    if (!QFileInfo(sourceKtr).isFile()) {
        warnOf(QStringLiteral("В выбранной НБ нет справочника транспортных калькуляций!"));
        return false;
    }
    // Read whole before the first write, so that a book taken from this base
    // itself is read before its tables go.
    struct Copy {
        QString source, target;
        QByteArray bytes;
    };
    QList<Copy> copies;
    // Ktr has to stay first: the index cleanup and the region pass below take their table from
    // copies.first().
    for (TableId id : {TableId::Ktr, TableId::Nadbavki, TableId::Perevozka}) {
        const QString name = QFileInfo(StoredPath::toNative(schema::table(id).place.path)).fileName();
        Copy c{StoredPath::resolve(from + QStringLiteral("TR_CALC/") + name), state.Base.File(id).str(), {}};
        QFile file(c.source);
        if (!QFileInfo(c.source).isFile()) {
            warnOf(QStringLiteral("Не найден файл: ") + c.source);
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            warnOf(QStringLiteral("Ошибка при копировании файла: ") + c.source + QStringLiteral("\nв файл: ") +
                   c.target);
            return false;
        }
        c.bytes = file.readAll();
        copies << c;
    }
    // Converted once to the table's code page, so the pass over the rows compares and stores plain
    // bytes.
    const QByteArray chosen = CodePage::toOem(otherRayon.RAYON.trimmed());
    const QByteArray current = CodePage::toOem(regionState.CurRayon.RAYON.trimmed());
    const QByteArray currentX = CodePage::toOem(regionState.CurRayon.RAYON_X.trimmed());

    // Reached after the sources are in memory; the earlier returns leave the window's lists and
    // the book open as they were.
    if (closeLists)
        closeLists();
    // Lets go of the book's list table and of its separate reader before the files under them are
    // deleted.
    m_book.Close();
    bool done = false;
    {
        ui::BusyCursor busy;
        done = RunCommand(
            m_form, kImportCaption,
            [&] {
                for (const Copy& c : std::as_const(copies)) {
                    try {
                        QDir().mkpath(QFileInfo(c.target).path());
                        if (QFileInfo::exists(c.target))
                            dbf::deleteTableFiles(c.target);
                        dbf::writeNewTable(c.target, c.bytes);
                    } catch (const dbf::DbfError&) {
                        // Leaving by an exception makes the command fail as a whole, so a table
                        // replaced earlier in the loop is put back too.
                        throw ELocException(QStringLiteral("Ошибка при копировании файла: ") + c.source +
                                            QStringLiteral("\nв файл: ") + c.target);
                    }
                }
                // Index files left from the old tables would describe records that are no longer
                // there.
                WDirFile().DeleteFiles(QFileInfo(copies.first().target).path(), QStringLiteral("*.mdx"));

                auto t = OpenPlainTable(copies.first().target);
                dbf::Field& rayon = t->FieldByName(u"RAYON");
                // A first pass finds out whether the source book has rows of the chosen region at
                // all; the second can then delete without guessing.
                bool own = false;
                for (t->First(); !t->Eof() && !own; t->Next())
                    own = rayon.AsString().trimmed() == chosen;
                // If the book has rows for region "5" and for "*" and "5" was chosen, just the "5"
                // rows stay; with no "5" row the "*" rows are taken instead. With neither, the
                // table ends up empty.
                const QByteArray kept = own ? chosen : QByteArray("*");
                t->First();
                while (!t->Eof()) {
                    if (rayon.AsString().trimmed() != kept) {
                        t->Delete();
                        // No Next after Delete: the loop counts on the following row having become
                        // current, and a Next here would skip it.
                        continue;
                    }
                    t->Edit();
                    rayon.SetAsString(current);
                    // Carriage norms are priced by C3_X + the region's RAYON_X.
                    if (dbf::Field* x = t->FindField(u"RAYON_X"))
                        x->SetAsString(currentX);
                    // The stored tariffs were worked out with the other base's prices, so they are
                    // emptied in calculations and elements alike; calculate all fills them again.
                    for (const char* name : {"C3", "TR_RASHOD"})
                        if (dbf::Field* f = t->FindField(QLatin1StringView(name)))
                            f->SetAsString({});
                    t->Post();
                    t->Next();
                }
                t->Close();
                TWriteGuard::CountChange(state.ChangeCount);
            },
            CommandOptions().WithBoxCaption(TransportCalcBook::kCaption));
    }
    // Runs on both outcomes because the book was closed above. OpenKtr also puts the imported
    // table through its field additions and builds the element map anew.
    m_book.OpenKtr();
    return done;
}
