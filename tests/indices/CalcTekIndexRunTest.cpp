// The passes of the index calculation on demo base G: the reader path against
// the reference reads under a region scope, and the edge cases of the passes.

#include "CalcTekIndexFixture.h"
#include "IndexFixture.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/WKnigaIDCodes.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "indices/IsSbornikChecked.h"
#include "indices/TForm1CalcTekIndex.h"
#include "platform/base/CodePage.h"
#include "regions/model/RayonScope.h"

#include <QBuffer>

using namespace testing_support;

namespace {

// One record of an index file, trimmed: VID, NORM, RAYON, NAIM, IND_1..IND_6.
using Record = QStringList;

// Cancels when the progress reaches half of its range.
class CancelAtHalf final : public ui::Feedback {
public:
    void setValue(qint64 done) override
    {
        Feedback::setValue(done);
        if (total() > 0 && done * 2 >= total())
            cancel();
    }
};

class CalcTekIndexRunTest : public CalcTekIndexFixture {
protected:
    struct Out {
        int answer = -1;
        QByteArray file;
        QString protocol;
        QList<Record> records;
    };

    Out run(const CalcTekIndexSettings& s, std::vector<RegionState::sRayon> regions = {},
            TForm1CalcTekIndex::PriceSource source = {}, ui::Feedback* feedback = nullptr, bool writeRayon = true,
            const QString& name = QStringLiteral("ind.dbf"))
    {
        const QString path = dir.file(name);
        QFile::remove(path);
        dbf::createTable(path, index_fixture::layout());
        TForm1CalcTekIndex::Run r;
        r.params = s;
        r.regions = regions.empty() ? current : regions;
        r.writeRayon = writeRayon;
        r.variant = variant;
        r.nrspFile = nrspFile;
        Out out;
        QBuffer protocol;
        protocol.open(QIODevice::WriteOnly);
        ui::SilentFeedback silent;
        {
            dbf::Table t;
            t.SetTableName(path);
            t.Open();
            TForm1CalcTekIndex calc(*form, r, t, protocol, feedback ? *feedback : silent);
            calc.SetPriceSource(std::move(source));
            out.answer = calc.RunPass();
            t.Close();
        }
        out.file = index_fixture::bytesOf(path);
        out.protocol = QString::fromLocal8Bit(protocol.data());
        out.protocol = CodePage::fromAnsi(protocol.data());
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            Record rec;
            for (const char* f : {"VID", "NORM", "RAYON", "NAIM", "IND_1", "IND_2", "IND_3", "IND_4", "IND_5", "IND_6"})
                rec << t.FieldByName(f).AsText().trimmed();
            out.records << rec;
        }
        return out;
    }

    // Reads each region under a region scope with the window's reader.
    TForm1CalcTekIndex::PriceSource reference()
    {
        return [this](const PositionKey& key, std::span<const RegionState::sRayon> regions) {
            std::vector<TForm1CalcTekIndex::Prices> out;
            for (const RegionState::sRayon& r : regions) {
                prices::CurRayonScope scope(*form, r);
                PositionRecords::stNormativRead read;
                TForm1Normativ(*form, read).ReadNormativ(key, true);
                out.push_back(TForm1CalcTekIndex::FromRead(read));
            }
            return out;
        };
    }

    static QList<Record> ofKind(const QList<Record>& records, const QString& vid)
    {
        QList<Record> out;
        for (const Record& r : records)
            if (r[0] == vid)
                out << r;
        return out;
    }

    static bool isResourceCode(const QString& code)
    {
        const QChar c = code.isEmpty() ? QChar() : code.front().toLower();
        return c == u'з' || c == u'с' || c == u'х' || c == u'п';
    }

    QString variant, nrspFile;
};

CalcTekIndexSettings allKinds(int vid)
{
    CalcTekIndexSettings s;
    s.VidIndex = vid;
    s.VidIndexMaterials = 1;
    s.VidIndexMashine = 1;
    s.VidIndexZatratyTruda = 1;
    s.UseEdKoeffZP = false;
    return s;
}

