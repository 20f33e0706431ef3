/*
 * Maps price-list codes to base codes, one map for each kind letter, and stores the new pairs in a
 * DBF dictionary. Opening finds or creates the dictionary file and loads its records into the
 * maps. GroupLine then adds codes the maps do not have, and SetDictCode fills in their base codes.
 * Saving rereads which pairs the file holds, appends the complete new ones and closes the table.
 * m_inFile mirrors the keys in the file and m_loaded tells whether the maps were filled from it.
 */
#include "priceimport/TCodesDictionary.h"

#include "priceimport/PriceImportDialogPort.h"

#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "platform/base/StoredPath.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kLetterMat = QStringLiteral("С");
const QString kLetterEquip = QStringLiteral("П");
const QString kLetterMash = QStringLiteral("Х");

bool fileExists(const QString& stored)
{
    return !stored.isEmpty() && QFileInfo(StoredPath::resolve(stored)).isFile();
}

} // namespace

TCodesDictionary::TCodesDictionary() = default;
TCodesDictionary::~TCodesDictionary() = default;

// Returns nullptr for a letter of no known kind; callers skip such a record or line.
TCodesDictionary::Entries* TCodesDictionary::mapOf(QChar letter)
{
    if (letter == kLetterMat[0])
        return &MatDict;
    if (letter == kLetterEquip[0])
        return &EquipDict;
    if (letter == kLetterMash[0])
        return &MashDict;
    return nullptr;
}

// The dialogs can appear only when the ini file exists. Without it, only a DictFileName that is
// already set can be opened.
bool TCodesDictionary::OpenCodesDictionary(const QString& iniFileName, const QString& iniSection,
                                           const QString& programFile, PriceImportDialogPort& port)
{
    CloseTable();
    if (fileExists(iniFileName)) {
        WIniFile ini;
        // A name already held takes precedence over the ini value.
        if (DictFileName.isEmpty())
            ini.ReadString(iniFileName, iniSection, QStringLiteral("DBFDict"), DictFileName);
        if (!fileExists(DictFileName)) {
            if (!fileExists(DictTemplateFileName)) {
                const QFileInfo program(programFile);
                // Proposes a table beside the program with its base name: "tools/calc.exe" gives
                // "tools/calc.dbf".
                const QString chosen = port.runOpenDictTemplateDialog(
                    program.path() + u'/' + program.completeBaseName() + QStringLiteral(".dbf"));
                if (!chosen.isEmpty())
                    DictTemplateFileName = chosen;
            }
            if (fileExists(DictTemplateFileName)) {
                const QString chosen = port.runSaveDictDialog(QFileInfo(DictTemplateFileName).fileName());
                if (!chosen.isEmpty()) {
                    const QFileInfo name(chosen);
                    // The last extension is replaced, whatever was chosen: "codes.v2.txt" becomes
                    // "codes.v2.dbf".
                    DictFileName = name.path() + u'/' + name.completeBaseName() + QStringLiteral(".dbf");
                    WDbfFile().CopyFromTemplate(StoredPath::resolve(DictTemplateFileName), DictFileName, 1);
                }
            }
            ini.WriteString(iniFileName, iniSection, QStringLiteral("DBFDict"), DictFileName);
        }
    }
    if (fileExists(DictFileName))
        WDbfFile().Open(m_table, StoredPath::resolve(DictFileName), 1);
    m_loaded = false;
    ReloadIfCleared();
    return IsOpen();
}

// Loads once until m_loaded is reset by clearing, closing or opening. Without a table it does
// nothing and the load stays due.
void TCodesDictionary::ReloadIfCleared()
{
    if (m_table && !m_loaded) {
        readRecords(true);
        m_loaded = true;
    }
}

