// Check 25 (the replacement history against the norms' resource parts) on
// demo base G: operations written into the open base's history by its own
// writer for three norms of three resources, the norms' parts read through
// a second reader (WNormBase over the same folder). A copy of the base made
// before the history is written serves as the control base. The expected
// lines are worked out beside each operation.
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "secondbase/SecondBase.h"
#include "secondbase/SecondBaseChooser.h"
#include "secondbase/WNormBase.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"
#include "support/ScriptedProtocols.h"

namespace zamena_history_test {

using testing_support::readFile;

class OneChoice final : public SecondBaseChooser {
public:
    bool chooseSecondBase(SecondBase& second) override
    {
        second = answer;
        return true;
    }
    SecondBase answer;
};

const char* const kControlQuestion = "Подключить для проверки эталонную базу?";

class ZamenaHistoryCheck : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        for (const basegen::Position& p : plan.positions) {
            if (p.role == basegen::Role::Norm && p.resources >= 3 && norms.size() < 3)
                norms << p;
            if (p.priceKind == 'c' && p.key.left(1) == CodePage::toOem(u"С"))
                materials << p;
        }
        ASSERT_EQ(norms.size(), 3);
        other = root + QStringLiteral("/NB/SECOND_G");
        ASSERT_TRUE(testing_support::copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
        // A material gone from the open base's positions; the history still names it.
        gone = materials.takeLast();
        removeRows(root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"), gone.key);
        // The third norm is not in the control base.
        removeRows(other + QStringLiteral("/ZEN/o_poz.dbf"), norms[2].key);
        checkPorts.secondBase = &chooser;
        openCollection(0);
        for (int i = 0; i < 3; ++i)
            parts << partOf(norms[i].key);
        chooser.answer.base = part<MainWindowState>().Install;
        chooser.answer.base.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
        chooser.answer.base.NameNB = QStringLiteral("Эталон");
        chooser.answer.rayon.RAYON = chooser.answer.rayon.RAYON_X = chooser.answer.rayon.POYAS =
            chooser.answer.rayon.KOD_RAYON = QStringLiteral("01");
    }
    static void removeRows(const QString& path, const QByteArray& key)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof();)
            if (testing_support::storedKeyOf(t) == key)
                t.Delete();
            else
                t.Next();
        t.Close();
    }
    // The resource rows of a norm as a second reader gives them.
    std::vector<WNormBase::stRV> partOf(const QByteArray& norm)
    {
        WNormBase base(*form);
        base.SetInstall(part<MainWindowState>().Install);
        EXPECT_TRUE(base.Open());
        std::vector<WNormBase::stRV> rows;
        base.ReadResursParty(key(norm), rows, false, false);
        EXPECT_GE(rows.size(), 3u);
        return rows;
    }
    static PositionKey key(const QByteArray& stored) { return *PositionKey::FromStored(stored); }
    static PositionKey key(const WNormBase::stRV& row) { return PositionKey(row.TIP, row.SBOR, row.TABL, row.POZ); }
    // A material not in the norm's part.
    const basegen::Position& outside(int norm) const
    {
        for (const basegen::Position& m : materials) {
            bool in = false;
            for (const WNormBase::stRV& r : parts[norm])
                in |= key(r).Stored() == m.key;
            if (!in)
                return m;
        }
        return materials.first();
    }
    void writeHistory()
    {
        MainWindowState& state = part<MainWindowState>();
        WZamenaResurs h(state.Base, state.CommonDll.get());
        ASSERT_TRUE(h.IsOpen());
        const auto& a = parts[0];
        const auto& b = parts[1];
        const auto& c = parts[2];
        const PositionKey A = key(norms[0].key), B = key(norms[1].key), C = key(norms[2].key);
        // A, op 1: R0 "changed" to itself: kept, and its chain leads back to itself: Z3.
        h.AddZamenaResursEx(A, key(a[0]), a[0].sRash, key(a[0]), a[0].sRash);
        // A, op 2: R1 replaced by a material the part does not hold: Z1.
        h.AddReplacement(A, key(a[1]), a[1].sRash, key(outside(0).key), QStringLiteral("2"));
        // A, op 3: R2 removed, the record deleted: not examined.
        h.AddZamenaResurs(A, key(a[2]), a[2].sRash);
        // B, op 1: a material gone from the base replaced by S0: S0 is there,
        // its chain starts at the gone one: Z2.
        h.AddReplacement(B, key(gone.key), QStringLiteral("1"), key(b[0]), b[0].sRash);
        // B, op 2, two records: S1 to 7, then 7 to 8: only the second is
        // examined (8 is not in the part: Z1); the chain back starts at S1's own
        // consumption, not 8: no Z3.
        h.AddZamenaResursEx(B, key(b[1]), b[1].sRash, key(b[1]), QStringLiteral("7"));
        h.AddZamenaResursEx(B, key(b[1]), QStringLiteral("7"), key(b[1]), QStringLiteral("8"));
        // B, op 3: S2 with another consumption than its own replaced by S2 as
        // the part holds it: kept; the control base has S2 with its own: E2.
        h.AddReplacement(B, key(b[2]), QStringLiteral("99"), key(b[2]), b[2].sRash);
        // C, two operations; the norm is missing from the control base: E1 twice.
        h.AddReplacement(C, key(c[0]), c[0].sRash, key(c[1]), c[1].sRash);
        h.AddZamenaResurs(C, key(c[2]), c[2].sRash);
    }
    CheckEngine::Outcome run(ui::MsgResult answer)
    {
        ui.messages.expect(QString::fromUtf8(kControlQuestion), answer);
        return CheckEngine(*form, checkPorts).RunCheckNB(25, &protocols);
    }
    QStringList findings() const
    {
        QStringList out;
        const QStringList lines =
            CodePage::fromAnsi(readFile(part<MainWindowState>().ProtocolFile())).split(QStringLiteral("\r\n"));
        for (const QString& line : lines.mid(5))
            if (!line.isEmpty()) {
                EXPECT_TRUE(line.startsWith(QString::number(out.size() + 1) + QStringLiteral(": ")))
                    << qPrintable(line);
                out << line.section(QStringLiteral(": "), 1);
            }
        return out;
    }
    QStringList withoutControl() const
    {
        const QString z1 = QStringLiteral("Ошибка в таблице замены ресурсов ресурса %1 расценки %2");
        const QString z2 = QStringLiteral("Ошибка в таблице замены ресурсов расценки %1 - ресурс %2 не найден в НБ.");
        const QString z3 =
            QStringLiteral("Ошибка в таблице замены ресурсов ресурса %1 расценки %2 (ресурс заменен сам на себя)");
        return {z3.arg(parts[0][0].Kod, norms[0].code), z1.arg(outside(0).code, norms[0].code),
                z2.arg(norms[1].code, gone.code), z1.arg(parts[1][1].Kod, norms[1].code)};
    }

    QList<basegen::Position> norms, materials;
    basegen::Position gone;
    QList<std::vector<WNormBase::stRV>> parts;
    QString other;
    OneChoice chooser;
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

