// The filter language and Locate.
#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"

#include <gtest/gtest.h>

using namespace dbf;
using dbf_test::column;
using testing_support::TempDir;

namespace {

// Each test gets its own table of four live records, already open in shared mode. Expected results
// are given as record numbers 1 to 4, in file order.
class DbfFilter : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("instal.dbf");
        // The star in STATUS is stored as data, since makeTable takes it for a deletion mark only
        // in the first column.
        dbf_test::makeTable(path, {"VID:C:1", "TIP:C:1", "TABL:C:3", "STATUS:C:1", "NAME:C:8", "NUM:N:4"},
                            {{"b", "T", "c12", "*", "O'Hara", "1"},  // 1
                             {"B", "\x8C", "c3", "", "alpha", "2"},  // 2  TIP = OEM 'М'
                             {"d", "T", "d1", "x", "", "0"},         // 3
                             {"b", "\x95", "ca", "", "Alpha", ""}}); // 4  TIP = OEM 'Х'
        t = dbf_test::open(path);
    }

    // Returns the numbers of the matching records as text. The filter stays set and switched on
    // afterwards, and other tests call this just for that effect.
    QList<QByteArray> names(const QByteArray& filter, bool caseInsensitive = false)
    {
        t->SetFilterCaseInsensitive(caseInsensitive);
        t->SetFilter(filter);
        t->SetFiltered(true);
        QList<QByteArray> out;
        for (t->First(); !t->Eof(); t->Next())
            out << QByteArray::number(t->RecNo());
        return out;
    }

    TempDir dir;
    QString path;
    std::unique_ptr<Table> t;
};

} // namespace

TEST_F(DbfFilter, Semantics)
{
    struct Case {
        const char* name;
        QByteArray filter;
        QList<QByteArray> recnos;
        bool caseInsensitive = false;
    };
    // 'c*' matches c12, c3 and ca, but a lone '*' finds just the record that holds a star. An
    // empty field equals both '' and NULL. NUM = '1.0' finds the stored 1 because numbers are
    // compared by value, not as text.
    const QList<Case> cases = {
        {"case-sensitive", "VID = 'b'", {"1", "4"}},
        {"trailing blanks ignored on both sides", "TABL = 'c3  '", {"2"}},
        {"prefix star", "TABL = 'c*'", {"1", "2", "4"}},
        {"star alone is a literal", "STATUS = '*'", {"1"}},
        {"blank field equals ''", "STATUS = ''", {"2", "4"}},
        {"blank field is NULL", "NAME <> NULL", {"1", "2", "4"}},
        {"doubled apostrophe", "NAME = 'O''Hara'", {"1"}},
        {"AND binds tighter than OR", "VID = 'd' OR VID = 'b' AND TIP = 'T'", {"1", "3"}},
        {"parentheses", "(VID = 'd' OR VID = 'b') AND (TIP = 'T')", {"1", "3"}},
        {"two blanks before = and a trailing blank", "TIP  = 'T' AND  VID = 'd' ", {"3"}},
        {"OEM bytes in constants", "(TIP = '\x8C' OR TIP = '\x95') AND VID <> 'B'", {"4"}},
        {"not-empty chain", "TIP <> '' AND STATUS <> ''", {"1", "3"}},
        {"numeric by value", "NUM = '1.0'", {"1"}},
        {"field names in any case", "vid = 'B'", {"2"}},
        {"case-insensitive option", "NAME = 'ALPHA'", {"2", "4"}, true},
        {"case-insensitive OEM letters", "TIP = '\xAC'", {"2"}, true}, // OEM 'м'
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.filter, c.caseInsensitive), c.recnos) << c.name;
}

TEST_F(DbfFilter, BadTextsAreRefusedAndTheOldFilterStays)
{
    names("VID = 'b'");
    for (const char* bad : {"VID = 'b", "VID 'b'", "NOPE = 'x'", "(VID = 'b'", "VID = 'b' AND", "VID = 'b' extra"}) {
        EXPECT_THROW(t->SetFilter(bad), DbfError) << bad;
        EXPECT_EQ(t->Filter(), "VID = 'b'") << bad;
    }
    // Two records, 1 and 4, still pass: the old filter remains in force, not just its text.
    EXPECT_EQ(t->RecordCount(), 2);
}

TEST_F(DbfFilter, FilterTextSetWhileClosedAppliesOnOpen)
{
    t->Close();
    t->SetFilter("VID = 'b'");
    t->SetFiltered(true);
    t->Open();
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(t->RecNo(), 1u);
    // Switching the filter off brings the count from 2 back to 4; RecordCount follows the filter.
    t->SetFiltered(false);
    EXPECT_EQ(t->RecordCount(), 4);
}

TEST_F(DbfFilter, Locate)
{
    struct Case {
        const char* name;
        QString fields;
        QList<QByteArray> values;
        LocateOptions options;
        quint32 at; // 0: not found, cursor stays
    };
    const QList<Case> cases = {
        {"exact", "NAME", {"alpha"}, 0, 2},
        {"exact is case-sensitive", "NAME", {"ALPHA"}, 0, 0},
        {"case-insensitive prefix", "NAME", {"AL"}, LocateCaseInsensitive | LocatePartialKey, 2},
        {"two fields", "VID;NAME", {"b", "Alpha"}, 0, 4},
        {"miss", "NAME", {"zzz"}, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from the last record shows two things: a miss leaves the cursor on 4, and a hit
        // is searched from the top, as "AL" finds record 2 although record 4 matches as well.
        t->Last();
        const bool found = t->Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.at != 0) << c.name;
        EXPECT_EQ(t->RecNo(), c.at ? c.at : 4u) << c.name;
    }
    // Locate sees only filtered rows.
    names("VID = 'b'");
    // "alpha" is in record 2, whose VID is 'B'; the case-sensitive filter hides it.
    EXPECT_FALSE(t->Locate("NAME", {"alpha"}));
    // Two fields need two values; a shorter list is refused rather than matched in part.
    EXPECT_THROW(t->Locate("NAME;VID", {"x"}), DbfError);
}
