#pragma once
#include <cstddef>
#include <cstdint>

// Feeds one input to the header parser, the record reader, a tag and a filter.
// Returns 0; a crash or sanitizer report is the failure.
int fuzzDbfInput(const uint8_t* data, size_t size);
