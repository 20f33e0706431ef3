#pragma once
// A main-window state with the support library bound and small tables made
// for the case at hand: price files, a resource part, positions, units; they
// are held open in the window's slots as the opening would hold them.

#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Store.h"
#include "platform/dbf/Table.h"
#include "support/TestProgramFolder.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>
#include <memory>

namespace testing_support {

// A packed text of a field `width` bytes wide.
inline QByteArray pack(const QByteArray& text, int width)
{
    return commondll::upacksU(commondll::setDlina(text, 2 * width));
}

// A stored key of a typed code of a base kind.
QByteArray keyOf(const TCommonDLL& dll, const QString& code, char kind);

class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables carry only the tags each case adds, whatever tags an
        // earlier test of the same program had the engine give every table.
        dbf::setDefaultTagProvider({});
        program = std::make_unique<TestProgramFolder>(dir.file("bin"));
        TCommonDLL::SetProgramDir(program->path);
        form = MakeTForm1(program->path);
        MainWindowState& state = part<MainWindowState>();
        state.CommonDll = TCommonDLL::BindMainWindow();
        ASSERT_NE(state.CommonDll, nullptr);
        state.Install.TipNB = QStringLiteral("G");
        RegionState::sRayon& region = part<RegionState>().CurRayon;
        region.RAYON = region.RAYON_X = region.POYAS = QStringLiteral("01");
        QDir().mkpath(dir.file("ZEN"));
    }

    void TearDown() override
    {
        form.reset();
        TCommonDLL::SetProgramDir(QString());
    }

    // A table of the fields given as "NAME:width" (character) or
    // "NAME:N:width:decimals" (numeric); rows of field values as stored.
    QString makeTable(const QString& name, const QStringList& fields, const QList<std::map<QString, QByteArray>>& rows)
    {
        // A file of its own each time: a table held open keeps its path's layout.
        const QString path = dir.file(QStringLiteral("ZEN/%1/").arg(++m_tables) + name);
        QDir().mkpath(QFileInfo(path).path());
        QList<dbf::FieldDef> defs;
        for (const QString& f : fields) {
            const QStringList p = f.split(u':');
            dbf::FieldDef d;
            d.name = p[0];
            if (p.size() == 4) {
                d.type = 'N';
                d.width = p[2].toInt();
                d.decimals = p[3].toInt();
            } else {
                d.width = p[1].toInt();
            }
            defs.append(d);
        }
        dbf::createTable(path, defs);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const auto& row : rows) {
            t.Append();
            for (const auto& [field, value] : row)
                t.FieldByName(field).SetAsString(value);
            t.Post();
        }
        return path;
    }

    // Opens a table into a slot of the window with one active tag.
    void adopt(const TableSlot& slot, const QString& path, const QString& tag, const QString& expression)
    {
        WDbfFile::TablePtr t;
        if (tag.isEmpty())
            ASSERT_TRUE(WDbfFile().Open(t, path, 0));
        else
            ASSERT_TRUE(WDbfFile().OpenEx(t, path, 0, true, {{tag, expression, ""}}, tag));
        slot.Adopt(std::move(t));
    }
    void adoptPrice(char kind, const QString& path)
    {
        const int i = int(QByteArray("ceglmoptuxz").indexOf(kind));
        adopt(part<MainWindowState>().PriceTables[size_t(i)], path, "TSTP_IND", "TIP+SBOR+TABL+POZ");
    }

    QByteArray key(const QString& code, char kind = 'G') const
    {
        return keyOf(*part<MainWindowState>().CommonDll, code, kind);
    }
    // A part of the main window's state (StateParts.h).
    template <class Part> Part& part() const { return PartOf<Part>(*form); }
    // The key fields of a row.
    static std::map<QString, QByteArray> keyFields(const QByteArray& key)
    {
        return {{"TIP", key.left(1)}, {"SBOR", key.mid(1, 3)}, {"TABL", key.mid(4, 3)}, {"POZ", key.mid(7, 3)}};
    }
    static std::map<QString, QByteArray> with(std::map<QString, QByteArray> row,
                                              const std::map<QString, QByteArray>& more)
    {
        for (const auto& [k, v] : more)
            row[k] = v;
        return row;
    }

    TempDir dir;
    int m_tables = 0;
    ScopedScriptedUi ui;
    RecordingView view;
    std::unique_ptr<TestProgramFolder> program;
    TForm1Ptr form;
};

inline QByteArray keyOf(const TCommonDLL& dll, const QString& code, char kind)
{
    QByteArray subtype;
    const QByteArray decomposed = dll.razl_NORM(CodePage::toOem(code), subtype, kind);
    return dll.upak_NORM(decomposed, kind).leftJustified(10, ' ');
}

} // namespace testing_support
