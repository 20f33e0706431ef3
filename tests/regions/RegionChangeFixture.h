/*
 * Drives region changes on a demo base and reads the results back from disk. RegionChange::clone
 * runs the field and calculation steps as one command, while tablesUnder and readRows give the
 * stored state to compare before and after. ScriptedRegionDialogs stands in for the user, and
 * SixRows replaces the region table before the region list is loaded.
 */
#pragma once
// Demo base G with the undo mode on, for the commands that change its
// regions: the bytes of its tables and the rows of a table as stored.

#include "RegionFixture.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/RegionsDialogPort.h"
#include "regions/TForm1CloneRayons.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QDirIterator>
#include <QFile>

#include <deque>
#include <optional>

namespace region_change {

inline RegionState::sRayon region(const char* rayon, const char* rayonX, const char* poyas)
{
    RegionState::sRayon r;
    r.RAYON = QString::fromLatin1(rayon);
    r.RAYON_X = QString::fromLatin1(rayonX);
    r.POYAS = QString::fromLatin1(poyas);
    return r;
}

inline QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tables (.dbf) below a folder with their bytes.
inline testing_support::FileBytes tablesUnder(const QString& folder)
{
    testing_support::FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
            files[path] = bytesOf(path);
    }
    return files;
}

struct Rows {
    QList<QByteArray> names;
    QList<QList<QByteArray>> rows;
    // The field must be present and written in upper case, as readRows stores the names; otherwise
    // indexOf gives -1, which is no valid index.
    QByteArray at(int row, QByteArrayView field) const { return rows[row][names.indexOf(field.toByteArray())]; }
};

inline Rows readRows(const QString& path)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    Rows r;
    for (int i = 0; i < t.FieldCount(); ++i)
        r.names << t.Fields(i)->FieldName().toUpper().toLatin1();
    for (t.First(); !t.Eof(); t.Next()) {
        QList<QByteArray> row;
        for (int i = 0; i < t.FieldCount(); ++i) {
            QByteArray b = t.Fields(i)->AsString();
            // Pads each value to the field width, so cells compare at full length: "01" in a field
            // three wide becomes "01 ".
            row << b.leftJustified(t.Fields(i)->Size(), ' ');
        }
        r.rows << row;
    }
    t.Close();
    return r;
}

// The dialogs of the region commands answered from queues.
struct ScriptedRegionDialogs : RegionsDialogPort {
    using Rows = QList<TForm1AddRayons::stRayon>;
    // Each showing takes one answer from the front, and an empty queue counts as cancelled. Rows
    // is the dialog's row list here and hides the struct of that name above.
    std::deque<std::optional<Rows>> accepted; // nullopt: cancelled
    QList<Rows> shown;                        // the rows each showing got
    // Not a queue: each call returns the same regions.
    std::vector<RegionState::sRayon> chosen;
    std::deque<std::optional<QList<TForm1TekRayons::stCloneRayon>>> cloned; // nullopt: cancelled
    QList<int> cloneCounts;                                                 // the rows each showing got

    bool runAddNewRayonDialog(CloneMode, Rows& rows) override
    {
        // Recorded before the answer overwrites rows, so shown keeps what the command offered. A
        // cancelled dialog leaves rows as they came.
        shown << rows;
        if (accepted.empty())
            return false;
        const std::optional<Rows> answer = accepted.front();
        accepted.pop_front();
        if (answer)
            rows = *answer;
        return answer.has_value();
    }
    std::vector<RegionState::sRayon> runSelectRayonsDialog() override { return chosen; }
    bool runCloneRayonTekCenaDialog(int count, QList<TForm1TekRayons::stCloneRayon>& rows) override
    {
        cloneCounts << count;
        if (cloned.empty())
            return false;
        const auto answer = cloned.front();
        cloned.pop_front();
        if (answer)
            rows = *answer;
        return answer.has_value();
    }
};

class RegionChange : public testing_support::UndoDemoFixture {
protected:
    QString base() const { return part<MainWindowState>().Base.BaseFolder().str(); }
    // The kind must be one that the schema has a price table for, as the result of priceTable is
    // dereferenced at once.
    QString priceFile(char kind) const { return part<MainWindowState>().Base.File(schema::priceTable(kind)->id).str(); }
    QString ktr() const { return part<MainWindowState>().Base.File(schema::TableId::Ktr).str(); }
    // Needs a loaded, non-empty RayonList. The result refers into that list, so copy it before a
    // command that may rebuild the list.
    const RegionState::sRayon& first() const { return part<RegionState>().RayonList.front(); }

    bool clone(const QList<RayonPair>& pairs, CloneMode mode, bool withCalcs = true)
    {
        TForm1CloneRayons c(*form);
        // Both steps run inside one RunRayonChange call, whose result is returned. With withCalcs
        // false only the price fields are added and the ktr table is not passed on for cloning.
        return c.RunRayonChange(QStringLiteral("Добавить район"), [&] {
            c.AddRayonFields(pairs, mode);
            if (withCalcs)
                TForm1CloneRayons::CloneTrCalcForRayons(
                    ktr(), part<MainWindowState>().Base.File(schema::TableId::Rayon).str(), pairs);
        });
    }
};

// Six rows of five regions: region 01 has a continuation row, region 03
// reads the belt price of region 01, region 02 its machine prices under 92.
class SixRows : public RegionChange {
protected:
    void SetUp() override
    {
        RegionChange::SetUp();
        MainWindowState& state = part<MainWindowState>();
        // The base's tables are closed before the region file is deleted and written anew, since
        // an open table would still belong to the old file. The same parked value goes back to
        // ReopenBaseTables.
        const auto parked = state.Base.CloseBaseTables();
        QFile::remove(rayonFile());
        region_fixture::writeRayon(base(), {{"01", "01", "01", "Первый", "1", "", "", "1"},
                                            {"", "", "", "район", "", "", "", ""},
                                            {"02", "92", "02", "Второй", "2", "", "", "2"},
                                            {"03", "03", "01", "Третий", "3", "", "", "3"},
                                            {"51", "51", "51", "Первый (тек.)", "51", "01", "I квартал", "51"},
                                            {"52", "52", "52", "Второй (тек.)", "52", "02", "I квартал", "52"}});
        state.Base.ReopenBaseTables(parked);
        // Six rows load as five regions because the row with an empty RAYON continues the name of
        // region 01. A failed assertion in SetUp keeps the test body from running.
        ASSERT_EQ(TForm1Rayon(*form).LoadRayonList(), 5);
    }

    QString rayonFile() const { return testing_support::baseTable(base(), schema::TableId::Rayon); }

    QStringList fieldsOf(char kind) const
    {
        QStringList names;
        // Reads the header from the file itself, in stored order, so it shows the fields that
        // really reached the disk.
        for (const dbf::FieldDef& f : dbf::readHeader(priceFile(kind)).fields)
            names << f.name.toUpper();
        return names;
    }
};

} // namespace region_change
