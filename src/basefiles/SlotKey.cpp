/*
 * Packs a position's key into a fixed array, cutting or blank-padding each part to three bytes.
 */
#include "basefiles/SlotKey.h"

SlotKey SlotKey::Of(const PositionKey& key, const std::array<unsigned char, 256>* upper)
{
    SlotKey k;
    k.bytes[0] = key.tip.isEmpty() ? ' ' : key.tip[0];
    size_t at = 1;
    for (const QByteArrayView part : {QByteArrayView(key.sbor), QByteArrayView(key.tabl), QByteArrayView(key.poz)})
        for (qsizetype i = 0; i < 3; ++i)
            k.bytes[at++] = i < part.size() ? part[i] : ' ';
    k.bytes.back() = 10;
    if (upper)
        k.bytes[0] = char((*upper)[static_cast<unsigned char>(k.bytes[0])]);
    // With a growth letter the length becomes 11, so the key never equals the one without it.
    if (!key.rost.isEmpty()) {
        k.bytes[10] = key.rost[0];
        k.bytes.back() = 11;
    }
    return k;
}
