// Both units editors on the unit tables of demo base G, the files read back
// with python3-dbfread (golden/unit_records.py) and compared field by field
// with what is worked out here from the records the file had: the newer
// editor on ei_2.dbf (Sort then Undo leaves the file byte for byte; an added
// unit with the smallest free two-byte key, a rename, a delete, Find, Sort
// and Save), the older one on the units book Ei1.dbf (edits in place, the new
// unit keyed after the base key, the deleted record packed away on Accept).

#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/TEditParamOldTable.h"
#include "tabletools/TEditParamTable.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <set>

namespace {

using testing_support::readFile;
using testing_support::u8;

// A units table as the independent reader sees it.
struct Dump {
    QStringList fields; // NAME:TYPE:LENGTH
    int deleted = -1;
    QList<QList<QByteArray>> records; // live records, physical order, stored bytes
    bool ran = false;

    int field(const QString& name) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].section(u':', 0, 0) == name)
                return i;
        return -1;
    }
    int width(int field) const { return fields[field].section(u':', 2, 2).toInt(); }
};

Dump dump(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {testing_support::sourceDir() + QStringLiteral("/tests/tabletools/golden/unit_records.py"), path});
    Dump d;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return d;
    d.ran = true;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        QList<QByteArray> cells = line.split('\t');
        const QByteArray head = cells.takeFirst();
        if (head == "FIELDS")
            for (const QByteArray& c : cells)
                d.fields << QString::fromLatin1(c);
        else if (head == "DELETED")
            d.deleted = cells.value(0).toInt();
        else if (head == "R") {
            QList<QByteArray> record;
            for (const QByteArray& c : cells)
                record << QByteArray::fromHex(c);
            d.records << record;
        }
    }
    return d;
}

QByteArray padded(const QByteArray& bytes, int width)
{
    return bytes.leftJustified(width, ' ', true);
}

class UnitTablesOfBaseG : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    }
    QString folder;
};

} // namespace

TEST_F(UnitTablesOfBaseG, TheNewerEditorOnEi2)
{
    const QString path = folder + QStringLiteral("/ei_2.dbf");
    const QByteArray bytes = readFile(path);
    const Dump before = dump(path);
    if (!before.ran) {
        FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
    }
    const int kei = before.field(QStringLiteral("KEI"));
    const bool windows = before.field(QStringLiteral("ED_IZ_W")) >= 0;
    const int name = before.field(windows ? QStringLiteral("ED_IZ_W") : QStringLiteral("ED_IZ"));
    ASSERT_GE(kei, 0);
    ASSERT_GE(name, 0);
    ASSERT_EQ(before.width(kei), 2);
    const auto stored = [&](const QString& text) {
        return padded(windows ? CodePage::toAnsi(text) : CodePage::toOem(text), before.width(name));
    };
    const auto shown = [&](const QByteArray& b) {
        return (windows ? CodePage::fromAnsi(b) : CodePage::fromOem(b)).trimmed();
    };
    // Rows are the records with a name, in physical order.
    QList<int> rows;
    for (int r = 0; r < before.records.size(); ++r)
        if (!shown(before.records[r][name]).isEmpty())
            rows << r;
    ASSERT_GE(rows.size(), 3);

    {
        TEditParamTable t;
        t.OpenTable(path);
        ASSERT_EQ(t.Count(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(t.Name(i), shown(before.records[rows[i]][name])) << i;
        ASSERT_EQ(t.CommitName(-1, u8("пог.м2")), TEditParamTable::Commit::Written);
        t.Sort();
        t.Undo();
        t.Close(false);
        EXPECT_EQ(readFile(path), bytes) << "Sort then Undo: the file byte for byte";
    }

    // The smallest free key: both bytes 17 to 255, never two blanks.
    std::set<QByteArray> used;
    for (const auto& r : before.records)
        used.insert(padded(r[kei], 2));
    QByteArray free;
    for (int a = 17; a <= 255 && free.isEmpty(); ++a)
        for (int b = 17; b <= 255 && free.isEmpty(); ++b) {
            const QByteArray key = QByteArray(1, char(a)) + char(b);
            if (key != "  " && !used.count(key))
                free = key;
        }
    ASSERT_FALSE(free.isEmpty());

    TEditParamTable t;
    t.OpenTable(path);
    const QString renamed = shown(before.records[rows[0]][name]) + u8(" (изм.)");
    ASSERT_EQ(t.CommitName(0, renamed), TEditParamTable::Commit::Written);
    ASSERT_EQ(t.CommitName(-1, u8("пог.м2")), TEditParamTable::Commit::Written);
    EXPECT_EQ(t.Find(u8("ПОГ.М2"), true, false, 0), t.Count() - 1);
    EXPECT_EQ(t.Find(u8("пог.м2"), true, true, t.Count()), -1);
    t.DeleteRows({1});
    t.Sort();
    ASSERT_TRUE(t.Save());
    t.Close(false);

    // Worked out: the first row renamed, the second gone, the new unit at the
    // end with the free key and every other field blank; then the records in
    // the order of their stored names, equal names as they stood.
    QList<QList<QByteArray>> expected = before.records;
    expected[rows[0]][name] = stored(renamed);
    QList<QByteArray> added;
    for (int f = 0; f < before.fields.size(); ++f)
        added << QByteArray(before.width(f), ' ');
    added[kei] = free;
    added[name] = stored(u8("пог.м2"));
    expected.removeAt(rows[1]);
    expected << added;
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) { return a[name] < b[name]; });

    const Dump after = dump(path);
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.deleted, 0);
    ASSERT_EQ(after.records.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        for (int f = 0; f < before.fields.size(); ++f)
            EXPECT_EQ(after.records[r][f].toHex(), expected[r][f].toHex())
                << "record " << r << " " << before.fields[f].toStdString();
}

