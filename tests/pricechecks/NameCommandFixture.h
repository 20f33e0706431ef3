#pragma once
// The name tools' writing commands on a copy of demo base G with undo on:
// the test plants its names before the base opens (plantNames), opens the
// base with openBase and reads tables by path and positions by key.

#include "ground/CopyPasteState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QFileInfo>

namespace testing_support {

class NameCommandFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        base = root + QStringLiteral("/NB/DEMO_G");
        zen = base + QStringLiteral("/ZEN/");
        plantNames();
    }
    void TearDown() override
    {
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }
    // Writes what the test needs into the base's files before it opens.
    virtual void plantNames() = 0;
    void openBase()
    {
        openCollection(0);
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
    }
    static void openTable(dbf::Table& t, const QString& path)
    {
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
    }
    // TIP+SBOR+TABL+POZ of the current row, each part at its width.
    static QByteArray keyOf(dbf::Table& t)
    {
        const auto part = [&t](const char* name, int width) {
            return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
        };
        return part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
    }

    // A name row's text in both its fields, each in its code page.
    static void setName(dbf::Table& t, const QString& name)
    {
        t.FieldByName("NAIM").SetAsString(CodePage::toOem(name));
        t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(name));
    }
    // The first entry of the name dictionary given `name`; its key.
    QByteArray renameFirstEntry(const QString& name) const
    {
        dbf::Table n;
        openTable(n, base + QStringLiteral("/n_poz.dbf"));
        n.First();
        const QByteArray key = n.FieldByName("KOD_NAIM").AsString();
        n.Edit();
        setName(n, name);
        n.Post();
        n.Close();
        return key;
    }

    QString base, zen;
    TForm1UndoSnapshots* undo = nullptr;
};

} // namespace testing_support
