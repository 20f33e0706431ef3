// The crew commands on an opened demo base: each takes one undo step named
// by its button, and the undo gives the table back byte for byte (a deletion
// with the pack that went with it).

#include "attributes/TJobTime.h"
#include "attributes/ui/TJobTimeDialog1.h"
#include "attributes/ui/TSostavZvenaDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/UndoDemoFixture.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace testing_support;

namespace {

// Runs two crew dialogs in turn on an opened demo base and compares the raw bytes of the tables
// they write. The duration is saved first and the crew deleted second, so two undo steps pile up
// and are taken back in the opposite order. Each table is read just before the command that
// changes it, and the undo must bring back exactly those bytes.
class JobTimeUndo : public UndoDemoFixture {
protected:
    QString crews() const { return part<MainWindowState>().Base.BaseFolder().withSlash() + QStringLiteral("Zveno/"); }
    QByteArray bytes(schema::TableId id) const
    {
        QFile f(TJobTime::FileName(crews(), id));
        // A file that cannot be opened reads as an empty array, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(JobTimeUndo, SavedDurationAndDeletedCrewAreUndoneByteForByte)
{
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm) {
            norm = &p;
            break;
        }
    ASSERT_NE(norm, nullptr);
    const QByteArray jobTime = bytes(schema::TableId::JobTime);
    {
        TJobTimeDialog1 d(*form);
        // The stored key is one string; its four parts are the characters 0, 1 to 3, 4 to 6 and 7
        // to 9.
        d.SetNorma(norm->code, {norm->key.left(1), norm->key.mid(1, 3), norm->key.mid(4, 3), norm->key.mid(7, 3)},
                   crews(), 12.5L);
        d.FormActivate();
        d.DeleteKodZvenaSpeedButton1Click();
        d.OkButton1Click();
    }
    ASSERT_NE(bytes(schema::TableId::JobTime), jobTime);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Продолжительность работы норматива"));

    const QByteArray zveno = bytes(schema::TableId::Zveno);
    {
        TSostavZvenaDialog1 z(*form);
        z.SetParams(crews(), QStringLiteral("1"));
        z.FormActivate();
        ui.messages.expect(QStringLiteral("Удалить звено \"1\"?"), ui::MsgResult::Yes);
        z.DeleteZvenoSpeedButton1Click();
        EXPECT_EQ(z.ListBox1->count(), 1);
        z.reject();
    }
    ASSERT_NE(bytes(schema::TableId::Zveno), zveno);
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 2);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Удаление звена"));

    // The latest step goes first: this call restores the crew table, the next one the durations.
    undo->UndoItem1Click();
    EXPECT_EQ(bytes(schema::TableId::Zveno), zveno);
    undo->UndoItem1Click();
    EXPECT_EQ(bytes(schema::TableId::JobTime), jobTime);
}

} // namespace
