#pragma once
// Issuing a file of current price indices: the RTF form of a print level
// (indices::PrintLevels()), the form of the outside report library, the
// instruction on index calculation. Nothing here writes the index file.

#include <QString>

class IndexesDialogPort;
class ReportLibrary;
class TForm1;

class TForm1PrintIndexses {
public:
    explicit TForm1PrintIndexses(TForm1& form) : m_form(form) {}

    // The menu items of the print levels: asks for a file and issues it.
    void PrintIndexsesSelectFile(unsigned char& level, IndexesDialogPort& dialogs);
    // The RTF form of the level, opened with the desktop's program;
    // "Ошибка при выпуске выходной формы!" when none was written.
    void PrintIndexsesFile(const QString& path, unsigned char& level);
    // The file through the outside report library with the named template
    // ("NB_ind.xml"); "Ошибка при выпуске формы" when it failed.
    void PrintIndexsesFileFromDLL(const QString& path, const QString& templateName, ReportLibrary& library);
    // "Настраиваемая форма...": asks for a file, checks it (no kind) and
    // issues it through the report library with "NB_ind.xml".
    void PrintIndexsesCustomItem1Click(IndexesDialogPort& dialogs, ReportLibrary& library);
    // Opens the instruction kInstruction of the program folder (shipped as
    // HTML, which the desktop opens; written from src/indices/doc/ at build
    // time); a missing document is named in a box.
    void TekIndexDocItem1Click();
    static const QString kInstruction;

    // Whether the issue goes on: a file without the fields of an index file
    // is refused with a box; at levels 1 to 4 a file of another kind asks
    // the level's question once (No stops). A file that does not open goes
    // on, for the writer to fail.
    bool CheckIndexFile(const QString& path, unsigned char& level);

    // Where the documents go (RAB/DOC of the installation folder), the
    // library, its templates and its settings folder.
    static QString OutFolder(const TForm1& form);
    static QString ReportLibraryFile(const TForm1& form);
    static QString ReportTemplatesFolder(const TForm1& form);
    static QString GetTabulonIniDir(const TForm1& form);
    // The box of a failed library form (caption "Kalmora").
    static void ReportLibraryFailed();

private:
    TForm1& m_form;
};
