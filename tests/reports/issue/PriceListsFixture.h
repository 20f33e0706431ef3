/*
 * Alters the copied tables before the collection is opened, so the command under test and the
 * Python script read the same prepared rows. A test fills the scripted dialogs, runs the command
 * with them, and sets its tree or document against what the script prints for matching settings.
 * The tree is written in the script's tab-separated line format, which lets the two be compared as
 * text. The table key picked while planting links both sides: the planted headings go under it,
 * and tests cut the script's settings from it.
 */
#pragma once
// The resource price lists' tests on a copy of demo base G with headings,
// statuses, ordinal numbers and representatives planted: the command's
// scripted dialogs, the tree dumped as golden/demo_price_list.py writes it,
// and the script run over the same copy (python3-dbfread).
#include "reports/issue/TForm1PrintSbornikResurs.h"

#include "../pricelists/RtfText.h"
#include "../pricelists/WorkbookText.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/Desktop.h"
#include "positions/TForm1PriceTexts.h"
#include "reports/enlarged/machines/SbornikMech.h"
#include "reports/issue/TForm1OutForm.h"
#include "reports/pricelists/CcSbornik.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <functional>

namespace price_list_test {

using namespace LocalSmetaCalculation;
using PResult = TForm1PrintSbornikResurs::Result;
using Fill = TForm1PrintSbornikResurs::Fill;

inline const QString kPython = QStringLiteral("/usr/bin/python3");

// Answers from fields the test sets beforehand and keeps what it was shown, so no window is
// needed. The defaults accept both price list dialogs.
class ScriptedPriceDialogs final : public IssueDialogPort {
public:
    // The B8 dialog has no part in price lists: it is refused and its parameters stay untouched.
    bool runParametersForModuleB8(const ModuleB8Setup&, nsPrintSbor::TModuleB8Params&) override { return false; }
    std::vector<RegionState::sRayon> runSelectRayons(bool& c) override
    {
        ++regionRuns;
        // The regions are returned even when confirmed is false, so the caller has to go by the
        // flag and not by an empty list.
        c = confirmed;
        return regions;
    }
    bool runPrintSbornikDialog(const QString& t, PriceListChoice& c) override
    {
        // Recorded before the refusal below, so a cancelled dialog can still be checked for its
        // title and the choice it was offered.
        title = t;
        shownChoice = c;
        if (!ok)
            return false;
        // The settings have no parameter of their own here and leave through the ini file alone.
        // It is written on acceptance only, and iniFile must be set first, which SetUp does.
        settings.Write(iniFile);
        // Without a scripted choice the one the caller passed in stands.
        if (choice.Chosen)
            c = choice;
        return true;
    }
    bool ok = true, confirmed = true;
    int regionRuns = 0;
    QString iniFile, title;
    PrintSbornikSettings settings;
    PriceListChoice choice, shownChoice;
    std::vector<RegionState::sRayon> regions;
};

// The tree as the script writes it.
inline QString dump(const CcSbornik& tree)
{
    QStringList out;
    const CcSbornikElements& e = tree.GetElements();
    for (unsigned i = 0; i < e.Count(); ++i) {
        const CcSbornikElement* el = e.At(i);
        // The letter is a single ANSI byte. Decoding it gives the Unicode letter that the script's
        // UTF-8 output is compared with.
        const QString letter = CodePage::fromAnsi(QByteArray(1, char(el->GetLetter())));
        if (el->GetKind() != kSbornikResource) {
            // The name goes in last: a later arg call would take a percent sign followed by a
            // digit inside it for a place marker.
            out << QStringLiteral("H\t%1\t%2\t%3\t%4")
                       .arg(el->GetKind())
                       .arg(letter)
                       .arg(el->GetLevel())
                       .arg(el->GetNaim());
            continue;
        }
        const auto* r = static_cast<const CcSbornikResource*>(el);
        out << QStringList{QStringLiteral("R"),
                           r->GetKod(),
                           r->GetNomerPP(),
                           r->GetNaim(),
                           r->GetEdIzm(),
                           r->GetMassa(),
                           r->IsMarked() ? QStringLiteral("1") : QStringLiteral("0")}
                   .join(u'\t');
        // Price lines follow the R line of their resource and do not repeat its code, so their
        // position is what ties them to it. Two fixed decimals make the text comparable: 12.5 is
        // written as 12.50.
        for (const auto& [k, p] : r->GetRayons().items()) {
            out << QStringLiteral("P\t%1\t%2\t%3")
                       .arg(p.GetKod())
                       .arg(double(p.GetPrices().GetValue(1)), 0, 'f', 2)
                       .arg(double(p.GetPrices().GetValue(2)), 0, 'f', 2);
        }
    }
    return out.join(u'\n') + u'\n';
}

// The first line where two dumps differ, or empty when they agree.
inline std::string firstDifference(const QString& got, const QString& want)
{
    const QStringList a = got.split(u'\n'), b = want.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1:\n got  %2\n want %3").arg(i + 1).arg(a.value(i), b.value(i)).toStdString();
    return {};
}

class PriceLists : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // Planted before the collection opens, so whatever opening reads already holds the new
        // headings, statuses and codes.
        plant();
        openCollection(collectionOfKind('c'));
        command = std::make_unique<TForm1PrintSbornikResurs>(*form);
        ui::installDesktop(&desktop);
        all = part<RegionState>().RayonList;
        // The tests pick regions by row number, so the list must hold rows 0 to 5.
        ASSERT_EQ(all.size(), 6u);
        dialogs.iniFile = part<MainWindowState>().IniFileName;
        before = part<RegionState>().CurRayon;
        collection = part<SbornikState>().CurSbornik;
    }
    void TearDown() override
    {
        // Released by hand because members are destroyed in reverse order of declaration: the
        // dialogs and the desktop would otherwise go before the command, and the base fixture
        // would be torn down with it still alive.
        command.reset();
        // The installed desktop is a member of this fixture, so the global pointer must not
        // outlive it.
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }

    // Headings of the current collection's table (four entries, the first of
    // two rows), request and basket statuses, a position without its number,
    // a material Сxxx-9xxx, two representatives.
    void plant()
    {
        const QString zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        WDbfFile files;
        WDbfFile::TablePtr contents, positions;
        ASSERT_TRUE(files.Open(positions, zen + QStringLiteral("o_poz.dbf"), 0));
        int n = 0;
        QByteArray last;
        for (positions->First(); !positions->Eof(); positions->Next()) {
            if (positions->FieldByName("TIP").AsText() != u"С" || positions->FieldByName("ROST").AsText() != u"А")
                continue;
            // The first matching row fixes the table as seven raw bytes: TIP in byte 0, SBOR in 1
            // to 3, TABL in 4 to 6. The statuses below still go to matching rows of other tables
            // too.
            if (table.isEmpty())
                table = positions->FieldByName("TIP").AsString() + positions->FieldByName("SBOR").AsString() +
                        positions->FieldByName("TABL").AsString();
            // The test for 3 comes first. Rows 0, 3 and 6 get З, rows 1 and 11 get К, and row 6
            // stays З although 6 % 5 is 1.
            const char* status = n % 3 == 0 ? "З" : n % 5 == 1 ? "К" : " ";
            positions->Edit();
            positions->FieldByName("STATUS").SetAsText(QString::fromUtf8(status));
            if (n == 2)
                positions->FieldByName("NP0").SetAsString(QByteArray(positions->FieldByName("NP0").Size(), '\x11'));
            positions->Post();
            ++n;
        }
        files.Close(positions);
        // The table's last material becomes С101-9001 (POZ packed "9001"), its prices with it.
        for (const char* file : {"o_poz.dbf", "z_poz_c.dbf"}) {
            ASSERT_TRUE(files.Open(positions, zen + QString::fromLatin1(file), 0));
            // Found in o_poz.dbf only. On the second pass it is already set, so z_poz_c.dbf is
            // searched for the same old code and the prices follow their material.
            if (last.isEmpty())
                for (positions->First(); !positions->Eof(); positions->Next())
                    if (positions->FieldByName("TIP").AsString() + positions->FieldByName("SBOR").AsString() +
                            positions->FieldByName("TABL").AsString() ==
                        table)
                        last = std::max(last, positions->FieldByName("POZ").AsString());
            // A separate pass, since the greatest code is known only after the whole table is
            // read. ROST is not tested, so continuation rows are renamed with their first row.
            for (positions->First(); !positions->Eof(); positions->Next())
                if (positions->FieldByName("TIP").AsString() + positions->FieldByName("SBOR").AsString() +
                            positions->FieldByName("TABL").AsString() ==
                        table &&
                    positions->FieldByName("POZ").AsString() == last) {
                    positions->Edit();
                    positions->FieldByName("POZ").SetAsString(QByteArray("\xE5\x56") + last.mid(2));
                    positions->Post();
                }
            files.Close(positions);
        }
        // Two materials name С101-0003 and one С101-0007 as their representative.
        ASSERT_TRUE(files.Open(positions, zen + QStringLiteral("z_poz_c.dbf"), 0));
        // Counts rows of the whole file from 0, with no filter on type or table: the fifth, sixth
        // and tenth rows are changed, so the choice depends on the file's row order.
        int m = 0;
        for (positions->First(); !positions->Eof(); positions->Next(), ++m)
            if (m == 4 || m == 5 || m == 9) {
                positions->Edit();
                positions->FieldByName("REP_KOD_TR").SetAsText(m == 9 ? u"С101-0007" : u"С101-0003");
                positions->Post();
            }
        files.Close(positions);
        ASSERT_TRUE(files.Open(contents, zen + QStringLiteral("n_tabl.dbf"), 0));
        std::vector<QByteArray> record;
        // The first contents row of the same type serves as a template, copied as raw bytes.
        // Fields not set below, such as DED and PORYADOK, keep its values in the new headings.
        for (contents->First(); !contents->Eof() && record.empty(); contents->Next())
            if (contents->FieldByName("TIP").AsString() == table.left(1))
                for (int i = 0; i < contents->FieldCount(); ++i)
                    record.push_back(contents->Fields(i)->AsString());
        ASSERT_FALSE(record.empty());
        // С90 continues from А to Б, and its second text begins with the space that joins the two.
        // С92 jumps from А to Г, so that text must not be added to its heading.
        const struct {
            const char* id;
            const char* rost;
            const char16_t* name;
        } rows[] = {
            {"С90", "А", u"Раздел 1. Материалы"}, {"С90", "Б", u" для бетонных работ"}, {"С91", "А", u"Подраздел 1.1"},
            {"С92", "А", u"Группа 1.1.1"},        {"С92", "Г", u"не продолжение"},      {"С93", "А", u"Четвертый"},
        };
        for (const auto& r : rows) {
            contents->Append();
            // The template is copied first and the heading's own fields are set over it; the other
            // order would wipe them out.
            for (int i = 0; i < contents->FieldCount(); ++i)
                contents->Fields(i)->SetAsString(record[size_t(i)]);
            contents->FieldByName("ID").SetAsText(QString::fromUtf8(r.id));
            contents->FieldByName("ROST").SetAsText(QString::fromUtf8(r.rost));
            contents->FieldByName("SBOR").SetAsString(table.mid(1, 3));
            contents->FieldByName("TABL").SetAsString(table.mid(4, 3));
            // The name is stored twice, in ANSI here and in OEM below. nodesOf searches the ANSI
            // field.
            contents->FieldByName("NAIM_W").SetAsText(QString::fromUtf16(r.name), dbf::TextCodec::Ansi);
            contents->FieldByName("NAIM").SetAsText(QString::fromUtf16(r.name), dbf::TextCodec::Oem);
            contents->Post();
        }
        files.Close(contents);
    }

    // What the script makes of the base for these settings; empty without python3-dbfread.
    QString golden(const QJsonObject& settings)
    {
        QProcess p;
        p.start(kPython,
                {testing_support::sourceDir() + QStringLiteral("/tests/reports/issue/golden/demo_price_list.py"),
                 root + QStringLiteral("/NB/DEMO_G"),
                 QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact))});
        // A script that cannot start, runs over a minute or exits with an error fails the test
        // here, and the caller gets an empty text.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            ADD_FAILURE() << p.readAllStandardError().toStdString();
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QJsonArray codes(const std::vector<RegionState::sRayon>& regions)
    {
        QJsonArray a;
        // Trimmed of field padding. This is RAYON, not the KOD_RAYON that heads the workbook's
        // columns.
        for (const RegionState::sRayon& r : regions)
            a.append(r.RAYON.trimmed());
        return a;
    }
    std::vector<RegionState::sRayon> regions(std::initializer_list<int> rows) const
    {
        std::vector<RegionState::sRayon> out;
        // Row numbers count from 0 and their order is kept: {0, 3} gives the first and the fourth
        // region.
        for (int r : rows)
            out.push_back(all[size_t(r)]);
        return out;
    }
    // The node of a name and its children (contents order), at levels 1 and 2.
    std::vector<WKnigaIDSelection::RV> nodesOf(const QString& name, QJsonArray& json)
    {
        WDbfFile::TablePtr contents;
        EXPECT_TRUE(WDbfFile().Open(contents, root + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf"), 0));
        QByteArray id;
        for (contents->First(); !contents->Eof(); contents->Next())
            if (contents->FieldByName("ROST").AsText() == u"А" &&
                contents->FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi).trimmed() == name)
                id = contents->FieldByName("ID").AsString();
        std::vector<std::pair<QByteArray, QByteArray>> children;
        // A node may be its own parent; the test on ID keeps it from being listed as its own
        // child. Continuation rows are left out by ROST.
        for (contents->First(); !contents->Eof(); contents->Next())
            if (contents->FieldByName("ROST").AsText() == u"А" && contents->FieldByName("DED").AsString() == id &&
                contents->FieldByName("ID").AsString() != id)
                children.push_back(
                    {contents->FieldByName("PORYADOK").AsString(), contents->FieldByName("ID").AsString()});
        // Sorted by the bytes of PORYADOK, then by ID where two orders are equal.
        std::sort(children.begin(), children.end());
        std::vector<WKnigaIDSelection::RV> nodes{{1, id, {}, 1}};
        json = QJsonArray();
        // IDs can hold bytes outside ASCII, so they go to the script as hex. Both lists are filled
        // in step, which gives the command and the script the same nodes in the same order.
        json.append(QJsonArray{QString::fromLatin1(id.toHex()), 1});
        for (const auto& [order, child] : children) {
            nodes.push_back({1, child, id, 2});
            json.append(QJsonArray{QString::fromLatin1(child.toHex()), 2});
        }
        return nodes;
    }

    std::unique_ptr<TForm1PrintSbornikResurs> command;
    ScriptedPriceDialogs dialogs;
    ui::ScriptedDesktop desktop;
    std::vector<RegionState::sRayon> all;
    QByteArray table; // TIP+SBOR+TABL of the first materials
    RegionState::sRayon before;
    SbornikState::tSbornik collection;
};

} // namespace price_list_test
