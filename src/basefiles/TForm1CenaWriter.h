#pragma once
// The writers of the price files of the open base: the five cost values of a
// position for the current region with the labour, mass, unit and energy
// columns (appending the position's row when the file has none), the
// parameters of one kind of position, and the packed texts every writer of
// packed fields stores.
//
// A writer plans every field first: a column that must exist and a cost text
// that is not a number (ETypedNumber, core/TypedNumber.h) are refused before
// the row is touched.
// Then the row is changed with one post, or appended whole with one append.
// The writers throw what the table layer throws; callers that write more
// than this one row run them under their write guard.

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "platform/base/Exceptions.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class TForm1;

namespace dbf {
class Field;
class Table;
} // namespace dbf

class TForm1CenaWriter {
public:
    // The texts a cost write takes (values with "." or ",").
    struct CenaTexts {
        // Unset: the column the text goes to keeps what it holds (a new row: empty).
        std::optional<QString> c1, c2, c3, c4, c5;
        std::optional<QString> trud;  // TRUD_2 (mode 1); unset: not written
        std::optional<QString> uKod;  // U_KOD; unset: not written
        std::optional<QString> energ; // ENERG; unset: not written
        QString x, y;                 // X and Y of kind "M" bases
        std::optional<QString> c5pr;  // C5PR_R of a unit rate; unset: not written
    };

    explicit TForm1CenaWriter(TForm1& form) : m_form(form) {}

    // The value padded with blanks to n characters, cut to n, packed.
    QByteArray PackFieldText(const QString& value, int n) const;
    // The bytes a cost text takes in a packed field, as the cost writes store
    // it (ETypedNumber for a text that is no number or does not fit).
    QByteArray CostBytes(const dbf::Field& field, const QString& value) const;
    // The value padded on the left with blanks to n characters, packed.
    QByteArray PadAndUpacks(const QString& value, int n) const;
    // The text to store in the named field: packed at twice its size, or the
    // value unchanged (OEM) when not packed. The field must exist.
    QByteArray MakeFieldText(dbf::Table& table, QAnyStringView field, const QString& value, bool pack) const;
    // A number as a packed field holds it (WString::FloatToStr, 0 empty): its
    // integer part must fit (ETypedNumber), surplus decimals are rounded.
    QByteArray PackedNumber(const dbf::Field& field, long double value) const;
    // Sets a packed field of the row in edit to a number; an empty value over
    // a field that holds none (blanks or 0x11) keeps its bytes.
    void SetPackedNumber(dbf::Field& field, long double value) const;
    // Blanks and 0x11 bytes alike hold no value.
    static bool HoldsNoValue(QByteArrayView bytes);

    // Mode 1: cost columns, TRUD_2 and the base-wide columns; 2: the cost
    // columns only; any other: the base-wide columns only. TIP as stored
    // (OEM, any case). A type letter without a price file, or a file that is
    // not open, writes nothing.
    void WriteCenaNormativa(const PositionKey& key, const CenaTexts& values, int mode);
    void WriteCenaFields(dbf::Table* table, const PositionKey& key, const CenaTexts& values, int mode);
    // Appends the position's row: every packed field 0x11 and every text field
    // blank, the key, with masses the masses of the current-position record.
    // The new row is current.
    void AppendCenaRow(dbf::Table& table, const PositionKey& key, bool masses);

    // The other materials of an enlarged norm (C5PR_R of the current region
    // in file u) into its existing row; false when the row is not there.
    bool WriteC5PrCena(const PositionKey& key, long double value);

    // The per-kind parameters of a position into its existing row (never
    // appended): the unit-rate part to file e, z, u or t by kind, the labour
    // part to file l, the material part to file c or p, the machine part to
    // file x (with trud the current TRUD_4 of the machine as well).
    void WriteNrSpFields(const PositionKey& key, const PositionRecords::stNormativ::stEdRaszenka& part);
    void WriteZatratyTrudaFields(const PositionKey& key, const PositionRecords::stNormativ::stZatratyTruda& part);
    void WriteMaterialFields(const PositionKey& key, const PositionRecords::stNormativ::stMaterial& part);
    void WriteMashineFields(const PositionKey& key, const PositionRecords::stNormativ::stMashine& part, bool trud);

    // The kind letter of a stored type letter ("" when it has none).
    QByteArray KindOf(QByteArrayView tip) const;

private:
    TForm1& m_form;
};