TEST_F(CalcTekIndexRunTest, TheReaderPathWritesTheSameFileAsReadsUnderARegionScope)
{
    for (int vid = 0; vid <= 4; ++vid) {
        SCOPED_TRACE(vid);
        const Out reader = run(allKinds(vid));
        const Out ref = run(allKinds(vid), {}, reference());
        EXPECT_EQ(reader.answer, 1);
        EXPECT_EQ(reader.file, ref.file);
        EXPECT_EQ(reader.protocol, ref.protocol);
        EXPECT_GT(ofKind(reader.records, QStringLiteral("i")).size(), 0);
    }
}

TEST_F(CalcTekIndexRunTest, EachPositionGetsOneRecordPerRegionAndTheWindowStaysWhereItWas)
{
    RegionState& regions = part<RegionState>();
    dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
    const quint32 recNo = positions.RecNo();
    const RegionState::sRayon region = regions.CurRayon;
    const Out out = run(allKinds(0));
    EXPECT_EQ(positions.RecNo(), recNo);
    EXPECT_EQ(regions.CurRayon.RAYON, region.RAYON);
    const QList<Record> indices = ofKind(out.records, QStringLiteral("i"));
    ASSERT_EQ(indices.size() % int(current.size()), 0);
    for (int i = 0; i < indices.size(); ++i) {
        const RegionState::sRayon& r = current[size_t(i) % current.size()];
        EXPECT_EQ(indices[i][2], r.RAYON_BASE.trimmed()) << indices[i].join(u'|').toStdString();
        EXPECT_NE(indices[i][1], QStringLiteral("З1000-0001"));
    }
}

TEST_F(CalcTekIndexRunTest, TheRegionCodeIsLeftEmptyWhenDeclined)
{
    const Out out = run(allKinds(0), {current.front()}, {}, nullptr, false);
    const QList<Record> indices = ofKind(out.records, QStringLiteral("i"));
    ASSERT_FALSE(indices.isEmpty());
    for (const Record& r : indices)
        EXPECT_TRUE(r[2].isEmpty());
}

TEST_F(CalcTekIndexRunTest, ARegionWithoutABasePriceRegionIsNamedAtEveryPosition)
{
    RegionState::sRayon lone = current.front();
    lone.RAYON = QStringLiteral("ZZ");
    lone.KOD_RAYON = QStringLiteral("99");
    lone.Naim = QStringLiteral("Без пары");
    const Out out = run(allKinds(0), {lone});
    EXPECT_TRUE(ofKind(out.records, QStringLiteral("i")).isEmpty());
    const int lines = int(out.protocol.count(
        QStringLiteral("Для района с текущими ценами 99 \"Без пары\" не был найден район с базисными ценами.")));
    EXPECT_GT(lines, 1);
}

TEST_F(CalcTekIndexRunTest, AveragesByCollectionGiveOneRecordPerCollectionAndRegion)
{
    const Out out = run(allKinds(1));
    const QList<Record> averages = ofKind(out.records, QStringLiteral("i"));
    QStringList codes;
    for (const Record& r : averages)
        if (!codes.contains(r[1]))
            codes << r[1];
    ASSERT_GE(codes.size(), 2);
    for (const QString& code : codes) {
        int n = 0;
        for (const Record& r : averages)
            n += r[1] == code;
        EXPECT_LE(n, int(current.size())) << code.toStdString();
    }
    EXPECT_TRUE(ofKind(out.records, QStringLiteral("r")).isEmpty());
}

TEST_F(CalcTekIndexRunTest, AveragesByTableHeadTheNextCollectionAfterTheLastTable)
{
    const Out out = run(allKinds(2));
    ASSERT_FALSE(out.records.isEmpty());
    EXPECT_EQ(out.records.front()[0], QStringLiteral("r"));
    // A collection's heading follows the averages of the previous collection's last table.
    int afterAverages = 0;
    for (int i = 1; i < out.records.size(); ++i)
        if (out.records[i][0] == QStringLiteral("r") && out.records[i - 1][0] == QStringLiteral("i")) {
            ++afterAverages;
            EXPECT_FALSE(out.records[i - 1][1].contains(QStringLiteral("...")));
        }
    EXPECT_GE(afterAverages, 1);
    EXPECT_EQ(out.records[0][0], QStringLiteral("r")); // the first collection's heading
}

