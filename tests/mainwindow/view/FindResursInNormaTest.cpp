// The norms whose one-slot resource part holds a resource: open and closed
// forms in the order of the norm keys, a machine code typed as digits, a code
// with an apostrophe, nothing found, the protocol beside the found entries.

#include "mainwindow/view/TForm1FindResursInNorma.h"

#include "core/OpenBase.h"
#include "core/base/CodePage.h"
#include "mainwindow/position/DemoBaseFixture.h"
#include "mainwindow/position/TForm1KodNormativa.h"
#include "mainwindow/view/TForm1Protocol.h"
#include "../../core/DeclaredTable.h"

#include <QRegularExpression>

using namespace testing_support;

namespace {

// Works on an open 'G' base: positions() picks norms and resources from the plan, makeParts()
// writes them into a small table of its own, the search runs over that table, and protocol() reads
// back the file it wrote. The member shown counts the calls of the callback given to the search.
class FindResursInNormaTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // Makes the folder alone; the protocol file that a later test looks for is not created
        // here.
        QDir().mkpath(QFileInfo(TForm1Protocol::ProtocolFile(*form)).path());
    }
    // A one-slot resource part holding (norm, stored resource code) records.
    dbf::Table& makeParts(const QList<std::pair<QByteArray, QByteArray>>& records)
    {
        const QString path = root + QStringLiteral("/parts/r_poz_c.dbf");
        QDir().mkpath(root + QStringLiteral("/parts"));
        QList<core_test::Row> rows;
        // A norm key is cut by byte offsets 0, 1, 4 and 7 into widths 1, 3, 3 and 3: ABCDEFGHIJ
        // gives TIP A, SBOR BCD, TABL EFG and POZ HIJ.
        for (const auto& [norm, kod] : records)
            rows.push_back({{"TIP", norm.left(1)},
                            {"SBOR", norm.mid(1, 3)},
                            {"TABL", norm.mid(4, 3)},
                            {"POZ", norm.mid(7, 3)},
                            {"KOD", kod}});
        // RASH_1 is the one numbered slot of the layout; the rows above give it no value.
        QList<schema::Field> fields;
        for (const auto& [name, width] : {std::pair<const char*, int>{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3},
                                          {"KOD", 10}, {"RASH_1", 6}}) {
            schema::Field f;
            f.name = name;
            f.width = width;
            fields.push_back(f);
        }
        core_test::makeTableOfFields(path, fields, rows);
        OpenBase::Options o;
        EXPECT_TRUE(OpenBase::OpenFile(parts, path, o));
        // The table belongs to the member parts, so the reference lasts until parts is opened
        // again or the fixture goes.
        return *parts;
    }
    // The first planned positions whose printable code matches.
    std::vector<const basegen::Position*> positions(const QRegularExpression& code, int n)
    {
        // The pointers lead into plan.positions and hold while the plan is unchanged. The list may
        // be shorter than n, so check its size before indexing.
        std::vector<const basegen::Position*> out;
        for (const basegen::Position& p : plan.positions)
            if (int(out.size()) < n && code.match(p.code.trimmed()).hasMatch())
                out.push_back(&p);
        return out;
    }
    static QByteArray closed(const QByteArray& key)
    {
        // The key holds OEM bytes, so the first letter goes through Unicode to be lowered and back
        // again; the remaining bytes stay as they are.
        return CodePage::toOem(CodePage::fromOem(key.left(1)).toLower()) + key.mid(1);
    }
    QString norm(const basegen::Position& p)
    {
        return TForm1KodNormativa(*form).MakeKodNormativa(p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3),
                                                          p.key.mid(7, 3));
    }
    QString protocol()
    {
        QFile f(TForm1Protocol::ProtocolFile(*form));
        f.open(QIODevice::ReadOnly);
        // A file that could not be opened also reads as empty text, so an empty result alone does
        // not prove that the protocol exists.
        return CodePage::fromAnsi(f.readAll());
    }

    WDbfFile::TablePtr parts;
    int shown = 0;
};

}  // namespace

