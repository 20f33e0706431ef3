// "Закрыть перевозки" on demo base G with planted transport positions: the
// sum of the positive costs, overheads and profit in C5 for "Т02-" codes and
// in C3 otherwise, all absent giving empty costs, No changing nothing, the
// window's record kept, undo, and each failed write.
#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/ClGetKod.h"
#include "edits/TForm1CloseTransport.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testing_support::FileBytes;

FileBytes filesOf(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return files;
}

struct Costs {
    long double c2, c3, c4, c5, nr, sp; // -1: absent
};

class CloseTransport : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    }
    PositionKey key(const char16_t* code)
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G"))
                        .SplitKod(QString::fromUtf16(code), 'G', false, p))
            << QString::fromUtf16(code).toStdString();
        return PositionKey(p.tip, p.sbor, p.tabl, p.poz);
    }
    static QString text(long double v) { return v < 0 ? QString() : QString::number(double(v)); }
    // A transport position for the current region with these values.
    void plant(const char16_t* code, const Costs& c)
    {
        TForm1CenaWriter w(*form);
        TForm1CenaWriter::CenaTexts t;
        t.c2 = text(c.c2);
        t.c3 = text(c.c3);
        t.c4 = text(c.c4);
        t.c5 = text(c.c5);
        w.WriteCenaNormativa(key(code), t, 1);
        PositionRecords::stNormativ::stEdRaszenka rate;
        rate.NR_R = c.nr;
        rate.SP_R = c.sp;
        w.WriteNrSpFields(key(code), rate);
    }
    Costs read(const char16_t* code)
    {
        PositionRecords::stNormativRead r;
        EXPECT_EQ(TForm1Normativ(*form, r).ReadNormativ(key(code), false), 1) << QString::fromUtf16(code).toStdString();
        return {
            r.Values[1], r.Values[2], r.Values[3], r.Values[4], r.Normativ.EdRaszenka.NR_R, r.Normativ.EdRaszenka.SP_R};
    }
    // The stored bytes of the position's cost fields C2 to C5 of the current
    // region in ZEN/z_poz_t.dbf.
    QList<QByteArray> stored(const char16_t* code)
    {
        const PositionKey k = key(code);
        const QString rayon = part<RegionState>().CurRayon.RAYON.trimmed();
        dbf::Table t;
        t.SetTableName(folder + QStringLiteral("/ZEN/z_poz_t.dbf"));
        t.Open();
        QList<QByteArray> out;
        for (t.First(); !t.Eof() && out.isEmpty(); t.Next()) {
            if (PositionKey(t.FieldByName("TIP").Bytes(),
                            t.FieldByName("SBOR").Bytes().toByteArray().leftJustified(3, ' '),
                            t.FieldByName("TABL").Bytes().toByteArray().leftJustified(3, ' '),
                            t.FieldByName("POZ").Bytes().toByteArray().leftJustified(3, ' ')) != k)
                continue;
            for (const char* c : {"C2", "C3", "C4", "C5"})
                out << t.FieldByName(QStringLiteral("%1_R%2").arg(QLatin1String(c), rayon)).Bytes().toByteArray();
        }
        t.Close();
        return out;
    }
    TForm1CloseTransport::Outcome run(ui::MsgResult answer = ui::MsgResult::Yes)
    {
        ui.messages.expect(TForm1CloseTransport::kQuestion, answer);
        if (answer == ui::MsgResult::Yes)
            ui.messages.expect(TForm1CloseTransport::kDone);
        return TForm1CloseTransport(*form, view).CloseTransportItem1Click();
    }
    QString folder;
};

