#pragma once
// The collection choice list: every collection of a base's Zen\n_knig.dbf,
// one line a collection shown by its display code and name, sorted by the
// code's 1251 text, each with a mark the user sets or clears. The form that
// shows it is collections/ui/TFormSbornikiCheckA.

#include "core/TCommonDLL.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace NCommon {

// The key of a collection or table as stored (TABL empty for a collection).
struct CcTST {
    QByteArray TIP;
    QByteArray SBOR;
    QByteArray TABL;
    bool IsEqual(const CcTST& other) const { return TIP == other.TIP && SBOR == other.SBOR && TABL == other.TABL; }
};

struct CcSbornik : CcTST {
    QString Naim; // Windows text
};

// The base a list is read from: its folder and its kind letter ("G", "M", ...).
struct CcBaza {
    QString PathNB;
    QString TipBazy;
};

// The support library the display codes are formed by; none: no codes.
struct CcCommon {
    const TCommonDLL* Dll = nullptr;
};

} // namespace NCommon

namespace ImpEx {

// The display code of a collection, table or position (TIP as stored); empty
// when the library cannot form it.
QString MakeKodText(const PositionKey& key, char tipBazy, const NCommon::CcCommon& common);

} // namespace ImpEx

class CcSbornikiView {
public:
    struct Line {
        QString kod;
        NCommon::CcSbornik sbornik;
        bool checked = false;
    };

    CcSbornikiView(const NCommon::CcBaza& baza, const NCommon::CcCommon& common) : m_baza(baza), m_common(common) {}

    char GetTipBazy() const { return m_baza.TipBazy.isEmpty() ? 0 : m_baza.TipBazy.at(0).toLatin1(); }

    // Reads the collections, one a main row ("А"), each with its name over
    // all its rows (NAIM_W when the table has it, else NAIM from OEM). False
    // when the folder is empty or the table cannot be opened; throws
    // ELocException "поле Naim не найдено" when it has neither field.
    bool Load();
    // The lines of the collections, sorted by display code (1251 text order).
    void Fill();
    void Clear() { m_lines.clear(); }

    const std::vector<Line>& Lines() const { return m_lines; }
    const std::vector<NCommon::CcSbornik>& Sborniki() const { return m_sborniki; }
    // Inverts the mark of a line; false when there is no such line.
    bool Toggle(int line);
    bool HasChecked() const;
    // Appends the marked collections in line order.
    void GetChecked(std::vector<NCommon::CcSbornik>& list) const;
    bool Contains(const NCommon::CcTST& key) const;

    // Pixels at a line's left that hold its mark.
    static constexpr int kMarkZone = 18;

private:
    NCommon::CcBaza m_baza;
    NCommon::CcCommon m_common;
    std::vector<NCommon::CcSbornik> m_sborniki;
    std::vector<Line> m_lines;
};
