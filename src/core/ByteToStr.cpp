/*
 * Gives digits, not a character, because the byte promotes to int.
 */
#include "core/ByteToStr.h"

QString ByteToStr(quint8 value)
{
    return QString::number(value);
}
