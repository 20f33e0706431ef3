/*
 * Adds regions to a base by cloning the price fields of existing ones and, if wanted, their
 * transport calculations. PlanRayonFields works out the new fields from a file's header;
 * CheckRayonFieldCount uses the plan to refuse a clash or an oversized file, and CloneRayonFields
 * uses the same plan to restructure it. The check has to come first, because the cloning step does
 * not test the limits and passes over clashing names. RunRayonChange is the frame for such writes:
 * it parks the base's tables, runs the work as a command, reopens them and reloads the region
 * list.
 */
#include "regions/TForm1CloneRayons.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/TableHolders.h"

#include "core/OpenBase.h"
#include "core/TypedNumber.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/TrCalcIds.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

#include <optional>

namespace {

// The filler of new fields that take no values from their source; it marks a price as empty.
constexpr char kEmptyByte = 0x11;

// A new region uses its own code for all three lookups, so its fields never point at another
// region's columns, whatever the source region does.
RegionState::sRayon newRegion(const QString& code)
{
    RegionState::sRayon r;
    r.RAYON = r.RAYON_X = r.POYAS = code;
    return r;
}

} // namespace

// Computes names, field count and record length without touching a file. For each pair it maps the
// source's field names to the new region's, then walks the existing fields and plans a copy for
// each mapped one.
TForm1CloneRayons::Plan TForm1CloneRayons::PlanRayonFields(const QList<dbf::FieldDef>& fields, int recordLength,
                                                           const QList<RayonPair>& pairs)
{
    Plan plan;
    plan.fieldCount = int(fields.size());
    plan.recordLength = recordLength;
    QSet<QString> names;
    for (const dbf::FieldDef& f : fields)
        names.insert(f.name.toUpper());
    // Per group and pair: the source's field name of a component -> the new name.
    const char* const suffixes[] = {"_R", "_X", "_P"};
    // Outer index is the suffix group in the order above, inner index the pair.
    QList<QList<QHash<QString, QString>>> renames(3);
    for (const RayonPair& p : pairs) {
        QList<QHash<QString, QString>> maps(3);
        const RegionState::sRayon target = newRegion(p.code);
        for (const QByteArray& component : prices::AllRegionComponents())
            for (int g = 0; g < 3; ++g) {
                if (!component.endsWith(suffixes[g]))
                    continue;
                // The source name follows the source's own codes, so it may be a shared column: a
                // source with RAYON 5 and RAYON_X 2, cloned as 7, maps C3_X2 to C3_X7.
                const QByteArray from = prices::RegionFieldName(p.source, component);
                const QByteArray to = prices::RegionFieldName(target, component);
                if (!from.isEmpty() && !to.isEmpty())
                    maps[g].insert(QString::fromLatin1(from), QString::fromLatin1(to));
            }
        for (int g = 0; g < 3; ++g)
            renames[g].append(maps[g]);
    }
    // New fields come out by group, then in file order, then by pair. Cloning 5 as 7 and 8 puts
    // C2_R7 and C2_R8 next to each other, ahead of any "_X" field.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < fields.size(); ++i) {
            const QString name = fields[i].name.toUpper();
            for (const QHash<QString, QString>& map : std::as_const(renames[g])) {
                const auto it = map.constFind(name);
                if (it == map.constEnd())
                    continue;
                // The set also holds names planned so far, so two pairs with the same new code
                // clash just as an existing column does. The first clash is remembered for the
                // message; a clashing field is neither added nor counted in the totals.
                if (names.contains(*it)) {
                    if (plan.clash.isEmpty())
                        plan.clash = *it;
                    continue;
                }
                names.insert(*it);
                plan.added.append({*it, fields[i].width, int(i)});
                plan.fieldCount += 1;
                plan.recordLength += fields[i].width;
            }
        }
    return plan;
}

