// The material prices of current-price region 51 of demo base G from price
// ratios: the three commands through their boxes, on chosen materials whose
// prices the test sets; only the computed price is written, byte for byte.

#include "regions/TForm1CalcCenaMaterial.h"

#include "edits/EditingFixture.h"
#include "edits/TForm1CenaWriter.h"
#include "platform/dbf/TagScope.h"
#include "regions/TForm1ResursCena.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "support/FailEachWrite.h"
#include "support/NoCalculationDialogs.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

using Rows = std::map<quint32, std::vector<QByteArray>>;
using Changes = std::map<QString, QByteArray>;
using Y = ui::MsgResult;

class EtalDialog : public NoCalculationDialogs {
public:
    bool runSelectRayonForCalcCena1Dialog(const QString& path, const QString& name, TForm1::sRayon& etal) override
    {
        shown << path + u'|' + name;
        if (!answer)
            return false;
        etal = *answer;
        return true;
    }
    std::optional<TForm1::sRayon> answer;
    QStringList shown;
};

// Prices set on chosen materials: C1, C2 in the current region 51 and its
// base-price region 01, and C1 in the reference region 52 and its base 02.
struct Set {
    long double c1, c2, b1, b2, q1 = 0, bq1 = 0;
};

class RatioCena : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        openInRegion(QStringLiteral("51"), 'c');
        ui.messages.onUnexpected = [](const QString&) {};
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c')
                materials.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        ASSERT_GE(materials.size(), 8u);
        form->Ports.Provide<CalculationDialogPort>(etalDialog);
    }
    void TearDown() override
    {
        form->Ports.Withdraw<CalculationDialogPort>(etalDialog);
        dbf::stopChangeLog();
        form->UndoState.Logs.clear();
        form->UndoState.WalkLog.reset();
        EditingFixture::TearDown();
    }

    const TForm1::sRayon& region(const QString& code) const
    {
        for (const TForm1::sRayon& r : form->RayonList)
            if (r.RAYON == code)
                return r;
        ADD_FAILURE() << code.toStdString();
        return form->RayonList.front();
    }

    // The prices of the first materials set as given.
    void set(const std::vector<Set>& sets)
    {
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            for (size_t i = 0; i < sets.size(); ++i) {
                const Set& s = sets[i];
                auto pair = [&](const QString& code, long double c1, long double c2) {
                    prices::CurRayonScope scope(*form, region(code));
                    TForm1ResursCena(*form).WriteResursCena(materials[i], c1, c2);
                };
                pair(QStringLiteral("51"), s.c1, s.c2);
                pair(QStringLiteral("01"), s.b1, s.b2);
                pair(QStringLiteral("52"), s.q1, 0);
                pair(QStringLiteral("02"), s.bq1, 0);
            }
        }));
    }

    dbf::Table& table()
    {
        return *form->PriceTables[size_t(std::strchr(schema::priceKinds, 'c') - schema::priceKinds)];
    }

    Rows rows()
    {
        dbf::Table& t = table();
        Rows out;
        for (t.First(); !t.Eof(); t.Next())
            for (int i = 0; i < t.FieldCount(); ++i)
                out[t.RecNo()].push_back(t.Fields(i)->AsString());
        return out;
    }

    quint32 recnoOf(const PositionKey& key)
    {
        dbf::Table& t = table();
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return t.RecNo();
    }

    Changes changed(const Rows& before, const Rows& after, quint32 recno)
    {
        Changes out;
        for (size_t f = 0; f < after.at(recno).size(); ++f)
            if (before.at(recno)[f] != after.at(recno)[f])
                out[table().Fields(int(f))->FieldName()] = after.at(recno)[f];
        return out;
    }

    // The field of the current region 51 and the packed bytes of a price text in it.
    Changes stored(const char* component, const char* text)
    {
        const QString name = QString::fromLatin1(prices::RegionFieldName(region(QStringLiteral("51")), component));
        return {
            {name, TForm1CenaWriter(*form).PackFieldText(QLatin1String(text), 2 * table().FieldByName(name).Size())}};
    }

    FileBytes baseFiles() const
    {
        QDir base = QFileInfo(form->O_POZ_Table2->FilePath()).dir();
        base.cdUp();
        FileBytes files;
        QDirIterator it(base.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QStringLiteral("UNDO")))
                files[base.relativeFilePath(path)] = bytesOf(path);
        }
        return files;
    }

    std::vector<PositionKey> materials;
    EtalDialog etalDialog;
};

