#pragma once
// Index files for the tests of the index commands, written by the index
// file writer over the declared template layout, and a window state whose
// program folder, installation folder and settings lie in a temporary folder.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "indices/IndexesDialogPort.h"
#include "indices/TForm1IndexFile.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "schema/Schema.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QUrl>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace index_fixture {

// One record: kind, code, region, name and IND_1 to IND_6 ("r" a heading).
struct Row {
    QString vid, norm, rayon, naim;
    TForm1IndexFile::Values values;
};

inline Row heading(const QString& text)
{
    return {QStringLiteral("r"), {}, {}, text, {}};
}

// An "i" row with IND_1 to IND_5 as given and IND_6 empty.
inline Row indexRow(const QString& norm, const QString& rayon, const QString& naim, const QStringList& values)
{
    Row row{QStringLiteral("i"), norm, rayon, naim, {}};
    for (int i = 0; i < values.size() && i < 6; ++i)
        row.values[size_t(i)] = values[i];
    return row;
}

// The template's fields, with IND_PER added or one field left out.
inline QList<dbf::FieldDef> layout(bool withPer = false, const QByteArray& without = {})
{
    QList<dbf::FieldDef> fields;
    for (const schema::Field& f : schema::table(schema::TableId::Ind).fields) {
        if (f.name == without)
            continue;
        dbf::FieldDef d;
        d.name = QString::fromLatin1(f.name);
        d.type = f.type;
        d.width = f.width;
        fields.append(d);
        if (withPer && f.name == "IND_6")
            fields.append(dbf::FieldDef{QStringLiteral("IND_PER"), 'C', 20, 0});
    }
    return fields;
}

class DesktopRecorder final : public ui::DesktopService {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toLocalFile();
        return true;
    }
    QStringList opened;
};

// The index commands' dialogs from queues: the files the file-open dialog
// answers (empty: cancelled) and the comparison dialog's values (nullopt:
// cancelled); what the comparison dialog was shown with.
class ScriptedIndexesDialogs final : public IndexesDialogPort {
public:
    QString openIndexFile() override { return files.isEmpty() ? QString() : files.takeFirst(); }
    bool runCompareFileIndexsesDialog(CompareFileIndexsesParams& params) override
    {
        shown << params;
        if (answers.empty())
            return false;
        const std::optional<CompareFileIndexsesParams> answer = answers.front();
        answers.erase(answers.begin());
        if (answer)
            params = *answer;
        return answer.has_value();
    }
    QStringList files;
    std::vector<std::optional<CompareFileIndexsesParams>> answers;
    QList<CompareFileIndexsesParams> shown;
};

// Writes `bytes` as the golden file when KALMORA_WRITE_GOLDEN is set (after a
// deliberate change of a layout), else compares with it.
inline void expectGolden(const QByteArray& bytes, const QString& name)
{
    const QString path = testing_support::sourceDir() + QStringLiteral("/tests/indices/golden/") + name;
    if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN")) {
        ASSERT_TRUE(testing_support::writeFile(path, bytes));
        return;
    }
    EXPECT_EQ(bytes, testing_support::readFile(path)) << name.toStdString();
}

class IndexFixture : public ::testing::Test {
protected:
    IndexFixture()
        : held(MakeTForm1(dir.file(QStringLiteral("bin")))), form(*held), state(PartOf<MainWindowState>(form))
    {
        state.SmrDir = dir.file(QStringLiteral("SM_R/"));
        QDir().mkpath(state.ProgramFolder + QStringLiteral("Kalmora"));
        ui::installDesktop(&desktop);
    }
    ~IndexFixture() override { ui::installDesktop(nullptr); }

    // A new index file of the rows, written through the index file writer
    // (region codes written, so paired with the window's region list).
    QString makeIndexFile(const QString& name, const QList<Row>& rows, const QList<dbf::FieldDef>& fields = layout())
    {
        const QString path = dir.file(name);
        dbf::createTable(path, fields);
        appendRows(path, rows);
        return path;
    }

    void appendRows(const QString& path, const QList<Row>& rows)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        TForm1IndexFile writer(form);
        for (const Row& r : rows) {
            if (r.vid == QStringLiteral("r"))
                TForm1IndexFile::WriteIndexHeading(t, r.naim);
            else
                writer.WriteIndexRecord(t, r.vid, r.norm, r.rayon, r.naim, r.values, true);
        }
        t.Close();
    }

    // The documents in RAB/DOC.
    QStringList documents() const
    {
        return QDir(state.SmrDir + QStringLiteral("RAB/DOC")).entryList(QDir::Files, QDir::Name);
    }

    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    DesktopRecorder desktop;
    TForm1Ptr held;
    TForm1& form;
    MainWindowState& state;
};

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace index_fixture
