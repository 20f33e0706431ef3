#pragma once
// TBurImport: writes one enlarged rate read from a workbook into a closed
// base: its collection row (ZEN/n_knig.dbf), its collection, section and
// table nodes under the root of enlarged rates (ZEN/n_tabl.dbf), its rows in
// ZEN/o_poz.dbf, its work composition (ZEN/sostav.dbf), its price row
// (ZEN/z_poz_u.dbf) and its resource part (ZEN/r_poz_c.dbf). Units of the
// workbook become unit codes of the base's units table, found by name, by a
// correspondence kept in the settings folder (EIex.dbf, EIexW.dbf) or by the
// user's answer (AskUnit).
//
// May call: TDmBase, ClGetKod, TGenKey32, TEdIzKei, TSortNodeByCode, the
// support library's packing.
//
// Invariants:
//  1. A rate is checked whole before anything of it is written: its code, its
//     table code, every resource line's quantity and code, and its units. A
//     rate that fails writes nothing and leaves one log line.
//  2. A rate loaded again replaces its rows in o_poz, sostav and r_poz_c, but
//     keeps the values of its existing z_poz_u row; only a new price row is
//     filled with 0x11.
//  3. The correspondence tables are emptied only by ClearUnitCorrespondence.

#include "contentsjobs/TDmBase.h"
#include "core/ClGetKod.h"
#include "platform/dbf/Table.h"
#include "whereused/BurResourceLines.h"
#include "whereused/TNormForDornelReader.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class TEdIzKei;
class TGenKey32;

class TBurImport : public TDmBase {
public:
    using CsNorm = TNormForDornelReader::CsNorm;

    static const QString kCaption; // "Загрузка БУР (Дорнель)"

    // The answer to a unit the base lacks (the dialog "Соответствие единиц
    // измерения"): OK records the correspondence, Ignore uses the unit
    // without recording it, Cancel rejects the rate.
    struct UnitAnswer {
        enum class Result { Ok, Ignore, Cancel } result = Result::Cancel;
        QString unit; // the base unit's name
    };
    // Asked with the workbook's unit text as the user sees it.
    using AskUnitFn = std::function<UnitAnswer(const QString& imported, TBurImport& job)>;
    AskUnitFn AskUnit;
    // The names of the base's units in their order by name.
    QStringList UnitNames();

    TBurImport(const TCommonDLL& dll, ui::Feedback& feedback);
    ~TBurImport() override;

    // The base folder without a trailing separator, the base type code and the
    // settings folder holding the correspondence tables (made when missing).
    // Throws EBaseLocExcept for a missing folder, table or field, a bad KEI or
    // KOD width, or contents that cannot be read.
    void Open(const QString& baseFolder, const QString& baseType, const QString& settingsFolder);
    void Close();
    void CloseTables();

    // True when the rate was written; false when it was rejected (the reason
    // is in the log).
    bool LoadNorm(const CsNorm& rate);
    // After a rate was written: the children of the nodes that got new ones
    // ordered by source code, and the positions under the touched table
    // nodes numbered.
    void SortNodesByCode();
    void RenumberPoryadok();

    // Empties both correspondence tables.
    void ClearUnitCorrespondence();

    // The packed code of one KOD slot; throws "Ошибка при упаковке кода
    // ресурса " + code when it does not split.
    QByteArray PackResourceCode(const QString& code) const;

    // The source code → node id map of the enlarged contents.
    const std::map<QString, QByteArray>& NodeIds() const { return m_nodeIds; }
    int NodeCounter() const { return m_counter; }

private:
    struct PreparedResource {
        QString code;
        QByteArray packedCode;
        QByteArray packedQuantity;
    };

    void prepareTables();
    void indexContents();
    void loadUnitKeys();
    void openCorrespondence(const QString& settingsFolder);

    QString checkRate(const CsNorm& rate);
    std::optional<QByteArray> unitKey(const QString& text, bool warn, bool& rejected);
    bool findUnit(const QString& name, QByteArray& code);
    QByteArray addUnit(const QString& name);
    QString correspondence(const QString& unit);
    void recordCorrespondence(const QString& unit, const QString& baseUnit);

    void ensureCollection();
    QByteArray findOrCreateTableNode();
    void addNode(const QString& source, const QString& name, const QByteArray& parent, const QByteArray& id, char kind);
    QByteArray addTableNode(const QString& source, const QString& name, const QByteArray& parent);
    void writeNodeRows(const QString& source, const QString& name, const QByteArray& parent, const QByteArray& id,
                       char kind, bool table);
    void writeNorm(const QByteArray& tableNode, const QByteArray& kei);
    void writeWorkComposition();
    void writePriceRow(dbf::Table& table, const QByteArray& massKei);
    void writeResourcePart(const std::vector<PreparedResource>& resources);

    void deletePositionRows(dbf::Table& table);
    void setPositionKey(dbf::Table& table);
    void setName(dbf::Table& table, bool ansi, const char* field, const QString& text);

    dbf::Table tbE, tbO, tbNk, tbNt, tbS, tbR, tbZu, tbEx;
    QString m_baseType;
    QString m_baseFolder;
    QString m_zen;
    bool m_ansiO = false, m_ansiNk = false, m_ansiNt = false, m_ansiS = false, m_ansiE = false;
    int m_nameWidthO = 0, m_nameWidthNt = 0, m_nameWidthS = 0;

    // resource part
    int m_perRow = 6;
    QString m_quantityField;
    int m_quantityDigits = 0;
    int m_codeBytes = 10;
    QByteArray m_emptyQuantity, m_dashQuantity, m_emptyCode, m_emptyId;
    std::unique_ptr<TGenKey32> m_ids;
    std::unique_ptr<TEdIzKei> m_unitKeys;

    // contents
    QByteArray m_root;
    int m_counter = 0;
    std::map<QString, QByteArray> m_nodeIds;
    std::set<QByteArray> m_parents;
    std::set<QByteArray> m_tableNodes;

    const CsNorm* m_rate = nullptr;
    ClGetKod::Parts m_key;
    QStringList m_tableParts;
    std::map<QString, QByteArray> m_unitsAsked; // ignored answers of this run
};
