#pragma once
// WKnigaIDCodes: what the contents know without a tree — the built-in
// categories and their keys, the kinds of nodes by letter, the printable codes
// of nodes and collections for the base kind, code bounds split into packed
// key parts and the comparable keys of code ranges, the kinds of collections
// by range, the names of rows read over their continuation rows and the
// captions of nodes made of codes and names. It needs
// the support library and the base type only, and opens no table itself.
//
// Key parts (TIP, SBOR, TABL, POZ) are stored bytes: TIP in code page 866,
// the rest packed (docs/FORMATS.md). A part read from a table may have lost
// its trailing blanks; every operation here pads where it matters.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

class TCommonDLL;
namespace dbf {
class Table;
}

class WKnigaIDCodes {
public:
    // One built-in category of the contents: caption, letter (code page
    // 1251; empty for the last) and key (the letter in 866 and three 0x11,
    // or four 0x11 for the last).
    struct Category {
        QString Name;
        QString Letter;
        QByteArray Key;
    };
    static constexpr int kCategoryCount = 19;
    // In the order of the root nodes; the last is "Позиции не попавшие в оглавление".
    static const std::array<Category, kCategoryCount>& Categories();
    static constexpr int kNeVOglavlenii = kCategoryCount - 1;
    static QByteArray GetCategoryKey(int row) { return Categories()[size_t(row)].Key; }
    static QByteArray GetKeyNeVOglavlenii() { return GetCategoryKey(kNeVOglavlenii); }
    static constexpr int kMontagOborud = 2, kPuskonaladRaboty = 4; // rows of Categories()
    static QByteArray GetKeyMontagOborud() { return GetCategoryKey(kMontagOborud); }
    static QByteArray GetKeyPuskonaladRaboty() { return GetCategoryKey(kPuskonaladRaboty); }
    // The key of one of the 18 named categories.
    static bool IsCategoryKey(const QByteArray& text);

    // The key parts of a printable code bound, packed as the tables store them.
    struct KodBound {
        QByteArray TIP;
        QByteArray SBOR;
        QByteArray TABL;
    };

    // A code range as written ("Е0"…"Е50") with each bound's parts and its
    // comparable key (TIP part + SBOR part + the table letter of the TABL part).
    struct KodDiapason {
        QString From;
        QString To;
        KodBound FromParts;
        KodBound ToParts;
        QByteArray FromKey;
        QByteArray ToKey;

        // Both bounds inclusive; keys compare as unsigned bytes, a proper
        // prefix being the smaller.
        bool Contains(const QByteArray& key) const { return key >= FromKey && key <= ToKey; }
        // From strictly above and to strictly below other's.
        bool StrictlyInside(const KodDiapason& other) const { return FromKey > other.FromKey && ToKey < other.ToKey; }
    };

    // The printable code of a contents node (Node), or of a table of book
    // variant 1 (Table: a blank TIP is not refused).
    enum class KodForm { Node, Table };

    // The kinds of collections (TIP, SBOR, TABL as stored).
    enum class SbornikKind {
        Stroitel,
        RemontnoStroitel,
        Montag,
        RemontOborudovanie,
        PuskoNaladka,
        Restavracia,
        TechObslRemont,
        Ukrupnenka,
        TechExplZdanij,
        PerevozkaGruzov
    };

    // baseType: the base type code; its first character is the base kind.
    WKnigaIDCodes(const TCommonDLL& dll, const QString& baseType);

    const TCommonDLL& Dll() const { return m_dll; }
    const QString& BaseType() const { return m_baseType; }
    void SetBaseType(const QString& baseType) { m_baseType = baseType; }
    // The first character of the base type code; 0 for none.
    char Kind() const;