TEST_F(ZamenaHistoryCheck, TheLastRecordOfEachOperationIsFoundInItsNorm)
{
    EXPECT_EQ(run(ui::MsgResult::No), CheckEngine::Outcome::Success) << "an empty history";
    writeHistory();
    EXPECT_EQ(run(ui::MsgResult::No), CheckEngine::Outcome::Text);
    const QStringList lines =
        CodePage::fromAnsi(readFile(part<MainWindowState>().ProtocolFile())).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("Протокол проверки таблицы замены ресурсов (файл r_zamena.dbf)"));
    EXPECT_EQ(findings(), withoutControl());
}

TEST_F(ZamenaHistoryCheck, EachOperationsOldSideIsComparedWithTheControlBase)
{
    writeHistory();
    EXPECT_EQ(run(ui::MsgResult::Yes), CheckEngine::Outcome::Text);
    const QString e1 = QStringLiteral("В эталонной НБ (ГЭСН) отсутствует норма %1").arg(norms[2].code);
    const QString e2 = QStringLiteral("У расценки %1 расход ресурса %2: 99 отличается от эталонной НБ (ГЭСН): %3")
                           .arg(norms[1].code, parts[1][2].Kod, parts[1][2].sRash);
    const QString e3 =
        QStringLiteral("В эталонной НБ (ГЭСН) в норме %1 отсутствует ресурс %2").arg(norms[1].code, gone.code);
    const QStringList z = withoutControl();
    // Each norm's examined records, then its operations against the control base.
    EXPECT_EQ(findings(), (QStringList{z[0], z[1], z[2], z[3], e3, e2, e1, e1}));
}

} // namespace zamena_history_test
