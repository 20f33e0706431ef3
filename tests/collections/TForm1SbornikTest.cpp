// Collection codes by base type and the current collection from the
// collections table.

#include "collections/TForm1Sbornik.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "support/BaseTable.h"
#include "support/TablesFixture.h"

using namespace testing_support;

namespace {

// Checks how collection codes are shown, typed and parsed, and how the current collection is read
// from a collections table that the tests write themselves. The fixture points the window's base
// path at a temporary folder, and knig fills the table there with rows given in file order. The
// tests then call TForm1Sbornik and look at both its results and the shared CurSbornik record of
// the form. Install.TipNB, the open base's type, has to be set before calls that take no type of
// their own.
class Sbornik : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        state.Install.PathNB = dir.path() + "/base/";
        QDir().mkpath(dir.path() + "/base/ZEN");
    }
    // Each call deletes the table and builds it anew, so a second call in one test replaces the
    // earlier rows instead of adding to them. With ansiNames the table also gets a NAIM_W column,
    // which a row may then fill.
    void knig(const QList<std::map<QString, QByteArray>>& rows, bool ansiNames = false)
    {
        const QString path = baseTable(dir.path() + "/base", schema::TableId::NKnig);
        QList<dbf::FieldDef> fields = {
            {"TIP", 'C', 1}, {"SBOR", 'C', 3}, {"TABL", 'C', 3}, {"ROST", 'C', 1}, {"NAIM", 'C', 40}};
        if (ansiNames)
            fields.append({"NAIM_W", 'C', 40});
        QFile::remove(path);
        dbf::createTable(path, fields);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // A row names just the fields it cares about, and the names must be among the columns
        // created above. Fields left out, such as TABL, get no value here.
        for (const auto& row : rows) {
            t.Append();
            for (const auto& [f, v] : row)
                t.FieldByName(f).SetAsString(v);
            t.Post();
        }
    }
    // Keys hold their letter in the OEM code page, so the UTF-16 literals of the tests are
    // converted before they are stored or compared.
    QByteArray letter(const char16_t* l) const { return CodePage::toOem(l); }
};

// The same kind of key reads differently by base type: for M the first two places and the last
// four are parted by a point, so " 1  23" becomes Е1.23, while for G the zero of "    01" is kept,
// giving Е01. For 4 a letter in the first byte of TABL is added after a hyphen, and a blank or
// empty TABL adds nothing.
TEST_F(Sbornik, DisplayCodesByBaseType)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    TForm1Sbornik s(*form);
    const struct {
        const char* type;
        const char16_t* tip;
        QByteArray sbor;
        QByteArray tabl;
        const char16_t* code;
    } cases[] = {
        {"M", u"Е", commondll::upacksU(" 1  23"), "\x11\x11 ", u"Е1.23"},
        {"G", u"Е", commondll::upacksU("    01"), "\x11\x11 ", u"Е01"},
        {"4", u"Е", commondll::upacksU("     2"), CodePage::toOem(u"Б") + "\x11\x11", u"Е2-Б"},
        {"4", u"Е", commondll::upacksU("     2"), " \x11\x11", u"Е2"},
        {"4", u"Е", commondll::upacksU("     2"), "", u"Е2"},
        {"1", u"С", commondll::upacksU("   101"), "\x11\x11 ", u"С101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        EXPECT_EQ(s.MakeKodSbornikaByType(letter(c.tip), c.sbor, c.tabl, c.type), QString::fromUtf16(c.code));
    }
    // Only showing a code still makes its key the current collection's.
    state.Install.TipNB = "G";
    // A marker value: the call below must change the key fields of the record and leave its name
    // alone.
    sbornik.CurSbornik.Naim = "other";
    EXPECT_EQ(s.MakeKodSbornika(letter(u"Е"), commondll::upacksU("    01"), "\x11\x11 "), "Е01");
    EXPECT_EQ(sbornik.CurSbornik.TIP, letter(u"Е"));
    EXPECT_EQ(sbornik.CurSbornik.SBOR, commondll::upacksU("    01"));
    EXPECT_EQ(sbornik.CurSbornik.Naim, "other");
}

