#pragma once
// A generated base of kind G with its side tables of enlarged norms, its
// folders set on an open base (no opening through the window), the
// templates in the program folder and scripted boxes.

#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "domain/PositionKey.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace testing_support {

class SideTablesFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }

    void SetUp() override
    {
        root = dir.path();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
        basegen::writeTemplates(root + QStringLiteral("/bin"));
        options.seed = 7;
        options.kind = 'G';
        options.size = {220, 500, 4};
        options.installRoot = root;
        ui::SilentFeedback feedback;
        folder = testing_support::generateBaseOnce(options, feedback).baseFolder;
        plan = basegen::makePlan(options);
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'u' && p.role == basegen::Role::Norm)
                norms.append(PositionKey(p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)));
        ASSERT_GE(norms.size(), 3);
        base.SetFolders(folder, root + QStringLiteral("/NB"));
    }

    void TearDown() override
    {
        base.Forget();
        StoredPath::clearDriveMap();
        TCommonDLL::SetProgramDir(QString());
    }

    QString file(const QString& relative) const { return folder + u'/' + relative; }

    // Every file of the base and the dictionaries, by path.
    FileBytes files() const
    {
        FileBytes bytes;
        QDirIterator it(root + QStringLiteral("/NB"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) {
                QFile f(path);
                f.open(QIODevice::ReadOnly);
                bytes[path] = f.readAll();
            }
        }
        return bytes;
    }

    // The base's handles closed and its folders set again (a failed write
    // leaves the handles as the engine left them).
    void reopen()
    {
        base.Forget();
        base.SetFolders(folder, root + QStringLiteral("/NB"));
    }

    TempDir dir;
    QString root, folder;
    basegen::Options options;
    basegen::Plan plan;
    QList<PositionKey> norms;
    OpenBase base;
    ScopedScriptedUi ui;
};

} // namespace testing_support
