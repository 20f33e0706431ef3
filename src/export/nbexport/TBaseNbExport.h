#pragma once
// TBaseNbExport: the common base of the exports of a whole base to outside
// formats (the regional XML, the universal tagged kinds). It holds the record
// of the current position that the export run fills, the zones whose prices
// are exported and the base type; it reads no table itself. A run: AddZone,
// SetBaseType, BeginExport, OpenOutput, then per position the record filled,
// WriteNorm and ClearNorm with FlushBuffer as it goes, and CloseOutput.
// Failures are EBaseLocExcept with the text to show.

#include "collections/TSbornicTypeDiapason.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace nbexport {

struct TRegionInfo {
    QString SourceId;
    QString Region;
};

// A resource line of the position.
struct TResOfNorm {
    QString Kod; // with its type letter
    QString Rashod;
    QString Naim;
    QString EdIzm;
};

// The identity texts the formats read.
enum Identity {
    SbornikKod = 0,
    SbornikNaim = 1,
    TablKod = 2,
    TablNaim = 3,
    ParamText3 = 5,
    SystemName = 9,
    PozKod = 10
};
enum Attribute { GroupHeading = 3, PozNaim = 4, Izmeritel = 5, SostavRabot = 7, Brutto = 8 };
enum Value { TrudStroitel = 0, TrudRabochih = 2 };
// The price maps: direct costs, workers' wages, machine operation,
// machinists' wages, materials, a material's second price.
enum Price { PryamyeZatraty = 0, ZpRabochih = 1, EkspluatMashin = 2, ZpMashinistov = 3, Materialy = 4, Materialy2 = 5 };

class TBaseNbExport {
public:
    TBaseNbExport() = default;
    virtual ~TBaseNbExport() = default;
    TBaseNbExport(const TBaseNbExport&) = delete;
    TBaseNbExport& operator=(const TBaseNbExport&) = delete;

    // Calls OnFlushBuffer when one is set.
    void FlushBuffer();
    // Empties the record and keeps the zones and identity item 5.
    void BeginExport();
    void SetParamText3(const QString& text) { m_identity[ParamText3] = text; }
    // Registers a zone; throws on an empty or repeated source identifier
    // and on a zone number met under a second one.
    void AddZone(const QString& number, const QString& name, const QString& region, const QString& sourceId);
    // Stores the base type and builds the collection-code ranges for it.
    virtual void SetBaseType(char type);
    char BaseType() const { return m_baseType; }
    const TSbornicTypeDiapason<QByteArray>* Ranges() const { return m_ranges.get(); }

    virtual void OpenOutput(const QString& target, bool singleFile) = 0;
    virtual void CloseOutput() = 0;
    virtual void WriteNorm() = 0;
    // Empties every per-position member but identity item 5; a format's own
    // override calls this one first.
    virtual void ClearNorm();

    // The record of the current position.
    std::array<QString, 11> m_identity;
    std::array<QString, 12> m_attributes;
    std::array<QString, 12> m_values;
    std::array<std::map<QString, QString>, 25> Prices; // zone number -> value
    std::vector<TResOfNorm> Resources;
    QByteArray PozKey;

    const std::vector<QString>& ZoneNumbers() const { return m_zoneNumbers; }
    const std::map<QString, QString>& ZoneNames() const { return m_zoneNames; }
    const std::map<QString, TRegionInfo>& ZoneInfo() const { return m_zoneInfo; }

    std::function<void(TBaseNbExport&)> OnFlushBuffer;

    // The zone of a price map (not empty): the first priced map fixes
    // zoneName by its first zone; a later one must start with the first zone
    // of the list.
    void CheckPriceZone(const std::map<QString, QString>& prices, QString& zoneName) const;

    // A measure "quantity unit rest": the quantity ends at a character that
    // is no digit or at a second ".", "," or "/".
    static void SplitQuantity(const QString& measure, QString& quantity, QString& tail);
    static void SplitMeasure(const QString& measure, QString& quantity, QString& rest, QString& unit);
    // After the last "-" (the whole code without one), leading zeros cut.
    static QString NumberAfterLastDash(const QString& code);
    // The group heading and the name joined by a blank, either alone when the other is empty.
    QString FullPozName() const;
    static bool IsLowerCaseLetter(const QString& text);
    // A built-in range bound (1251, "Р9999", "Ц5.9999", "Ц9-ПЯЯЯ") in the
    // layout of a stored collection code: the OEM letter, the number right
    // aligned in 6 (for "M": 2 before the ".", 4 after), a suffix after "-"
    // for the other types. Throws when a number does not fit its field.
    void ConvertRangeBound(const QByteArray& bound, char& letter, QByteArray& number, char& suffix) const;
    // The letter and the number, the suffix dropped; empty for an empty bound.
    QByteArray RangeBoundText(const QByteArray& bound) const;

private:
    char m_baseType = 'G';
    std::unique_ptr<TSbornicTypeDiapason<QByteArray>> m_ranges;
    std::vector<QString> m_zoneNumbers;
    std::map<QString, QString> m_zoneNames;
    std::map<QString, QString> m_zoneBySourceId;
    std::map<QString, TRegionInfo> m_zoneInfo;
};

} // namespace nbexport