enum class Command { C2ByBase, C1ByCena2, C1ByEtal };

int run(TForm1& form, Command c)
{
    TForm1CalcCenaMaterial m(form);
    switch (c) {
    case Command::C2ByBase:
        return m.CalcCena2ForMaterialItem1Click();
    case Command::C1ByCena2:
        return m.CalcCena1ForMaterialItem2Click();
    case Command::C1ByEtal:
        break;
    }
    return m.CalcCena1ForMaterialItem1Click();
}

TEST_F(RatioCena, EachCommandWritesOnlyTheComputedPriceOfTheCurrentRegion)
{
    // Chosen materials, one a line: the prices set, then per command and
    // overwrite flag the text written (null: not written).
    const std::vector<Set> sets = {
        {10, 0, 4, 5, 30, 6}, // 0: plain ratios
        {10, 0, 0, 5, 30, 0}, // 1: the base has no C1, the reference's base none either
        {0, 7, 4, 5, 30, 6},  // 2: C1 zero, C2 set
        {1, 0, 8, 1, 1, 3},   // 3: 1 x 1/8 = 0.125 rounds half away; 1 x 8/3 not rounded
        {3, 2, 4, 0, 0, 6},   // 4: the base has no C2: ratio 1
        {-2, 0, 1, 2, 5, 2},  // 5: a negative C1 is not zero
        {10, 7, 4, 5, 30, 6}, // 6: both set
    };
    const struct {
        const char* name;
        Command command;
        bool overwrite;
        const char* component;
        std::vector<const char*> texts; // per chosen material; a price written back as it was shows no change
    } cases[] = {
        {"release price, zeros only",
         Command::C2ByBase,
         false,
         "TN5_R",
         {"12.50", "10.00", nullptr, "0.13", nullptr, "-4.00", nullptr}},
        {"release price, overwrite",
         Command::C2ByBase,
         true,
         "TN5_R",
         {"12.50", "10.00", "0.00", "0.13", "0.00", "-4.00", "12.50"}},
        {"estimate price from release prices, zeros only",
         Command::C1ByCena2,
         false,
         "C5_R",
         {nullptr, nullptr, "5.60", nullptr, nullptr, nullptr, nullptr}},
        {"estimate price from release prices, overwrite",
         Command::C1ByCena2,
         true,
         "C5_R",
         {"0.00", "0.00", "5.60", "0.00", "2.00", "0.00", "5.60"}},
        {"estimate price from the reference region, zeros only",
         Command::C1ByEtal,
         false,
         "C5_R",
         {nullptr, nullptr, "20.00", nullptr, nullptr, nullptr, nullptr}},
        {"estimate price from the reference region, overwrite",
         Command::C1ByEtal,
         true,
         "C5_R",
         {"20.00", nullptr, "20.00", "2.67", "0.00", "2.50", "20.00"}},
    };
    etalDialog.answer = region(QStringLiteral("52"));
    std::vector<PositionKey> keys;
    ASSERT_TRUE(TForm1CalcCenaMaterial(*form).MaterialKeys(keys));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(sets);
        const Rows before = rows();
        const int changes = form->ChangeCount;
        if (c.command != Command::C1ByEtal)
            ui.messages.expect(QStringLiteral("Рассчитать"), Y::Yes);
        ui.messages.expect(QStringLiteral("Перезаписывать ненулевые"), c.overwrite ? Y::Yes : Y::No);
        const int count = run(*form, c.command);
        const Rows after = rows();
        ASSERT_EQ(after.size(), before.size());
        int written = 0;
        for (size_t i = 0; i < sets.size(); ++i) {
            SCOPED_TRACE(i);
            const quint32 recno = recnoOf(materials[i]);
            const Changes got = changed(before, after, recno);
            EXPECT_EQ(got, c.texts[i] ? stored(c.component, c.texts[i]) : Changes{});
            written += c.texts[i] ? 1 : 0;
        }
        // The other materials: at most the computed field, of region 51.
        for (const auto& [r, fields] : after) {
            const Changes got = changed(before, after, r);
            EXPECT_LE(got.size(), 1u) << r;
            if (!got.empty()) {
                EXPECT_EQ(got.begin()->first, stored(c.component, "0").begin()->first);
            }
        }
        EXPECT_GE(count, written);
        if (c.overwrite) {
            EXPECT_EQ(count, int(keys.size()));
        }
        EXPECT_EQ(form->ChangeCount, changes + (count > 0 ? 1 : 0));
        ASSERT_FALSE(ui.messages.shown().isEmpty());
        EXPECT_TRUE(ui.messages.shown().back().text.endsWith(QStringLiteral(": ") + QString::number(count)))
            << ui.messages.shown().back().text.toStdString();
    }
    EXPECT_EQ(etalDialog.shown.size(), 2);
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(RatioCena, TheQuestionNamesTheBasePriceRegionAndNoDoesNothing)
{
    const FileBytes before = baseFiles();
    ui.messages.expect(QStringLiteral("Рассчитать отпускные цены материалов для района \"") +
                           region(QStringLiteral("51")).Naim.trimmed() +
                           QStringLiteral("\" по соотношению сметная/отпускная используя район с базисными ценами \"") +
                           region(QStringLiteral("01")).Naim.trimmed() + QStringLiteral("\"?"),
                       Y::No);
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena2ForMaterialItem1Click(), -1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), before);

    // A region that names no base-price region is paired with the first of the list.
    form->CurRayon.RAYON_BASE.clear();
    form->RayonList[size_t(TForm1Rayon(*form).GetRayonIndex(form->CurRayon))].RAYON_BASE.clear();
    ui.messages.expect(QStringLiteral("используя район с базисными ценами \"") +
                           form->RayonList.front().Naim.trimmed() + u'"',
                       Y::Cancel);
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena1ForMaterialItem2Click(), -1);
    EXPECT_EQ(ui.messages.pending(), 0);

    // Cancel in the reference dialog.
    etalDialog.answer.reset();
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena1ForMaterialItem1Click(), -1);
    EXPECT_EQ(etalDialog.shown, QStringList{form->Install.PathNB + u'|' + form->CurRayon.Naim.trimmed()});
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(RatioCena, CancelAtHalfKeepsThePositionsDoneAsOneUndoStep)
{
    form->UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world);
    std::vector<PositionKey> keys;
    ASSERT_TRUE(TForm1CalcCenaMaterial(*form).MaterialKeys(keys));
    const FileBytes before = baseFiles();
    ui.progress.cancelNextAt(qint64(keys.size() / 2));
    ui.messages.expect(QStringLiteral("Рассчитать"), Y::Yes);
    ui.messages.expect(QStringLiteral("Перезаписывать"), Y::Yes);
    const int count = TForm1CalcCenaMaterial(*form).CalcCena2ForMaterialItem1Click();
    EXPECT_GT(count, 0);
    EXPECT_LE(count, int(keys.size() / 2));
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    EXPECT_EQ(ui.progress.runs().back().texts.value(0), QStringLiteral("Расчет цен. Ждите..."));
    EXPECT_EQ(ui.progress.runs().back().total, qint64(keys.size()));
    EXPECT_NE(baseFiles(), before);
    ASSERT_EQ(undo.ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1CalcCenaMaterial::kCaption2ByBase);
    undo.UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(RatioCena, EveryFailedWriteLeavesTheBaseAsItWas)
{
    set({{10, 0, 4, 5}, {20, 0, 4, 5}});
    const QByteArray at = materials[0].Stored();
    const TForm1::sRayon current = form->CurRayon;
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       if (!reopenOn(at))
                                           return false;
                                       form->CurRayon = current;
                                       ui::SilentFeedback feedback;
                                       int count = 0;
                                       const int base = TForm1Rayon(*form).GetBaseRayonIndex(current.RAYON);
                                       const bool done = RunCommand(*form, QStringLiteral("test"), [&] {
                                           count = TForm1CalcCenaMaterial(*form).CalcCena2ByBaseRatio(base, false,
                                                                                                      feedback);
                                       });
                                       return done && count >= 2;
                                   });
}

} // namespace
