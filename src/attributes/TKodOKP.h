#pragma once
// TKodOKP: the directory of product codes of a base of kind "M"
// (okp0000.dbf, tag OKR_IND on KOD_OKP): the shown form of a code, the key a
// typed search goes to, the check of an entered code, and the rows added,
// changed and deleted. The table operations of TKodOKPDialog1 and
// TAddKodOKPDialog1 (attributes/ui).
//
// 1. KOD_OKP holds ten digits packed two to a byte; a code is shown as "О"
//    and the digits without trailing blanks.
// 2. An entered code is an optional letter О (Latin or Cyrillic, either
//    case) and at most ten digits; a code of more than one character is
//    filled with "0" to ten digits.
// 3. Each write is one record in one post under one write guard (all or
//    nothing, one box on failure, false then); ChangeCount (when given) rises
//    once when it wrote.
//
// May call: TCommonDLL, TWriteGuard, CodePage, the dBASE engine.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TCommonDLL;

namespace dbf {
class Table;
}

class TKodOKP {
public:
    static constexpr int kDigits = 10;
    static const QString kTooLong; // "Код ОКП должен содержать не более 10 цифр!"

    // One row as the entry dialog gives it.
    struct Entry {
        QString kod; // digits (EnteredKod)
        QString naim;
        QByteArray kei;
        QString edIz; // the unit's name
        QString srcNorm;
        bool operator==(const Entry&) const = default;
    };

    explicit TKodOKP(const TCommonDLL& dll, int32_t* changeCount = nullptr) : m_dll(dll), m_changeCount(changeCount) {}

    QString ShownKod(const QByteArray& stored) const;
    // The packed key a typed search goes to: a leading О dropped, "0" to ten
    // digits. Empty for a blank text.
    QByteArray SearchKey(const QString& typed) const;
    // The digits of an entered code (2.), or nothing when it is no code.
    static std::optional<QString> EnteredKod(const QString& typed);
    QByteArray Pack(const QString& digits) const;
    // Whether a row other than record `except` holds the packed code.
    static bool Holds(dbf::Table& table, const QByteArray& packed, quint32 except);
    // The row of the current record.
    Entry Read(dbf::Table& table) const;

    bool Append(dbf::Table& table, const Entry& entry, const QString& caption);
    // The current record.
    bool Change(dbf::Table& table, const Entry& entry, const QString& caption);
    bool Delete(dbf::Table& table, const QString& caption);

private:
    void fill(dbf::Table& table, const Entry& entry) const;
    bool run(const QString& caption, const std::function<void()>& writes);

    const TCommonDLL& m_dll;
    int32_t* m_changeCount;
};