TEST_F(CalcTekIndexRunTest, AveragesByContentsHeadEachCollectionOnce)
{
    const Out out = run(allKinds(3));
    const QList<Record> headings = ofKind(out.records, QStringLiteral("r"));
    ASSERT_FALSE(headings.isEmpty());
    QStringList names;
    for (const Record& r : headings) {
        EXPECT_FALSE(names.contains(r[3])) << r[3].toStdString();
        names << r[3];
    }
    for (const Record& r : ofKind(out.records, QStringLiteral("i")))
        EXPECT_TRUE(r[1].contains(QStringLiteral("..."))) << r[1].toStdString();
}

TEST_F(CalcTekIndexRunTest, ByContentsOnlyTheOutermostHeadingWithTheOption)
{
    CalcTekIndexSettings s = allKinds(4);
    const Out all = run(s);
    s.bPrintOnlyFirstPositionOglavl = true;
    const Out first = run(s);
    const int many = int(ofKind(all.records, QStringLiteral("r")).size());
    const int few = int(ofKind(first.records, QStringLiteral("r")).size());
    EXPECT_LT(few, many);
    // Only outermost nodes are headed: each heading of the run with the option is one of the full run's.
    const QList<Record> allHeadings = ofKind(all.records, QStringLiteral("r"));
    for (const Record& h : ofKind(first.records, QStringLiteral("r")))
        EXPECT_TRUE(allHeadings.contains(h)) << h[3].toStdString();
    EXPECT_EQ(ofKind(all.records, QStringLiteral("i")).size(), ofKind(first.records, QStringLiteral("i")).size());
}

TEST_F(CalcTekIndexRunTest, UnitRateCollectionsOnlyLeaveResourcesOut)
{
    for (int vid : {0, 4}) {
        SCOPED_TRACE(vid);
        CalcTekIndexSettings s = allKinds(vid);
        const Out all = run(s);
        bool anyResource = false;
        for (const Record& r : ofKind(all.records, QStringLiteral("i")))
            anyResource = anyResource || isResourceCode(r[1]);
        EXPECT_TRUE(anyResource);
        s.SbornikiDiapason = 1;
        const Out units = run(s);
        EXPECT_FALSE(ofKind(units.records, QStringLiteral("i")).isEmpty());
        for (const Record& r : ofKind(units.records, QStringLiteral("i")))
            EXPECT_FALSE(isResourceCode(r[1])) << r[1].toStdString();
    }
}

TEST_F(CalcTekIndexRunTest, ACancelAtHalfKeepsWhatWasWrittenAndThePendingAverages)
{
    const Out full = run(allKinds(1));
    CancelAtHalf cancel;
    ui.messages.expect(QStringLiteral("Расчет текущих индексов прерван пользователем."), ui::MsgResult::Ok);
    const Out half = run(allKinds(1), {}, {}, &cancel);
    EXPECT_EQ(half.answer, 0);
    const qsizetype written = ofKind(half.records, QStringLiteral("i")).size();
    EXPECT_GT(written, 0);
    EXPECT_LT(written, ofKind(full.records, QStringLiteral("i")).size());
}

