/*
 * Prepares a temporary base for a free-code search and the values to compare its result with.
 * SetUp binds the library and makes an empty ZEN folder; a test then writes rows with positions(),
 * may set the switch with kodAlter(), and hands query() to the search. Codes become ten-byte keys
 * through the bound library both when rows are written and in parts(), so stored and expected keys
 * are cut alike.
 */
#pragma once
// A base folder holding only ZEN\o_poz.dbf (the key fields and ROST) and
// nb.ini, with the support library bound, for the free-code search.

#include "attributes/TGetEmkosti.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TablesFixture.h"
#include "support/TestProgramFolder.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class FreeKodsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<TestProgramFolder>(dir.file("bin"));
        // The program folder is static, shared by all tests of the process: it is set before the
        // library object is made, and TearDown clears it after that object is gone.
        TCommonDLL::SetProgramDir(program->path);
        dll = std::make_unique<TCommonDLL>();
        // The closing slash matters, as the other methods append file names directly.
        folder = dir.file("NB") + u'/';
        QDir().mkpath(folder + "ZEN");
    }
    void TearDown() override
    {
        dll.reset();
        TCommonDLL::SetProgramDir(QString());
    }

    // The positions table of the base: one first row (ROST "А") per code,
    // and a continuation row (ROST "Б") per code of `continuations` alone.
    void positions(char kind, const QStringList& codes, const QStringList& continuations = {})
    {
        const QString path = folder + "ZEN/o_poz.dbf";
        // Each call replaces the whole table, so all codes of a test go into one call.
        QFile::remove(path);
        dbf::createTable(path,
                         {field("TIP", 1), field("SBOR", 3), field("TABL", 3), field("POZ", 3), field("ROST", 1)});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        auto add = [&](const QString& code, const char16_t* rost) {
            const QByteArray k = keyOf(*dll, code, kind);
            // A failed ASSERT leaves only the lambda: the code is reported, its row is not added,
            // and the loop goes on with the next one.
            ASSERT_EQ(k.size(), 10) << code.toStdString();
            t.Append();
            // The key is cut 1 + 3 + 3 + 3 bytes into TIP, SBOR, TABL and POZ.
            t.FieldByName("TIP").SetAsString(k.left(1));
            t.FieldByName("SBOR").SetAsString(k.mid(1, 3));
            t.FieldByName("TABL").SetAsString(k.mid(4, 3));
            t.FieldByName("POZ").SetAsString(k.mid(7, 3));
            t.FieldByName("ROST").SetAsString(CodePage::toOem(rost));
            t.Post();
        };
        for (const QString& c : codes)
            add(c, u"А");
        for (const QString& c : continuations)
            add(c, u"Б");
        t.Close();
    }
    // Rewrites nb.ini as a whole; until the first call SetUp leaves the base without one.
    void kodAlter(bool on) const
    {
        writeFile(folder + "nb.ini", on ? "[Version]\r\nKodAlter=1\r\n" : "[Version]\r\nKodAlter=0\r\n");
    }
    static dbf::FieldDef field(const char* name, int width)
    {
        dbf::FieldDef d;
        d.name = QString::fromLatin1(name);
        d.width = width;
        return d;
    }

    TGetEmkosti::Query query(char kind, const QString& start, int block = -1) const
    {
        TGetEmkosti::Query q;
        q.baseFolder = folder;
        q.tipNB = QString(QChar::fromLatin1(kind));
        q.startKod = start;
        q.blockSize = block;
        return q;
    }
    // The codes by number "С101-" + 1 … n, zero-filled to `width`.
    static QStringList numbered(const QString& source, int from, int to, int width = 4)
    {
        // Both ends are included: from 9 to 11 with source С101 gives С101-0009, С101-0010 and
        // С101-0011. A number longer than the width is not cut, and from above to gives an empty
        // list.
        QStringList codes;
        for (int i = from; i <= to; ++i)
            codes << source + u'-' + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
        return codes;
    }
    TGetEmkosti::stTSTP parts(const QString& code, char kind) const
    {
        const QByteArray k = keyOf(*dll, code, kind);
        // The last member stays empty, since the key holds only the first four parts.
        return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3), {}};
    }

    // Declared first and so destroyed last, after program, whose folder lies inside it.
    TempDir dir;
    ScopedScriptedUi ui;
    std::unique_ptr<TestProgramFolder> program;
    std::unique_ptr<TCommonDLL> dll;
    QString folder;
};

} // namespace testing_support
