#pragma once
// CRC-32C (Castagnoli) of the records of the change journal's files: the
// hardware instruction where the processor has it, a table otherwise.

#include <QtGlobal>

namespace dbf::detail {

// Continues crc over n bytes; start with 0.
quint32 crc32c(quint32 crc, const void* data, qint64 n);

} // namespace dbf::detail
