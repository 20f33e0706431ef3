#pragma once
// The rows of the resources frame "Ресурсы (Alt + 2)" without its grid: a row
// a resource to replace, codes as printable resource codes, the consumption
// formula with its leading sign, the two prices as typed.
//
// One list of formula signs, the record's: "=", "*", "-", "+", "\". A row
// whose formula fails the check or whose code does not parse is refused with
// a message (nothing is saved), never stored without its formula or with empty
// code parts. A price cell left empty, or holding the base's price, is "the
// base's price" (-2); another typed value is the value. Shown, -2 is the base's
// price (empty when the base is not known), -1 ("not set") an empty cell. A
// unit equal to the base's is stored empty (the base's).

#include "adjustments/Adjustment.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TCommonDLL;
class TForm1;

namespace BasAdjust {

class TFResursRows {
public:
    struct Row {
        QString codeOld;
        QString codeNew;
        QString unitText;
        Str::CStr unitCode;
        QString formula; // with its sign
        QString c1, c2;
        bool operator==(const Row&) const = default;
    };

    // A resource as the open base has it: its unit and prices.
    struct BaseResource {
        TEI unit;
        double c1 = -1.0;
        double c2 = -1.0;
    };
    // The resource of the stored parts in the open base; nullopt when it has none.
    using BaseReader = std::function<std::optional<BaseResource>(const CcKodSplit&)>;

    // `base`: the resources of the open base the rows are compared with; none:
    // the base's prices are not known (an empty cell is still the base's).
    TFResursRows(const TCommonDLL& dll, char baseType, BaseReader base = {})
        : m_dll(dll), m_baseType(baseType), m_base(std::move(base))
    {
    }

    // The reader of the open base of the main window: the unit of the
    // position's last name row (its text from the editor's unit list) and C1,
    // C2 of the current region, as the card reads them.
    static BaseReader ReadBaseResource(TForm1& form);

    // Empty or a sign of the list followed by a formula that evaluates. The
    // error text and its position (from 1, in the whole text) when refused.
    static bool CheckFormula(const QString& text, QString* error = nullptr, int* position = nullptr);
    // The sign taken off the text ("=" when it has none of the list); empty
    // for an empty text.
    static QString SplitFormulaSign(QString& text);
    static bool IsSign(QChar c);

    std::vector<Row> Load(const std::vector<TResource>& resources) const;
    // Throws ELocException naming the row (from 1) and the cause.
    std::vector<TResource> Save(const std::vector<Row>& rows) const;

    // A resource chosen for the row (code as typed or picked, consumption
    // text of the line editor) put into column 0 (to replace) or 1 (the
    // replacing one): the code printed again in its normal form, without a
    // trailing "-" (its letters' case kept: the key parts keep it). Unless it is the replacing one of a row that
    // has a code to replace, an empty formula gets the consumption and an
    // empty price the base's (empty when not set). Throws ELocException when
    // the code does not parse.
    void SetResourceRow(Row& row, const QString& code, const QString& consumption, int column) const;

    // The stored parts of a printable resource code; throws ELocException
    // naming the row when it does not parse.
    CcKodSplit parse(const QString& code, int row) const;

private:
    QString print(const CcKodSplit& code) const;

    std::optional<BaseResource> baseOf(const TResource& r) const;

    const TCommonDLL& m_dll;
    char m_baseType;
    BaseReader m_base;
};

} // namespace BasAdjust
