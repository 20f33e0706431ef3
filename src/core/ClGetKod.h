#pragma once
// ClGetKod: typed codes of norms and resources into the parts of their keys
// and back, for the kind of a base. The grammar of printable codes belongs to
// the support library (TCommonDLL, docs/FORMATS.md); ClGetKod drives it, checks
// its results and handles what the library does not: free codes (ending in
// the marker "," in a base of kind "M", "." otherwise), star codes typed as
// packed keys ("*" and 3 + 3 + 3 characters) and the product codes "о" of
// kind "M".
//
// Printable codes are text (what the user types and sees); parts are bytes in
// the OEM code page: packed parts 1 + 3 + 3 + 3 bytes (the stored key fields),
// decomposed parts 1 + 6 + 5 + 5 (the library's decomposition).
// Boxes appear only when the caller asks (the program title as caption,
// task-modal).

#include <QByteArray>
#include <QString>

class TCommonDLL;

class ClGetKod {
public:
    struct Parts {
        QByteArray tip;
        QByteArray sbor;
        QByteArray tabl;
        QByteArray poz;
        QByteArray joined() const { return tip + sbor + tabl + poz; }
        bool operator==(const Parts&) const = default;
    };

    // openBaseType: the type code of the open base, which decides the marker
    // that TakeTypedKod appends.
    ClGetKod(const TCommonDLL& dll, const QString& openBaseType);

    // The packed parts of a code; false for a bad code (after the warning when
    // showMessages). The parts start empty.
    bool SplitKod(const QString& code, char kind, bool showMessages, Parts& packed) const;
    // The decomposed parts of a typed code; true for every non-empty code.
    // Parts are set only by a step that succeeds, else they keep what came in.
    bool GetKod(const QString& code, char kind, bool markFree, bool base4, bool ask, Parts& decomposed) const;
    // GetKod, neither marking free codes nor asking, of a code the library
    // printed as `print` from the packed key `key` (as Sbor_NORM_up takes it):
    // the key is not printed again when the code packs to it.
    bool GetKodOfPrint(const QString& code, char kind, bool base4, const QByteArray& key, const QByteArray& print,
                       Parts& decomposed) const;
    // The printable code of packed parts; false when all four are empty or the
    // key cannot be printed.
    bool MakeKod(const Parts& packed, char kind, QString& code) const;
    // The printable code of the stored fields of a row, free codes as stored.
    bool MakeKodFromFields(const Parts& fields, char kind, QString& code) const;
    // A free code at fixed positions: letter 1, collection 2-7, table 8-12,
    // position 13-17 (after the question when ask; any answer but Yes is false).
    bool TakeTypedKod(const QString& code, bool ask, bool markFree, Parts& decomposed) const;
    // Packed parts to decomposed parts; false when the library's printable code
    // of them is not a code (table and position then empty).
    bool UnpackKod(const Parts& packed, char kind, Parts& decomposed) const;
    // Kind "4": the code decomposed by the library alone.
    bool SplitKodBase4(const QString& code, char kind, Parts& decomposed) const;
    void ShowBadKod(const QString& code) const;

private:
    // GetKod; key and print, when given, as GetKodOfPrint has them.
    bool getKod(const QString& code, char kind, bool markFree, bool base4, bool ask, const QByteArray* key,
                const QByteArray* print, Parts& decomposed) const;
    // The decomposed text's parts by its subtype.
    static Parts DecomposedParts(const QByteArray& text, const QByteArray& subtype);
    QByteArray PackedKey(const Parts& packed) const;

    const TCommonDLL& m_dll;
    QString m_openBaseType;
};
