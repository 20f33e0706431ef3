#pragma once
// "Выпуск дополнений по материалам..." and "Выпуск дополнений по машинам..."
// (menu "Выпуск"): the change notice of the materials or machines of the open
// base against a previous edition, a report tree handed to the report library
// with "NBMatAddon.xml" or "NBMashAddon.xml".
//
// Root `Rayon_Date`; one element per top-level section (`Part`, `Name`); under
// it the groups "Change", "Add" (open base, current region) and "Delete"
// (previous edition, its region), each made with its first item (`Code`,
// `CodeAlt`, `CodeSrc`, `Name`, `Unit`, `C1`, `C2`). A section of the previous
// edition goes under the open base's section of the same identifier; only one
// without counterpart gets an element of its own (`Part` its position + 1).
//
// Both bases are read through read-only readers of their own: the window's
// position, region and collection stay as they were.
//
// May call: contents' tree and name rules, the unit pairs of correspondence,
// the shared release steps of AddonRelease.

#include "comparison/AddonRelease.h"
#include "core/CcReportElement.h"

#include <QString>

#include <memory>

class ComparisonDialogPort;
class ReportLibrary;
class TForm1;

struct ResursAddonRun : PreviousEdition {
    QChar kind;                     // u'С' materials, u'Х' machines
    bool excludeMaterials9 = false; // materials: leave out Сxxx-9xxx
    bool fromSectionLevel = false;  // machines: the first section's children are the sections
};

class TForm1VypuskDopResurs {
public:
    TForm1VypuskDopResurs(TForm1& form, ReportLibrary& library) : m_form(form), m_library(library) {}

    static const QString kMaterialsTemplate; // "NBMatAddon.xml"
    static const QString kMachinesTemplate;  // "NBMashAddon.xml"
    static const QString kExcludeQuestion; // "Не учитывать материалы с кодом Сххх-9ххх?"
    static const QString kFromSectionQuestion; // "Печатать с уровня раздела?"

    // The command of the kind (u'С', u'Х'): the previous edition and its
    // region ("Назад" brings the base chooser again), the six name switches
    // of section CompareNameResursDialog (written back on "Принять"), the
    // kind's question, then the release. The window's base and region
    // records are as before on every way out. -1 when the user ended it,
    // else 1 when the notice was handed over, 0 when not.
    int VypuskDopResurs(ComparisonDialogPort& dialogs, QChar kind);

    // The notice's tree; null for another kind or a base that cannot be read.
    std::unique_ptr<CcReportElement> BuildDopResursReport(const ResursAddonRun& run);
    // The tree handed to the report library: false when there is none, or
    // when the library fails ("Ошибка при выпуске формы").
    bool CreateDopResursReport(const ResursAddonRun& run);

private:
    TForm1& m_form;
    ReportLibrary& m_library;
};