// The way back from text to key. Small letters and blanks around the code are accepted, and the
// key comes out with the capital letter. For type 4 a code without a hyphen gives a TABL with a
// blank first byte, the place where Е2-Б has its letter.
TEST_F(Sbornik, TypedCodesParseBackToTheirKeys)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    TForm1Sbornik s(*form);
    const struct {
        const char* type;
        const char16_t* typed;
        QByteArray sbor;
        QByteArray tabl;
    } cases[] = {
        {"M", u"е1.23", commondll::upacksU(" 1  23"), "\x11\x11 "},
        {"M", u" Е123 ", commondll::upacksU("   123"), "\x11\x11 "}, // without ".": the four places
        {"G", u"Е01", commondll::upacksU("    01"), "\x11\x11 "},
        {"4", u"Е2", commondll::upacksU("     2"), " \x11\x11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        // Fresh arrays for each case, so that a key part left unset cannot pass with the value of
        // the case before.
        QByteArray tip, sbor, tabl;
        ASSERT_TRUE(s.ParseKodSbornika(QString::fromUtf16(c.typed), tip, sbor, tabl, c.type));
        EXPECT_EQ(tip, letter(u"Е"));
        EXPECT_EQ(sbor, c.sbor);
        EXPECT_EQ(tabl, c.tabl);
    }
    QByteArray tip, sbor, tabl;
    EXPECT_FALSE(s.ParseKodSbornika("Е123.4", tip, sbor, tabl, "M")) << "three digits before the point";
    // An empty type falls back on TipNB, so M must be set here for the point to be understood.
    state.Install.TipNB = "M";
    EXPECT_TRUE(s.ParseKodSbornika("Е1.23", tip, sbor, tabl, "")) << "the open base's type";
    EXPECT_EQ(sbor, commondll::upacksU(" 1  23"));
}

// The steps build on each other: each one starts from the record the previous one left, so their
// order matters.
TEST_F(Sbornik, TheCurrentCollectionFromTheCollectionsTable)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    state.Install.TipNB = "G";
    const QByteArray e01 = commondll::upacksU("    01"), e02 = commondll::upacksU("    02");
    // Е02 is stored before Е01, so taking the first row of the file would not pass for taking the
    // smallest key.
    knig({{{"TIP", letter(u"Е")}, {"SBOR", e02}, {"ROST", letter(u"А")}, {"NAIM", CodePage::toOem(u"Второй")}},
          {{"TIP", letter(u"Е")}, {"SBOR", e01}, {"ROST", letter(u"А")}, {"NAIM", CodePage::toOem(u"Первый")}}});
    TForm1Sbornik s(*form);
    // Set beforehand to tell the two ways of loading apart: SelectSbornik keeps ID and Vid, while
    // LoadSborniki below empties ID.
    sbornik.CurSbornik.ID = "node";
    sbornik.CurSbornik.Vid = "S";
    EXPECT_EQ(s.SelectSbornik(letter(u"Е"), e02), 1);
    EXPECT_EQ(sbornik.CurSbornik.Naim, "Второй");
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, "Е02");
    EXPECT_EQ(sbornik.CurSbornik.KodPrefix, "Е02-");
    EXPECT_EQ(sbornik.CurSbornik.KodCopy, "Е02");
    EXPECT_EQ(sbornik.CurSbornik.TABL, "   ");
    EXPECT_EQ(sbornik.CurSbornik.ID, "node") << "left as it was";
    EXPECT_EQ(sbornik.CurSbornik.Vid, "S");

    EXPECT_EQ(s.SelectSbornik(letter(u"Е"), commondll::upacksU("    09")), 0);
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, "Е02") << "a missing key leaves the record";

    // The found collection goes into the caller's own record, yet the key in CurSbornik moves from
    // Е02 to Е01 as well.
    SbornikState::tSbornik own;
    EXPECT_EQ(s.GetSbornik(letter(u"Е"), e01, "   ", own), 1);
    EXPECT_EQ(own.Naim, "Первый");
    EXPECT_EQ(sbornik.CurSbornik.SBOR, e01) << "the window's key follows the found one";

    s.LoadSborniki();
    EXPECT_EQ(sbornik.CurSbornik.Naim, "Первый") << "the smallest TIP+SBOR";
    EXPECT_EQ(sbornik.CurSbornik.ID, "");

    // With no rows left, loading must empty the record rather than keep the collection loaded a
    // moment ago.
    knig({});
    s.LoadSborniki();
    EXPECT_TRUE(sbornik.CurSbornik.TIP.isEmpty());
    EXPECT_TRUE(sbornik.CurSbornik.KodSbornika.isEmpty());
}

