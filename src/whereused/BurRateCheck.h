#pragma once
// The checks an enlarged rate read from a workbook passes before anything of
// it is written, the first that fails deciding: a rate code beginning with
// the capital "У" that packs for the base kind, a table code that is not
// empty and, trimmed, has three pieces between "-" with a digit first, and
// the rate code made of "У" directly followed by that table code.

#include "core/ClGetKod.h"
#include "whereused/TNormForDornelReader.h"

#include <QString>

// The protocol text of the failed check (the line's prefix is the rate
// code), empty when the rate passes; `key` then holds its packed position
// key (TIP, SBOR, TABL, POZ as the base stores them).
QString CheckBurRate(const TNormForDornelReader::CsNorm& rate, const ClGetKod& codes, char kind, ClGetKod::Parts& key);
