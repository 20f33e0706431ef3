#pragma once
// The code dictionary of the import of new resources: which price-list codes
// have been given base codes, kept in a dBASE table of the user's (the
// layout of Kalmora\Shablon\AddedCodes\AddedCodes.dbf: TYPE, PRC_CODE,
// NB_CODE, C1, C2, OEM texts) and in three maps by kind while a converter
// window uses it.
//
// 1. A price-list code is known when its kind's map has it (exact text):
//    from the file, or from an earlier line of this window.
// 2. Of the file's records the first of a code and kind wins; records of
//    other kinds are skipped.
// 3. Saving appends one record for each entry of this window that got a base
//    code and that the file does not hold yet for its kind, in one write
//    guard, then closes the table.
// 4. After ClearCodesDictionary the next conversion reads the file again.
//
// May call: WDbfFile, WIniFile, TWriteGuard, the dialog port.

#include "priceimport/CsPrice.h"

#include "platform/dbf/Table.h"

#include <QChar>

#include <map>
#include <memory>
#include <set>
#include <utility>

class PriceImportDialogPort;

class TCodesDictionary {
public:
    using Entries = std::map<QString, std::unique_ptr<CsPrcCode>>;

    TCodesDictionary();
    ~TCodesDictionary();

    Entries MatDict;
    Entries EquipDict;
    Entries MashDict;
    // The dictionary file; read from the settings (key DBFDict of the
    // converter's section) when empty, or chosen.
    QString DictFileName;
    QString DictTemplateFileName;

    // Closes any table; looks the file up through the settings file (made
    // from the template with the port's dialogs when it does not exist),
    // opens it and reads its entries. programFile names the template
    // dialog's proposal. True when the table is open.
    bool OpenCodesDictionary(const QString& iniFileName, const QString& iniSection, const QString& programFile,
                             PriceImportDialogPort& port);
    bool IsOpen() const { return m_table != nullptr; }
    // Before a conversion: reads the file's entries again after a clear.
    void ReloadIfCleared();

    // A line of a conversion: true when its price-list code is new, and the
    // line then refers to the new entry; false (the line is dropped) for an
    // empty code, another kind or a known code.
    bool GroupLine(CsPrice& line, int excelCodeCol);
    static void SetDictCode(CsPrcCode* entry, const QString& code);

    // Appends the coded entries (materials, equipment, machines, each in
    // code order) and closes the table. False when a write failed: every
    // record is put back and one box said why; the table is closed then too.
    bool SaveCodesDictionary();
    // Requires: inside the save's guard.
    bool AppendDictRecord(const CsPrcCode* entry, QChar letter);
    // Frees every entry; the table stays open.
    void ClearCodesDictionary();
    // Closes the table without saving.
    void CloseTable();

private:
    Entries* mapOf(QChar letter);
    // The file's codes by kind; with intoMaps also the entries the maps lack.
    void readRecords(bool intoMaps);

    std::unique_ptr<dbf::Table> m_table;
    std::set<std::pair<QString, QString>> m_inFile; // kind letter, price-list code
    bool m_loaded = false;
};