// With intoMaps false only m_inFile is rebuilt, which is what saving needs; the maps keep the
// user's entries.
void TCodesDictionary::readRecords(bool intoMaps)
{
    m_inFile.clear();
    dbf::Table& t = *m_table;
    t.Refresh();
    dbf::Field& type = t.FieldByName("TYPE");
    dbf::Field& prc = t.FieldByName("PRC_CODE");
    dbf::Field& nb = t.FieldByName("NB_CODE");
    for (t.First(); !t.Eof(); t.Next()) {
        const QString letter = type.AsText();
        const QString code = prc.AsText();
        Entries* map = letter.size() == 1 ? mapOf(letter[0]) : nullptr;
        if (!map)
            continue;
        // The key is noted before the map test, so the set also covers records whose code the map
        // already has.
        m_inFile.insert({letter, code});
        // The first one wins: neither a duplicate record nor a reload replaces an entry already in
        // the map.
        if (!intoMaps || map->count(code))
            continue;
        auto entry = std::make_unique<CsPrcCode>();
        entry->PrcCode = code;
        entry->NbCode = nb.AsText();
        map->emplace(code, std::move(entry));
    }
}

// True only for the first line with a given kind and code. A repeated code, or one loaded from the
// dictionary, returns false and leaves line.DictEntry as it was.
bool TCodesDictionary::GroupLine(CsPrice& line, int excelCodeCol)
{
    if (line.ExcelCode.isEmpty() || line.Kind.size() != 1)
        return false;
    Entries* map = mapOf(line.Kind[0]);
    if (!map || map->count(line.ExcelCode))
        return false;
    auto entry = std::make_unique<CsPrcCode>();
    entry->Sheet = line.Sheet;
    entry->Row = line.Row;
    entry->Col = excelCodeCol;
    entry->PrcCode = line.ExcelCode;
    entry->NbCode = line.Code;
    entry->C1 = line.C1;
    entry->C2 = line.C2;
    // Taken before the move empties `entry`. The map owns the object and its address stays the
    // same as the map grows, so the pointer holds until the dictionary is cleared.
    line.DictEntry = entry.get();
    map->emplace(line.ExcelCode, std::move(entry));
    return true;
}

void TCodesDictionary::SetDictCode(CsPrcCode* entry, const QString& code)
{
    if (entry)
        entry->NbCode = code;
}

// Without an open table there is nothing to write, and that counts as success.
bool TCodesDictionary::SaveCodesDictionary()
{
    if (!m_table)
        return true;
    const bool saved = TWriteGuard::Run(QStringLiteral("Справочник внесённых шифров"), [this] {
        readRecords(false); // what the file holds now, another window's records too
        for (const auto& [letter, map] :
             {std::pair{kLetterMat, &MatDict}, {kLetterEquip, &EquipDict}, {kLetterMash, &MashDict}})
            for (const auto& [code, entry] : *map)
                AppendDictRecord(entry.get(), letter[0]);
    });
    // Closes whether or not the write succeeded; the maps stay in memory.
    CloseTable();
    return saved;
}

bool TCodesDictionary::AppendDictRecord(const CsPrcCode* entry, QChar letter)
{
    // A record needs a place in the price list (Sheet, Row and Col from 1) and both codes, so a
    // code without a base code yet is left out.
    if (!m_table || !entry || letter.isNull() || entry->Sheet <= 0 || entry->Row <= 0 || entry->Col <= 0 ||
        entry->NbCode.isEmpty() || entry->PrcCode.isEmpty())
        return false;
    const std::pair key{QString(letter), entry->PrcCode};
    if (m_inFile.count(key))
        return false;
    dbf::Table& t = *m_table;
    t.Append();
    t.FieldByName("TYPE").SetAsText(key.first);
    t.FieldByName("PRC_CODE").SetAsText(entry->PrcCode);
    t.FieldByName("NB_CODE").SetAsText(entry->NbCode);
    t.FieldByName("C1").SetAsText(entry->C1);
    t.FieldByName("C2").SetAsText(entry->C2);
    t.Post();
    // Keeps the mirror in step, so the same pair of kind and code is not appended twice.
    m_inFile.insert(key);
    return true;
}

// Destroys the entries, so a DictEntry pointer taken from GroupLine must not be used afterwards.
// The table stays open, and ReloadIfCleared can fill the maps again.
void TCodesDictionary::ClearCodesDictionary()
{
    MatDict.clear();
    EquipDict.clear();
    MashDict.clear();
    m_loaded = false;
}

void TCodesDictionary::CloseTable()
{
    if (m_table)
        WDbfFile().Close(m_table);
    m_inFile.clear();
    m_loaded = false;
}
