// Check 9 over ABC lines: on a base of type "4" an ABC code ("А" or "а")
// exists when the ABC dictionary holds it; on another base it is a position
// like any other resource.
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "domain/KeyParts.h"
#include "ground/ChecksState.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// An ABC code of the dictionary (its six digits; the dictionary numbers
// a material family's variants from (family + 1) * 10000 + 1) or one it lacks.
struct AbcLine {
    char letter; // 'A' "А" closed, 'a' "а" open
    const char* digits;
};

struct AbcCase {
    const char* name;
    char kind;
    std::vector<AbcLine> lines; // the first slots of the first record of the first rate
    QStringList missing;        // the display codes reported, in order
};

void PrintTo(const AbcCase& c, std::ostream* os)
{
    *os << c.name;
}

const AbcCase kCases[] = {
    {"Kind4_DictionaryCodes", '4', {{'A', "010001"}, {'a', "010002"}}, {}},
    {"Kind4_OneCodeMissing", '4', {{'A', "010001"}, {'A', "990001"}}, {QStringLiteral("А990001")}},
    {"KindG_AbcCodeIsNoPosition", 'G', {{'A', "010001"}}, {QStringLiteral("А010001")}},
};

class AbcLinesInNB : public testing_support::DemoBaseFixture, public ::testing::WithParamInterface<AbcCase> {
protected:
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The protocol's numbered lines.
    QStringList findings() const
    {
        const QStringList lines = CodePage::fromAnsi(readAll(form->ProtocolFile())).split(QStringLiteral("\r\n"));
        return lines.filter(QRegularExpression(QStringLiteral("^\\d+: ")));
    }
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

TEST_P(AbcLinesInNB, AreFoundInTheDictionaryOfAType4BaseOnly)
{
    const AbcCase& c = GetParam();
    open(c.kind);
    const int width = c.kind == '4' ? 4 : 10;
    // The rate of the table's first record, and that record's first slots.
    QString rate;
    form->R_POZ_C_Table.Close();
    {
        dbf::Table parts;
        testing_support::openTableFile(parts, form->Base.File(schema::TableId::RPozC).str());
        parts.First();
        ASSERT_FALSE(parts.Eof());
        const auto field = [&parts](const char* name) { return parts.FieldByName(name).Bytes().toByteArray(); };
        const QByteArray key =
            field("TIP").left(1) + KeyPart3(field("SBOR")) + KeyPart3(field("TABL")) + KeyPart3(field("POZ"));
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.key == key)
                rate = p.code;
        ASSERT_FALSE(rate.isEmpty());
        QByteArray kod = field("KOD").leftJustified(6 * width, ' ');
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const AbcLine& line = c.lines[i];
            QByteArray slot = CodePage::toOem(line.letter == 'A' ? u"А" : u"а") + commondll::upacksU(line.digits);
            if (width == 10)
                slot += QByteArray("\x11\x11\x20\x11\x11\x20", 6);
            kod.replace(qsizetype(i) * width, width, slot);
        }
        parts.Edit();
        parts.FieldByName("KOD").SetAsString(kod);
        parts.Post();
    }
    OpenBase::Options reopen;
    reopen.index = QStringLiteral("TSTP_IND");
    ASSERT_NE(form->R_POZ_C_Table.Open(reopen), nullptr);

    const CheckEngine::Outcome outcome = CheckEngine(*form, checkPorts).RunCheckNB(9, &protocols);
    QStringList expected;
    for (const QString& code : c.missing)
        expected << QStringLiteral("%1: Ресурса %2 расценки: %3 нет в НБ").arg(expected.size() + 1).arg(code, rate);
    EXPECT_EQ(findings(), expected);
    EXPECT_EQ(outcome, c.missing.isEmpty() ? CheckEngine::Outcome::Success : CheckEngine::Outcome::Grid);
    const std::vector<ChecksState::vFind>& grid = part<ChecksState>().FindLists[1].Items;
    ASSERT_EQ(grid.size(), size_t(c.missing.size()));
    for (size_t i = 0; i < grid.size(); ++i) {
        EXPECT_EQ(grid[i].Text[0].trimmed(), c.missing[qsizetype(i)]);
        EXPECT_EQ(grid[i].Text[1].trimmed(), rate);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AbcLinesInNB, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AbcCase>& info) { return std::string(info.param.name); });

} // namespace
