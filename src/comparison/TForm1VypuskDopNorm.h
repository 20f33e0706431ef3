#pragma once
// "Выпуск дополнений по единичным расценкам..." (variant 0, "NBNormAddon.xml")
// and "Выпуск дополнений по ГЭСН..." (variant 1, "NBGESNAddon.xml") of the
// menu "Выпуск": the additions and changes of one category of collections
// against a previous edition, a flat report tree handed to the report library.
//
// Root `SbornikType` and `Rayon_Date`, then in writing order: the chain of
// contents elements of each reported node (collection down to the node,
// each element once; `State` "Add" or "Change" on the node, `OldName` on its
// table elements with "Change"), the norm elements of its positions, and
// before the first visited node of a collection the collection's "Delete"
// chain and its tables that lost every position; after a collection's last
// node its own element with an empty `State` unless written already.
//
// May call: EditionCompare, the tree builders of reports/library/tree, the
// shared release steps of AddonRelease.

#include "comparison/AddonRelease.h"
#include "comparison/EditionCompare.h"
#include "core/CcReportElement.h"

#include <QString>
#include <QStringList>

#include <memory>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;

struct NormAddonRun : PreviousEdition {
    QByteArray categoryKey;
    int variant = 0; // 0 unit rates, 1 GESN
};

class TForm1VypuskDopNorm {
public:
    TForm1VypuskDopNorm(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    static const QString kNormTemplate;    // "NBNormAddon.xml"
    static const QString kGesnTemplate;    // "NBGESNAddon.xml"
    static const QString kCategoryCaption; // "Выбор сборников единичных расценок"
    static const QString kOneCategory;     // the warning for none or several

    // One category of the check list.
    struct Category {
        QString Item;        // its text in the check list
        QString Letter;      // of its key in the contents (1251)
        QString SbornikType; // the root attribute
    };
    static const std::vector<Category>& Categories();
    // The key of the first ticked category of `flags` ('1' ticked), empty for none.
    static QByteArray GetCategoryKey(const QString& flags);
    // The SbornikType of a key; empty for none.
    static QString SbornikTypeOf(const QByteArray& key);

    // The command: the previous edition and its region, one category, the
    // six name switches (written back on "Принять"), then the release. The
    // window's base and region records are as before on every way out. -1
    // when the user ended it, else 1 when the tree was handed over, 0 not.
    int VypuskDopNorm(ComparisonDialogPort& dialogs, int variant);

    // The tree; null when a base cannot be read.
    std::unique_ptr<CcReportElement> BuildDopNormReport(const NormAddonRun& run);
    // The tree handed to the report library: false when there is none, or
    // when the library fails ("Ошибка при выпуске формы").
    bool MakeVypuskDopNorm(const NormAddonRun& run);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
