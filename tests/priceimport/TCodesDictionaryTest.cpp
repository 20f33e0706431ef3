// The code dictionary: finding or making its file through the settings and
// the two file dialogs, reading it (the first record of a code wins),
// grouping the lines of conversions, saving the coded entries once, the
// reload after a clear, and every write failed in turn.

#include "PriceListFiles.h"
#include "ScriptedPriceImportPort.h"

#include "priceimport/TCodesDictionary.h"
#include "priceimport/TOleContainerReader.h"
#include "priceimport/TPriceConverter.h"

#include "core/WIniFile.h"
#include "platform/ui/Feedback.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace priceimport_test;
using testing_support::TempDir;

namespace {

// OpenCodesDictionary gets this section name, and the tests write and read DBFDict under the same
// one.
const QString kSection = QStringLiteral("TAddPriceConverterForm");

using ScriptedPort = ScriptedPriceImportPort;

using Record = std::array<const char16_t*, 3>; // TYPE, PRC_CODE, NB_CODE

// Records go in as listed, which matters because the first record of a code wins. C1 and C2 are
// left unset, and an empty list still makes a table with all its fields, which is how the template
// is made.
void writeDictionary(const QString& path, const std::vector<Record>& records)
{
    basegen::TableWriter t(path, schema::table(schema::TableId::AddedCodes).fields);
    for (const Record& r : records) {
        t.append();
        t.setText("TYPE", QString::fromUtf16(r[0]));
        t.setText("PRC_CODE", QString::fromUtf16(r[1]));
        t.setText("NB_CODE", QString::fromUtf16(r[2]));
        t.post();
    }
}

// "TYPE PRC_CODE NB_CODE C1 C2" of every record.
QStringList records(const QString& path)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        // Blank fields keep their separators, so a record without C1 and C2 ends in two spaces, as
        // in "С A-1 С101-0001  ".
        QStringList fields;
        for (const char* f : {"TYPE", "PRC_CODE", "NB_CODE", "C1", "C2"})
            fields.append(t.FieldByName(f).AsText());
        out.append(fields.join(u' '));
    }
    t.Close();
    return out;
}

// Lists the pairs in the order of the map. An entry that has no code yet shows as "Х02-0130=",
// with nothing after the sign.
QStringList entries(const TCodesDictionary::Entries& map)
{
    QStringList out;
    for (const auto& [code, e] : map)
        out.append(code + u'=' + e->NbCode);
    return out;
}

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini = dir.file(QStringLiteral("kalmora.ini"));
        // An unrelated key makes the settings file exist while DBFDict is still missing from it.
        WIniFile().WriteString(ini, QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("1"));
        dictPath = dir.file(QStringLiteral("codes.dbf"));
        templatePath = dir.file(QStringLiteral("AddedCodes.dbf"));
        writeDictionary(templatePath, {});
    }
    // Reads through a new WIniFile, so a test sees what OpenCodesDictionary left in the settings
    // and not a value it kept itself.
    QString iniKey() const
    {
        QString value;
        WIniFile().ReadString(ini, kSection, QStringLiteral("DBFDict"), value);
        return value;
    }
    // The path is passed without an extension. The dialog for the template is then expected to
    // offer kalmora.dbf in the same folder.
    bool open(TCodesDictionary& dict)
    {
        return dict.OpenCodesDictionary(ini, kSection, dir.file(QStringLiteral("kalmora")), port);
    }
    // A converter of the new-resource mode with the dictionary in use:
    // price-list codes in column 1, names in 2, prices in 3.
    TPriceConverter converter(TCodesDictionary& dict)
    {
        TPriceConverter c;
        c.ReplaceMode = false;
        c.UseCodesDict = true;
        // The converter keeps a plain pointer, so the dictionary has to outlive it. The tests
        // declare the dictionary first for that reason.
        c.Dictionary = &dict;
        c.Columns.AddMatCode = c.Columns.AddMatName = 0;
        c.Columns.AddMatCode = 1;
        c.Columns.AddMatName = 2;
        c.Columns.AddMatC1 = 3;
        c.Columns.MashCode = 1;
        c.Columns.MashName = 2;
        c.Columns.MashC1 = 3;
        c.Columns.MashC2 = 4;
        c.Columns.UpdateExcelCode = 1;
        return c;
    }

    testing_support::ScopedScriptedUi ui;
    TempDir dir;
    QString ini, dictPath, templatePath;
    ScriptedPort port;
    ui::SilentFeedback silent;
};

