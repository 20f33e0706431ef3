#pragma once
// The settings of an issue of resource price collections, section
// [PrintSbornik] of the settings file: read and written one key a call, in
// the order of the print options dialog, without an error box. A key that
// cannot be read keeps its default.

#include <QString>

struct PrintSbornikSettings {
    // 0 the current collection, 1 by contents, 2 all collections, 3 the resource collections.
    int VidPrint = 0;
    bool CheckC1 = false;
    bool CheckNoC1 = false;
    bool NoPrintCxxx_9xxx = false;
    bool CheckExt = false;
    bool CheckNpp = false;
    bool CheckZayavka = false;
    bool KodGESN = true;
    bool CheckDiapason = false;
    QString OtDiapason;
    QString DoDiapason;
    bool CheckVersion = false;
    QString StrVersion;
    bool Marker = false;
    bool ColorMarker = false;
    QString KodMarker;
    bool VersionMarker = false;
    bool StatusMarker = false;
    QString StrVersionMarker;
    // 0 "Заявочные", 1 "Корзиночные", 2 "Ресурс-представитель", -1 none.
    int StatusIndex = 0;
    bool PrintVerticalCheck = false;
    bool UseFileFilter = false;
    QString FileFilterName;
    bool Resurs_C = true;
    bool Resurs_X = true;
    bool Resurs_Z = true;
    bool FormaExcel = false;
    bool PrintOglavl = true;
    bool CheckResursPredstavitel = false;

    // A VidPrint other than 0, 1, 2 reads as 3.
    void Read(const QString& iniFile);
    // What the issue commands read: a missing key keeps the commands' own
    // default (KodGESN off, ColorMarker and VersionMarker on), a VidPrint
    // other than 0 to 3 reads as 0.
    static PrintSbornikSettings ReadIssue(const QString& iniFile);
    // FileFilterName is written trimmed; no other text is.
    void Write(const QString& iniFile) const;

    bool operator==(const PrintSbornikSettings&) const = default;
};
