#pragma once
// From the current position or resource to what lies outside the positions
// list: the folder of its supporting documents (nb.ini, Version,
// SupportingDocuments, then folders named by the collection, table and
// position codes), and the contents node that stands for a resource code
// (KOD_RES of ZEN\n_tabl.dbf, else the longest prefix of its source code in
// SRC_KOD). Codes go into the filters through the escaping helper.

#include "domain/TExtendedBookBinding.h"

#include <QString>
#include <QStringList>

class TForm1;
class TForm1View;

class TForm1Documents {
public:
    TForm1Documents(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // "Обосновывающие документы...": opens the deepest existing folder of
    // R/C/T/P, R/C/T, R/C, R; a box when the base names no root or no folder exists.
    void ExternalDocItem1Click();
    // The folders tried, deepest first, each inside the root; empty when the
    // base names no root (error then holds the box's text).
    QStringList SupportingDocumentsFolders(QString& error);

    // Selects in book variant 2 the node that stands for a resource code;
    // false when there is none (or no loaded tree).
    bool GotoOglavlByKodRes(const QString& kod);
    // The full name of the node of a resource code, found directly or
    // through its source code; empty when there is none.
    QString FindOglavlIDByKodRes(const QString& kod);
    // The source form of a resource code, as the extended resource book makes it.
    static QString GetDisplayCode(const QString& kod) { return TExtendedBookBinding::GetDisplayCode(kod); }

private:
    TForm1& m_form;
    TForm1View& m_view;
};
