#pragma once
// The dialogs of the issue of unit-rate collections, implemented in ui/ and
// scripted in tests.

#include "contents/WKnigaIDSelection.h"
#include "contents/WKnigaIDTree.h"
#include "ground/RegionState.h"
#include "platform/ui/RunAndWait.h"
#include "reports/collections/ModuleB8Params.h"

#include <QByteArray>
#include <QString>

#include <vector>

class WorkHorizParamsEditor;

class IssueDialogPort {
public:
    virtual ~IssueDialogPort() = default;

    // What "Параметры для выпуска сборников единичных расценок" is shown with.
    struct ModuleB8Setup {
        QString baseFolder, typeNB, iniFile;
        QByteArray tip, sbor;
        bool oglavlChosen = false; // a contents choice is held
        QString oglavlCaption;     // its panel caption
    };
    // True on "Принять" with the values in `params`.
    virtual bool runParametersForModuleB8(const ModuleB8Setup& setup, nsPrintSbor::TModuleB8Params& params) = 0;
    // "Выбор районов" over every region of the base, none ticked: the regions
    // chosen in the base's order, and whether the chooser was confirmed.
    virtual std::vector<RegionState::sRayon> runSelectRayons(bool& confirmed) = 0;
    // The contents chosen through the parameters dialog's own chooser and
    // confirmed by "Принять" in its last run (taken once; chosen false when
    // the chooser was not used or the dialog was cancelled).
    struct OglavlChoice {
        bool chosen = false;
        QByteArray ID; // the node selected
        std::vector<WKnigaIDSelection::RV> nodes;
        QString text;
    };
    virtual OglavlChoice takeOglavlChoice() { return {}; }
    // The collection release program run in its working folder and waited
    // for while the window "Выпуск сборника..." with "Отменить" is shown;
    // "Отменить" ends the program. Without a window: run and waited for.
    virtual ui::RunOutcome runB8(const QString& program, const QString& workingFolder)
    {
        return ui::RunAndWait(program, {}, {}, workingFolder);
    }
    // The width dialog of the unit-rate workbook; null: its defaults stand.
    virtual WorkHorizParamsEditor* workHorizEditor() { return nullptr; }

    // The contents choice of the resource price lists, kept by the main window.
    struct PriceListChoice {
        bool Chosen = false;
        QByteArray ID;
        std::vector<WKnigaIDSelection::RV> Nodes;
        WKnigaIDTree::MyRec Record;
        QString Caption, Hint;
    };
    // "Выпуск сборника: " and the title, shown with `choice`: true on
    // "Выпуск", [PrintSbornik] then written and `choice` the dialog's.
    virtual bool runPrintSbornikDialog(const QString& title, PriceListChoice& choice)
    {
        (void)title;
        (void)choice;
        return false;
    }
};
