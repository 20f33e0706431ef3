#pragma once
// Demo base G opened with undo on, every dialog run by the scripted runner: a
// dialog not expected fails the test, and so does one expected but not shown.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "schema/Schema.h"
#include "support/UndoDemoFixture.h"

#include <QAbstractItemView>

namespace testing_support {

class ScriptedWindowFixture : public UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
    }
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        UndoDemoFixture::TearDown();
    }

    QString ktr() const { return part<MainWindowState>().Base.File(schema::TableId::Ktr).str(); }
    static QString cell(const QAbstractItemView* g, int row, int column)
    {
        return g->model()->data(g->model()->index(row, column)).toString();
    }

    ui::ScriptedDialogs runner;
};

} // namespace testing_support
