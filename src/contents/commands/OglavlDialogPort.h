#pragma once
// The dialogs the contents commands of book variant 2 run. The Qt dialogs
// implement it in ui/; tests script it.

#include "contents/KnigaOglavlSettings.h"

#include <QByteArray>
#include <QString>

class WKnigaID;

class OglavlDialogPort {
public:
    virtual ~OglavlDialogPort() = default;
    // TFilterSettingsDialog1; true on "Принять".
    virtual bool runFilterSettings(const QString& baseFolder, const QString& baseType, bool& mode,
                                   KnigaFilterSettings& settings) = 0;
    // TFindInOglavlenieDialog1: 1 "Начать поиск", 6 "Продолжить поиск", 2 cancelled.
    virtual int runFindInOglavlenie(QString& text, char& vid, bool continueAllowed) = 0;
    // TModifOglavDialog1; true on "Модифицировать".
    virtual bool runModifOglav(ModifOglavSettings& settings, const QString& subType) = 0;
    // TfSortNodeByCode; true on "Принять" (its settings written either way).
    virtual bool runSortNodeByCode(const QString& iniFile, bool& allNodes, bool& allChildren) = 0;
    // The contents chooser in contents mode, opened at CurSbornik.ID;
    // acceptAny: its accept button on for any node. 1 accepted (CurSbornik
    // holds the node), -1 closed, 0 otherwise; contentsChanged when its own
    // editing changed the contents.
    virtual int runSelectOglavlenie(bool acceptAny, bool& contentsChanged) = 0;
    // TSelectEdIzmDialog1 from the unit `name`; the chosen code and name.
    virtual bool runSelectEdIzm(const QString& name, QByteArray& kei, QString& chosenName) = 0;
    // TOglavlenieDialog1 over the selected node; true when written.
    virtual bool editOglavlParameters(WKnigaID& kniga) = 0;
    // The table dialog's edit of a table's contents rows; the new code and name.
    virtual bool editTable(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, QString& kod,
                           QString& name) = 0;
};
