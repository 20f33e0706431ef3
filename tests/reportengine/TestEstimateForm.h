#pragma once
// The simplest RTF estimate form: a table of one column, its header one
// row, its body a held heading and then one row an element, its ending one
// row. It records every section the run calls, with the estimate it was
// given by the name of that estimate's information record.

#include "reportengine/CtBaseFormWord.h"

#include <QStringList>

#include <map>
#include <vector>

class TestEstimateForm : public CtBaseFormWord {
public:
    TestEstimateForm(ui::Feedback& feedback, const Str::CStr& out, CcSmeta* smeta, CcResCalc* resCalc = nullptr);

    void InitFormInfo() override;
    void RegisterParams() override;
    bool EditParams() override;
    const CcKonzovka* SelectEnding(const CcSmeta& smeta) override;
    void OnEstimateReady(const CcKonzovka*) override;
    void PrintPageHeader(CtPage& page, const CtSmetaInfo& info, bool withNumber) override;
    void PrintTitle(const CtSmetaInfo& info, bool act, int kind) override;
    void PrintHeadNotes(const CtSmetaInfo& info, const CcKonzovka*, unsigned char, int, bool, bool,
                        const CcSmeta&) override;
    void PrintTableHeader() override;
    void OnTableHeaderDone() override;
    void PrintBody(const CcSmeta& smeta) override;
    void PrintLocalEstimateHeading(const CcSmeta& smeta) override;
    void PrintEnding(const CcKonzovka*, int section, bool final) override;
    void PrintSignatures(const CtSmetaInfo& info) override;
    void BuildRowTemplate(CtPage& page, int, int) override;
    // One row "RES <n>" a resource of the group, n the list's counter.
    void PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter,
                            bool equipment) override;

    // Rows the body prints for an estimate, by its name; none by default.
    std::map<QString, int> rows;
    // Or sections of so many rows each: a held heading before a line, rows
    // between lines, and a section ending where one is wanted.
    std::map<QString, std::vector<int>> sections;
    QStringList calls;
    // Flags set off, and on, after registration.
    QStringList flagsOff;
    QStringList flagsOn;
    // The body's row (from 1) before which the user cancels; 0: never.
    int cancelAtRow = 0;
    bool askParams = false;
    // The body is the resource list.
    bool resourceList = false;
    // The title block is the engine's.
    bool engineTitle = false;
    // Every section is the engine's: title, head notes, local headings and
    // signatures; the body walks the elements (sections, norms with their
    // cost rows, formula and correction lines, index lines) over a template
    // of six columns; the ending prints its wanted lines with their values.
    bool fullDocument = false;
    // With fullDocument: the table heading is a row of the six columns'
    // names followed by the row of their numbers (AddColumnNumbersRow).
    bool columnNumbers = false;
    bool dialogAnswer = true;

private:
    void printElements(const CcSmeta& smeta);
    void printEndingLines(const CcKonzovka& ending, int section);
    void writeRow(const QString& text, int mode, CtEmptyRow before = {}, CtEmptyRow after = {});
    QString m_endingOf;
};
