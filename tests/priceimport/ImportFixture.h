#pragma once
// Demo base G opened with the undo mode on, for the imports of current prices
// and the machine-hour prices: the dialogs answered from scripts, current-price
// files and correspondence tables written from rows, the prices of a resource
// read back in a region.

#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "regions/PriceFiles.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursCena.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "priceimport/ImportDialogPort.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "support/NoCalculationDialogs.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "tools/TableWriter.h"
#include "undo/RunCommand.h"

#include <QFile>

#include <deque>
#include <functional>
#include <optional>

namespace priceimport_test {

// The dialogs of the imports from queues; what each was shown.
struct ScriptedImportDialogs : ImportDialogPort {
    QString file; // empty: cancelled
    std::deque<std::function<std::optional<int>(const ListChoice&)>> lists;
    // The chooser of a correspondence table: nullopt is "Отменить".
    std::optional<QString> soot;
    bool sootReverse = false;
    // An entry highlighted in the chooser when it is cancelled.
    QString sootHighlighted;
    std::vector<RegionState::sRayon> regions;
    bool regionsAccepted = true;
    QStringList asked;
    std::vector<ListChoice> shownLists;

    QString openTekCenaFile() override
    {
        asked << QStringLiteral("file");
        return file;
    }
    std::optional<int> runListBoxDialog(const ListChoice& choice) override
    {
        asked << QStringLiteral("list");
        shownLists.push_back(choice);
        if (lists.empty())
            return std::nullopt;
        auto answer = lists.front();
        lists.pop_front();
        return answer(choice);
    }
    int runSelectSootEtalFileDialog(const QString&, bool&, QString& path, bool& reverse) override
    {
        asked << QStringLiteral("soot");
        if (!soot) {
            path = sootHighlighted;
            reverse = sootReverse;
            return 0;
        }
        path = *soot;
        reverse = sootReverse;
        return 1;
    }
    bool runSelectRayonsDialog(const QString&, std::vector<RegionState::sRayon>& chosen) override
    {
        asked << QStringLiteral("regions");
        chosen = regions;
        return regionsAccepted;
    }
    // The wage dialog: the answer (its file names made as the dialog makes
    // them), nullopt for "Отменить"; what it was given.
    std::optional<ZPMParams> zpm;
    std::vector<ZPMParams> shownZpm;
    bool runCalcZPMDialog(ZPMParams& params) override
    {
        asked << QStringLiteral("zpm");
        shownZpm.push_back(params);
        if (!zpm)
            return false;
        const QString folder = params.baseFolder;
        params = *zpm;
        params.baseFolder = folder;
        params.baseFileName = folder + QStringLiteral("meh_rzrd.dbf");
        return true;
    }
};

// The calculation parameters answered from a script: nullopt is "Отменить".
struct ScriptedCalcDialogs : testing_support::NoCalculationDialogs {
    std::optional<CalcParamValues> answer = CalcParamValues{};
    std::vector<CalcParamValues> shown;
    bool runCalcParamDialog(CalcParamValues& values) override
    {
        shown.push_back(values);
        if (!answer)
            return false;
        values = *answer;
        return true;
    }
};

// A machine row of a table of ranks: the key as stored, the ten rank texts,
// TRUD_4 and DA_NET (OEM texts).
struct RankRow {
    PositionKey key;
    QStringList ranks;
    QString trud4;
    QString status;
};

// One row of a current-price file: the printable code of a resource, the
// region and the two price texts.
struct TekRow {
    QString kod;
    QString rayon;
    QString c1, c2;
};

class ImportFixture : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        world->provide<Protocols>(protocols);
    }

    // The stored key of a printable code of the base.
    PositionKey keyOf(const QString& kod) const
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G")).SplitKod(kod, 'G', false, p))
            << kod.toStdString();
        return {p.tip, p.sbor, p.tabl, p.poz};
    }
    // The printable code of the first planned resource of a price kind.
    QString codeOf(char kind, int nth = 0) const
    {
        if (const basegen::Position* p = plannedOfKind(kind, nth))
            return p->code;
        ADD_FAILURE() << kind;
        return {};
    }

    // A current-price file of the template's layout (C_1 and C_2 as character
    // fields when `textPrices`; without RAYON or C_1 when asked).
    void writeTekCena(const QString& path, const QList<TekRow>& rows, bool withRayon = true, bool withC1 = true,
                      bool textPrices = false)
    {
        QList<schema::Field> layout;
        for (schema::Field f : schema::table(schema::TableId::TekCena).fields) {
            if ((f.name == "RAYON" && !withRayon) || (f.name == "C_1" && !withC1))
                continue;
            if (textPrices && (f.name == "C_1" || f.name == "C_2"))
                f = {f.name, 'C', 15, 0, schema::Text::Oem, false, {}};
            layout << f;
        }
        QFile::remove(path);
        basegen::TableWriter t(path, layout);
        const ClGetKod codes(*part<MainWindowState>().CommonDll, QStringLiteral("G"));
        for (const TekRow& r : rows) {
            ClGetKod::Parts d;
            codes.GetKod(r.kod, 'G', false, false, false, d);
            t.append();
            t.set("TIP", d.tip);
            t.set("SBOR", d.sbor);
            t.set("TABL", d.tabl);
            t.set("POZ", d.poz);
            t.setText("RAYON", r.rayon);
            for (auto [name, text] : {std::pair{"C_1", &r.c1}, {"C_2", &r.c2}, {"C1", &r.c1}, {"C2", &r.c2}}) {
                if (t.has(name) && layout[t.field(name)].type == 'N')
                    t.setNumber(t.field(name), text->toDouble());
                else
                    t.setText(name, *text);
            }
            t.post();
        }
    }

    static void writeText(const QString& path, const QString& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CodePage::toAnsi(text));
    }

    // The two prices a resource has in a region, as the position reader gives
    // them (C2 is -1 for a kind without one).
    std::pair<long double, long double> cena(const QString& kod, const QString& rayon)
    {
        PositionRecords::stNormativRead read;
        TForm1Normativ reader(*form, read, {listedRegion(rayon), nullptr, {}});
        const PositionKey k = keyOf(kod);
        EXPECT_EQ(reader.ReadCena({k.tip, k.sbor, k.tabl, k.poz}), 1) << kod.toStdString();
        return {read.Values[TForm1ResursCena::kReadC1], read.Values[TForm1ResursCena::kReadC2]};
    }
    // Sets the two prices of resources in regions.
    void setCena(const QStringList& kody, const QStringList& rayons, long double c1, long double c2)
    {
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            for (const QString& rayon : rayons) {
                const prices::CurRayonScope scope(*form, listedRegion(rayon));
                for (const QString& kod : kody)
                    TForm1ResursCena(*form).WriteResursCena(keyOf(kod), c1, c2);
            }
        }));
    }

    testing_support::FileBytes baseFiles() const { return regions_test::baseFiles(*form); }

    // The bytes of tests/priceimport/golden/<name>; KALMORA_UPDATE_GOLDEN
    // writes `got` there first.
    static QByteArray golden(const QString& name, const QByteArray& got)
    {
        const QString path = testing_support::sourceDir() + QStringLiteral("/tests/priceimport/golden/") + name;
        if (qEnvironmentVariableIsSet("KALMORA_UPDATE_GOLDEN")) {
            QFile out(path);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
            out.write(got);
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    static void expectGolden(const QString& name, const QByteArray& got) { EXPECT_EQ(got, golden(name, got)); }
    // A text stored in 1251, compared as text.
    static void expectGolden(const QString& name, const QString& got)
    {
        EXPECT_EQ(got, CodePage::fromAnsi(golden(name, CodePage::toAnsi(got))));
    }

    // A field of a machine's row in a region, unpacked ("" blank).
    QString stored(const QString& kod, const QString& rayon, const char* component)
    {
        dbf::Table& t = regions_test::priceTable(*form, 'x');
        const PositionKey k = keyOf(kod);
        EXPECT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz}));
        const dbf::Field& f = t.FieldByName(QLatin1String(prices::RegionFieldName(listedRegion(rayon), component)));
        return QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(f.Bytes(), 2 * f.Size())).trimmed();
    }
    // A field of the row of a position in the price file of a kind, unpacked.
    QString plainField(char kind, const QString& kod, const char* name)
    {
        dbf::Table& t = regions_test::priceTable(*form, kind);
        const PositionKey k = keyOf(kod);
        EXPECT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz})) << kod.toStdString();
        const dbf::Field& f = t.FieldByName(QLatin1String(name));
        return QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(f.Bytes(), 2 * f.Size())).trimmed();
    }
    // Every field of a machine's row, joined.
    QByteArray row(const QString& kod)
    {
        dbf::Table& t = regions_test::priceTable(*form, 'x');
        const PositionKey k = keyOf(kod);
        EXPECT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz}));
        QByteArray bytes;
        for (int i = 0; i < t.FieldCount(); ++i)
            bytes += t.Fields(i)->AsString() + '|';
        return bytes;
    }

    // A table of ranks of the declared layout (without `drop`): the two
    // parameter rows when given (К/1 with TRUD_4 k1, К/2 with the rank
    // coefficients), then the machine rows.
    void writeRanks(const QString& path, std::optional<QString> k1, const QStringList& coefficients,
                    const QList<RankRow>& rows, const QByteArray& drop = {})
    {
        QList<schema::Field> layout;
        for (const schema::Field& f : schema::table(schema::TableId::MehRzrd).fields)
            if (f.name != drop)
                layout << f;
        QFile::remove(path);
        basegen::TableWriter t(path, layout);
        const QByteArray k = CodePage::toOem(u"К");
        auto rank = [](int n) { return QByteArray("R") + QByteArray::number(n + 1).rightJustified(2, '0'); };
        if (k1) {
            t.append();
            t.set("TIP", k);
            t.set("SBOR", "1");
            t.setText("TRUD_4", *k1);
            t.post();
        }
        if (!coefficients.isEmpty()) {
            t.append();
            t.set("TIP", k);
            t.set("SBOR", "2");
            for (int n = 0; n < coefficients.size(); ++n)
                t.setText(rank(n), coefficients[n]);
            t.post();
        }
        for (const RankRow& r : rows) {
            t.append();
            t.set("TIP", r.key.tip);
            t.set("SBOR", r.key.sbor);
            t.set("TABL", r.key.tabl);
            t.set("POZ", r.key.poz);
            for (int n = 0; n < r.ranks.size(); ++n)
                t.setText(rank(n), r.ranks[n]);
            t.setText("TRUD_4", r.trud4);
            t.setText("DA_NET", r.status);
            t.post();
        }
    }

    QString tekFile() const { return dir.file(QStringLiteral("tek.dbf")); }

    ScriptedImportDialogs scripted;

    testing_support::RecordingProtocols protocols; // the protocol windows the imports ask for
};

} // namespace priceimport_test