TEST_F(Dictionary, TheFileIsFoundThroughTheSettingsOrMadeFromTheTemplate)
{
    // One record in the existing file tells it apart from a fresh copy of the template, which has
    // none.
    writeDictionary(dictPath, {{u"С", u"A-1", u"С101-0001"}});
    // Each case sets what the settings and the dictionary know beforehand and what the two dialogs
    // answer, then lists the dialogs expected in order. An answer of "new" gives new.dbf and
    // "other.txt" gives other.dbf, so the extension is added or replaced. A key naming a missing
    // file, gone.dbf, leads to the dialogs just as an empty key does. Cancelling the choice of the
    // template ends the search before the save dialog.
    const struct {
        const char* what;
        bool withIni;
        QString key;          // DBFDict before
        QString templateFile; // known before
        QString templateAnswer, saveAnswer;
        QStringList asked;
        bool opened;
        QString keyAfter;
    } cases[] = {
        {"no settings file", false, dictPath, templatePath, {}, {}, {}, false, {}},
        {"the file of the settings", true, dictPath, {}, {}, {}, {}, true, dictPath},
        {"made from the template",
         true,
         {},
         templatePath,
         {},
         dir.file("new"),
         {"save AddedCodes.dbf"},
         true,
         dir.file("new.dbf")},
        {"the template chosen first",
         true,
         dir.file("gone.dbf"),
         {},
         templatePath,
         dir.file("other.txt"),
         {"open " + dir.file("kalmora.dbf"), "save AddedCodes.dbf"},
         true,
         dir.file("other.dbf")},
        {"the save dialog cancelled", true, {}, templatePath, {}, {}, {"save AddedCodes.dbf"}, false, {}},
        {"both cancelled", true, {}, {}, {}, {}, {"open " + dir.file("kalmora.dbf")}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed for each case, otherwise the key stored by the case before would be found again.
        QFile::remove(ini);
        if (c.withIni)
            WIniFile().WriteString(ini, kSection, QStringLiteral("DBFDict"), c.key);
        // A new port also empties the list of dialogs asked.
        port = ScriptedPort();
        port.templateAnswer = c.templateAnswer;
        port.saveAnswer = c.saveAnswer;
        TCodesDictionary dict;
        dict.DictTemplateFileName = c.templateFile;
        EXPECT_EQ(open(dict), c.opened);
        EXPECT_EQ(port.asked, c.asked);
        if (c.withIni) {
            EXPECT_EQ(iniKey(), c.keyAfter);
        }
        // A key other than dictPath means the file was made in this case, so it must be as empty
        // as the template.
        if (c.opened && c.keyAfter != dictPath) {
            EXPECT_TRUE(records(c.keyAfter).isEmpty()) << "a copy of the template";
        }
        // The one entry shows that the existing file was read and that no template was copied over
        // it.
        if (c.opened && c.keyAfter == dictPath) {
            EXPECT_EQ(entries(dict.MatDict), QStringList{"A-1=С101-0001"});
        }
        dict.CloseTable();
    }
}

TEST_F(Dictionary, TheFirstRecordOfACodeAndKindWins)
{
    // A-1 appears twice under С and once under П: the second С record is ignored, while the П
    // record goes to its own map, since a code is unique only within its kind. The З record
    // reaches none of the three maps. The last type is a Latin C, which looks like the Cyrillic С
    // but is a different character, so A-3 must not appear among the materials.
    writeDictionary(dictPath, {{u"С", u"A-1", u"С101-0001"},
                               {u"С", u"A-1", u"С999"},
                               {u"П", u"A-1", u"П100-1"},
                               {u"Х", u"M 7", u"Х02-0129"},
                               {u"З", u"A-2", u"З1-100-20"},
                               {u"C", u"A-3", u"latin"}});
    WIniFile().WriteString(ini, kSection, QStringLiteral("DBFDict"), dictPath);
    TCodesDictionary dict;
    ASSERT_TRUE(open(dict));
    EXPECT_EQ(entries(dict.MatDict), QStringList{"A-1=С101-0001"});
    EXPECT_EQ(entries(dict.EquipDict), QStringList{"A-1=П100-1"});
    EXPECT_EQ(entries(dict.MashDict), QStringList{"M 7=Х02-0129"});
    // Sheet 0 marks an entry read from the file; entries made by a conversion carry the number of
    // their sheet, as the next test shows.
    EXPECT_EQ(dict.MatDict.at(QStringLiteral("A-1"))->Sheet, 0);
}

TEST_F(Dictionary, NewCodesAreGroupedCodedAndSavedOnce)
{
    writeDictionary(dictPath, {{u"С", u"A-1", u"С101-0001"}});
    WIniFile().WriteString(ini, kSection, QStringLiteral("DBFDict"), dictPath);
    TCodesDictionary dict;
    ASSERT_TRUE(open(dict));
    TPriceConverter conv = converter(dict);
    // Of the five rows, A-1 is already in the file, A-2 comes twice, one row has no code and A-3
    // has a zero price. Two lines should remain, A-2 and A-3.
    const CellRows sheet = {
        {1, {{1, "A-1"}, {2, "Песок"}, {3, "10"}}},    {2, {{1, "A-2"}, {2, "Щебень"}, {3, "20"}}},
        {3, {{1, "A-2"}, {2, "Щебень 2"}, {3, "21"}}}, {4, {{1, ""}, {2, "Без кода"}, {3, "5"}}},
        {5, {{1, "A-3"}, {2, "Гравий"}, {3, "0"}}},
    };
    conv.ConvertSheet(1, 2, sheet, silent);
    ASSERT_EQ(conv.Prices.size(), 2u) << "known, repeated and empty codes are dropped";
    EXPECT_EQ(conv.Prices[0].ExcelCode, QStringLiteral("A-2"));
    ASSERT_NE(conv.Prices[0].DictEntry, nullptr);
    const CsPrcCode& made = *conv.Prices[0].DictEntry;
    // The entry remembers where its code was first met: sheet 2, row 2, column 1, with 20 written
    // as "20.00". The 21 of row 3 does not replace it.
    EXPECT_EQ((std::tuple{made.Sheet, made.Row, made.Col, made.C1}), (std::tuple{2, 2, 1, QStringLiteral("20.00")}));
    // A zero price neither drops the line nor sets a unit error.
    EXPECT_TRUE(conv.Prices[1].UnitError.isEmpty());
    // A-3 is left without a code on purpose, so that the save has an entry to pass over.
    TCodesDictionary::SetDictCode(conv.Prices[0].DictEntry, QStringLiteral("С101-0002"));
    // A line without an entry passes null here; the call must do nothing, and С101-0003 is indeed
    // absent from the records below.
    TCodesDictionary::SetDictCode(nullptr, QStringLiteral("С101-0003"));

    // Another window appends the same code first: it is not written twice.
    TCodesDictionary other;
    // Opened while the first dictionary is still open and already loaded, so the first cannot know
    // from its own maps that A-2 gets added.
    ASSERT_TRUE(open(other));
    TPriceConverter otherConv = converter(other);
    otherConv.ConvertSheet(1, 1, sheet, silent);
    TCodesDictionary::SetDictCode(otherConv.Prices[0].DictEntry, QStringLiteral("С101-0009"));
    EXPECT_TRUE(other.SaveCodesDictionary());

    // Nothing is left to append, since A-2 is already in the file, yet the save counts as a
    // success and closes the table.
    EXPECT_TRUE(dict.SaveCodesDictionary());
    EXPECT_FALSE(dict.IsOpen());
    // A-2 keeps С101-0009 from the window that saved first, and С101-0002 is dropped. A-1 is not
    // written again, and A-3 is missing because it has no code.
    EXPECT_EQ(records(dictPath), (QStringList{"С A-1 С101-0001  ", "С A-2 С101-0009 20.00 "}));

    // A second run of the same price list takes the uncoded line again.
    TCodesDictionary again;
    ASSERT_TRUE(open(again));
    TPriceConverter againConv = converter(again);
    // A-1 and A-2 are now known from the file. A-3 was never saved, so it is the one line offered
    // again.
    againConv.ConvertSheet(1, 2, sheet, silent);
    ASSERT_EQ(againConv.Prices.size(), 1u);
    EXPECT_EQ(againConv.Prices[0].ExcelCode, QStringLiteral("A-3"));
}

TEST_F(Dictionary, MachinesOfPairsAreGroupedByTheirMachineCodes)
{
    // The key of a machine is the machine code itself, not the text of the price list, so both
    // fields hold the same value.
    writeDictionary(dictPath, {{u"Х", u"Х02-0129", u"Х02-0129"}});
    WIniFile().WriteString(ini, kSection, QStringLiteral("DBFDict"), dictPath);
    TCodesDictionary dict;
    ASSERT_TRUE(open(dict));
    TPriceConverter conv = converter(dict);
    // Giving both values the same column selects the layout in pairs, where the second value
    // stands in the row below the first.
    conv.Columns.MashC2 = conv.Columns.MashC1;
    conv.ConvertByKind(3, 1,
                       {{1, {{1, "020129"}, {2, "Кран"}, {3, "100"}}},
                        {2, {{1, ""}, {2, ""}, {3, "50"}}},
                        {3, {{1, "020130"}, {2, "Каток"}, {3, "200"}}},
                        {4, {{1, ""}, {2, ""}, {3, "60"}}}},
                       silent);
    ASSERT_EQ(conv.Prices.size(), 1u);
    // "020130" is turned into Х02-0130 before the lookup. In the same way "020129" becomes
    // Х02-0129, which the file knows, so that pair is dropped.
    EXPECT_EQ(conv.Prices[0].ExcelCode, QStringLiteral("Х02-0130"));
    // Taken from row 4, the lower row of the second pair.
    EXPECT_EQ(conv.Prices[0].C2, QStringLiteral("60.00"));
    // The new machine already has an entry, still without a code; a repeat of it would be grouped
    // with this one.
    EXPECT_EQ(entries(dict.MashDict), (QStringList{"Х02-0129=Х02-0129", "Х02-0130="}));
}

TEST_F(Dictionary, AfterAClearTheNextConversionReadsTheFileAgain)
{
    writeDictionary(dictPath, {{u"С", u"A-1", u"С101-0001"}});
    WIniFile().WriteString(ini, kSection, QStringLiteral("DBFDict"), dictPath);
    auto book = std::make_unique<workbook::Workbook>();
    workbook::Sheet& s = book->addSheet(QStringLiteral("Лист1"));
    // Column 3 stays empty, which does not keep a line from being taken.
    s.setText(1, 1, QStringLiteral("A-1"));
    s.setText(1, 2, QStringLiteral("Песок"));
    s.setText(2, 1, QStringLiteral("A-2"));
    s.setText(2, 2, QStringLiteral("Щебень"));
    TOleContainerReader reader;
    reader.OpenWorkbook(writePriceList(*book, dir.path(), QStringLiteral("p"), QStringLiteral("xlsx")));
    TCodesDictionary dict;
    ASSERT_TRUE(open(dict));
    TPriceConverter conv = converter(dict);
    // Settings are kept by sheet number; kind 1 makes the sheet one of materials.
    conv.WorkSheets[1].Kind = 1;
    EXPECT_EQ(conv.ConvertActiveSheet(reader, silent), 1);
    // The lines refer to entries of the dictionary, so they are dropped before the entries are
    // cleared.
    conv.Prices.clear();
    dict.ClearCodesDictionary();
    EXPECT_TRUE(dict.MatDict.empty());
    // Clearing empties the maps but leaves the table open, so the next conversion can load it
    // again without a dialog.
    EXPECT_TRUE(dict.IsOpen());
    // Without the reload A-1 would look new and the result would be 2.
    EXPECT_EQ(conv.ConvertActiveSheet(reader, silent), 1) << "A-1 is known from the file again";
    EXPECT_EQ(conv.Prices.at(0).ExcelCode, QStringLiteral("A-2"));
}

TEST_F(Dictionary, AFailedWriteLeavesTheFileAsItWas)
{
    writeDictionary(dictPath, {{u"С", u"A-1", u"С101-0001"}});
    WIniFile().WriteString(ini, kSection, QStringLiteral("DBFDict"), dictPath);
    // Failed writes may bring up message boxes whose number depends on the write that failed, so
    // none of them is scripted.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite(
        [this] {
            return testing_support::FileBytes{{dictPath, testing_support::readFile(dictPath)}};
        },
        [this] {
            // A new dictionary for each attempt, so that entries and codes of a failed one do not
            // carry over.
            TCodesDictionary dict;
            if (!open(dict))
                return false;
            TPriceConverter conv = converter(dict);
            conv.ConvertSheet(
                1, 1, {{1, {{1, "A-2"}, {2, "Щебень"}, {3, "20"}}}, {2, {{1, "A-3"}, {2, "Гравий"}, {3, "30"}}}},
                silent);
            // Both lines get a code, so the save has two records to append and can also fail after
            // the first.
            for (CsPrice& p : conv.Prices)
                TCodesDictionary::SetDictCode(p.DictEntry, QStringLiteral("С") + p.ExcelCode);
            return dict.SaveCodesDictionary();
        });
    // The original record and the two new ones. A record left behind by a failed attempt would
    // show up here or in the comparison of bytes.
    EXPECT_EQ(records(dictPath).size(), 3);
}

} // namespace
