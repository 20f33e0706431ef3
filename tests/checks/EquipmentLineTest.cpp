// An equipment line added to a norm of demo base M by the resource-part
// writer: its row of the equipment book Resursy0.dbf holds the product code
// as the base's own book stores it, check 7 finds the line by that row (and
// names it once the row is gone), and the resource grid and a second base
// over the same folder show the line under the row's name.
#include "CheckPrompts.h"
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckEngine.h"
#include "checks/CheckRegistry.h"
#include "domain/KeyParts.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "secondbase/WNormBase.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

namespace equipment_line {

class EquipmentLine : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('M');
        MainWindowState& state = part<MainWindowState>();
        // The first norm of the opened collection, current in the positions list.
        dbf::Table& list = *state.O_POZ_Table;
        for (list.First(); !list.Eof(); list.Next()) {
            const QByteArray key =
                list.FieldByName("TIP").AsString().left(1) + KeyPart3(list.FieldByName("SBOR").AsString()) +
                KeyPart3(list.FieldByName("TABL").AsString()) + KeyPart3(list.FieldByName("POZ").AsString());
            norm = planned(key);
            if (norm && norm->role == basegen::Role::Norm)
                break;
        }
        ASSERT_FALSE(list.Eof());
        // The last equipment resource of the plan.
        for (const basegen::Position& p : plan.positions)
            if (p.code.startsWith(u'О'))
                equipment = &p;
        ASSERT_NE(equipment, nullptr);
        ASSERT_EQ(equipment->okp.size(), 7);

        TForm1ResursWriter::NewResurs line;
        line.key = {equipment->key.left(1), equipment->key.mid(1, 3), equipment->key.mid(4, 3),
                    equipment->key.mid(7, 3)};
        line.rash = QStringLiteral("2.5");
        line.kei = equipment->kei;
        line.oborudNaim = kName;
        line.oborudKei = equipment->kei;
        line.oborudEdIzm = QStringLiteral("шт.");
        TForm1ResursWriter(*form, view).WriteResursParty(list, line, idRes);
        ASSERT_FALSE(idRes.isEmpty());
    }

    PositionKey normKey() const
    {
        return {norm->key.left(1), norm->key.mid(1, 3), norm->key.mid(4, 3), norm->key.mid(7, 3)};
    }

    // The book's rows of the norm with the new line's identifier.
    std::vector<QByteArray> bookCodes()
    {
        dbf::Table& book = *part<MainWindowState>().MtsnTable;
        std::vector<QByteArray> codes;
        for (book.First(); !book.Eof(); book.Next())
            if (book.FieldByName("TIP").AsString() + KeyPart3(book.FieldByName("SBOR").AsString()) +
                        KeyPart3(book.FieldByName("TABL").AsString()) + KeyPart3(book.FieldByName("POZ").AsString()) ==
                    norm->key &&
                book.FieldByName("ID_RES").AsString() == idRes)
                codes.push_back(book.FieldByName("KOD_OKP").AsString());
        return codes;
    }

    // Check 7 over the base: its outcome and its protocol's numbered lines.
    std::pair<CheckEngine::Outcome, QStringList> check7()
    {
        StandInCheckPorts ports;
        testing_support::RecordingProtocols protocols;
        const std::unique_ptr<BaseCheck> check = CheckRegistry::Make(7);
        const CheckEngine::Outcome outcome = CheckEngine(*form, ports).Run(*check, &protocols);
        QFile file(form->ProtocolFile());
        QStringList lines;
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n")))
                if (!line.isEmpty() && line.front().isDigit())
                    lines << line;
        return {outcome, lines};
    }

    static inline const QString kName = QStringLiteral("Насос центробежный консольный, подача 100 м3/ч");
    const basegen::Position* norm = nullptr;
    const basegen::Position* equipment = nullptr;
    QByteArray idRes;
};

TEST_F(EquipmentLine, TheBooksRowIsTheOneTheCheckFindsAndTheGridsShow)
{
    // The code the generator packed for the equipment: its ten digits and "0000".
    EXPECT_EQ(bookCodes(), std::vector<QByteArray>{equipment->okp});

    const auto [outcome, lines] = check7();
    EXPECT_EQ(int(outcome), int(CheckEngine::Outcome::Success));
    EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();

    TForm1ResursParty(*form).ReadResursParty(normKey(), false, false, true);
    QStringList shown;
    for (const PositionRecords::RV& rv : part<PositionState>().ResursRows2)
        if (rv.Kod == equipment->code && rv.RashodText == QStringLiteral("2.5"))
            shown << rv.Naim;
    EXPECT_EQ(shown, QStringList{kName});

    WNormBase second(*form);
    const RegionState& regions = part<RegionState>();
    second.SetInstall(part<MainWindowState>().Install);
    second.SetRayon(regions.CurRayon.RAYON, regions.CurRayon.RAYON_X, regions.CurRayon.POYAS, QString());
    ASSERT_TRUE(second.Open());
    std::vector<WNormBase::stRV> rows;
    second.ReadResursParty(normKey(), rows, false, true);
    QStringList read;
    for (const WNormBase::stRV& row : rows)
        if (row.ID_RES == idRes)
            read << row.Kod + QStringLiteral(": ") + row.Naim;
    EXPECT_EQ(read, QStringList{equipment->code + QStringLiteral(": ") + kName});
    second.Close();
}

TEST_F(EquipmentLine, WithoutItsRowTheCheckNamesTheLine)
{
    dbf::Table& book = *part<MainWindowState>().MtsnTable;
    {
        TagScope tag(book, QStringLiteral("TSTPOI_IND"));
        const PositionKey k = normKey();
        ASSERT_TRUE(book.FindKey({k.tip, k.sbor, k.tabl, k.poz, equipment->okp, idRes}));
        book.Delete();
    }
    const auto [outcome, lines] = check7();
    EXPECT_NE(int(outcome), int(CheckEngine::Outcome::Success));
    EXPECT_EQ(lines, QStringList{QStringLiteral("1: ") + norm->code + QStringLiteral(" нет кода ОКП: ") +
                                 equipment->code.mid(1) + QStringLiteral(" для расхода: 2.5")});
}

} // namespace equipment_line
