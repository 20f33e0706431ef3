/*
 * Empties region price fields in the price files, either whole groups of current-price fields or
 * single chosen components. Both menu handlers collect ticks and regions through dialogs, then
 * call a write method that runs as one command and raises ChangeCount once. The write methods work
 * out field names first, with RayonFieldsToClear or ComponentField, and pass them to ClearFields,
 * which rewrites the records. ClearTekCena takes its paths from the window's open tables,
 * ClearCenaResurs from the base folder.
 */
#include "regions/TForm1ClearCena.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/ViewDialogPort.h"
#include "regions/PriceFilePlaces.h"
#include "regions/TrCalcIds.h"
#include "regions/model/RayonFields.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString kResursSection = QStringLiteral("CheckResursDialog");
// Indexed by component number, so the order must stay in step with kComponentPlaces and the port's
// Component values; a shifted entry would restore the tick of another component.
const char* const kResursKeys[PriceFieldsDialogPort::kComponents] = {
    "C1ZatratyTruda", "C1Mashine", "C2Mashine", "C1Materials", "C2Materials", "C1Preyskurant", "C2Preyskurant"};

struct ComponentPlace {
    char kind;
    const char* stem;
    // When set, the stem is completed with the region's RAYON_X instead of its RAYON.
    bool byRayonX;
};
// Kinds c and p use the same stems in different files, so a stem alone does not identify a
// component.
const ComponentPlace kComponentPlaces[PriceFieldsDialogPort::kComponents] = {
    {'l', "C2_R", false},  {'x', "C3_X", true},  {'x', "C4_X", true},  {'c', "C5_R", false},
    {'c', "TN5_R", false}, {'p', "C5_R", false}, {'p', "TN5_R", false}};

QStringList fieldNames(const QString& path)
{
    QStringList names;
    const auto table = OpenPlainTable(path);
    for (int i = 0; i < table->FieldCount(); ++i)
        names << table->Fields(i)->FieldName();
    return names;
}

// Matches without regard to case but returns the name as the file spells it; empty when there is
// no match.
QString named(const QStringList& fields, const QString& name)
{
    for (const QString& f : fields)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

void closingBox(const QString& text)
{
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
}

} // namespace

// Collects the names other regions read, then sorts the fields ending in this region's code into
// cleared and kept. For code 5, C2_R5 is cleared, while C3_X5 is kept if region 7 has RAYON_X 5.
TForm1ClearCena::RayonFields TForm1ClearCena::RayonFieldsToClear(const QStringList& fields, bool labour,
                                                                 const RegionState::sRayon& region,
                                                                 const std::vector<RegionState::sRayon>& regions)
{
    const QString code = region.RAYON.trimmed().toUpper();
    QSet<QString> readByOthers;
    for (const RegionState::sRayon& r : regions) {
        // Entries with the same code count as this region. Otherwise a duplicate in the list would
        // make its own fields look shared and nothing would be cleared.
        if (r.RAYON.trimmed().toUpper() == code)
            continue;
        for (const QByteArray& component : prices::AllRegionComponents())
            readByOthers.insert(QString::fromLatin1(prices::RegionFieldName(r, component)));
    }
    RayonFields out;
    // With an empty code the tails would shrink to "_R", "_X" and "_P" and match fields that
    // belong to no region.
    if (code.isEmpty())
        return out;
    for (const QString& field : fields) {
        const QString name = field.toUpper();
        if (labour && name.startsWith(u"K2_R"))
            continue;
        bool tail = false;
        // The suffix and code must end the name together, so code 1 takes C2_R1 but not C2_R11.
        for (const char* suffix : {"_R", "_X", "_P"})
            tail = tail || name.endsWith(QLatin1String(suffix) + code);
        if (!tail)
            continue;
        (readByOthers.contains(name) ? out.kept : out.cleared) << field;
    }
    return out;
}

void TForm1ClearCena::ClearFields(const QString& path, const QStringList& fields)
{
    if (fields.isEmpty())
        return;
    // Held for the command alone, so that the records written need no lock each.
    auto table = std::make_unique<dbf::Table>();
    table->SetTableName(path);
    table->SetExclusive(true);
    table->Open();
    std::vector<std::pair<dbf::Field*, QByteArray>> targets;
    for (const QString& name : fields) {
        dbf::Field& f = table->FieldByName(name);
        // The pattern spans the whole field: a width of 4 gives four 0x11 bytes.
        targets.emplace_back(&f, QByteArray(f.Size(), '\x11'));
    }
    for (table->First(); !table->Eof(); table->Next()) {
        // Records whose target fields all hold the pattern already are passed over without a post.
        bool same = true;
        for (const auto& [f, empty] : targets)
            same = same && f->Bytes() == QByteArrayView(empty);
        if (same)
            continue;
        table->Edit();
        for (const auto& [f, empty] : targets)
            f->SetAsString(empty);
        table->Post();
    }
    table->Close();
}

