/*
 * Brings the price table of letter 'u' up to the full set of per-region fields. The fields present
 * are compared with the names each region needs, and the missing ones are gathered until the next
 * region would pass the field limit. Only then is the slot closed, the file restructured by its
 * path and the table opened again into the same slot. Nothing is closed when no field has to be
 * added.
 */
#include "copypaste/TForm1CalcParamFields.h"

#include "core/OpenBase.h"
#include "core/TRestructDbfTable.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Restructure.h"

#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QSet>

// AddCalcParamFields takes the width for names[i] from kFields[i], so this order and that of
// RegionFieldNames must stay the same.
const TForm1CalcParamFields::FieldSpec TForm1CalcParamFields::kFields[32] = {
    {"TN5PR", 7},  {"C5PR", 7},   {"C3PR", 7},   {"C4PR", 7},   {"TR4PR", 7},  {"TN5VSM", 7}, {"C5VSM", 7},
    {"USENRB", 1}, {"NR_BAS", 7}, {"USESPB", 1}, {"SP_BAS", 7}, {"USENRT", 1}, {"NR_TEK", 7}, {"USESPT", 1},
    {"SP_TEK", 7}, {"NR_CUR", 7}, {"SP_CUR", 7}, {"KNRCUR", 7}, {"KSPCUR", 7}, {"OBORUD", 7}, {"C3PRCR", 7},
    {"C4PRCR", 7}, {"C5PRCR", 7}, {"K3PRCR", 7}, {"K4PRCR", 7}, {"K5PRCR", 7}, {"C4CUR", 7},  {"C5OSNV", 7},
    {"C5PLST", 7}, {"C3OSNV", 7}, {"OBING", 7},  {"OBTEX", 7},
};

// The code is trimmed first: region "5 " turns TN5PR into TN5PR_R5.
QStringList TForm1CalcParamFields::RegionFieldNames(const QString& rayon)
{
    QStringList names;
    for (const FieldSpec& f : kFields)
        names << (QString::fromLatin1(f.name) + QStringLiteral("_R") + rayon.trimmed()).toUpper();
    return names;
}

void TForm1CalcParamFields::AddCalcParamFields()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    int index = -1;
    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i)
        if (MainWindowState::PriceLetter(i) == u'u')
            index = i;
    TableSlot& slot = state.PriceTables[size_t(index)];
    dbf::Table* t = slot.get();
    if (!t || !t->Active())
        return;
    // Read before the slot is closed, because both the restructure and the reopening need it.
    const QString path = t->FilePath();
    if (!QFileInfo(path).isFile())
        return;

    // Upper-cased like the result of RegionFieldNames, so that the lookup does not depend on case.
    QSet<QString> present;
    for (int i = 0; i < t->FieldCount(); ++i)
        present.insert(t->Fields(i)->Def().name.toUpper());
    // The restructurer writes at most as many fields as a header holds.
    const int limit = std::min(TCreateDbfTable().MaxFieldCount(), dbf::kMaxFieldCount);
    // Running total of the fields in the file plus those already planned.
    int count = t->FieldCount();
    QList<std::pair<QString, int>> added;
    QStringList left;
    for (const RegionState::sRayon& r : regions.RayonList) {
        const QStringList names = RegionFieldNames(r.RAYON);
        QList<std::pair<QString, int>> missing;
        for (int i = 0; i < names.size(); ++i)
            if (!present.contains(names[i]))
                missing.append({names[i], kFields[i].width});
        if (missing.isEmpty())
            continue;
        // With a limit of 200, say, and 180 fields counted, a region missing 32 would reach 212
        // and is left out. The loop goes on, as a later region that misses fewer fields may still
        // fit.
        if (count + missing.size() > limit) {
            left << r.RAYON.trimmed();
            continue;
        }
        count += int(missing.size());
        added += missing;
        // A region code listed twice finds its fields here the second time and adds nothing.
        for (const auto& m : missing)
            present.insert(m.first);
    }
    // Shown before the test for an empty plan, so the user is told even when no region fits.
    if (!left.isEmpty())
        ui::messageBox(QStringLiteral("В файле %1 нет места для полей параметров расчета районов: %2.")
                           .arg(path, left.join(QStringLiteral(", "))),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    if (added.isEmpty())
        return;

    const OpenBase::Options options = [] {
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        return o;
    }();
    slot.Close();
    // Both handlers only show the message and fall through, so the table is reopened after a
    // failure as well.
    try {
        TRestructDbfTable restruct;
        restruct.SetTable(path);
        for (const auto& [name, width] : added)
            restruct.AddField(name, 0, width);
        restruct.Restruct();
    } catch (const ELocException& e) {
        ui::messageBox(e.Message(), ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    } catch (const dbf::DbfError& e) {
        ui::messageBox(QString::fromUtf8(e.what()), ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                       true);
    }
    // The same file again, wherever the slot found it.
    WDbfFile::TablePtr reopened;
    // If the file cannot be opened the slot stays closed, which users of the table have to test
    // for.
    if (OpenBase::OpenFile(reopened, path, options))
        slot.Adopt(std::move(reopened));
}
