#pragma once
// The overhead (NR) and profit (SP) norms of the positions of a base, by
// ranges of position codes: the rows of group "0" always apply, the rows of
// the groups 2 and up when their letter is the chosen kind of work of the
// group (the variant text, one letter per group, group 1 first; the first
// letter also picks the column set). One object per run: Load once, then
// FindNorms per position.
//
// Codes are compared as the tables store them (code page 866 bytes): the
// collection, table and position parts padded with blanks to the norms
// file's widths, keys and ranges alike. The first loaded range that holds a
// key answers; an index over the range ends answers in one binary search.

#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class ClBaseNaklPribyl {
public:
    struct VAR1 {
        QByteArray TIP, SBOR, TABL, POZ, TIP_DO, SBOR_DO, TABL_DO, POZ_DO;
        long double NR = 0;
        long double SP = 0;
        int VidRunNR = 0; // what each percentage is taken from; 0: the wages
        int VidRunSP = 0;
        QString FormNR, FormSP;
    };
    struct NO_KOEFF {
        QByteArray TIP, SBOR, TABL, POZ, TIP_DO, SBOR_DO, TABL_DO, POZ_DO, VID;
    };
    // What FindNorms gives: zero and empty when no range holds the position.
    struct Norms {
        long double NR = 0;
        long double SP = 0;
        int VidRunNR = 0;
        int VidRunSP = 0;
        QString FormNR, FormSP;
    };

    // The caption of its messages.
    QString Description = QStringLiteral("Накладные и прибыль");

    ClBaseNaklPribyl();
    ~ClBaseNaklPribyl();
    ClBaseNaklPribyl(const ClBaseNaklPribyl&) = delete;
    ClBaseNaklPribyl& operator=(const ClBaseNaklPribyl&) = delete;

    // Loads the ranges of the base folder's "nrsp_00a.dbf" (or of the named
    // file, without extension, inside the folder) that apply for the variant
    // text. Every load starts from an empty list; false (with the list empty)
    // when the file is missing or cannot be opened, the variant is empty or a
    // row cannot be read. A required field missing from the table throws.
    bool Load(const QString& baseFolder, const QString& variant, const QString& fileName);
    bool FindNorms(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz,
                   Norms& norms) const;
    // The norms file of the last load, empty before any.
    const QString& GetFileName() const { return m_fileName; }
    void Close();
    // Closes the table and empties the three lists.
    void Clear();

    const std::vector<VAR1>& GetRanges() const { return m_ranges; }
    const std::vector<NO_KOEFF>& GetNoKoeffNR() const { return m_noKoeffNR; }
    const std::vector<NO_KOEFF>& GetNoKoeffSP() const { return m_noKoeffSP; }

private:
    struct Widths {
        int sbor = 0, tabl = 0, poz = 0;
    };
    bool ReadVariantRows(const QString& variant);
    bool ReadRowNorms(QChar letter, VAR1& row);
    static QString GetNoKoeffNRFile(const QString& baseFolder);
    static QString GetNoKoeffSPFile(const QString& baseFolder);
    static std::vector<NO_KOEFF> ReadNoKoeff(const QString& path);
    bool readGroup(const QByteArray& filter, QChar letter);
    void buildIndex();
    std::string key(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz) const;

    std::unique_ptr<dbf::Table> m_table;
    QString m_fileName;
    Widths m_widths;
    std::vector<VAR1> m_ranges;
    std::vector<NO_KOEFF> m_noKoeffNR;
    std::vector<NO_KOEFF> m_noKoeffSP;

    // The sorted distinct range ends; slot 2i+1 is the end i itself, slot 2i
    // the codes between end i-1 and end i. m_owner[slot]: the first range
    // holding the slot, -1 for none.
    std::vector<QByteArray> m_bounds;
    std::vector<int> m_owner;
};