QStringList TForm1CloneRayons::PriceFiles() const
{
    QStringList files;
    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i) {
        const QString path = m_state.Base.File(MainWindowState::PriceTableId(i)).str();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

// Reads headers alone and stops at the first file that refuses, so nothing has been changed when
// it returns false.
bool TForm1CloneRayons::CheckRayonFieldCount(const QList<RayonPair>& pairs) const
{
    for (const QString& path : PriceFiles()) {
        const dbf::Header h = dbf::readHeader(path);
        const Plan plan = PlanRayonFields(h.fields, h.recordLength, pairs);
        const QString file = QFileInfo(path).fileName().toLower();
        QString refusal;
        if (!plan.clash.isEmpty())
            refusal = QStringLiteral("Поле %1 уже есть в файле %2!").arg(plan.clash, file);
        else if (plan.fieldCount > dbf::kMaxFieldCount || plan.recordLength > dbf::kMaxRecordLength)
            refusal = QStringLiteral("Превышение максимально возможного количества полей в файле: ") + file +
                      QStringLiteral("!\nУменьшите количество добавляемых районов.");
        if (!refusal.isEmpty()) {
            // Drops a busy cursor set earlier, so the box is not shown under it.
            ui::cursor().reset();
            ui::messageBox(refusal, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            return false;
        }
    }
    return true;
}

// Plans again from the header as it stands now, so a file that already has all the new fields is
// left as it is.
void TForm1CloneRayons::CloneRayonFields(const QString& path, char kind, const QList<RayonPair>& pairs,
                                         CloneMode mode) const
{
    const dbf::Header h = dbf::readHeader(path);
    const Plan plan = PlanRayonFields(h.fields, h.recordLength, pairs);
    if (plan.added.isEmpty())
        return;
    QList<dbf::RestructField> layout;
    // Old fields keep their places and each draws on its own index; the new ones follow after
    // them.
    for (int i = 0; i < h.fields.size(); ++i)
        layout.append(dbf::RestructField{h.fields[i], i});
    for (const NewField& n : plan.added) {
        dbf::RestructField f;
        f.def.name = n.name;
        // New fields are character fields with the source's width, whatever type the source has.
        f.def.type = 'C';
        f.def.width = n.width;
        if (mode == CloneMode::Copy)
            f.source = n.source;
        else
            f.fill = kEmptyByte;
        layout.append(f);
    }
    dbf::restructureTable(path, layout);
    // Has to follow the restructuring, since the target fields do not exist before it.
    if (mode == CloneMode::Current)
        copyPercents(path, kind, pairs);
}

// Current mode leaves new prices empty but carries over the percentages of the labour, machine, u
// and t files; other kinds have none to copy.
void TForm1CloneRayons::copyPercents(const QString& path, char kind, const QList<RayonPair>& pairs) const
{
    QList<QByteArray> components;
    if (kind == 'l')
        components = {"K2_R"};
    else if (kind == 'x')
        components = {"NR_PRC_X", "SP_PRC_X"};
    else if (kind == 'u' || kind == 't')
        components = {"NR_PRC_R", "SP_PRC_R"};
    else
        return;
    auto t = OpenPlainTable(path);
    struct Copy {
        dbf::Field* from;
        dbf::Field* to;
    };
    QList<Copy> copies;
    for (const QByteArray& c : components)
        for (const RayonPair& p : pairs) {
            dbf::Field* from = t->FindField(QLatin1StringView(prices::RegionFieldName(p.source, c)));
            dbf::Field* to = t->FindField(QLatin1StringView(prices::RegionFieldName(newRegion(p.code), c)));
            // A pair lacking either field is dropped here, so the record loop needs no checks.
            if (from && to)
                copies.append(Copy{from, to});
        }
    const TForm1Normativ reader(m_form);
    const TForm1CenaWriter writer(m_form);
    for (t->First(); !t->Eof(); t->Next()) {
        t->Edit();
        for (const Copy& c : copies) {
            // The value is read as a number and packed again for the target field rather than
            // copied as bytes; a zero becomes a blank.
            const long double v = reader.ReadFloatField(*t, c.from->FieldName(), true);
            TypedNumber rule = TypedNumber::Price(c.to->FieldName(), c.to->Size());
            rule.empty = true;
            c.to->SetAsString(writer.PackFieldText(rule.Check(WString::FloatToStr(v)), 2 * c.to->Size()));
        }
        t->Post();
    }
    t->Close();
}

// Price files missing from the base are skipped, as in PriceFiles.
void TForm1CloneRayons::AddRayonFields(const QList<RayonPair>& pairs, CloneMode mode) const
{
    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i) {
        const QString path = m_state.Base.File(MainWindowState::PriceTableId(i)).str();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            CloneRayonFields(path, MainWindowState::PriceLetter(i).toLatin1(), pairs, mode);
    }
}

QString TForm1CloneRayons::TrCalcFile() const
{
    const QString path = m_state.Base.File(schema::TableId::Ktr).str();
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

bool TForm1CloneRayons::AskCloneTrCalc() const
{
    const QString path = TrCalcFile();
    if (path.isEmpty())
        return false;
    // An empty file gives true without a question, as there is nothing to decide about.
    if (dbf::readHeader(path).recordCount == 0)
        return true;
    // No and Cancel both come back as false, so the caller cannot tell them apart.
    return ui::messageBox(QStringLiteral("Склонировать транспортные калькуляции?"), ui::applicationTitle(),
                          ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) == ui::MsgResult::Yes;
}

// Copies the rows of each source region under the new code with fresh IDs, keeping the DED links
// inside the copied set.
void TForm1CloneRayons::CloneTrCalcForRayons(const QString& ktrPath, const QString& rayonPath,
                                             const QList<RayonPair>& pairs)
{
    // The carriage norms of a copy are priced by C3_X + its region's RAYON_X.
    QHash<QByteArray, QByteArray> rayonX;
    {
        auto r = OpenPlainTable(rayonPath);
        const dbf::Field& code = r->FieldByName(u"RAYON");
        const dbf::Field* x = r->FindField(u"RAYON_X");
        // The first row of a code wins when it occurs twice. Without a RAYON_X column the map
        // stays empty and the region's own code is used below.
        for (r->First(); !r->Eof(); r->Next())
            if (const QByteArray c = code.AsString().trimmed(); x && !c.isEmpty() && !rayonX.contains(c))
                rayonX.insert(c, x->AsString().trimmed());
    }
    auto t = OpenPlainTable(ktrPath);
    dbf::Field& id = t->FieldByName(u"ID");
    dbf::Field& rayon = t->FieldByName(u"RAYON");
    dbf::Field& ded = t->FieldByName(u"DED");
    const int fieldCount = t->FieldCount();

    // The rows as they stand, and the IDs taken.
    TrCalcIds ids(*t);
    // The rows are held in memory because the table is appended to later; walking it directly
    // would run into the new copies.
    QList<QList<QByteArray>> rows;
    for (t->First(); !t->Eof(); t->Next()) {
        QList<QByteArray> row;
        for (int i = 0; i < fieldCount; ++i)
            row << t->Fields(i)->AsString();
        rows << row;
    }

    // Finds a field's position in the row lists by identity, since the lists are indexed by field
    // number.
    auto indexOf = [&](const dbf::Field& f) {
        for (int i = 0; i < fieldCount; ++i)
            if (t->Fields(i) == &f)
                return i;
        return -1;
    };
    const int idAt = indexOf(id);
    const int rayonAt = indexOf(rayon);
    const int dedAt = indexOf(ded);
    for (const RayonPair& p : pairs) {
        const QByteArray source = CodePage::toOem(p.source.RAYON.trimmed());
        const QByteArray code = CodePage::toOem(p.code.trimmed());
        const QByteArray x = rayonX.value(code, code);
        QList<QList<QByteArray>> copies;
        QHash<QByteArray, QByteArray> newIds; // old ID -> its copy's
        // All copies get their IDs before any DED is rewritten, because a parent row may stand
        // after its child. Rows 10 and 11 with DED 10, copied as 50 and 51, give row 51 the DED
        // 50.
        for (const QList<QByteArray>& row : std::as_const(rows)) {
            if (row[rayonAt].trimmed() != source)
                continue;
            QList<QByteArray> copy = row;
            const QByteArray fresh = ids.TakeID();
            newIds.insert(row[idAt].trimmed(), fresh);
            copy[idAt] = fresh;
            copies << copy;
        }
        for (QList<QByteArray>& copy : copies) {
            const auto parent = newIds.constFind(copy[dedAt].trimmed());
            // A DED that refers to a row outside the source region's set is kept unchanged.
            if (!copy[dedAt].trimmed().isEmpty() && parent != newIds.constEnd())
                copy[dedAt] = *parent;
            t->Append();
            for (int i = 0; i < fieldCount; ++i)
                t->Fields(i)->SetAsString(copy[i]);
            if (dbf::Field* f = t->FindField(u"RAYON"))
                f->SetAsString(code);
            if (dbf::Field* f = t->FindField(u"RAYON_X"))
                f->SetAsString(x.isEmpty() ? code : x);
            // These figures were worked out for the source region, so the copy starts with them
            // blank.
            for (const char* name : {"C3", "TR_RASHOD"})
                if (dbf::Field* f = t->FindField(QLatin1StringView(name)))
                    f->SetAsString({});
            t->Post();
            // The copy joins the known rows under its new code, so a later pair may clone from it:
            // 5 to 7, then 7 to 8. The order of the pairs therefore matters.
            copy[rayonAt] = code;
            rows << copy;
        }
    }
    t->Close();
}

bool TForm1CloneRayons::RunRayonChange(const QString& caption, const std::function<void()>& writes) const
{
    // The views hear of the new tables once they are open again.
    dbf::NoticeScope notice(caption);
    // Declared outside the command so that the tables stay parked until RunCommand has returned,
    // including when the writes fail.
    std::optional<ParkedBaseTables> parked;
    const bool done = RunCommand(m_form, caption, [&] {
        parked.emplace(m_form);
        writes();
    });
    // Reopening and reloading happen after a failure too, so the region list matches what the base
    // then holds.
    parked.reset();
    TForm1Rayon(m_form).LoadRayonList();
    if (done) {
        ++m_state.ChangeCount;
        notice.publish();
    }
    return done;
}
