#pragma once
// Demo base G opened, its extended resource book replaced by one planted in
// its folder: one row per norm code and resource code given.

#include "core/DeclaredTable.h"
#include "domain/PositionKey.h"
#include "domain/ResursKodParser.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testing_support {

class PlantedBookFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = false;
        open('G');
        ini = root + QStringLiteral("/kalmora.ini");
        // The planted book stands in for the one the base comes with.
        state().PriceTables[MainWindowState::kPriceFileCount].Close();
        QFile::remove(folder() + QStringLiteral("resursy.dbf"));
    }
    MainWindowState& state() { return part<MainWindowState>(); }
    QString folder() { return QFileInfo(state().Base.File(schema::TableId::Resursy).str()).absolutePath() + u'/'; }
    PositionKey parsed(const char* code)
    {
        const auto p = kod::ParseResursKod(*state().CommonDll, QString::fromUtf8(code), 'R', state().Install.TipNB);
        EXPECT_TRUE(p.has_value()) << code;
        return p ? PositionKey{p->tip, p->sbor, p->tabl, p->poz} : PositionKey{};
    }
    // Norm code -> resource code, one row each, named "имя 1", "имя 2", ...
    // with the line identifiers V, W, X, ... (0x11 after).
    void plant(const QList<std::pair<const char*, const char*>>& rows)
    {
        QList<core_test::Row> out;
        int id = 0;
        for (const auto& [n, r] : rows) {
            const PositionKey norm = parsed(n), res = parsed(r);
            out << core_test::Row{{"TIP", norm.tip},
                                  {"SBOR", norm.sbor},
                                  {"TABL", norm.tabl},
                                  {"POZ", norm.poz},
                                  {"TIP_RES", res.tip},
                                  {"SBOR_RES", res.sbor},
                                  {"TABL_RES", res.tabl},
                                  {"POZ_RES", res.poz},
                                  {"ID_RES", QByteArray(1, char(0x56 + id++)) + "\x11"},
                                  {"NAIM_W", CodePage::toAnsi(QStringLiteral("имя %1").arg(id))}};
        }
        core_test::makeDeclaredTable(folder() + QStringLiteral("resursy.dbf"), schema::TableId::Resursy, out);
    }
    QString ini;
};

} // namespace testing_support
