#pragma once
// "Удалить дублирование записей в номенклатуре...": the rows of ZEN\o_poz.dbf
// that repeat the whole TSTPR_IND key (TIP, SBOR, TABL, POZ, ROST) of an
// earlier row are deleted, the first of each group kept, in one ordered pass
// and one undo step; each deleted row is a line of Kalmora\protocol.txt.

#include <QString>

class Protocols;
class TForm1;

class TForm1DeleteDoubleRecord {
public:
    explicit TForm1DeleteDoubleRecord(TForm1& form) : m_form(form) {}

    static const QString kCaption;
    static const QString kQuestion;
    static const QString kHeading;

    struct Outcome {
        bool run = false;  // the user said Yes and the protocol was made
        bool done = false; // the deletions were written (or there were none)
        int groups = 0;
        int deleted = 0;
    };
    // Asks first; shows the protocol (or "Проверка успешно закончена."
    // without duplicates) through the Protocols port when one is installed.
    Outcome DeleteDoubleRecordItem1Click(Protocols& protocols);

private:
    TForm1& m_form;
};