// A name stored over several rows is the current collection's name whole,
// however the collection is found.
TEST_F(Sbornik, ANameOverSeveralRowsIsReadWhole)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    state.Install.TipNB = "G";
    const QByteArray e01 = commondll::upacksU("    01"), e02 = commondll::upacksU("    02");
    auto row = [this](const QByteArray& sbor, const char16_t* rost, const char16_t* naim) {
        return std::map<QString, QByteArray>{
            {"TIP", letter(u"Е")}, {"SBOR", sbor}, {"ROST", letter(rost)}, {"NAIM", CodePage::toOem(naim)}};
    };
    // The rows out of order in the file: the name follows the letters.
    knig({row(e02, u"Б", u"и гидротехнические"), row(e01, u"А", u"Первый"), row(e02, u"А", u"Земляные"),
          row(e02, u"В", u"сооружения")});
    const QString whole = QStringLiteral("Земляные и гидротехнические сооружения");
    TForm1Sbornik s(*form);
    const struct {
        const char* how;
        // The lambdas hold references to the locals above and run in the loop below, while those
        // are still alive. Each checks its own return value and hands back the name it got.
        std::function<QString()> name;
    } cases[] = {
        {"SelectSbornik",
         [&] {
             EXPECT_EQ(s.SelectSbornik(letter(u"Е"), e02), 1);
             return sbornik.CurSbornik.Naim;
         }},
        {"GetSbornik",
         [&] {
             // Reading the name from a separate record keeps the result of the SelectSbornik case
             // from being mistaken for this one's.
             SbornikState::tSbornik own;
             EXPECT_EQ(s.GetSbornik(letter(u"Е"), e02, "   ", own), 1);
             return own.Naim;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(c.name(), whole);
    }
    // Е01 is gone, which makes Е02 the smallest key, and its row Б stands first in the file. The
    // name must still start from row А.
    knig({row(e02, u"Б", u"и гидротехнические"), row(e02, u"А", u"Земляные"), row(e02, u"В", u"сооружения")});
    s.LoadSborniki();
    EXPECT_EQ(sbornik.CurSbornik.Naim, whole) << "the first collection, from whichever of its rows comes first";
}

TEST_F(Sbornik, NamesFromTheWindowsTextWhenTheTableHasIt)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    state.Install.TipNB = "G";
    const QByteArray e01 = commondll::upacksU("    01");
    // NAIM and NAIM_W differ on purpose, so the result shows which column was read. The row has no
    // ROST letter and is found all the same.
    knig({{{"TIP", letter(u"Е")}, {"SBOR", e01}, {"NAIM", "x"}, {"NAIM_W", CodePage::toAnsi(u"Земляные")}}}, true);
    EXPECT_EQ(TForm1Sbornik(*form).SelectSbornik(letter(u"Е"), e01), 1);
    EXPECT_EQ(sbornik.CurSbornik.Naim, "Земляные");
}

TEST_F(Sbornik, WithoutTheTableNothingChanges)
{
    // No table is written in this test. The expected message is registered before the call that
    // brings it up, and the result is 0, as for a missing key.
    ui.messages.expect("не найден");
    EXPECT_EQ(TForm1Sbornik(*form).SelectSbornik(letter(u"Е"), commondll::upacksU("    01")), 0);
}

} // namespace
