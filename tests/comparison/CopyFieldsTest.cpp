// Copying a field's values within one table: the region fields a source
// marks as a table, and the copy on demo base G's material prices (exactly
// the ticked fields of every record, one undo step back to the bytes, all or
// nothing on a failed write).

#include "comparison/CopyFields.h"

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/dbf/ChangeJournal.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <gtest/gtest.h>

#include <QDirIterator>

TEST(CopyFields, TheRegionSuffixAndTheFieldsASourceMarks)
{
    const struct {
        const char* name;
        QChar letter;
        int suffix;
    } suffixes[] = {
        {"C1_R01", u'R', 4}, {"C1_R01", u'X', 0}, {"AMORT_X77", u'X', 4}, {"_R01", u'R', 0},
        {"C1R01", u'R', 0},  {"C1_RA1", u'R', 0}, {"c1_r01", u'R', 0},    {"C5_R1", u'R', 0},
    };
    for (const auto& c : suffixes)
        EXPECT_EQ(RegionSuffix(QString::fromLatin1(c.name), c.letter), c.suffix) << c.name;

    const QStringList items = {QStringLiteral("C1_R02"), QStringLiteral("c1_r77 "), QStringLiteral("C1_X05"),
                               QStringLiteral("C2_R01"), QStringLiteral("C1"),      QStringLiteral("NAIM"),
                               QStringLiteral("NAIM"),   QStringLiteral("C1_R0A")};
    const struct {
        const char* source;
        QList<int> ticked;
    } marks[] = {
        {"C1_R01", {0, 1, 2}}, // the same stem in R and X, any case, cut on the right
        {"c1_x10 ", {0, 1, 2}},
        {"NAIM", {5}},   // not a region field: the first equal one only
        {"C1", {4}},     // four characters or fewer: never a region field
        {"TR_R01", {}},  // no stem of its own in the list
        {"C1_R0A", {7}}, // not a region field (no two digits): itself by name
    };
    for (const auto& c : marks)
        EXPECT_EQ(MarkIdenticalFields(QString::fromLatin1(c.source), items), c.ticked) << c.source;
}

namespace {

class CopyFieldValues : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        path = root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_c.dbf");
    }
    testing_support::FileBytes baseFiles() const
    {
        testing_support::FileBytes files;
        QDirIterator it(root + QStringLiteral("/NB/DEMO_G"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
                files[file] = testing_support::readFile(file);
        }
        return files;
    }
    QString path;
};

} // namespace

TEST_F(CopyFieldValues, EveryRecordGetsTheSourceInExactlyTheTickedFieldsAndOneUndoTakesItBack)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const testing_support::FileBytes files = baseFiles();
    const BaseSnapshot before = BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"));

    ASSERT_TRUE(TForm1CopyFields(*form).CopyFieldValues(path, QStringLiteral("C5_R01"),
                                                        {QStringLiteral("C5_R02"), QStringLiteral("TN5_R02")}));
    // Fields of one width: each target holds the source's bytes, nothing else changed.
    const BaseSnapshot after = BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"));
    const std::vector<RecordDifference> changed = CompareSnapshots(before, after);
    ASSERT_FALSE(changed.empty());
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            EXPECT_EQ(t.FieldByName(u"C5_R02").AsString(), t.FieldByName(u"C5_R01").AsString());
            EXPECT_EQ(t.FieldByName(u"TN5_R02").AsString(), t.FieldByName(u"C5_R01").AsString());
        }
        t.Close();
    }
    for (const RecordDifference& d : changed) {
        EXPECT_TRUE(d.table.endsWith(QStringLiteral("z_poz_c.dbf"))) << Describe(d).toStdString();
        EXPECT_TRUE(d.field == "C5_R02" || d.field == "TN5_R02") << Describe(d).toStdString();
    }
    EXPECT_EQ(undo.ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Копирование значений полей"));
    undo.UndoItem1Click();
    EXPECT_EQ(baseFiles(), files);
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(CopyFieldValues, AFailedWriteLeavesTheTableAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       TForm1CloseBase(*form, view, *controls).CloseNormBase();
                                       if (opening().OpenNormBase(0) != 1)
                                           return false;
                                       return TForm1CopyFields(*form).CopyFieldValues(path, QStringLiteral("C5_R01"),
                                                                                      {QStringLiteral("C5_R02")});
                                   });
}