TEST_F(UnitTablesOfBaseG, TheOlderEditorOnTheUnitsBook)
{
    MainWindowState& s = part<MainWindowState>();
    const QString path =
        NativePath::fromStored(WEdIzm(s.Install.TipNB, s.Install.PathNB, s.Install.PathDop).GetFileName()).str();
    if (s.ED_IZM_Table && s.ED_IZM_Table->Active())
        s.ED_IZM_Table->Close(); // as the menu item does
    const Dump before = dump(path);
    if (!before.ran) {
        FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
    }
    const int kei = before.field(QStringLiteral("KEI"));
    const bool windows = before.field(QStringLiteral("ED_IZ_W")) >= 0;
    const int name = before.field(windows ? QStringLiteral("ED_IZ_W") : QStringLiteral("ED_IZ"));
    const int coot = before.field(windows ? QStringLiteral("ED_COOT_W") : QStringLiteral("ED_COOT"));
    ASSERT_GE(kei, 0);
    ASSERT_GE(name, 0);
    const int width = before.width(kei);
    const auto stored = [&](const QString& text, int field) {
        return padded(windows ? CodePage::toAnsi(text) : CodePage::toOem(text), before.width(field));
    };
    const auto shown = [&](const QByteArray& b) {
        return (windows ? CodePage::fromAnsi(b) : CodePage::fromOem(b)).trimmed();
    };
    ASSERT_GE(before.records.size(), 3);

    // Name order: the stored names' bytes; the base key is the first one's.
    QList<int> order;
    for (int r = 0; r < before.records.size(); ++r)
        order << r;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before.records[a][name] < before.records[b][name]; });
    const QByteArray base = padded(before.records[order[0]][kei], width);
    std::set<QByteArray> used;
    for (const auto& r : before.records)
        used.insert(padded(r[kei], width));
    // The first key after the base key that no record has: one byte up to
    // 254; two bytes in code order, the second up to 254, the first never "!".
    QByteArray free;
    if (width == 1) {
        for (int c = quint8(base[0]) + 1; c <= 254 && free.isEmpty(); ++c)
            if (!used.count(QByteArray(1, char(c))))
                free = QByteArray(1, char(c));
    } else {
        for (int a = quint8(base[0]); a <= 254 && free.isEmpty(); ++a) {
            if (a == '!')
                continue;
            for (int b = a == quint8(base[0]) ? quint8(base[1]) + 1 : 17; b <= 254 && free.isEmpty(); ++b) {
                const QByteArray key = QByteArray(1, char(a)) + char(b);
                if (!used.count(key))
                    free = key;
            }
        }
    }
    ASSERT_FALSE(free.isEmpty());

    TEditParamOldTable t;
    t.OpenTable(path);
    ASSERT_EQ(t.Count(), before.records.size());
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(t.Name(i), shown(before.records[order[i]][name])) << i;
    EXPECT_EQ(t.FindFreeKey(), free);
    int at = -1;
    ASSERT_EQ(t.CommitName(-1, u8("пог.км"), &at), TEditParamOldTable::Commit::Written);
    EXPECT_EQ(t.Nearest(u8("пог.к")), at);
    EXPECT_EQ(t.Key(at), free);
    const QString renamed = shown(before.records[order[1]][name]) + u8(" (изм.)");
    ASSERT_EQ(t.CommitName(t.Nearest(shown(before.records[order[1]][name])), renamed),
              TEditParamOldTable::Commit::Written);
    ASSERT_TRUE(t.DeleteRow(t.Nearest(shown(before.records[order[2]][name]))));
    ASSERT_TRUE(t.Accept());
    ASSERT_TRUE(t.Close(true));

    // Worked out: in place, the deleted record packed away, the new one last.
    QList<QList<QByteArray>> expected = before.records;
    expected[order[1]][name] = stored(renamed, name);
    if (coot >= 0)
        expected[order[1]][coot] = stored(renamed.toUpper(), coot);
    QList<QByteArray> added;
    for (int f = 0; f < before.fields.size(); ++f)
        added << QByteArray(before.width(f), ' ');
    added[kei] = free;
    added[name] = stored(u8("пог.км"), name);
    if (coot >= 0)
        added[coot] = stored(u8("ПОГ.КМ"), coot);
    expected.removeAt(order[2]);
    expected << added;

    const Dump after = dump(path);
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.deleted, 0);
    ASSERT_EQ(after.records.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        for (int f = 0; f < before.fields.size(); ++f)
            EXPECT_EQ(after.records[r][f].toHex(), expected[r][f].toHex())
                << "record " << r << " " << before.fields[f].toStdString();
}
