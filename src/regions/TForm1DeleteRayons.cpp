/*
 * Deletes regions from the open base: their rows in the region table, their fields in the price
 * files and their transport calculations. The menu command takes the selection, refuses to remove
 * the last region, asks for confirmation and calls DeleteRayons. That runs the three deletions
 * through TForm1CloneRayons::RunRayonChange, so they succeed or are undone together. The region
 * list in memory still holds the deleted regions while the files are being changed, and for that
 * reason the steps filter it by the selection themselves.
 */
#include "regions/TForm1DeleteRayons.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/MessageService.h"
#include "regions/RegionsDialogPort.h"
#include "regions/TForm1CloneRayons.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Compares exactly with the trimmed codes of the list; the code passed in must already be trimmed,
// or it will not match.
bool chosen(const QList<RegionState::sRayon>& regions, const QString& code)
{
    for (const RegionState::sRayon& r : regions)
        if (r.RAYON.trimmed() == code)
            return true;
    return false;
}

} // namespace

QStringList TForm1DeleteRayons::RayonFieldsToDelete(const QList<dbf::FieldDef>& fields,
                                                    const QList<RegionState::sRayon>& deleted,
                                                    const std::vector<RegionState::sRayon>& remaining)
{
    // Regions can share a field, since some components go by a code other than RAYON. If a deleted
    // and a remaining region both have RAYON_X "3", C3_X3 is in both sets and must stay, or the
    // remaining region would lose its prices.
    QSet<QString> kept;
    QSet<QString> gone;
    for (const QByteArray& component : prices::AllRegionComponents()) {
        // This field has no region suffix, so it belongs to no single region and is not a
        // candidate for deletion.
        if (component == "TEXEKPOK")
            continue;
        for (const RegionState::sRayon& r : remaining)
            kept.insert(QString::fromLatin1(prices::RegionFieldName(r, component)));
        for (const RegionState::sRayon& r : deleted)
            gone.insert(QString::fromLatin1(prices::RegionFieldName(r, component)));
    }
    QStringList out;
    for (const dbf::FieldDef& f : fields) {
        const QString name = f.name.toUpper();
        // The comparison is made in upper case, but the result keeps the file's own spelling,
        // because DeleteRayonFields matches it exactly against the header names.
        if (gone.contains(name) && !kept.contains(name))
            out << f.name;
    }
    return out;
}

QString TForm1DeleteRayons::CheckDeleteRayons(const QList<RegionState::sRayon>& regions) const
{
    // Counts the regions that would survive. An empty answer means the deletion is allowed; a
    // non-empty one is the text to show.
    int left = 0;
    for (const RegionState::sRayon& r : PartOf<RegionState>(m_form).RayonList)
        if (!chosen(regions, r.RAYON.trimmed()))
            ++left;
    return left == 0 ? QStringLiteral("Нельзя удалить из нормативной базы все районы!") : QString();
}

void TForm1DeleteRayons::DeleteRayonRows(const QString& rayonPath, const QList<RegionState::sRayon>& regions)
{
    dbf::Table t;
    const QFileInfo file(rayonPath);
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    dbf::Field& rayon = t.FieldByName(u"RAYON");
    // May be absent from the table; then there are no links to clear.
    dbf::Field* base = t.FindField(u"RAYON_BASE");
    // A region's continuation rows (blank RAYON) go with it.
    bool deleting = false;
    t.First();
    while (!t.Eof()) {
        const QString code = rayon.AsText().trimmed();
        // The flag changes at rows with a code and is carried over blank ones. With rows "1",
        // blank, "2", blank and region 1 deleted, the first two go and the last two stay. This
        // relies on continuation rows directly following their region; blank rows before the first
        // code are kept.
        if (!code.isEmpty())
            deleting = chosen(regions, code);
        if (deleting) {
            t.Delete(); // moves on to the next row
            continue;
        }
        const QString link = base ? CodePage::fromOem(base->AsString()).trimmed() : QString();
        // A remaining row that names a deleted region as its base has the link emptied, so it does
        // not point to a region that is gone.
        if (!link.isEmpty() && chosen(regions, link)) {
            t.Edit();
            base->SetAsString({});
            t.Post();
        }
        t.Next();
    }
    t.Close();
}

