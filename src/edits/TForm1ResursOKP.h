#pragma once
// The equipment book Resursy0.dbf of a base of type "M": one row for each
// equipment resource (letter "о"/"О") of a norm, with its product code, name,
// unit and consumption. The rows follow the resource part: appended when a
// resource is added, rewritten when its consumption or name changes, removed
// when it is deleted. Each operation is one append, one post or one delete a
// row, does nothing while the book is not open and puts the book's tag back.
//
// Rows are matched by norm key, product code (KOD_OKP, the 7 bytes after the
// letter of the slot code) and identifier; without an identifier (a blank
// one: "", " ", "  ", 11 11) by consumption read as a number ("---" reads 0).

#include "domain/PositionKey.h"
#include <QByteArray>
#include <QList>
#include <QString>

class TForm1;
namespace dbf {
class Table;
}

class TForm1ResursOKP {
public:
    explicit TForm1ResursOKP(TForm1& form) : m_form(form) {}

    // Keys as stored: {TIP, SBOR, TABL, POZ}. The looked-up name (OKP_Table)
    // gives way to a non-blank `name`, which brings kei2 and edIzm2 with it.
    void AddResursOKPForNorma(const PositionKey& norm, const PositionKey& resurs, const QString& rash,
                              const QByteArray& kei, const QByteArray& idRes, const QString& name,
                              const QByteArray& kei2, const QString& edIzm2, const QString& srcNorm);
    // RASH, RASH_ and (writeName) NAIM of the row of the identifier, else of
    // every row whose RASH_ reads as rashOld.
    void WriteRashResursOKP(const PositionKey& norm, const PositionKey& resurs, const QString& rashOld,
                            const QString& rashNew, const QString& name, const QByteArray& idRes,
                            bool writeName = true);
    // Every row of the identifier, else the first row whose RASH_ reads as rash.
    void DeleteResursOKPForNorma(const PositionKey& norm, const PositionKey& resurs, const QString& rash,
                                 const QByteArray& idRes);

    // The letter (OEM) of an equipment resource.
    static bool IsOborud(const QByteArray& tip);

private:
    dbf::Table* Book() const;
    void WriteRash(dbf::Table& book, const QString& rash, const QString* name) const;

    TForm1& m_form;
};
