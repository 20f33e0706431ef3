#pragma once
// The parameters of the release of resource collections through the report
// library: the 34 keys of the section "VypuskTekCenaResDialog1" with the
// dialog's defaults, read as its controls hold them (a stored value no
// control has becomes the control's other state) and written in the dialog's
// order.

#include <QString>

namespace reporttree {

struct VypuskTekCenaResParams {
    int vidPrint = 1;       // 1 by contents nodes, 2 by kinds
    int selectPosition = 0; // 1 by status
    bool checkC1Tek = false, checkC1Base = false, checkNoC1 = false;
    bool noPrintCxxx9xxx = false, checkExt = false, checkNpp = false;
    bool checkNoStatus = true, checkZayavka = false, checkKorzina = false, checkResursPredstavitel = false;
    int kodGesn = 0;
    bool fullName = true, addDvoetochie = false;
    bool checkVersion = false;
    QString strVersion;
    bool marker = false, colorMarker = false;
    QString kodMarker;
    bool versionMarker = false, statusMarker = false;
    QString strVersionMarker;
    int statusIndex = 0; // -1: none of the three
    bool printVerticalCheck = false;
    bool useFileFilter = false;
    QString fileFilterName;
    bool resursC = false, resursX = false, resursZ = false, resursT = false;
    bool printOglavl = true, noPrintFirstPositionOglavl = false;
    int indexKolZnak = 2;

    static const char* Section();
    static VypuskTekCenaResParams Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
};

} // namespace reporttree
