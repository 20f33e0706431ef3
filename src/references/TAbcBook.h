#pragma once
// The ABC code book of a base of kind "4": DOP\abc_0.dbf (one record a code)
// and DOP\abc_n.dbf (the rest of a long name, addressed by its record number
// from N_NAIM, so abc_n.dbf is never packed). The visible code is "А" and the
// digits of KOD_ABC (six characters, blank-padded on the left, packed).

#include <QByteArray>
#include <QString>

class TCommonDLL;

namespace dbf {
class Table;
}

class TAbcBook {
public:
    explicit TAbcBook(const TCommonDLL& dll) : m_dll(dll) {}

    // A character typed into the code search: upper-cased, then a Latin
    // letter of the shape (or on the key) of a Cyrillic one made Cyrillic.
    static QChar TypedChar(QChar typed);
    // "А" and the record's digits.
    QString VisibleCode(dbf::Table& abc) const;
    // The key of a typed code: the leading letter "А" (or a Latin A) dropped
    // when there is one, the digits left-padded to six and packed; empty for
    // a code without digits or with more than six.
    QByteArray MakeKodKey(const QString& typed) const;
    // NAIM, one blank when it does not fill the field, and the continuation
    // of N_NAIM (when above 0), trailing blanks removed.
    QString GetFullName(dbf::Table& abc, dbf::Table* rest) const;

    // What "Добавление нового кода АВС" hands back, as typed.
    struct NewCode {
        QString kod;
        QString resursKod;
        QString kPriv = QStringLiteral("1.0");
        QString naim;
        QByteArray kei = " ";
        QString massa;
        QString kodOkp;
        QString kPrivOkp = QStringLiteral("0.0");
    };
    // Why the values cannot be stored, naming the field; empty when they
    // can. `baseType` is the open base's type code, for the resource code.
    QString Refusal(const NewCode& code, dbf::Table& abc, dbf::Table& rest, const QString& baseType) const;
    // Whether the key is in the book (ABC_IND); the tag put back.
    bool Exists(dbf::Table& abc, const QByteArray& key) const;
    // Appends the record (and the rest of a long name to abc_n.dbf); the
    // record stays current. Requires: Refusal() empty.
    void Append(dbf::Table& abc, dbf::Table& rest, const NewCode& code, const QString& baseType) const;

private:
    QByteArray packed(const QString& text, dbf::Table& t, const char* field) const;
    static bool isNumber(const QString& text);

    const TCommonDLL& m_dll;
};