TEST_F(CalcTekIndexRunTest, AnOverheadPercentNotBasedOnWagesIsNamedInTheProtocol)
{
    // A norm of the base with NR 95 % not taken from the wages.
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.code.startsWith(u'Е') && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    const QString path =
        NativePath::fromStored(part<MainWindowState>().Install.PathNB).file(QStringLiteral("nrsp_00a.dbf")).str();
    QList<dbf::FieldDef> defs;
    for (const auto& [name, width] : std::initializer_list<std::pair<const char*, int>>{{"NUM", 2},
                                                                                        {"VAR", 1},
                                                                                        {"TIP", 1},
                                                                                        {"SBOR", 3},
                                                                                        {"TABL", 3},
                                                                                        {"POZ", 3},
                                                                                        {"TIP_DO", 1},
                                                                                        {"SBOR_DO", 3},
                                                                                        {"TABL_DO", 3},
                                                                                        {"POZ_DO", 3},
                                                                                        {"NR_S", 8},
                                                                                        {"SP_S", 8},
                                                                                        {"NR_R", 8},
                                                                                        {"SP_R", 8},
                                                                                        {"VID_RUN_NR", 3}})
        defs.append(dbf::FieldDef{QString::fromLatin1(name), 'C', width, 0});
    ASSERT_TRUE(QFile::remove(path)) << "in place of the base's own";
    dbf::createTable(path, defs);
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.Append();
        const QByteArray k = norm->key;
        for (const auto& [f, v] : std::initializer_list<std::pair<const char*, QByteArray>>{{"NUM", "0"},
                                                                                            {"TIP", k.left(1)},
                                                                                            {"SBOR", k.mid(1, 3)},
                                                                                            {"TABL", k.mid(4, 3)},
                                                                                            {"POZ", k.mid(7, 3)},
                                                                                            {"TIP_DO", k.left(1)},
                                                                                            {"SBOR_DO", k.mid(1, 3)},
                                                                                            {"TABL_DO", k.mid(4, 3)},
                                                                                            {"POZ_DO", k.mid(7, 3)},
                                                                                            {"NR_S", "95"},
                                                                                            {"SP_S", "0"},
                                                                                            {"NR_R", "95"},
                                                                                            {"SP_R", "0"},
                                                                                            {"VID_RUN_NR", "1"}})
            t.FieldByName(f).SetAsString(v);
        t.Post();
    }
    variant = QStringLiteral("A");
    CalcTekIndexSettings s = allKinds(0);
    s.bIndekSMR_NR_SP = true;
    const Out out = run(s);
    EXPECT_TRUE(out.protocol.contains(QStringLiteral("Для расценки ") + norm->code + QStringLiteral(" %НР (95.00)")))
        << out.protocol.left(2000).toStdString();
}

TEST_F(CalcTekIndexRunTest, AnEmptyBaseFinishesEveryVariantWithoutARecord)
{
    // Every position of the base deleted, its contents left.
    {
        dbf::Table t;
        t.SetTableName(part<MainWindowState>().O_POZ_Table->FilePath());
        t.Open();
        for (t.First(); !t.Eof();)
            t.Delete();
        ASSERT_TRUE(t.IsEmpty());
    }
    for (int vid = 0; vid <= 4; ++vid) {
        SCOPED_TRACE(vid);
        const Out out = run(allKinds(vid));
        EXPECT_EQ(out.answer, 1) << "nothing to do is not a cancel";
        EXPECT_TRUE(out.records.isEmpty());
        EXPECT_TRUE(out.protocol.isEmpty()) << out.protocol.toStdString();
    }
}

TEST_F(CalcTekIndexRunTest, ACollectionCountsWhenTheFlagOfItsKindIsSet)
{
    MainWindowState& state = part<MainWindowState>();
    const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
    auto keyOf = [this](QChar letter) {
        for (const basegen::Position& p : plan.positions)
            if (p.code.startsWith(letter))
                return p.key;
        return QByteArray();
    };
    struct Case {
        QChar letter;
        const char* flags;
        bool checked;
    };
    // Construction work is the first kind, freight the tenth; resources are of none.
    const Case cases[] = {{u'Е', "1000000000", true}, {u'Е', "0111111111", false}, {u'Е', "1", true},
                          {u'Е', "", false},          {u'Т', "0000000001", true},  {u'С', "1111111111", false}};
    for (const Case& c : cases) {
        const QByteArray key = keyOf(c.letter);
        ASSERT_FALSE(key.isEmpty()) << QString(c.letter).toStdString();
        EXPECT_EQ(IsSbornikChecked(codes, key.left(1), key.mid(1, 3), key.mid(4, 3), QString::fromLatin1(c.flags)),
                  c.checked)
            << QString(c.letter).toStdString() << " " << c.flags;
    }
}

} // namespace
