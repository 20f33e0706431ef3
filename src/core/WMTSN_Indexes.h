#pragma once
// WMTSN_Indexes: the periods of the MTSN index tables listed in
// Ind\Npz_gm.dbf, and the lookup of the period that holds a month.

#include "core/WDbfFile.h"

class OpenBase;

#include <QList>
#include <QString>

class WMTSN_Indexes {
public:
    // Seven trimmed texts of a row.
    struct ListInd1 {
        QString GOD_OT;
        QString MES_OT;
        QString GOD_DO;
        QString MES_DO;
        QString I_FILE; // the period's index table in Ind\, without extension
        QString H15;
        QString H16;
    };

    WMTSN_Indexes();
    ~WMTSN_Indexes();
    WMTSN_Indexes(const WMTSN_Indexes&) = delete;
    WMTSN_Indexes& operator=(const WMTSN_Indexes&) = delete;

    WDbfFile::TablePtr Table;
    QString Description;
    QString BaseFolder;
    QList<ListInd1> ListInd;

    // A missing file gives "Файл:<path>\nс перечнем индексов не найден!".
    bool Open(const QString& baseFolder);
    bool Open(const OpenBase& base);
    void Close();
    // Stores the folder, reads every period and closes the table.
    bool Load(const QString& baseFolder);
    bool Load(const OpenBase& base);
    // The index of the first period from GOD_OT/MES_OT to GOD_DO/MES_DO that
    // holds the month and whose index table exists, with H15, H16 and I_FILE;
    // -1 with 0, 0, "" and month 1 of 1998 when there is none. The first month
    // and year are given only when both pointers are.
    int FindPeriod(const QString& month, const QString& year, long double& h15, long double& h16, QString& file,
                   int* firstMonth = nullptr, int* firstYear = nullptr) const;
    void Clear();

private:
    bool openList(const OpenBase& base, const QString& shownPath);
    bool readList();
};
