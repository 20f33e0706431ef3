#pragma once

#include <QString>

// The decimal text of a byte: 0 -> "0", 255 -> "255".
QString ByteToStr(quint8 value);
