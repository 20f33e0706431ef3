#pragma once
// Demo base G opened with the undo mode on, for the imports of current prices
// and the machine-hour prices: the dialogs answered from scripts, current-price
// files and correspondence tables written from rows, the prices of a resource
// read back in a region.

#include "domain/PositionKey.h"
#include "regions/PriceFiles.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "edits/TForm1CenaWriter.h"
#include "platform/base/CodePage.h"
#include "positions/TForm1Normativ.h"
#include "priceimport/ImportDialogPort.h"
#include "regions/TForm1ResursCena.h"
#include "regions/model/RayonScope.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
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
    std::vector<TForm1::sRayon> regions;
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
        if (!soot)
            return 0;
        path = *soot;
        reverse = sootReverse;
        return 1;
    }
    bool runSelectRayonsDialog(const QString&, std::vector<TForm1::sRayon>& chosen) override
    {
        asked << QStringLiteral("regions");
        chosen = regions;
        return regionsAccepted;
    }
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
    const TForm1::sRayon& region(const QString& code) const
    {
        for (const TForm1::sRayon& r : form->RayonList)
            if (r.RAYON == code)
                return r;
        ADD_FAILURE() << code.toStdString();
        return form->RayonList.front();
    }

    // The stored key of a printable code of the base.
    PositionKey keyOf(const QString& kod) const
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*form->CommonDll, QStringLiteral("G")).SplitKod(kod, 'G', false, p)) << kod.toStdString();
        return {p.tip, p.sbor, p.tabl, p.poz};
    }
    // The printable code of the first planned resource of a price kind.
    QString codeOf(char kind, int nth = 0) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind && nth-- == 0)
                return p.code;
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
        const ClGetKod codes(*form->CommonDll, QStringLiteral("G"));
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
        PositionState::stNormativRead read;
        TForm1Normativ reader(*form, read, {region(rayon), nullptr, {}});
        const PositionKey k = keyOf(kod);
        EXPECT_EQ(reader.ReadCena({k.tip, k.sbor, k.tabl, k.poz}), 1) << kod.toStdString();
        return {read.Values[TForm1ResursCena::kReadC1], read.Values[TForm1ResursCena::kReadC2]};
    }
    // Sets the two prices of resources in regions.
    void setCena(const QStringList& kody, const QStringList& rayons, long double c1, long double c2)
    {
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            for (const QString& rayon : rayons) {
                const prices::CurRayonScope scope(*form, region(rayon));
                for (const QString& kod : kody)
                    TForm1ResursCena(*form).WriteResursCena(keyOf(kod), c1, c2);
            }
        }));
    }

    testing_support::FileBytes baseFiles() const { return regions_test::baseFiles(*form); }

    QString tekFile() const { return dir.file(QStringLiteral("tek.dbf")); }

    ScriptedImportDialogs scripted;
};

} // namespace priceimport_test