// C2 = 10, C3 absent, C5 = 5, overheads 2, profit 0: 17 in C5 for "Т02-",
// in C3 otherwise; all absent or zero: every cost empty.
TEST_F(CloseTransport, EveryPositionBecomesClosedWithTheSumOfItsPositiveValues)
{
    plant(u"Т02-0001", {10, -1, -1, 5, 2, 0});
    plant(u"Т1-0099", {10, -1, -1, 5, 2, 0});
    plant(u"Т1-0098", {-1, -1, -1, 0, 0, 0});
    plant(u"Т1-0097", {-3, 4, 1, -1, 0.5, 0.25}); // a negative C2 counts for nothing; C4 is not summed
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesOf(folder);
    const int changes = state.ChangeCount;
    EXPECT_EQ(run(), TForm1CloseTransport::Outcome::Done);
    EXPECT_EQ(ui.messages.shown().first().buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(ui.messages.shown().last().icon, ui::MsgIcon::Information);

    struct Case {
        const char16_t* code;
        Costs after;
    };
    // A cost written empty reads 0 in a transport file.
    const Case cases[] = {
        {u"Т02-0001", {0, 0, 0, 17, 0, 0}},
        {u"Т1-0099", {0, 17, 0, 0, 0, 0}},
        {u"Т1-0098", {0, 0, 0, 0, 0, 0}},
        {u"Т1-0097", {0, 4.75, 0, 0, 0, 0}}, // 4 + 0.5 + 0.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        const Costs got = read(c.code);
        EXPECT_DOUBLE_EQ(double(got.c2), double(c.after.c2));
        EXPECT_DOUBLE_EQ(double(got.c3), double(c.after.c3));
        EXPECT_DOUBLE_EQ(double(got.c4), double(c.after.c4));
        EXPECT_DOUBLE_EQ(double(got.c5), double(c.after.c5));
        EXPECT_DOUBLE_EQ(double(got.nr), 0.0);
        EXPECT_DOUBLE_EQ(double(got.sp), 0.0);
    }
    // As stored: an empty value packed is 0x11 over the field's width; 17
    // packed is 6C followed by 0x11.
    const auto empty = [](const QByteArray& b) { return !b.isEmpty() && b == QByteArray(b.size(), '\x11'); };
    const auto seventeen = [](const QByteArray& b) {
        return b == QByteArray("\x6C") + QByteArray(b.size() - 1, '\x11');
    };
    const struct {
        const char16_t* code;
        int carrying; // C2 … C5 as 0 … 3, -1 for none
    } bytes[] = {{u"Т02-0001", 3}, {u"Т1-0099", 1}, {u"Т1-0098", -1}};
    for (const auto& c : bytes) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        const QList<QByteArray> fields = stored(c.code);
        ASSERT_EQ(fields.size(), 4);
        for (int f = 0; f < 4; ++f)
            EXPECT_TRUE(f == c.carrying ? seventeen(fields[f]) : empty(fields[f]))
                << f << " " << fields[f].toHex().constData();
    }
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Закрыть перевозки"));
    undo->UndoItem1Click();
    EXPECT_EQ(filesOf(folder), files);
}

TEST_F(CloseTransport, NoOrCancelChangesNothing)
{
    plant(u"Т02-0001", {10, -1, -1, 5, 2, 0});
    const FileBytes files = filesOf(folder);
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel})
        EXPECT_EQ(run(answer), TForm1CloseTransport::Outcome::NotRun);
    EXPECT_EQ(filesOf(folder), files);
}

TEST_F(CloseTransport, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    plant(u"Т02-0001", {10, -1, -1, 5, 2, 0});
    const FileBytes files = filesOf(folder);
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return filesOf(folder); },
                                   [&] {
                                       // The closing box of a run that went through is left to onUnexpected.
                                       ui.messages.expect(TForm1CloseTransport::kQuestion, ui::MsgResult::Yes);
                                       return TForm1CloseTransport(*form, view).CloseTransportItem1Click() ==
                                              TForm1CloseTransport::Outcome::Done;
                                   });
    undo->UndoItem1Click();
    EXPECT_EQ(filesOf(folder), files);
}

} // namespace
