#pragma once
// The command "Расчет и выпуск индексов пересчета...": the regions, the
// file and its write mode, the parameters (settings section CalcTekIndex),
// overheads and profit on bases G and 4, then the pass of the chosen
// variant into the index file, the protocol and the printed form.
//
// 1. Only the user's index file and the protocol are written; the base is not.
// 2. The protocol is made before the index file is touched: a protocol that
//    cannot be made is named in a box and nothing is written.
// 3. A base-price region of the parameters missing from rayon.dbf is refused
//    in a box before any write.

#include <QString>

class IndexesDialogPort;
class NrSpVariantChooser;
struct IndicesPorts;
class TForm1;

class TForm1CalcTekIndexCommand {
public:
    explicit TForm1CalcTekIndexCommand(TForm1& form) : m_form(form) {}

    void CalcTekIndexItem1Click(IndexesDialogPort& dialogs, const IndicesPorts& ports);

    // The overheads-and-profit file of the base, without extension: a plain
    // file name whose ".dbf" is in the base folder; empty when cancelled or
    // refused (a refused name is named in a box). Chosen through `variants`
    // when given, else typed in the input box.
    QString SelectFileNR_SP(IndexesDialogPort& dialogs, NrSpVariantChooser* variants);

    // The template of a new index file.
    QString TemplateFile() const;

private:
    TForm1& m_form;
};