    // Empty for a blank TIP (Node form) and when the support library cannot
    // print the key; trailing "-" removed.
    QString MakeNodeKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                        KodForm form = KodForm::Node) const;
    // The code of a collection: kind "M" "Е3.12", kind "4" "Е5-Р" (the part
    // letter of TABL), the others "Е100". trimRight false keeps what the
    // joining left at the end (book variant 1).
    QString MakeSbornikKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                           bool trimRight = true) const;
    // "У99.9999" (kind "M"), "Е550" (kind "G"), "Е5-Р" (the others: TABL is
    // the letter after the first "-").
    KodBound ParseKodBound(const QString& text) const;
    // Both bounds split and normalised.
    KodDiapason MakeDiapason(const QString& from, const QString& to) const;

    // The comparable key of a collection or table: TIP, SBOR padded to 3 and
    // the table letter of TABL padded to 3.
    static QByteArray MakeRangeKey(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl);
    // The first byte of TABL when TABL, read as 1251 text, lies between "А"
    // and "Я" or "а" and "я" (whole texts compared, so "Я" only alone);
    // else empty.
    static QByteArray GetKodLetter(QByteArrayView tabl);
    // How many leading characters the texts share.
    static int CommonPrefixLength(const QString& a, const QString& b);

    bool IsSbornikKind(SbornikKind kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    bool IsSbornikStroitel(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::Stroitel, t, s, b);
    }
    bool IsSbornikRemontnoStroitel(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::RemontnoStroitel, t, s, b);
    }
    bool IsSbornikMontag(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::Montag, t, s, b);
    }
    bool IsSbornikRemontOborudovanie(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::RemontOborudovanie, t, s, b);
    }
    bool IsSbornikPuskoNaladka(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::PuskoNaladka, t, s, b);
    }
    bool IsSbornikRestavracia(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::Restavracia, t, s, b);
    }
    bool IsSbornikTechObslRemont(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::TechObslRemont, t, s, b);
    }
    bool IsSbornikUkrupnenka(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::Ukrupnenka, t, s, b);
    }
    bool IsSbornikTechExplZdanij(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::TechExplZdanij, t, s, b);
    }
    bool IsSbornikPerevozkaGruzov(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return IsSbornikKind(SbornikKind::PerevozkaGruzov, t, s, b);
    }
    // The code TIP + SBOR + table letter within the bounds (both inclusive).
    bool IsKodInDiapason(const QByteArray& code, const QString& from, const QString& to) const;

    // Kind predicates on a kind text.
    static bool IsVid(QStringView vid, char letter) { return !vid.isEmpty() && vid.front() == QLatin1Char(letter); }
    static bool IsVidNorma(QStringView v) { return IsVid(v, 'N'); }
    static bool IsVidTable(QStringView v) { return IsVid(v, 'T'); }
    static bool IsVidSbornik(QStringView v) { return IsVid(v, 'S'); }
    static bool IsVidGroupSbornik(QStringView v) { return IsVid(v, 'U'); }
    static bool IsVidKniga(QStringView v) { return IsVid(v, 'K'); }
    static bool IsVidOtdel(QStringView v) { return IsVid(v, 'O'); }
    static bool IsVidRazdel(QStringView v) { return IsVid(v, 'R'); }
    static bool IsVidParty(QStringView v) { return IsVid(v, 'P'); }
    static bool IsVidPodrazdel(QStringView v) { return IsVid(v, 'Z'); }
    static bool IsVidGroup(QStringView v) { return IsVid(v, 'G'); }
    static bool IsVidPodgroup(QStringView v) { return IsVid(v, 'D'); }
    static bool IsVidVolume(QStringView v) { return IsVid(v, 'V'); }
    static bool IsVidActualGS(QStringView v) { return IsVid(v, 'B'); }
    static bool IsVidX(QStringView v) { return IsVid(v, 'X'); }
    static bool IsVidAt(QStringView v) { return IsVid(v, '@'); }
    static bool IsVidSharp(QStringView v) { return IsVid(v, '#'); }

    // The name of a node over its rows; the table on IDR_IND (ID+ROST).
    // Empty without a main row.
    static QString GetNaimByID(dbf::Table& table, const QByteArray& id);
    // The same, trimmed, on any index of the contents table (IDR_IND is set
    // for the read and the previous index put back).
    static QString GetFullNaimByID(dbf::Table& contents, const QByteArray& id);
    // The display name of a position: the common part from the names table
    // (n_poz.dbf on KNR_IND) under the position's KOD_NAIM, a blank and its
    // own name; the own name alone when KOD_NAIM is FE FE FE. positions on
    // TSTPR_IND (TIP+SBOR+TABL+POZ+ROST). Empty without a main row.
    static QString GetPositionNaim(dbf::Table& positions, dbf::Table& names, const PositionKey& key);

    // ---- captions of nodes ----
    // The head of a table's caption from its prefix and code fields ("Таблица 01-01-001 ").
    static QString TableHead(const QString& prefix, const QString& tableCode);
    // The caption of a node read from the contents: its name; for a table (T)
    // its head and name, without a head its code and name.
    static QString NodeCaption(char vid, const QString& kod, const QString& naim, const QString& tableHead);
    // "code: name" (positions; collections and tables of book variant 1);
    // CaptionHead gives the code back (empty without ":").
    static QString KodCaption(const QString& kod, const QString& naim);
    static QString CaptionHead(const QString& caption);

private:
    const TCommonDLL& m_dll;
    QString m_baseType;
};
