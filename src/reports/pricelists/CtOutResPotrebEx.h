#pragma once
// CtOutResPotrebEx ("PotrebResursEh", "Выборка ресурсов расширенная"): the
// extended requirement list of a resource calculation, a table of its own for
// each kind present: workers' labour (as a list, or with "ShowTarif" as the
// table of hourly rates by average grade 1,0 to 6,0), machines, materials and
// kind 5, each under its title and column header; machinists' labour (kind 2)
// is not printed. With equipment held apart, what is counted as equipment
// follows in a table "Оборудование", as in the short list.
//
// In the grade table the costs of one grade add up; a grade outside 1,0 to
// 6,0 is listed after the table, one line "Разряд вне таблицы: <grade>" each.
// Rows, prices and codes as in CtOutResPotreb.

#include "reports/pricelists/CtBaseResPotreb.h"

#include <map>

class CtOutResPotrebEx : public CtBaseResPotreb {
public:
    CtOutResPotrebEx(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta);

    // The three grades of row k (0 to 16) of the grade table, in tenths:
    // 10 + k, 27 + k, 44 + k.
    static int TarifGradeTenths(int row, int column);
    // A grade in tenths as the table looks it up ("2.6") and prints it ("2,6").
    static Str::CStr GradeKey(int tenths);
    static Str::CStr GradeText(int tenths);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void RemoveUnusedParams() override;
    void AppendPageFormat(const Str::CStr& format) override;
    // Never written: each table has its own header.
    void PrintTableHeader() override {}
    // WriteSmetaBody: WriteResourceBody.
    void PrintBody(const CcSmeta&) override { WriteResourceBody(); }
    // The name column keeps the page's alignment.
    void SetupBodyPage(CtPage& page, bool bold) override;

    void WriteResourceBody();
    void SetupTarifPage(CtPage& page, bool bold);
    void WriteTarifRows(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter, bool equipment);
    // A sub-table's title, its columns (key, caption) and their header.
    void WriteHeader(const Str::CStr& title, const std::vector<std::pair<Str::CStr, Str::CStr>>& columns);
    void WriteTrudHeader();
    void WriteTarifHeader();
    void WriteMashineHeader();
    void WriteMaterialHeader(const Str::CStr& title);

    Str::CStr ColKeyRazr[3], ColKeyStoim[3];
    Str::CStr CapRazr, CapStoim;
    Str::CStr KeyShowPrOtpusknaya, CapShowPrOtpusknaya;

private:
    void writeRows(const CcResCalc& calc, unsigned char priceType, int& counter, bool equipment);
};