void TForm1DeleteRayons::DeleteRayonFields(const QList<RegionState::sRayon>& regions) const
{
    // Needed besides the deleted regions, because shared fields can be recognised only by knowing
    // who still uses them.
    std::vector<RegionState::sRayon> remaining;
    for (const RegionState::sRayon& r : PartOf<RegionState>(m_form).RayonList)
        if (!chosen(regions, r.RAYON.trimmed()))
            remaining.push_back(r);
    for (const QString& path : TForm1CloneRayons(m_form).PriceFiles()) {
        const dbf::Header h = dbf::readHeader(path);
        const QStringList gone = RayonFieldsToDelete(h.fields, regions, remaining);
        // A file without fields of these regions is not rewritten.
        if (gone.isEmpty())
            continue;
        QList<dbf::RestructField> layout;
        // Each kept field is paired with its index in the old file, which tells the restructuring
        // where its data comes from. Dropping the second of three fields leaves source indexes 0
        // and 2.
        for (int i = 0; i < h.fields.size(); ++i)
            if (!gone.contains(h.fields[i].name))
                layout.append(dbf::RestructField{h.fields[i], i});
        dbf::restructureTable(path, layout);
    }
}

void TForm1DeleteRayons::DeleteTrCalcForRayons(const QString& ktrPath, const QList<RegionState::sRayon>& regions)
{
    // TrCalcFile gives an empty path when the base has no such book.
    if (ktrPath.isEmpty())
        return;
    for (const RegionState::sRayon& r : regions) {
        sql::Query query;
        query.SetSQL("DELETE FROM " + sql::quoteTable(ktrPath) + " WHERE RAYON = :rayon");
        // The code is bound as a parameter in the OEM code page, the encoding in which the table's
        // text is compared.
        query.ParamByName("rayon").SetAsString(CodePage::toOem(r.RAYON.trimmed()));
        query.ExecSQL();
    }
}

bool TForm1DeleteRayons::DeleteRayons(const QList<RegionState::sRayon>& regions) const
{
    const TForm1CloneRayons clone(m_form);
    const QString rayonPath = PartOf<MainWindowState>(m_form).Base.File(schema::TableId::Rayon).str();
    const QString ktr = clone.TrCalcFile();
    // The paths are fetched before the change starts; the callback uses them by reference.
    return clone.RunRayonChange(
        regions.size() == 1 ? QStringLiteral("Удалить район") : QStringLiteral("Удаление районов"), [&] {
            DeleteRayonRows(rayonPath, regions);
            DeleteRayonFields(regions);
            DeleteTrCalcForRayons(ktr, regions);
        });
}

void TForm1DeleteRayons::DeleteRayonItem1Click(RegionsDialogPort& dialogs,
                                               const std::function<void()>& selectRayon) const
{
    // This local hides the helper chosen() for the rest of the method.
    const std::vector<RegionState::sRayon> chosen = dialogs.runSelectRayonsDialog();
    if (chosen.empty())
        return;
    const QList<RegionState::sRayon> regions(chosen.begin(), chosen.end());
    const bool one = regions.size() == 1;
    // The refusal comes before the question, so the user is not asked to confirm something that
    // cannot be done.
    if (const QString refusal = CheckDeleteRayons(regions); !refusal.isEmpty()) {
        ui::messageBox(refusal, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    if (ui::messageBox(one ? QStringLiteral("Удалить выбранный район?") : QStringLiteral("Удалить выбранные районы?"),
                       ui::applicationTitle(), ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    if (!DeleteRayons(regions))
        return;
    ui::messageBox(one ? QStringLiteral("Процедура удаления района закончена.")
                       : QStringLiteral("Процедура удаления районов закончена."),
                   ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    // Reached after a successful deletion only; the region that was current may be among those
    // removed, so a new choice is requested.
    selectRayon();
}
