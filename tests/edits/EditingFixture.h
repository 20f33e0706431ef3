#pragma once
// Small tables in the declared layouts for the writers of positions: price
// files with the group of the region "01" (RAYON_X "02", POYAS "3"), the
// positions table in the slot O_POZ_Table2, the support library bound.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"

#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"

#include <QDirIterator>
#include <QFile>

#include <functional>
#include <map>

namespace testing_support {

// The resource grid, as the views name it.
inline const QString kGrid = QStringLiteral("StringGridResurs1");

// Key parts of the positions of the fixtures (packed "1", "2").
inline const QByteArray kSbor = "\x56\x61\x11", kTabl = "\x56\x62\x11";

class EditingFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        RegionState& regions = part<RegionState>();
        regions.CurRayon.RAYON = QStringLiteral("01");
        regions.CurRayon.RAYON_X = QStringLiteral("02");
        regions.CurRayon.POYAS = QStringLiteral("3");
        part<MainWindowState>().Install.TipNB = QStringLiteral("G");
        folder = root + QStringLiteral("/small/ZEN");
        QDir().mkpath(folder);
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Every table (.dbf) below a folder with its bytes, by relative path.
    static std::map<QString, QByteArray> dbfFilesUnder(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        const QDir base(folder);
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
                files[base.relativeFilePath(path)] = bytesOf(path);
        }
        return files;
    }

    // A price file in the layout of the base kind, with the region's fields
    // unless plainOnly.
    QString makePrice(schema::TableId id, const QString& baseKind, const QList<core_test::Row>& rows,
                      bool plainOnly = false)
    {
        const schema::Table& table = schema::table(id);
        QList<schema::Field> fields = table.fieldsFor(baseKind, true);
        if (!plainOnly)
            fields +=
                schema::regionFields(table, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("3")}).fields;
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(table.key) + QStringLiteral(".dbf");
        QFile::remove(path);
        // Fields the file does not have (a marked row's regional ones) are left out.
        QList<core_test::Row> kept = rows;
        for (core_test::Row& row : kept)
            for (const QByteArray& name : row.keys())
                if (std::none_of(fields.begin(), fields.end(), [&](const schema::Field& f) { return f.name == name; }))
                    row.remove(name);
        core_test::makeTableOfFields(path, fields, kept);
        return path;
    }

    static WDbfFile::TablePtr openAt(const QString& path, const QString& index)
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = index;
        EXPECT_TRUE(OpenBase::OpenFile(t, path, o)) << path.toStdString();
        return t;
    }

    // A price table of the kind letter in its slot of the window.
    dbf::Table& adoptPrice(char kind, const QString& path)
    {
        MainWindowState& state = part<MainWindowState>();
        const char* at = std::strchr(schema::priceKinds, kind);
        state.PriceTables[size_t(at - schema::priceKinds)].Adopt(openAt(path, QStringLiteral("TSTP_IND")));
        return *state.PriceTables[size_t(at - schema::priceKinds)];
    }

    // The field's bytes as stored (blanks kept).
    static QByteArray stored(dbf::Table& t, const char* field)
    {
        const dbf::Field& f = t.FieldByName(field);
        QByteArray b = f.AsString();
        if (f.Size() > b.size())
            b.append(QByteArray(f.Size() - b.size(), ' '));
        return b;
    }

    // A row of the key with every character field of the base kind's layout
    // and of the region's group marked 0x12 (so that every write shows).
    static core_test::Row markedRow(schema::TableId id, const QString& baseKind, const QByteArray& tip,
                                    const QByteArray& poz)
    {
        const schema::Table& table = schema::table(id);
        QList<schema::Field> fields = table.fieldsFor(baseKind, true);
        fields += schema::regionFields(table, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("3")}).fields;
        core_test::Row row;
        for (const schema::Field& f : fields)
            if (f.type == 'C')
                row[f.name] = QByteArray(f.width, '\x12');
        row["TIP"] = tip;
        row["SBOR"] = kSbor;
        row["TABL"] = kTabl;
        row["POZ"] = poz;
        return row;
    }
    // Every field of the current row as stored.
    static std::map<QString, QByteArray> rowBytes(dbf::Table& t)
    {
        std::map<QString, QByteArray> bytes;
        for (int i = 0; i < t.FieldCount(); ++i)
            bytes[t.Fields(i)->FieldName()] = stored(t, t.Fields(i)->FieldName().toLatin1().constData());
        return bytes;
    }

    // The current row holds `expected` (field -> value text packed at the
    // field's width; "=" first: the rest as stored) and else what `before` held.
    void expectRow(dbf::Table& t, const std::map<QString, QByteArray>& before,
                   const std::map<QByteArray, QByteArray>& expected) const
    {
        auto after = rowBytes(t);
        for (const auto& [field, text] : expected) {
            const dbf::Field& f = t.FieldByName(QLatin1String(field));
            const QByteArray want = !text.startsWith('=') ? packedField(text, f.Size())
                                    : f.Size()            ? text.mid(1).leftJustified(f.Size(), ' ')
                                                          : text.mid(1);
            EXPECT_EQ(after[QString::fromLatin1(field)], want) << field.constData();
            after.erase(QString::fromLatin1(field));
        }
        for (const auto& [field, bytes] : after)
            EXPECT_EQ(bytes, before.at(field)) << field.toStdString() << " untouched";
    }

    // Fails each write of run in turn (the tables opened inside run see the
    // faulty file system), first as errors, then as crashes: after an error
    // the file is as it was; after a crash it passes the integrity check.
    // run answers whether its command reported success.
    void failEachWrite(const QString& path, int atLeast, const std::function<bool()>& run)
    {
        const QByteArray before = bytesOf(path);
        for (auto fault : {dbf::FaultyFileSystem::Fault::Error, dbf::FaultyFileSystem::Fault::Crash}) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE(n);
                QFile::remove(path);
                dbf::writeNewTable(path, before);
                dbf::FaultyFileSystem faulty;
                bool ok = false, fired = false;
                {
                    dbf::ScopedFileSystem scope(&faulty);
                    faulty.arm(fault, n);
                    ok = run();
                    fired = faulty.fired();
                }
                if (!fired) {
                    EXPECT_GT(n, atLeast) << "every write of the run failed once";
                    EXPECT_TRUE(ok);
                    EXPECT_TRUE(bytesOf(path) != before);
                    break;
                }
                if (fault == dbf::FaultyFileSystem::Fault::Crash) {
                    EXPECT_TRUE(dbf::checkTableFile(path).isEmpty());
                    continue;
                }
                EXPECT_FALSE(ok);
                ASSERT_TRUE(bytesOf(path) == before);
            }
        }
    }

    QByteArray packed(const QByteArray& text) const { return part<MainWindowState>().CommonDll->Upacks_u(text); }
    // text padded with blanks to 2 * width, packed.
    QByteArray packedField(const QByteArray& text, int width) const
    {
        return packed(text.leftJustified(2 * width, ' ', true));
    }

    QString folder;
};

} // namespace testing_support