QString TForm1ClearCena::ComponentField(PriceFieldsDialogPort::Component component, const QStringList& fields,
                                        const RegionState::sRayon& region, const QString& baseType)
{
    const ComponentPlace& c = kComponentPlaces[component];
    const QString code = (c.byRayonX ? region.RAYON_X : region.RAYON).trimmed();
    const QString field = named(fields, QLatin1String(c.stem) + code);
    // A price list without a column for the region falls back to the common C5_O, so clearing C1
    // there empties a field that is not the region's own.
    if (component == PriceFieldsDialogPort::C1Preyskurant && field.isEmpty())
        return named(fields, QStringLiteral("C5_O"));
    // The release price of a price list counts only in bases whose type begins with G, 9 or 1; for
    // others the component has no field even if the column exists.
    if (component == PriceFieldsDialogPort::C2Preyskurant) {
        const QString type = baseType.trimmed().left(1).toUpper();
        if (type != u"G" && type != u"9" && type != u"1")
            return {};
    }
    return field;
}

bool TForm1ClearCena::ClearTekCena(const FilePlaces& files, const QList<RegionState::sRayon>& regions,
                                   QStringList& kept)
{
    bool wrote = false;
    const bool done = RunCommand(m_form, kTekCaption, [&] {
        kept.clear();
        for (const RegionState::sRayon& region : regions) {
            for (int table = 0; table < MainWindowState::kPriceFileCount; ++table) {
                const QChar letter = MainWindowState::PriceLetter(table);
                const dbf::Table* open = m_state.PriceTables[size_t(table)].get();
                // Ticks are ordered by dialog place, not by table index, hence the mapping through
                // PlaceOfTable. A file not open in the window is skipped even when ticked.
                if (!files[size_t(price_places::PlaceOfTable(table))] || !open || !open->Active())
                    continue;
                const QString path = open->FilePath();
                const RayonFields f =
                    RayonFieldsToClear(fieldNames(path), letter == u'l', region, PartOf<RegionState>(m_form).RayonList);
                // Entries read like z_poz_x.dbf:C3_X5, the form the closing box lists.
                for (const QString& name : f.kept)
                    kept << QFileInfo(path).fileName().toLower() + u':' + name.toUpper();
                ClearFields(path, f.cleared);
                wrote = wrote || !f.cleared.isEmpty();
            }
        }
    });
    // Counted after the command has succeeded, so a failed one leaves ChangeCount alone.
    if (done && wrote)
        ++m_state.ChangeCount;
    return done && wrote;
}

bool TForm1ClearCena::ClearCenaResurs(const PriceFieldsDialogPort::Components& components,
                                      const QList<RegionState::sRayon>& regions)
{
    bool wrote = false;
    const bool done = RunCommand(m_form, kResursCaption, [&] {
        for (const RegionState::sRayon& region : regions) {
            for (int c = 0; c < PriceFieldsDialogPort::kComponents; ++c) {
                if (!components[size_t(c)])
                    continue;
                const char kind = kComponentPlaces[c].kind;
                const QString path = m_state.Base.File(schema::priceTable(kind)->id).str();
                // A base need not have all the price files; a component whose file is absent is
                // skipped without a message.
                if (!QFileInfo::exists(path))
                    continue;
                const QString field = ComponentField(PriceFieldsDialogPort::Component(c), fieldNames(path), region,
                                                     m_state.Install.TipNB);
                if (field.isEmpty())
                    continue;
                ClearFields(path, {field});
                wrote = true;
            }
        }
    });
    if (done && wrote)
        ++m_state.ChangeCount;
    return done && wrote;
}

void TForm1ClearCena::ClearAllTekCenaItem1Click(ViewDialogPort& files, PriceFieldsDialogPort& dialogs)
{
    FilePlaces checked = price_places::ReadTicks(m_state.IniFileName);
    if (!files.runCheckCenaDialog(checked))
        return;
    const std::vector<RegionState::sRayon> chosen = dialogs.runSelectRayonsDialog(true);
    if (chosen.empty())
        return;
    QStringList kept;
    {
        // The inner block ends the busy cursor before the closing box appears.
        ui::BusyCursor busy;
        ClearTekCena(checked, QList<RegionState::sRayon>(chosen.begin(), chosen.end()), kept);
    }
    QString text = QStringLiteral("Процедура очистки ценовых полей с текущими ценами закончена.");
    if (!kept.isEmpty())
        text += QStringLiteral("\n\nОставлены поля, которые читают другие районы:\n") + kept.join(u'\n');
    closingBox(text);
}

void TForm1ClearCena::ClearCenaResursItem1Click(PriceFieldsDialogPort& dialogs)
{
    PriceFieldsDialogPort::Components components{};
    WIniFile ini;
    for (int c = 0; c < PriceFieldsDialogPort::kComponents; ++c)
        ini.ReadBool(m_state.IniFileName, kResursSection, QString::fromLatin1(kResursKeys[c]), components[size_t(c)]);
    if (!dialogs.runCheckResursDialog(components))
        return;
    // Ticks are saved as soon as the first dialog is confirmed, so they survive a cancelled region
    // choice.
    for (int c = 0; c < PriceFieldsDialogPort::kComponents; ++c)
        ini.WriteBool(m_state.IniFileName, kResursSection, QString::fromLatin1(kResursKeys[c]), components[size_t(c)]);
    const std::vector<RegionState::sRayon> chosen = dialogs.runSelectRayonsDialog(false);
    if (chosen.empty())
        return;
    {
        ui::BusyCursor busy;
        ClearCenaResurs(components, QList<RegionState::sRayon>(chosen.begin(), chosen.end()));
    }
    closingBox(QStringLiteral("Процедура очистки цен ресурсов закончена."));
}
