#pragma once
// The global accruals of the open base (Н5, Н48 ...), which the coefficients
// of a correction name: read once from the base's accruals table (the one
// WH00_File names) into a list in the table's order. The table is only read.

#include "core/WDbfFile.h"

#include <QList>
#include <QString>

class TGlobalNachisl {
public:
    struct HV2 {
        int H = 0;
        QString TypeValue; // "0" for a table of the outdated format
        QString Naim, ShortNaim;
        bool DaNet = false; // offered in the editor's list of accruals
    };

    TGlobalNachisl();
    ~TGlobalNachisl();
    TGlobalNachisl(const TGlobalNachisl&) = delete;
    TGlobalNachisl& operator=(const TGlobalNachisl&) = delete;

    QString Description;
    QList<HV2> List;
    int Count = 0;

    // True when the table opened; one without TYPE_VALUE is warned of and
    // stays open.
    bool Open(const QString& dictionariesFolder, const QString& baseType, const QString& baseFolder);
    // The records of the open table; a record whose H_ has no whole number
    // after its letter is passed over with a line in the log.
    bool Read();
    void Close();
    const QString& Path() const { return m_path; }

private:
    WDbfFile::TablePtr m_table;
    QString m_path;
};