TEST_F(FindResursInNormaTest, OpenAndClosedFormsInTwoNormsAreFoundInTheOrderOfTheNormKeys)
{
    // The set holds both the Cyrillic and the Latin form of the letter, which look alike.
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 3);
    const auto materials = positions(QRegularExpression(QStringLiteral("^С\\d")), 2);
    ASSERT_EQ(norms.size(), 3u);
    ASSERT_EQ(materials.size(), 2u);
    const basegen::Position& m = *materials[0];
    // Written out of key order; the same norm twice; another resource between.
    makeParts({{norms[2]->key, m.key},
               {norms[0]->key, closed(m.key)},
               {norms[1]->key, materials[1]->key},
               {norms[2]->key, m.key}});
    form->FindLists[0].Items.clear();
    // The code is padded with blanks on both sides, while the protocol below shows it trimmed.
    const int n = TForm1FindResursInNorma(*form).FindResursInNorma(*parts, QStringLiteral("  ") + m.code + u' ',
                                                                   [this] { ++shown; });
    EXPECT_EQ(n, 3);
    // The callback runs once for the whole search, not once for each of the three finds.
    EXPECT_EQ(shown, 1);
    const QString code = m.code.trimmed();
    // Of four records the one with materials[1] drops out. norms[0] comes first though written
    // second, its lowered code still matches, and the repeated norms[2] record gets a line of its
    // own.
    EXPECT_EQ(protocol(), QStringLiteral("1: Ресурс %1 найден в расценке %2\n"
                                         "2: Ресурс %1 найден в расценке %3\n"
                                         "3: Ресурс %1 найден в расценке %3\n")
                              .arg(code, norm(*norms[0]), norm(*norms[2])));
    ASSERT_EQ(form->FindLists[0].Items.size(), 3u);
    EXPECT_EQ(form->FindLists[0].Items[0].Text[0], code);
    EXPECT_EQ(form->FindLists[0].Items[0].Text[1], norm(*norms[0]));
    EXPECT_TRUE(form->FindLists[0].Items[0].Text[2].isEmpty());
}

TEST_F(FindResursInNormaTest, AMachineTypedAsDigitsIsCompletedAndShownCompleted)
{
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 1);
    const auto machines = positions(QRegularExpression(QStringLiteral("^Х\\d\\d-\\d\\d\\d\\d$")), 1);
    if (machines.empty())
        GTEST_SKIP() << "no machine of the six-digit form in this base";
    const basegen::Position& x = *machines[0];
    makeParts({{norms[0]->key, x.key}});
    // Drops the leading letter and the dash: Х01-0101 becomes 010101, which CompleteKod must turn
    // back into Х01-0101.
    QString digits = x.code.trimmed().mid(1);
    digits.remove(u'-');
    ASSERT_EQ(TForm1FindResursInNorma::CompleteKod(digits), x.code.trimmed());
    EXPECT_EQ(TForm1FindResursInNorma(*form).FindResursInNorma(*parts, digits, [this] { ++shown; }), 1);
    EXPECT_TRUE(protocol().contains(QStringLiteral("Ресурс ") + x.code.trimmed() + QStringLiteral(" найден")));
}

TEST_F(FindResursInNormaTest, NothingFoundLeavesAnEmptyProtocolAndSaysSo)
{
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 1);
    const auto materials = positions(QRegularExpression(QStringLiteral("^С\\d")), 2);
    makeParts({{norms[0]->key, materials[1]->key}});
    const QString code = materials[0]->code.trimmed();
    ui.messages.expect(QStringLiteral("Поиск закончен. Ресурс ") + code +
                       QStringLiteral(" в ресурсной части нормативов не найден."));
    EXPECT_EQ(TForm1FindResursInNorma(*form).FindResursInNorma(*parts, code, [this] { ++shown; }), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(shown, 0);
    // Checked apart from the text: a search without finds still creates the file.
    EXPECT_TRUE(QFileInfo::exists(TForm1Protocol::ProtocolFile(*form)));
    EXPECT_TRUE(protocol().isEmpty());
}

TEST_F(FindResursInNormaTest, AnEmptyOrUnsplittableCodeSearchesNothing)
{
    const auto norms = positions(QRegularExpression(QStringLiteral("^[ЕE]")), 1);
    const auto materials = positions(QRegularExpression(QStringLiteral("^С\\d")), 1);
    makeParts({{norms[0]->key, materials[0]->key}});
    EXPECT_EQ(TForm1FindResursInNorma(*form).FindResursInNorma(*parts, QStringLiteral("   "), {}), -1);
    // Messages are let through here, since the loop pins the result and not the wording.
    ui.messages.onUnexpected = [](const QString&) {};
    for (const char* code : {"С1'1-0001", "'; DROP"}) {
        // Both outcomes pass: 0, as for a search without finds, and -1, as for the blank code
        // above.
        const int n = TForm1FindResursInNorma(*form).FindResursInNorma(*parts, QString::fromUtf8(code), {});
        EXPECT_LE(n, 0) << code << ": an apostrophe finds nothing and breaks nothing";
    }
    EXPECT_EQ(shown, 0);
}
