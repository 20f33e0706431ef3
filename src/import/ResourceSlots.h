#pragma once
// The resource perRow of a resource-part row (KOD, the consumption field,
// R_KPRIV, R_KEI: slot k is the k-th piece of each) repacked from the
// exchange table's slot count to the base table's: equal, grouping (one a row
// into N a row) or splitting (N a row into one a row). Qt Core only.
//
// 1. Codes go through `convertCode` (the correspondence), which gives the
//    slot's factor; the empty code of a slot is passed over.
// 2. A consumption is unpacked, multiplied by its slot's factor ("П", texts
//    without a digit and a factor of 1 unchanged), written with "." and packed
//    to the base width; one whose decimals do not fit is rounded (half away
//    from zero) to fit, one whose whole part does not fit throws SlotOverflow.
// 3. Fields outside the perRow: equal mode copies them (by the caller);
//    grouping joins their pieces, filling the last row with 0x11; splitting
//    cuts the k-th piece.

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class TCommonDLL;
namespace dbf {
class Table;
}

namespace ImpEx {

class ResourceSlots {
public:
    // The geometry of one resource-part table; sizes are field sizes, 0 for a
    // field the table lacks.
    struct Layout {
        QString rashField; // "RASH_1", "RASH_6" or "RASH"
        int perRow = 0;
        int kod = 0, rash = 0, kpriv = 0, kei = 0;
        std::map<QString, int> other; // upper-case name -> size, but the key and slot fields
        int codeWidth() const { return kod / perRow; }
        int rashWidth() const { return rash / perRow; }
        int kprivWidth() const { return kpriv / perRow; }
        int keiWidth() const { return kei / perRow; }
    };
    // Throws ELocException with the report line and its detail ("Ошибка
    // определения размера \"Rash\"", "Ошибка упаковки пустого кода ресурса")
    // as "text\ndetail"; codeWidth the base kind's (10, or 4 for kind "4").
    static Layout LayoutOf(dbf::Table& table, int codeWidth);
    static QByteArray EmptyCode(int codeWidth);

    // One exchange or base row: the slotted fields (exchange rows padded to
    // their field sizes) and the other fields by upper-case name.
    struct Row {
        QByteArray kod, rash, kpriv, kei;
        std::map<QString, QByteArray> other;
    };
    struct SlotOverflow {
        QByteArray code; // the resource's code in the exchange row
    };

    ResourceSlots(const TCommonDLL& dll, Layout exchange, Layout base);

    // code -> new code; sets the factor (1 when it does not convert).
    std::function<QByteArray(const QByteArray& code, double& factor)> convertCode;
    // unit key (trailing blanks cut) -> base unit key (empty: none).
    std::function<QByteArray(const QByteArray& kei)> convertUnit;

    enum class Mode { Equal, Grouping, Splitting, Unsupported };
    Mode mode() const;
    // The rows of one norm (all its exchange rows, in order) in the base's
    // perRow. Throws SlotOverflow, or ELocException for a consumption that is
    // no number.
    std::vector<Row> Repack(const std::vector<Row>& norm) const;

    // One consumption piece of the exchange width at the base width.
    QByteArray ConvertRash(const QByteArray& piece, double factor) const;

private:
    QByteArray ConvertKpriv(const QByteArray& piece) const;
    QByteArray ConvertKei(const QByteArray& piece) const;
    QByteArray Code(const QByteArray& code, double& factor) const;

    const TCommonDLL& m_dll;
    Layout m_ex, m_base;
};

} // namespace ImpEx
