/*
 * Holds the parameter block of the process and derives the path of the global table from the kind
 * letter; the dictionaries folder must be set before SetTypeNB.
 */
#include "adjustments/TAdjustGlobalParametrs.h"

#include <stdexcept>

namespace BasAdjust {

void TAdjustGlobalParametrs::SetTypeNB(char kind)
{
    mTypeNB = kind;
    if (mPathToSMD.isEmpty())
        throw std::runtime_error(QStringLiteral("Module: GlobalParametr\nfunction:TAdjustGlobalParametrs::SetTypeNB"
                                                "\nline:68\nНет значения mPathToSMD!")
                                     .toStdString());
    const char* name = kind == '4' ? "DOP\\h00_loc.dbf" : kind == 'G' ? "DOP\\h00_gesn.dbf" : "DOP\\h00_mtsn.dbf";
    // Plain joining: mPathToSMD has to end with its separator.
    mPathToGlobal = mPathToSMD + QString::fromLatin1(name);
}

TAdjustGlobalParametrs& GetAdjustGlobalParametrs()
{
    static TAdjustGlobalParametrs block;
    return block;
}

} // namespace BasAdjust
